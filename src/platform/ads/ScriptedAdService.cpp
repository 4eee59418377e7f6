/*
 * Logs each show, hide and initialize call before looking at any state, so refused calls are
 * recorded too. A rewarded show is refused with false, ended by the oldest queued result, or left
 * showing until finish_current. All three paths lead through due_, which update() empties.
 */
#include "platform/ads/ScriptedAdService.h"

namespace platform {

void ScriptedAdService::initialize() {
    calls_.push_back("initialize");
    initialized_ = true;
}

void ScriptedAdService::show_banner(BannerPosition position) {
    calls_.push_back(position == BannerPosition::Bottom ? "show_banner bottom" : "show_banner top");
    banner_ = initialized_;
}

void ScriptedAdService::hide_banner() {
    calls_.push_back("hide_banner");
    banner_ = false;
}

void ScriptedAdService::show_interstitial() {
    calls_.push_back("show_interstitial");
}

void ScriptedAdService::show_rewarded(RewardedDone done) {
    calls_.push_back("show_rewarded");
    // A refusal leaves queued_ alone, so the scripted result is kept for the next accepted show.
    if (!initialized_ || showing_ || !rewarded_ready) {
        due_.emplace_back(std::move(done), false);
        return;
    }
    if (!queued_.empty()) {
        due_.emplace_back(std::move(done), queued_.front());
        queued_.pop_front();
        return;
    }
    showing_ = true;
    current_ = std::move(done);
}

bool ScriptedAdService::interstitial_available() const {
    ++checks_;
    return initialized_ && !showing_ && interstitial_ready;
}

bool ScriptedAdService::rewarded_available() const {
    // show_rewarded reads the flags directly, so it does not add to this count.
    ++checks_;
    return initialized_ && !showing_ && rewarded_ready;
}

void ScriptedAdService::finish_current(bool completed) {
    if (!showing_) return;
    showing_ = false;
    due_.emplace_back(std::move(current_), completed);
    current_ = nullptr;
}

void ScriptedAdService::update(double) {
    auto due = std::move(due_);
    due_.clear();
    for (auto& [fn, completed] : due)
        if (fn) fn(completed);
}

} // namespace platform
