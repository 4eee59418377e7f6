#pragma once
// The hands of a bot that plays a world through its input layer, as a person at the window
// does: scripted keys as the input system's source and a scripted pointer as the interface
// system's, both installed while the hands live. Every key and click given is kept in an
// input record, so that a window can replay the run.

#include <cstdint>

#include "platform/input/InputRecord.h"
#include "platform/input/InputSystem.h"
#include "platform/math/Vec.h"

namespace platform {

class Object;
class ScriptedPointerSource;
class World;

/// A bot's keys and pointer on one world.
class BotHands {
public:
    /// Installs the keys and the pointer as the world's input sources.
    explicit BotHands(World& world);
    /// Gives the world's key input back (the pointer stays with the interface system, which
    /// owns it).
    ~BotHands();
    BotHands(const BotHands&) = delete;
    BotHands& operator=(const BotHands&) = delete;

    /// From `frame` holds the arrow keys that are true in `want` (Right, Left, Up, Down):
    /// presses those not held and releases those held and not wanted.
    void hold_arrows(std::int64_t frame, const bool (&want)[4]);
    /// Moves the pointer to the screen point `at` and clicks there.
    void click(std::int64_t frame, Vec2 at);
    /// Everything given so far.
    const InputRecord& given() const { return given_; }

private:
    World& world_;
    ScriptedInput keys_;
    ScriptedPointerSource* pointer_ = nullptr; // owned by the interface system
    bool held_[4] = {false, false, false, false};
    InputRecord given_;
};

/// Whether `o` is `top` or lies below it (a pointer hit on `o` reaches `top`).
bool is_within(const Object* o, const Object& top);

} // namespace platform
