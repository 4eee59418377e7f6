#pragma once
// A temporary scene directory for tests that load scene files.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/World.h"

namespace scene_test {

/// Writes scene files into a fresh directory and points the world at it.
class SceneDir {
public:
    explicit SceneDir(platform::World& world, const std::string& tag) {
        dir_ = std::filesystem::temp_directory_path() /
               ("vandrel_ui_" + tag + "_" +
                std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
        std::filesystem::create_directories(dir_);
        world.set_scene_directory(dir_.string());
    }
    ~SceneDir() { std::filesystem::remove_all(dir_); }
    void write(const std::string& name, const std::string& text) const {
        std::ofstream(dir_ / (name + ".json")) << text;
    }

private:
    std::filesystem::path dir_;
};

} // namespace scene_test
