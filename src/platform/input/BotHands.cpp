/*
 * Plays keys and clicks into a world and notes each in the record from the same call, so the two
 * stay in step. The frame number goes only to the record; the sources get their input at once, so
 * callers should pass the frame they are in.
 */
#include "platform/input/BotHands.h"

#include <memory>

#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/input/InputState.h"
#include "platform/input/InputTypes.h"
#include "platform/ui/InterfaceSystem.h"
#include "platform/ui/PointerSource.h"

namespace platform {

namespace {

// This order is shared by kArrowNames, `want` and held_; change them together.
constexpr Key kArrows[4] = {Key::Right, Key::Left, Key::Up, Key::Down};
constexpr const char* kArrowNames[4] = {"Right", "Left", "Up", "Down"};

} // namespace

BotHands::BotHands(World& world) : world_(world) {
    world_.system<InputSystem>().set_source(&keys_);
    auto pointer = std::make_unique<ScriptedPointerSource>();
    // Taken before the move below, which leaves the unique_ptr empty.
    pointer_ = pointer.get();
    world_.system<InterfaceSystem>().set_pointer_source(std::move(pointer));
}

BotHands::~BotHands() {
    auto& inputs = world_.system<InputSystem>();
    // keys_ dies with this object, so the world must not keep pointing at it; a source installed
    // since then is left alone.
    if (inputs.source() == &keys_) inputs.set_source(nullptr);
}

void BotHands::hold_arrows(std::int64_t frame, const bool (&want)[4]) {
    for (std::size_t k = 0; k < 4; ++k) {
        // Only changes are sent, so this can be called every frame without repeating presses.
        if (want[k] == held_[k]) continue;
        keys_.push(want[k] ? InputEvent::key_down(kArrows[k]) : InputEvent::key_up(kArrows[k]));
        given_.key(frame, want[k], kArrowNames[k]);
        held_[k] = want[k];
    }
}

void BotHands::click(std::int64_t frame, Vec2 at) {
    pointer_->move_to(at);
    pointer_->click_at(at);
    given_.click(frame, at);
}

bool is_within(const Object* o, const Object& top) {
    for (; o != nullptr; o = o->parent())
        if (o == &top) return true;
    return false;
}

} // namespace platform
