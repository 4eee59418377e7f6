#pragma once
// The clip-playing model shared by the clip player and the state-machine animator. It knows
// nothing of the world: a caller plays clips on layers and advances time; each advance reports
// the events crossed (in time order) and the plays that reached their end, and the component
// that owns the model delivers them. Rules (pinned by tests/platform/anim_*):
// - Every play makes a new state (a ClipState with its own handle), starting at time 0.
// - A state's rate is entry speed x state speed x layer speed; a negative product counts as 0.
// - An event at time e fires in the advance that carries the state's time from before e to e
//   or past it; the first advance that moves a fresh state also fires its events at time 0.
//   A non-looping clip stops at its length, so events at the length fire once; a looping clip
//   fires every event on each cycle, in order (at most kMaxCyclesPerAdvance cycles per step).
//   A clip of length 0 (only code can make one: files give at least kMinClipLength) plays
//   once, looping or not: its events fire in the first advance and it ends there.
//   Events never fire in the play call: they come out of a later advance.
// - Cross-fade: the new state's weight rises linearly from 0 to 1 over the fade while each
//   older state's weight falls from its value at the play to 0, then it is dropped. The fade
//   is given as seconds or as a fraction of the new clip's length and counts layer time
//   (delta x layer speed). A fade onto an empty layer starts at full weight. Without a fade the
//   older states of the layer are dropped at once.
// - A state that is fading out still advances and still fires its events until it is dropped.
// - The end-of-clip callback runs once per play, when the layer's current state first reaches
//   its length (the end of the first cycle for a looping clip). A state that was replaced
//   (cut or fading out) before reaching its end never calls it: the replacing play owns the
//   layer, and end handlers must not undo what that play just set up.
// - Everything one advance collected is delivered, even when a receiver replaces the clip
//   during the delivery (the state's handle may then read empty).
// - A non-looping state that reached its end holds its last pose but no longer counts as
//   playing its clip.
// - Layer masks name body parts; an empty mask covers every part. pose(part) blends layer 0
//   with each higher layer that covers the part: an override layer of weight w scales what is
//   below by (1 - w x its states' total weight), an additive layer adds on top.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/Clip.h"
#include "platform/core/Handle.h"
#include "platform/core/Reflect.h"

namespace platform {

class ClipState;
/// Called once when a play reaches its end, with that play's state.
using ClipEndCallback = std::function<void(Handle<ClipState>)>;

/// One play of a clip on a layer. Reached through Handle<ClipState>, which reads empty once
/// the state has been dropped (replaced and faded out, or the player stopped or destroyed).
class ClipState final : public Live {
public:
    static const char* static_type_name() { return "ClipState"; }
    ClipState(std::shared_ptr<const Clip> clip, int layer);

    const Clip& clip() const { return *clip_; }
    const std::shared_ptr<const Clip>& clip_ptr() const { return clip_; }
    const std::string& clip_name() const { return clip_->name; }
    float clip_length() const { return clip_->length; }
    int layer() const { return layer_; }
    /// Seconds played: clamped to the length for a non-looping clip, growing for a loop.
    double time() const { return time_; }
    /// time() / length.
    float normalized_time() const { return static_cast<float>(time_ / clip_->length); }
    /// Blend weight in 0..1 (fades).
    float weight() const;
    /// True once replaced by a later play on the same layer.
    bool fading_out() const { return fading_out_; }
    /// True once a non-looping clip reached its length (or a loop finished its first cycle).
    bool reached_end() const { return end_reached_; }

    /// The clip entry's own speed (set by the player from the entry).
    float entry_speed = 1;
    /// The state's speed, set by the game after play.
    float speed = 1;
    /// Index of the clip entry in the player's list, or -1.
    int entry = -1;
    /// Called once when this play reaches its end (see the rules above).
    ClipEndCallback on_end;
    /// A named operation called on the object's components at the end as well ("" for none).
    std::string end_event;

private:
    friend class ClipPlayback;
    std::shared_ptr<const Clip> clip_;
    int layer_;
    double time_ = 0;
    bool moved_ = false;
    bool end_reached_ = false;
    bool fading_out_ = false;
    float fade_in_ = 0;      // fade-in duration (0: full weight)
    float fade_out_ = 0;     // fade-out duration
    float fade_from_ = 1;    // weight when the fade-out began
    float fade_elapsed_ = 0; // layer time since the current fade began
};

/// How a play blends in.
struct Fade {
    enum class Kind { None, Seconds, Fraction };
    Kind kind = Kind::None;
    float value = 0;
    static Fade none() { return {}; }
    /// A fade of `s` seconds of layer time.
    static Fade seconds(float s) { return {Kind::Seconds, s}; }
    /// A fade lasting `f` times the new clip's length.
    static Fade fraction(float f) { return {Kind::Fraction, f}; }
};

/// A named set of body parts a layer acts on (empty: the whole body).
struct BodyMask {
    std::string name;
    std::vector<std::string> parts;
    void reflect(Visitor& v) {
        visit(v, "name", name);
        visit(v, "parts", parts);
    }
    bool covers(std::string_view part) const;
};

/// Settings of one layer.
struct LayerSettings {
    float speed = 1;
    float weight = 1;
    bool additive = false;
    BodyMask mask;
};

/// An event crossed during an advance.
struct FiredEvent {
    std::shared_ptr<const Clip> clip;
    std::size_t index = 0; // into clip->events
    Handle<ClipState> state;
    float at = 0; // seconds into the step (of the delta given to advance)
    const ClipEvent& event() const { return clip->events[index]; }
};

/// A play that reached its end during an advance.
struct EndedPlay {
    Handle<ClipState> state;
    ClipEndCallback callback;
    std::string end_event;
};

/// What one advance produced.
struct ClipStep {
    std::vector<FiredEvent> events; // in time order
    std::vector<EndedPlay> ends;    // plays that reached their end, in layer order
    void clear() {
        events.clear();
        ends.clear();
    }
};

/// One contribution to the pose of a body part.
struct PoseSample {
    const Clip* clip = nullptr;
    int layer = 0;
    float time = 0;   // position within the clip
    float weight = 0; // final blend weight
};

/// Layers of clip states and their advance.
class ClipPlayback {
public:
    /// Highest number of layers.
    static constexpr int kMaxLayers = 16;
    /// A looping clip fires at most this many cycles of events per advance.
    static constexpr int kMaxCyclesPerAdvance = 64;

    ClipPlayback() = default;
    /// Copies the layer settings only: a copied player plays nothing.
    ClipPlayback(const ClipPlayback& other);
    ClipPlayback& operator=(const ClipPlayback& other);

    /// Plays `clip` on `layer` from its start (a clip whose events are out of time order plays
    /// a sorted copy). Returns the new state, or an empty handle for a
    /// null clip or a layer outside 0..kMaxLayers-1.
    Handle<ClipState> play(int layer, std::shared_ptr<const Clip> clip, Fade fade = Fade::none());
    /// Advances every state by `dt` seconds and appends what happened to `out`.
    void advance(float dt, ClipStep& out);

    /// The layer's current (newest) state, or empty.
    Handle<ClipState> current(int layer) const;
    /// True when `layer`'s current state plays a clip named `clip_name` and has not ended.
    bool is_playing(int layer, std::string_view clip_name) const;
    /// True when any layer has a state.
    bool has_states() const;
    /// Drops every state of a layer, or of all layers.
    void stop(int layer);
    void stop_all();

    /// Settings of `layer` (layers are made on first use; out-of-range numbers clamp).
    LayerSettings& layer(int n);
    int layer_count() const { return static_cast<int>(layers_.size()); }
    /// Every state of a layer, oldest first (the current one last).
    std::vector<const ClipState*> states(int layer) const;
    /// The blend of clips acting on a body part, lower layers first.
    std::vector<PoseSample> pose(std::string_view part) const;

private:
    struct Layer {
        LayerSettings settings;
        std::vector<std::unique_ptr<ClipState>> states; // oldest first; the last is current
    };
    void advance_state(ClipState& s, float dt, float layer_speed, bool current, ClipStep& out);
    std::vector<Layer> layers_;
    std::vector<FiredEvent> scratch_;
};

} // namespace platform
