#pragma once
// The audio source component and the world's sound bookkeeping. Headless, every sound that
// starts is recorded (AudioSystem::played()) with its clip, position, requested volume and
// the gain it would be heard at; the window later plays the same records. Rules (pinned by
// tests/platform/audio_*):
// - Volumes are clamped to 0..1 (sources and one-shots); NaN counts as 0.
// - The listener is the object given to set_listener (the main camera); without one,
//   positional sounds are not attenuated. Attenuation with distance d: logarithmic roll-off
//   gives 1 up to min distance, min / d up to max distance and min / max beyond; linear gives
//   1 at min falling to 0 at max. spatial_blend mixes 2D (1) and 3D gain.
// - One-shots at a point (play_at) are fully 3D, logarithmic, min 1, max 500, routed to "mix"
//   unless a group is given. A missing clip plays nothing.
// - A source plays its clip on play() (from the start), on enabling when play_on_awake is
//   set, and stops at the clip's end unless it loops; its clock runs on real time, so sounds
//   finish while the game is paused.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Component.h"
#include "platform/core/System.h"

namespace platform {

/// How a 3D sound fades with distance.
enum class Rolloff { Logarithmic, Linear };

/// One sound that started.
struct PlayRecord {
    enum class Kind { Source, SourceOneShot, AtPoint };
    Kind kind = Kind::AtPoint;
    std::string clip; // clip name
    Vec3 position;
    float volume = 1; // requested volume after clamping
    float gain = 1;   // volume x attenuation x mixer group gain
    std::string group;
    std::string source; // the source's object name ("" for play_at)
};

/// Plays sound clips from an object.
class AudioSource : public Component {
    PLATFORM_COMPONENT(AudioSource)
public:
    AssetRef clip; // a sound under content/, e.g. "sounds/hit.json"
    float volume = 1;
    bool loop = false;
    bool play_on_awake = false;
    float spatial_blend = 0; // 0: 2D, 1: fully 3D
    Rolloff rolloff = Rolloff::Logarithmic;
    float min_distance = 1;
    float max_distance = 500;
    std::string output_group = "master";

    void reflect(Visitor& v) override {
        visit(v, "clip", clip);
        visit(v, "volume", volume);
        visit(v, "loop", loop);
        visit(v, "play_on_awake", play_on_awake);
        visit(v, "spatial_blend", spatial_blend);
        visit(v, "rolloff", rolloff);
        visit(v, "min_distance", min_distance);
        visit(v, "max_distance", max_distance);
        visit(v, "output_group", output_group);
    }

    /// Starts the source's clip from its start.
    void play();
    void stop() { playing_ = false; }
    bool is_playing() const { return playing_; }
    /// Plays `clip` once over whatever plays, at volume x `volume_scale`.
    void play_one_shot(const AssetRef& clip, float volume_scale = 1);
    /// Seconds into the current play.
    float time() const { return time_; }
    /// Length of the source's clip (0 without one).
    float clip_length() const;

    void on_enabled() override;
    void on_disabled() override { playing_ = false; }

private:
    friend class AudioSystem;
    bool playing_ = false;
    float time_ = 0;
};

/// The world's mixer, listener, sources and record of what played.
class AudioSystem : public System {
public:
    int order() const override { return 50; }
    /// Advances the sources' clocks (on real time), in the tween phase.
    void run(World& world, Phase phase, float dt) override;

    AudioMixer& mixer() { return mixer_; }
    /// The object whose position hears positional sounds (null: no attenuation).
    void set_listener(Object* listener);
    /// Plays a clip once at a world point.
    void play_at(const AssetRef& clip, Vec3 position, float volume,
                 const std::string& group = "mix");
    void play_at(const std::shared_ptr<const AudioClip>& clip, Vec3 position, float volume,
                 const std::string& group = "mix");
    /// Everything that started, oldest first.
    const std::vector<PlayRecord>& played() const { return played_; }
    void clear_played() { played_.clear(); }
    /// Called with every new record (the window's sound output).
    void set_output(std::function<void(const PlayRecord&)> out) { output_ = std::move(out); }

    /// Gain for a sound at `position` with these 3D settings.
    float attenuation(Vec3 position, float spatial_blend, Rolloff rolloff, float min_d,
                      float max_d) const;
    void add(AudioSource& s);
    void record(PlayRecord r);

private:
    AudioMixer mixer_;
    Handle<Object> listener_;
    std::vector<Handle<AudioSource>> sources_;
    std::vector<PlayRecord> played_;
    std::function<void(const PlayRecord&)> output_;
};

/// Loads a clip reference, logging (once per call) when it cannot be read; null when empty.
std::shared_ptr<const AudioClip> load_audio_clip(const AssetRef& ref);

} // namespace platform
