// The loading-screen scene loader, and the advert system inside the frame.

#include <gtest/gtest.h>

#include "platform/ads/AdvertSystem.h"
#include "platform/ads/ScriptedAdService.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneLoader.h"

using namespace platform;

TEST(SceneLoader, SceneThatCannotLoadRunsNoHookHidesTheScreenAndSaysSo) {
    World world;
    world.set_scene_directory("/nonexistent/scenes");
    Object& screen = world.create_object("Loading");
    world.keep_across_loads(screen);
    screen.set_active(false);
    auto& loader = world.system<SceneLoader>();
    loader.set_loading_screen(&screen);
    int hooks = 0;
    LogCapture log;
    loader.load(world, "missing", [&](World&, const std::string&) { ++hooks; });
    EXPECT_TRUE(screen.active_self());
    EXPECT_TRUE(loader.loading());
    for (int i = 0; i < 4; ++i) world.step(0.016f);
    EXPECT_FALSE(loader.loading());
    EXPECT_FALSE(screen.active_self());
    EXPECT_EQ(hooks, 0);
    EXPECT_TRUE(log.contains("scene loader: scene 'missing' did not load"));
    EXPECT_EQ(world.find("(scene loading)"), nullptr);
}

TEST(AdvertSystem, CompletionArrivesOnceAtTheStartOfAFrameAlsoWhilePaused) {
    World world;
    auto scripted = std::make_unique<ScriptedAdService>();
    ScriptedAdService& ads = *scripted;
    world.system<AdvertSystem>().set_service(std::move(scripted));
    ads.initialize();
    world.clock().set_time_scale(0);
    std::vector<bool> got;
    world.system<AdvertSystem>().service().show_rewarded([&](bool c) { got.push_back(c); });
    world.step(0.016f);
    ads.finish_current(true);
    EXPECT_TRUE(got.empty());
    world.step(0.016f);
    world.step(0.016f);
    EXPECT_EQ(got, std::vector<bool>{true});
}
