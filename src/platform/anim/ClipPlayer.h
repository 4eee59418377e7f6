#pragma once
// The clip player component: plays clip entries on layers through a ClipPlayback (rules in
// ClipPlayback.h). The AnimationSystem advances it in the animation phase by the scaled delta
// (the real delta when `real_time` is set), then calls the crossed events as named operations
// on the components of this object, then the end-of-clip callbacks.

#include <memory>
#include <string>
#include <vector>

#include "platform/anim/ClipPlayback.h"
#include "platform/core/Component.h"

namespace platform {

/// A clip with the speed it plays at and an optional end event, as scene data holds it.
struct ClipEntry {
    AssetRef clip;         // path of the clip under content/
    float speed = 1;       // the entry's own speed
    std::string end_event; // named operation called when a play of it ends ("" for none)

    void reflect(Visitor& v) {
        visit(v, "clip", clip);
        visit(v, "speed", speed);
        visit(v, "end_event", end_event);
    }
    /// An entry for an in-memory clip.
    static ClipEntry of(std::shared_ptr<const Clip> clip, float speed = 1);
    /// The clip, loaded on first use; null (after one logged error) when it cannot be read.
    std::shared_ptr<const Clip> resolve() const;
    /// The clip's name, or "" without a clip.
    std::string name() const;
    /// The clip's length in seconds, or 0 without a clip.
    float length() const;

private:
    mutable std::shared_ptr<const Clip> cached_;
};

/// Plays clip entries on layers.
class ClipPlayer : public Component {
    PLATFORM_COMPONENT(ClipPlayer)
public:
    /// The entries scene data gives this player (games may also pass their own entries).
    std::vector<ClipEntry> clips;
    /// Advance on real time (interface players that run while paused).
    bool real_time = false;

    void reflect(Visitor& v) override {
        visit(v, "clips", clips);
        visit(v, "real_time", real_time);
    }

    /// Plays `entry` on `layer` from its start; the state's entry speed is the entry's speed.
    Handle<ClipState> play(const ClipEntry& entry, int layer = 0, Fade fade = Fade::none());
    /// Plays clips[index]; empty for an index out of range.
    Handle<ClipState> play(std::size_t index, int layer = 0, Fade fade = Fade::none());
    /// True when `layer` plays the entry's clip (see ClipPlayback::is_playing).
    bool is_playing(int layer, const ClipEntry& entry) const;
    bool is_playing(int layer, std::string_view clip_name) const {
        return playback_.is_playing(layer, clip_name);
    }
    /// The layer's current state.
    Handle<ClipState> current(int layer = 0) const { return playback_.current(layer); }
    /// Layer speed, weight, additive flag and mask.
    LayerSettings& layer(int n) { return playback_.layer(n); }
    void set_layer_mask(int n, const BodyMask* mask);
    void set_layer_additive(int n, bool additive) { playback_.layer(n).additive = additive; }
    /// Drops every state.
    void stop() { playback_.stop_all(); }

    ClipPlayback& playback() { return playback_; }
    const ClipPlayback& playback() const { return playback_; }

    void on_enabled() override;
    void on_destroyed() override { playback_.stop_all(); }

private:
    ClipPlayback playback_;
};

} // namespace platform
