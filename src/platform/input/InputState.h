#pragma once
// The input the game reads each frame: keys, the named axes, mouse buttons and position and
// touches. It is fed events (from the window's SDL events, or a script in tests) at the start
// of each frame and then stepped. Rules (pinned by tests/platform/input_*):
// - "Went down" / "went up" hold for the one frame whose events pressed or released the key.
// - Axes "Horizontal" (Right or D = +1, Left or A = -1) and "Vertical" (Up or W = +1, Down or
//   S = -1). Raw: -1, 0 or 1 (opposite keys cancel). Smoothed: moves toward the raw value at
//   kAxisSensitivity per second, falls back to 0 at kAxisGravity per second when the raw value
//   is 0, and snaps to 0 first when the raw value reverses. Axes run on real time, so they
//   work while the game is paused.
// - Touches: a touch is Began in the frame it starts, Moved or Stationary while held, Ended in
//   the frame it lifts (Canceled when the window cancels it) and gone the frame after.
//   Each touch carries its position and its position in the frame before.

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/math/Vec.h"

namespace platform {

/// Keys the game reads.
enum class Key : std::uint8_t {
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Num0,
    Num1,
    Num2,
    Num3,
    Num4,
    Num5,
    Num6,
    Num7,
    Num8,
    Num9,
    Up,
    Down,
    Left,
    Right,
    Space,
    Escape,
    Return,
    Tab,
    LeftShift,
    Count
};

/// A key by its name ("A", "Up", "Space", ...); Key::Count when unknown.
Key key_from_name(std::string_view name);

/// Units per second of the smoothed axes.
inline constexpr float kAxisSensitivity = 3.0f;
inline constexpr float kAxisGravity = 3.0f;

/// One input event from the window or a script.
struct InputEvent {
    enum class Type {
        KeyDown,
        KeyUp,
        MouseMove,
        MouseDown,
        MouseUp,
        TouchDown,
        TouchMove,
        TouchUp,
        TouchCancel
    };
    Type type = Type::KeyDown;
    Key key = Key::A;
    int button = 0; // mouse button 0 left, 1 right, 2 middle
    int touch_id = 0;
    Vec2 position; // pixels, origin at the bottom left

    static InputEvent key_down(Key k) {
        InputEvent e;
        e.type = Type::KeyDown;
        e.key = k;
        return e;
    }
    static InputEvent key_up(Key k) {
        InputEvent e;
        e.type = Type::KeyUp;
        e.key = k;
        return e;
    }
    static InputEvent mouse_move(Vec2 p) {
        InputEvent e;
        e.type = Type::MouseMove;
        e.position = p;
        return e;
    }
    static InputEvent mouse_down(int b, Vec2 p) {
        InputEvent e;
        e.type = Type::MouseDown;
        e.button = b;
        e.position = p;
        return e;
    }
    static InputEvent mouse_up(int b, Vec2 p) {
        InputEvent e;
        e.type = Type::MouseUp;
        e.button = b;
        e.position = p;
        return e;
    }
    static InputEvent touch(Type t, int id, Vec2 p) {
        InputEvent e;
        e.type = t;
        e.touch_id = id;
        e.position = p;
        return e;
    }
};

/// A touch on the screen.
struct Touch {
    enum class Phase { Began, Moved, Stationary, Ended, Canceled };
    int id = 0;
    Vec2 position;
    Vec2 previous; // position in the frame before (the start position in its first frame)
    Vec2 start;
    float held = 0; // seconds since it began
    Phase phase = Phase::Began;
};

/// Keys, axes, mouse and touches of the current frame.
class InputState {
public:
    /// Applies this frame's events, then steps the axes by `real_dt`.
    void update(const std::vector<InputEvent>& events, float real_dt);

    bool key(Key k) const { return held_[index(k)]; }
    bool key_down(Key k) const { return down_[index(k)]; }
    bool key_up(Key k) const { return up_[index(k)]; }
    /// The smoothed axis "Horizontal" or "Vertical" (0 for other names).
    float axis(std::string_view name) const;
    /// The raw axis: -1, 0 or 1.
    float axis_raw(std::string_view name) const;

    Vec2 mouse_position() const { return mouse_; }
    bool mouse_button(int b) const { return b >= 0 && b < 3 && mouse_held_[b]; }
    bool mouse_button_down(int b) const { return b >= 0 && b < 3 && mouse_down_[b]; }
    bool mouse_button_up(int b) const { return b >= 0 && b < 3 && mouse_up_[b]; }

    const std::vector<Touch>& touches() const { return touches_; }

private:
    static std::size_t index(Key k) {
        return static_cast<std::size_t>(k) < kKeys ? static_cast<std::size_t>(k) : 0;
    }
    static constexpr std::size_t kKeys = static_cast<std::size_t>(Key::Count);
    void apply(const InputEvent& e);
    float raw(Key plus_a, Key plus_b, Key minus_a, Key minus_b) const;
    static float smooth(float value, float raw, float dt);
    std::array<bool, kKeys> held_{}, down_{}, up_{};
    Vec2 mouse_;
    std::array<bool, 3> mouse_held_{}, mouse_down_{}, mouse_up_{};
    std::vector<Touch> touches_;
    float horizontal_ = 0, vertical_ = 0;
};

} // namespace platform
