#pragma once
// A floating damage (or heal, or countdown) number. The component sits on a number template;
// spawn_floating_number() copies the template at a point, sets the value and the settings, and
// the copy then drifts and disappears by itself.
// Settled rules:
// - The text is the integer part of the magnitude of the value ("12" for -12.7; NaN shows "0").
//   A Label on the number's object or below it shows the same text. A spawn always shows what
//   it is given (0.5 shows "0"): skipping magnitudes below 1 is the game's number operation.
// - Motion: the number starts at the spawn point (plus the followed target's later movement,
//   while that target lives) and eases out to an offset drawn once at spawn from the drift
//   ranges: x in [drift_x.x, drift_x.y] along the camera's right (world x without a camera) and
//   y in [drift_y.x, drift_y.y] along the camera's up (world y without one). The draw uses the
//   number system's own seeded source, never the shared one, so numbers do not change the game.
// - Facing: with face_camera and a camera, the number takes the camera's rotation every frame.
// - Lifetime: `lifetime` seconds of scaled time, so numbers freeze while the game is paused and
//   go on after it; a lifetime of 0 or less never ends (a number kept as a bar).
// - Grouping: numbers with the same non-empty group key form a group of at most `group_limit`
//   live numbers; spawning one more destroys the oldest of them at once (replace, no merging).

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {

struct FloatingNumberSpawn;

/// One floating number.
class FloatingNumber : public Component {
    PLATFORM_COMPONENT(FloatingNumber)
public:
    float value = 0;
    float lifetime = 1.0f;
    Handle<Object> camera;
    bool face_camera = true;
    Handle<Object> follow;
    std::string group_key;
    int group_limit = 3;
    Vec2 drift_x{-0.5f, 0.5f};
    Vec2 drift_y{1.0f, 1.5f};

    void reflect(Visitor& v) override;

    /// The text shown for `value`.
    static std::string text_for(float value);
    /// The text shown now.
    std::string text() const { return text_for(value); }
    /// Seconds of scaled time since the spawn.
    float age() const { return age_; }

    void late_update() override;

private:
    friend FloatingNumber* spawn_floating_number(World&, const Object&, const FloatingNumberSpawn&);
    void place();
    float age_ = 0;
    Vec3 start_;
    Vec3 follow_start_;
    Vec2 drift_;
};

/// What a spawn sets on the new number; unset drift ranges keep the template's.
struct FloatingNumberSpawn {
    Vec3 at;
    float value = 0;
    Object* follow = nullptr;
    std::string group_key;
    Object* camera = nullptr;
    bool face_camera = true;
    bool set_drift = false;
    Vec2 drift_x, drift_y;
};

/// Copies `number_template` (which must carry a FloatingNumber on its root) at `spawn.at` with
/// the given settings, records the spawn and applies the group limit. Returns null, with a
/// warning naming the template, when the template has no FloatingNumber.
FloatingNumber* spawn_floating_number(World& world, const Object& number_template,
                                      const FloatingNumberSpawn& spawn);

} // namespace platform
