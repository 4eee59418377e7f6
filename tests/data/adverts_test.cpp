// The advert component over the scripted advert service: initialisation, availability polls,
// the formats, and the rewarded video's revive.
#include <gtest/gtest.h>

#include "data/guanggao.h"
#include "data/zhuizong.h"
#include "data_test_support.h"
#include "platform/ads/AdvertSystem.h"
#include "platform/ads/ScriptedAdService.h"
#include "platform/anim/Animator.h"
#include "platform/anim/Clip.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "survivor/diren_shuxing.h"
#include "survivor/uimianban.h"

namespace {

struct Adverts : ::testing::Test {
    data_test::SaveFolder saves;
    platform::World world;
    platform::ScriptedAdService* ads = nullptr;
    data::guanggao* advert = nullptr;
    survivor::uimianban* screens = nullptr;
    survivor::diren_shuxing* player = nullptr;

    void SetUp() override {
        auto service = std::make_unique<platform::ScriptedAdService>();
        // Keeps a plain pointer before the service moves into the world, which owns it from then
        // on.
        ads = service.get();
        // Installed before the advert component is added, as initialisation already happens during
        // set-up: the first test sees it before any step.
        world.system<platform::AdvertSystem>().set_service(std::move(service));
        auto& hub = world.create_object("survivor hub");
        hub.add_component<data::zhuizong>();
        advert = &hub.add_component<data::guanggao>();
        screens = &world.create_object("screens").add_component<survivor::uimianban>();
        // The revive switches to combat panel 0 and needs a live player.
        platform::ClipLibrary::global().add("clips/advert_open.json", {"dakai", 0.5f, false, {}});
        platform::ClipLibrary::global().add("clips/advert_close.json", {"guanbi", 0.5f, false, {}});
        screens->AnimationClips = {{"clips/advert_open.json"}, {"clips/advert_close.json"}};
        for (int i = 0; i < 5; ++i)
            screens->zhandou_donghua.push_back(
                &world.create_object("panel").add_component<platform::Animator>());
        player = &world.create_object("player").add_component<survivor::diren_shuxing>();
        hub.get_component<data::zhuizong>()->play = player;
    }
    // Runs before the members are destroyed, so the static holder is cleared while `world` still
    // exists. `saves` is declared first and therefore destroyed last.
    ~Adverts() override { survivor::uimianban::jing = nullptr; }
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.step(0.05f);
    }
};

// Three frames with two checks each make 6. The polls do not appear in `calls()`, so its list can
// be compared exactly.
TEST_F(Adverts, InitialisesOnceAndPollsAvailabilityEveryFrame) {
    EXPECT_EQ(ads->calls(), (std::vector<std::string>{"initialize"}));
    step(3);
    EXPECT_EQ(ads->availability_checks(), 6); // interstitial and rewarded, each frame
    advert->ShawBanner();
    EXPECT_TRUE(ads->banner_shown());
    advert->HideBanner();
    advert->ShowInterstitial();
    EXPECT_EQ(ads->calls(), (std::vector<std::string>{"initialize", "show_banner bottom",
                                                      "hide_banner", "show_interstitial"}));
}

TEST_F(Adverts, CompletedRewardedVideoRevivesExactlyOnce) {
    world.clock().set_time_scale(0); // the defeat panel has stopped the game
    // Queued before the show call, so a callback fired too early would already have changed the
    // time scale at the next check.
    ads->queue_result(true);
    screens->kanguanggao();
    EXPECT_EQ(world.clock().time_scale(), 0); // never inside the show call
    step();
    EXPECT_EQ(world.clock().time_scale(), 1);
    // Stopped again by hand, because a second revive could not be told from the first while the
    // scale is 1.
    world.clock().set_time_scale(0);
    step(5);
    EXPECT_EQ(world.clock().time_scale(), 0); // one completion, one revive
}

// With no queued result the first video stays open until `finish_current(false)` ends it.
TEST_F(Adverts, AbortedVideoOrGoneScreensChangeNothing) {
    world.clock().set_time_scale(0);
    screens->kanguanggao();
    ads->finish_current(false);
    step(3);
    EXPECT_EQ(world.clock().time_scale(), 0);
    // A completion arriving after the screens are gone does nothing.
    ads->queue_result(true);
    screens->kanguanggao();
    // Destroyed between the show call and the delivery of its result in the next step, so the
    // completion finds no screen to act on.
    world.destroy(screens->object());
    step(3);
    EXPECT_EQ(world.clock().time_scale(), 0);
}

// `advert` dangles after the removal and is not used again; the missing component shows up as an
// exception from the call.
TEST_F(Adverts, WatchAdvertWithoutAnAdvertComponentEndsWithAnError) {
    advert->object().remove_component(*advert);
    EXPECT_THROW(screens->kanguanggao(), platform::SlotError);
}

} // namespace
