// The desktop advert stand-in and the scripted double keep the same rules: completion once per
// show, from update(), never inside the show call.

#include <gtest/gtest.h>

#include "platform/ads/DesktopAdService.h"
#include "platform/ads/ScriptedAdService.h"

using namespace platform;

namespace {
// Drives the two advert services by hand through initialize, the show calls and update, and checks
// when the completion callback arrives and with what value. A show call is given a callback that
// appends its bool to a vector, so the length of the vector tells how often completion came and
// its content tells the result. Comparing the whole vector after further updates catches a missing
// completion as well as a repeated one. The callback holds the address of its Results, so that
// object must outlive the last update that can deliver.
struct Results {
    std::vector<bool> got;
    RewardedDone callback() {
        return [this](bool completed) { got.push_back(completed); };
    }
};
} // namespace

TEST(DesktopAdService, RewardedCountsDownThenCompletesOnce) {
    DesktopAdService ads;
    EXPECT_FALSE(ads.rewarded_available()); // not initialised yet
    ads.initialize();
    ASSERT_TRUE(ads.rewarded_available());
    Results r;
    ads.show_rewarded(r.callback());
    EXPECT_TRUE(r.got.empty()); // never inside the show call
    EXPECT_FALSE(ads.rewarded_available());
    EXPECT_FALSE(ads.interstitial_available());
    // After 1.0 s the countdown text shows 2. The next 2.5 s bring the total to 3.5 s, which is
    // past the end of the advert.
    ads.update(1.0);
    EXPECT_EQ(ads.overlay().kind, AdOverlay::Kind::Rewarded);
    EXPECT_EQ(ads.overlay().text, "Advert - 2");
    EXPECT_TRUE(r.got.empty());
    ads.update(2.5);
    EXPECT_EQ(r.got, std::vector<bool>{true});
    EXPECT_EQ(ads.overlay().kind, AdOverlay::Kind::None);
    // More time and a skip with nothing showing must not add a second result.
    ads.update(5.0);
    ads.skip();
    ads.update(1.0);
    EXPECT_EQ(r.got, std::vector<bool>{true});
    EXPECT_TRUE(ads.rewarded_available());
}

TEST(DesktopAdService, SkipReportsFalseOnceAndASecondShowIsRefused) {
    DesktopAdService ads;
    ads.initialize();
    Results first, second;
    ads.show_rewarded(first.callback());
    ads.show_rewarded(second.callback()); // one is showing: refused
    ads.update(0.5);
    EXPECT_EQ(second.got, std::vector<bool>{false});
    EXPECT_TRUE(first.got.empty());
    // A skip only settles the result. The update of 0.0 below is enough to deliver it, so delivery
    // hangs on the call to update and not on time passing.
    ads.skip();
    EXPECT_TRUE(first.got.empty()); // delivered at the next update, not in skip()
    ads.update(0.0);
    ads.update(10.0);
    EXPECT_EQ(first.got, std::vector<bool>{false});
    EXPECT_EQ(second.got, std::vector<bool>{false});
}

TEST(DesktopAdService, InterstitialAndBanner) {
    DesktopAdService ads;
    ads.show_banner(BannerPosition::Bottom);
    EXPECT_FALSE(ads.banner_shown()); // needs initialize
    ads.initialize();
    ads.show_banner(BannerPosition::Bottom);
    EXPECT_TRUE(ads.banner_shown());
    EXPECT_EQ(ads.banner_position(), BannerPosition::Bottom);
    ads.hide_banner();
    EXPECT_FALSE(ads.banner_shown());

    // An interstitial takes no callback, so its end is read from showing(): still up after 1.0 s,
    // gone after 2.0 s.
    ads.show_interstitial();
    EXPECT_EQ(ads.overlay().kind, AdOverlay::Kind::Interstitial);
    EXPECT_FALSE(ads.rewarded_available());
    ads.update(1.0);
    EXPECT_TRUE(ads.showing());
    ads.update(1.0);
    EXPECT_FALSE(ads.showing());
    EXPECT_TRUE(ads.interstitial_available());
}

TEST(ScriptedAdService, RewardedCompletesExactlyOnce) {
    ScriptedAdService ads;
    ads.initialize();
    Results r;
    ads.show_rewarded(r.callback());
    EXPECT_TRUE(ads.showing());
    ads.update(0.016);
    EXPECT_TRUE(r.got.empty());
    // The result is fixed here, but the callback waits for the first of the updates below.
    ads.finish_current(true);
    ads.finish_current(false); // nothing shows any more: ignored
    EXPECT_TRUE(r.got.empty());
    for (int i = 0; i < 3; ++i) ads.update(0.016);
    EXPECT_EQ(r.got, std::vector<bool>{true});
}

TEST(ScriptedAdService, QueuedResultsRefusalsAndCallLog) {
    ScriptedAdService ads;
    Results early;
    ads.show_rewarded(early.callback()); // before initialize: refused
    ads.initialize();
    // The queued false answers the next accepted show, so aborted gets its result without any
    // finish_current call.
    ads.queue_result(false);
    Results aborted, unavailable;
    ads.show_rewarded(aborted.callback());
    ads.rewarded_ready = false;
    EXPECT_FALSE(ads.rewarded_available());
    ads.show_rewarded(unavailable.callback());
    ads.show_banner(BannerPosition::Bottom);
    ads.hide_banner();
    ads.show_interstitial();
    EXPECT_TRUE(early.got.empty() && aborted.got.empty() && unavailable.got.empty());
    ads.update(0);
    ads.update(0);
    EXPECT_EQ(early.got, std::vector<bool>{false});
    EXPECT_EQ(aborted.got, std::vector<bool>{false});
    EXPECT_EQ(unavailable.got, std::vector<bool>{false});
    // Refused calls are logged too: the first show_rewarded came before initialize.
    EXPECT_EQ(ads.calls(), (std::vector<std::string>{"show_rewarded", "initialize", "show_rewarded",
                                                     "show_rewarded", "show_banner bottom",
                                                     "hide_banner", "show_interstitial"}));
    // Only the direct rewarded_available call above counts; the three show_rewarded calls add
    // nothing to this number.
    EXPECT_EQ(ads.availability_checks(), 1);
}
