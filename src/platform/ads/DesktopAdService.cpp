/*
 * Runs one overlay at a time: a show sets kind_ and left_, update() counts left_ down, and close()
 * returns to None. A rewarded callback waits in current_, moves to due_ with its result, and is
 * called only from update().
 */
#include "platform/ads/DesktopAdService.h"

#include <cmath>

namespace platform {

void DesktopAdService::show_banner(BannerPosition position) {
    if (!initialized_) return;
    banner_shown_ = true;
    banner_position_ = position;
}

void DesktopAdService::show_interstitial() {
    if (!interstitial_available()) return;
    kind_ = AdOverlay::Kind::Interstitial;
    left_ = interstitial_seconds;
}

void DesktopAdService::show_rewarded(RewardedDone done) {
    if (!rewarded_available()) {
        due_.emplace_back(std::move(done), false); // refused: reported at the next update
        return;
    }
    kind_ = AdOverlay::Kind::Rewarded;
    left_ = rewarded_seconds;
    current_ = std::move(done);
}

void DesktopAdService::update(double real_seconds) {
    if (showing()) {
        left_ -= real_seconds > 0 ? real_seconds : 0;
        if (left_ <= 0) close(true);
    }
    // Emptying due_ first lets a callback call show_rewarded: a refusal then joins the fresh list
    // for the next update instead of growing the one being looped over.
    auto due = std::move(due_);
    due_.clear();
    for (auto& [fn, completed] : due)
        if (fn) fn(completed);
}

void DesktopAdService::skip() {
    if (showing()) close(false);
}

void DesktopAdService::close(bool completed) {
    if (kind_ == AdOverlay::Kind::Rewarded) due_.emplace_back(std::move(current_), completed);
    current_ = nullptr;
    kind_ = AdOverlay::Kind::None;
    left_ = 0;
}

AdOverlay DesktopAdService::overlay() const {
    AdOverlay o;
    o.kind = kind_;
    if (kind_ == AdOverlay::Kind::None) return o;
    o.seconds_left = left_;
    // Rounds up, so 2.1 seconds left reads 3.
    o.text = "Advert - " + std::to_string(static_cast<int>(std::ceil(left_)));
    return o;
}

} // namespace platform
