#pragma once
// Shared pieces of the data tests: a save folder of their own, and the singleton holders reset.
#include <filesystem>

#include "data/jiemian_kongzhi.h"
#include "data/jingtougenzong.h"
#include "data/ui_kongzhi.h"
#include "data/zhuizong.h"
#include "platform/TempDir.h"
#include "platform/settings/Settings.h"
#include "survivor/uimianban.h"

namespace data_test {

/// Installs settings with a temporary data folder and a test password for the test's life,
/// and clears the hubs' static holders.
class SaveFolder {
public:
    explicit SaveFolder(std::string password = "testwordx") {
        previous_ = platform::current_settings();
        platform::Settings s = previous_;
        s.data_dir = dir.path();
        s.save_password = std::move(password);
        platform::set_current_settings(s);
        clear_singletons();
    }
    ~SaveFolder() {
        platform::set_current_settings(previous_);
        clear_singletons();
    }
    /// The save file of `key`.
    std::filesystem::path file(const std::string& key) const {
        return dir.path() / "vandrel_" / (key + ".bytes");
    }
    /// Changes the password setting.
    void set_password(const std::string& p) const {
        platform::Settings s = platform::current_settings();
        s.save_password = p;
        platform::set_current_settings(s);
    }
    static void clear_singletons() {
        data::jingtougenzong::jing = nullptr;
        data::zhuizong::jing = nullptr;
        data::jiemian_kongzhi::jing = nullptr;
        data::ui_kongzhi::jing = nullptr;
        survivor::uimianban::jing = nullptr;
    }

    test_support::TempDir dir;

private:
    platform::Settings previous_;
};

} // namespace data_test
