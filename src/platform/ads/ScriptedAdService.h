#pragma once
// The advert test double. It records every call as a line ("initialize", "show_banner bottom",
// "hide_banner", "show_interstitial", "show_rewarded"), answers availability from two flags the
// test sets, and finishes rewarded videos as the test scripts them: queue_result(r) decides the
// next show in advance, finish_current(r) ends the one showing now. Either way the completion
// reaches the game at the next update(), once, as with the real service.

#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "platform/ads/AdService.h"

namespace platform {

/// Scripted advert service for tests.
class ScriptedAdService final : public AdService {
public:
    bool interstitial_ready = true;
    bool rewarded_ready = true;

    void initialize() override;
    void show_banner(BannerPosition position) override;
    void hide_banner() override;
    void show_interstitial() override;
    void show_rewarded(RewardedDone done) override;
    bool interstitial_available() const override;
    bool rewarded_available() const override;
    void update(double real_seconds) override;

    /// The result the next rewarded show will end with.
    void queue_result(bool completed) { queued_.push_back(completed); }
    /// Ends the rewarded video showing now (nothing when none shows).
    void finish_current(bool completed);
    /// Every call so far, in order.
    const std::vector<std::string>& calls() const { return calls_; }
    /// How many availability questions were asked.
    int availability_checks() const { return checks_; }
    bool showing() const { return showing_; }
    bool banner_shown() const { return banner_; }

private:
    std::vector<std::string> calls_;
    std::deque<bool> queued_;
    RewardedDone current_;
    bool showing_ = false;
    bool initialized_ = false;
    bool banner_ = false;
    mutable int checks_ = 0;
    std::vector<std::pair<RewardedDone, bool>> due_;
};

} // namespace platform
