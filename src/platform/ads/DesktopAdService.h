#pragma once
// The desktop stand-in for an advert network: a show opens an overlay that counts down a few
// real seconds (the window draws it from overlay()); the player can skip it. A rewarded video
// completes with true when the countdown ends and with false when skipped. A banner is only a
// flag the window draws.

#include <string>
#include <utility>
#include <vector>

#include "platform/ads/AdService.h"

namespace platform {

/// What the window draws for the advert overlay.
struct AdOverlay {
    enum class Kind { None, Interstitial, Rewarded } kind = Kind::None;
    double seconds_left = 0; // countdown shown on the overlay
    std::string text;        // e.g. "Advert - 3"
};

/// The stand-in service.
class DesktopAdService final : public AdService {
public:
    /// Countdown lengths in real seconds.
    double rewarded_seconds = 3.0;
    double interstitial_seconds = 2.0;

    void initialize() override { initialized_ = true; }
    void show_banner(BannerPosition position) override;
    void hide_banner() override { banner_shown_ = false; }
    void show_interstitial() override;
    void show_rewarded(RewardedDone done) override;
    bool interstitial_available() const override { return initialized_ && !showing(); }
    bool rewarded_available() const override { return initialized_ && !showing(); }
    void update(double real_seconds) override;

    /// Closes the overlay early (the player's skip button); a rewarded video then reports false.
    void skip();
    /// The overlay to draw (kind None when nothing shows).
    AdOverlay overlay() const;
    bool banner_shown() const { return banner_shown_; }
    BannerPosition banner_position() const { return banner_position_; }
    bool showing() const { return kind_ != AdOverlay::Kind::None; }

private:
    void close(bool completed);

    bool initialized_ = false;
    bool banner_shown_ = false;
    BannerPosition banner_position_ = BannerPosition::Bottom;
    AdOverlay::Kind kind_ = AdOverlay::Kind::None;
    double left_ = 0;
    RewardedDone current_;
    // Completions waiting for the next update, with their results.
    std::vector<std::pair<RewardedDone, bool>> due_;
};

} // namespace platform
