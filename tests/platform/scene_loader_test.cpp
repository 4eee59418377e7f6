// The loading-screen scene loader, and the advert system inside the frame.

#include <gtest/gtest.h>

#include "platform/ads/AdvertSystem.h"
#include "platform/ads/ScriptedAdService.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneLoader.h"
#include "scene_files_support.h"

using namespace platform;

// load() only shows the screen and notes the request; the scene change happens during later steps.
// This test follows a request that fails and checks that the loader still returns to rest.
TEST(SceneLoader, SceneThatCannotLoadRunsNoHookHidesTheScreenAndSaysSo) {
    World world;
    world.set_scene_directory("/nonexistent/scenes");
    Object& screen = world.create_object("Loading");
    // The loader holds a pointer to the screen, so the screen has to outlive the scene being
    // replaced.
    world.keep_across_loads(screen);
    // Hidden first, so that the check after load() proves the loader switched it on.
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
    // The loader's marker object must go after a failure too.
    EXPECT_EQ(world.find("(scene loading)"), nullptr);
}

TEST(AdvertSystem, CompletionArrivesOnceAtTheStartOfAFrameAlsoWhilePaused) {
    World world;
    auto scripted = std::make_unique<ScriptedAdService>();
    // Taken before the move: ownership passes to the system, but the object stays at the same
    // address.
    ScriptedAdService& ads = *scripted;
    world.system<AdvertSystem>().set_service(std::move(scripted));
    ads.initialize();
    // Stops game time; the advert's answer has to arrive all the same.
    world.clock().set_time_scale(0);
    std::vector<bool> got;
    world.system<AdvertSystem>().service().show_rewarded([&](bool c) { got.push_back(c); });
    world.step(0.016f);
    // Finishing only records the result. The callback waits for the next step, so got is still
    // empty on the following line.
    ads.finish_current(true);
    EXPECT_TRUE(got.empty());
    world.step(0.016f);
    // The first step delivers the result; this one would show a second delivery.
    world.step(0.016f);
    EXPECT_EQ(got, std::vector<bool>{true});
}

namespace {

/// Notes whether it has started, so the hook can tell it runs before the new scene's starts.
class StartMark : public Component {
    PLATFORM_COMPONENT(StartMark)
public:
    bool begun = false;
    void start() override { begun = true; }
};

} // namespace

TEST(SceneLoader, LoadKeepsKeptObjectsAndTheTimeScaleAndRunsTheHookOnce) {
    // Scene files name components by type, so StartMark must be registered before the room is
    // loaded.
    TypeRegistry::global().add<StartMark>();
    World world;
    scene_test::SceneDir dir(world, "loader");
    dir.write("menu", R"({"objects": [
      {"name": "Hub", "kept": true, "children": [{"name": "LoadingScreen", "active": false}]},
      {"name": "MenuPanel"}]})");
    dir.write("rouge3",
              R"({"objects": [{"name": "Room", "components": [{"type": "StartMark"}]}]})");
    world.load_scene_now("menu");
    // A handle turns false once its object is destroyed, so it can be tested after the load where
    // a raw pointer would dangle.
    Handle<Object> panel(world.find("MenuPanel"));
    Object* screen = world.find("Hub")->child_count() ? &world.find("Hub")->child(0) : nullptr;
    ASSERT_NE(screen, nullptr);
    auto& loader = world.system<SceneLoader>();
    loader.set_loading_screen(screen);
    // Not the normal speed, so a reset during the load would show.
    world.clock().set_time_scale(0.5f);

    std::vector<std::string> seen;
    world.step(0.016f);
    loader.load(world, "rouge3", [&](World& w, const std::string& name) {
        seen.push_back(name);
        Object* room = w.find("Room");
        EXPECT_NE(room, nullptr);
        if (room) {
            EXPECT_FALSE(room->get_component<StartMark>()->begun)
                << "the hook runs before the starts";
        }
        EXPECT_FALSE(screen->active_self()) << "the loading screen is hidden first";
    });
    EXPECT_TRUE(screen->active_self());
    for (int i = 0; i < 5; ++i) world.step(0.016f);

    EXPECT_EQ(seen, std::vector<std::string>{"rouge3"});
    EXPECT_FALSE(panel) << "the old scene's objects are gone";
    ASSERT_NE(world.find("Hub"), nullptr);
    EXPECT_TRUE(world.find("Room")->get_component<StartMark>()->begun);
    EXPECT_EQ(world.clock().time_scale(), 0.5f);
    EXPECT_FALSE(loader.loading());
    // Exactly the kept Hub and the new Room.
    EXPECT_EQ(world.roots().size(), 2u) << "no marker is left behind";

    // Asked between frames, and a second request replaces the first: only its hook runs.
    loader.load(world, "menu", [&](World&, const std::string& n) { seen.push_back("first " + n); });
    loader.load(world, "rouge3",
                [&](World&, const std::string& n) { seen.push_back("second " + n); });
    for (int i = 0; i < 5; ++i) world.step(0.016f);
    // "rouge3" is left from the first load; "first menu" must not appear between the two.
    EXPECT_EQ(seen, (std::vector<std::string>{"rouge3", "second rouge3"}));

    // A hook that starts the next load still reads the name of the scene it was called for.
    loader.load(world, "menu", [&](World& w, const std::string& n) {
        // The next load starts before n is read. If n referred to a name the loader overwrites, it
        // would read "rouge3" here.
        w.system<SceneLoader>().load(w, "rouge3");
        seen.push_back("chained " + n);
    });
    for (int i = 0; i < 5; ++i) world.step(0.016f);
    EXPECT_EQ(seen.back(), "chained menu");
}
