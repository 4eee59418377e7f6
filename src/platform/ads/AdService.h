#pragma once
// Adverts behind a small interface: the game initialises the service, shows and hides a
// banner, shows interstitials and rewarded videos, and asks whether each format is available.
// There is no advert network on the desktop, so the program uses DesktopAdService (a short
// countdown overlay); tests use ScriptedAdService.
//
// Settled rules (every implementation keeps them):
// - The completion of a rewarded video is called on the main thread, from update(), exactly once
//   per show_rewarded call, never inside show_rewarded itself. true means watched to the end,
//   false means closed early or refused.
// - A show_rewarded while an advert is already showing (or before initialize) is refused: its
//   callback gets false at the next update.
// - Nothing blocks: the service advances only in update(real seconds), which runs on real time,
//   so adverts work while the game is paused (time scale 0).
// - Availability is false before initialize and while an advert is showing.

#include <functional>
#include <memory>

namespace platform {

/// Where a banner sits.
enum class BannerPosition { Bottom, Top };

/// Completion of a rewarded video: true when it was watched to the end.
using RewardedDone = std::function<void(bool completed)>;

/// The advert facility.
class AdService {
public:
    virtual ~AdService() = default;
    /// Prepares the service (no completion callback). Calling it again does nothing.
    virtual void initialize() = 0;
    /// Shows a plain banner.
    virtual void show_banner(BannerPosition position) = 0;
    /// Hides the banner (nothing when none is shown).
    virtual void hide_banner() = 0;
    /// Shows an interstitial advert (no completion callback).
    virtual void show_interstitial() = 0;
    /// Shows a rewarded video; `done` is called once, later, from update().
    virtual void show_rewarded(RewardedDone done) = 0;
    virtual bool interstitial_available() const = 0;
    virtual bool rewarded_available() const = 0;
    /// Advances the service by `real_seconds` and delivers due completions.
    virtual void update(double real_seconds) = 0;
};

} // namespace platform
