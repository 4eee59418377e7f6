/*
 * Connects clip entries from scene data to the layered playback. An entry finds its clip through
 * the library and keeps it; the player starts it and copies the entry's settings onto the new
 * state, while on_enabled() registers the player with the system that advances it.
 */
#include "platform/anim/ClipPlayer.h"

#include "platform/anim/AnimationSystem.h"
#include "platform/anim/Animator.h"
#include "platform/core/Object.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

namespace platform {

ClipEntry ClipEntry::of(std::shared_ptr<const Clip> clip, float speed) {
    ClipEntry e;
    e.speed = speed;
    // With the clip already cached, resolve() returns it without needing a path.
    e.cached_ = std::move(clip);
    return e;
}

std::shared_ptr<const Clip> ClipEntry::resolve() const {
    if (cached_ || clip.empty()) return cached_;
    try {
        cached_ = ClipLibrary::global().get(clip.path);
    } catch (const ClipError& e) {
        log_error(e.what());
        cached_.reset();
    }
    return cached_;
}

std::string ClipEntry::name() const {
    auto c = resolve();
    return c ? c->name : std::string();
}

float ClipEntry::length() const {
    auto c = resolve();
    return c ? c->length : 0.0f;
}

Handle<ClipState> ClipPlayer::play(const ClipEntry& entry, int layer, Fade fade) {
    Handle<ClipState> h = playback_.play(layer, entry.resolve(), fade);
    if (h) {
        // Copied at the play, so later changes to the entry leave running plays alone.
        h->entry_speed = entry.speed;
        h->end_event = entry.end_event;
    }
    return h;
}

Handle<ClipState> ClipPlayer::play(std::size_t index, int layer, Fade fade) {
    if (index >= clips.size()) return {};
    Handle<ClipState> h = play(clips[index], layer, fade);
    if (h) h->entry = static_cast<int>(index);
    return h;
}

bool ClipPlayer::is_playing(int layer, const ClipEntry& entry) const {
    auto c = entry.resolve();
    // Clips are compared by name, so another entry whose clip has the same name also matches.
    return c && playback_.is_playing(layer, c->name);
}

void ClipPlayer::set_layer_mask(int n, const BodyMask* mask) {
    // A null mask becomes an empty one, which covers every part.
    playback_.layer(n).mask = mask ? *mask : BodyMask{};
}

void ClipPlayer::on_enabled() {
    world().system<AnimationSystem>().add(*this);
}

} // namespace platform
