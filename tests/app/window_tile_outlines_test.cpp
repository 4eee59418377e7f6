// The window's selection of the tile-map tools: the first builder is selected and outlined
// from the start (red), Tab moves the selection on to the generator (blue) and round again,
// and O hides and shows the outlines.

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/log/DebugDraw.h"
#include "platform/tilemap/TileMapLayer.h"
#include "tilegen/LorvaneBuilder.h"
#include "tilegen/LorvaneGenerator.h"
#include "window/TileOutlines.h"

namespace {

platform::Handle<platform::TileMapLayer> Layer(platform::Object& o) {
    auto& layer = o.add_component<platform::TileMapLayer>();
    layer.map = std::make_shared<platform::TileMap>();
    return &layer;
}

} // namespace

TEST(TileOutlines, TabSelectsTheNextToolAndOTogglesItsOutlines) {
    platform::World world;
    platform::ScriptedInput input;
    world.system<platform::InputSystem>().set_source(&input);
    platform::Object& ex = world.create_object("example");
    Lorvane::GeneratorMap example;
    example.mapLayers = {Layer(ex)};
    example.manualBounds = true;
    example.bounds = {{0, 0, 0}, {3, 2, 1}};
    world.create_object("builder").add_component<Lorvane::LorvaneBuilder>().buildMaps = {example};
    platform::Object& target = world.create_object("generator");
    auto& gen = target.add_component<Lorvane::LorvaneGenerator>();
    gen.generateOnStart = false;
    gen.mapToFill = {Layer(target)};

    app::window::TileOutlines outlines;
    // One frame with the given key pressed (or none); the colours of the lines drawn after it.
    auto frame = [&](std::optional<platform::Key> key) {
        if (key) input.push(platform::InputEvent::key_down(*key));
        world.step(1.0f / 60.0f);
        if (key) input.push(platform::InputEvent::key_up(*key));
        platform::DebugDrawCapture capture;
        outlines.after_step(world);
        std::vector<platform::Color> colours;
        for (const auto& l : capture.lines()) colours.push_back(l.color);
        return colours;
    };
    const platform::Color red{1, 0, 0, 1}, blue{0, 0, 1, 1};
    EXPECT_EQ(frame({}), std::vector<platform::Color>(4, red)) << "the builder's example box";
    EXPECT_EQ(frame(platform::Key::Tab), std::vector<platform::Color>(4, blue))
        << "the generator's area";
    EXPECT_TRUE(frame(platform::Key::O).empty()) << "hidden";
    EXPECT_EQ(frame(platform::Key::O), std::vector<platform::Color>(4, blue)) << "shown again";
    EXPECT_EQ(frame(platform::Key::Tab), std::vector<platform::Color>(4, red)) << "round again";
    world.system<platform::InputSystem>().set_source(nullptr);
}
