/*
 * Turns play requests into records and keeps the clocks of playing sources. A source loads its
 * clip, works out its gain from volume, distance and mixer group, and hands a PlayRecord to the
 * world's AudioSystem, which stores it and passes it to the output if one is set. The gain is
 * fixed when the sound starts; later moves or mixer changes do not alter the record. The system's
 * run() then advances each playing source until its clip ends.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Object.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

namespace platform {
namespace {
float clamp_volume(float v) {
    return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
}
} // namespace

std::shared_ptr<const AudioClip> load_audio_clip(const AssetRef& ref) {
    if (ref.empty()) return nullptr;
    try {
        return AudioClipLibrary::global().get(ref.path);
    } catch (const AudioError& e) {
        log_error(e.what());
        return nullptr;
    }
}

float AudioSource::clip_length() const {
    auto c = load_audio_clip(clip);
    return c ? c->length : 0.0f;
}

void AudioSource::play() {
    auto c = load_audio_clip(clip);
    // Leaving before any state changes means that a failed load does not disturb a play already
    // under way.
    if (!c) return;
    playing_ = true;
    time_ = 0;
    AudioSystem& audio = world().system<AudioSystem>();
    audio.add(*this);
    float v = clamp_volume(volume);
    Vec3 p = object().position();
    float gain = v * audio.attenuation(p, spatial_blend, rolloff, min_distance, max_distance) *
                 audio.mixer().output_gain(output_group);
    audio.record({PlayRecord::Kind::Source, c->name, p, v, gain, output_group, object().name()});
}

void AudioSource::play_one_shot(const AssetRef& shot, float volume_scale) {
    auto c = load_audio_clip(shot);
    if (!c) return;
    AudioSystem& audio = world().system<AudioSystem>();
    // The product is clamped, not its factors: volume 0.5 with scale 3 gives 1. The source's own
    // clock and playing state stay untouched.
    float v = clamp_volume(volume * volume_scale);
    Vec3 p = object().position();
    float gain = v * audio.attenuation(p, spatial_blend, rolloff, min_distance, max_distance) *
                 audio.mixer().output_gain(output_group);
    audio.record(
        {PlayRecord::Kind::SourceOneShot, c->name, p, v, gain, output_group, object().name()});
}

void AudioSource::on_enabled() {
    world().system<AudioSystem>().add(*this);
    if (play_on_awake) play();
}

void AudioSystem::add(AudioSource& s) {
    // Enabling and every play() both register the source, so repeats must be dropped or run()
    // would advance its clock twice per step.
    for (auto& h : sources_)
        if (h.get() == &s) return;
    sources_.emplace_back(&s);
}

void AudioSystem::record(PlayRecord r) {
    played_.push_back(std::move(r));
    // The output gets a reference into the list, valid only until the list grows or is cleared, so
    // it must copy what it keeps.
    if (output_) output_(played_.back());
}

void AudioSystem::set_listener(Object* listener) {
    listener_.reset(listener);
}

float AudioSystem::attenuation(Vec3 position, float blend, Rolloff rolloff, float min_d,
                               float max_d) const {
    Object* l = listener_.get();
    if (!l) return 1;
    float d = distance(l->position(), position);
    // The floor keeps the divisor ranges below meaningful and stops a zero minimum from silencing
    // logarithmic sounds.
    if (!(min_d > 1e-3f) || !std::isfinite(min_d))
        min_d = 1e-3f; // also catches NaN from scene data
    // An unusable maximum collapses onto the minimum, which turns linear fading into a step: full
    // gain up to that distance, none beyond.
    if (!(max_d > min_d) || !std::isfinite(max_d)) max_d = min_d;
    float g3;
    if (rolloff == Rolloff::Linear) {
        // With min 1, max 5 and distance 3 this gives 1 - 2 / 4 = 0.5.
        g3 = max_d > min_d ? 1 - (std::clamp(d, min_d, max_d) - min_d) / (max_d - min_d)
                           : (d <= min_d ? 1.0f : 0.0f);
    } else {
        g3 = min_d / std::clamp(d, min_d, max_d);
    }
    blend = std::isnan(blend) ? 0.0f : std::clamp(blend, 0.0f, 1.0f);
    // A blend of 0.5 with a 3D gain of 0.25 gives 0.5 + 0.125 = 0.625.
    return (1 - blend) + blend * g3;
}

void AudioSystem::play_at(const AssetRef& clip, Vec3 position, float volume,
                          const std::string& group) {
    play_at(load_audio_clip(clip), position, volume, group);
}

void AudioSystem::play_at(const std::shared_ptr<const AudioClip>& clip, Vec3 position, float volume,
                          const std::string& group) {
    if (!clip) return;
    float v = clamp_volume(volume);
    float gain =
        v * attenuation(position, 1, Rolloff::Logarithmic, 1, 500) * mixer_.output_gain(group);
    record({PlayRecord::Kind::AtPoint, clip->name, position, v, gain, group, ""});
}

void AudioSystem::run(World& world, Phase phase, float dt) {
    (void)dt;
    if (phase != Phase::Tweens) return;
    float real = world.clock().real_delta();
    // Handles that no longer lead to a source are dropped before the walk.
    std::erase_if(sources_, [](const Handle<AudioSource>& h) { return !h; });
    for (auto& h : sources_) {
        AudioSource* s = h.get();
        if (!s || !s->playing_) continue;
        s->time_ += real;
        float len = s->clip_length();
        if (len <= 0) continue;
        // Looping keeps the overshoot, so 2.5 seconds into a 2 second clip continues at 0.5.
        if (s->loop)
            s->time_ = std::fmod(s->time_, len);
        else if (s->time_ >= len)
            s->playing_ = false;
    }
}

} // namespace platform
