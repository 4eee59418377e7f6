/*
 * Each co_await records its wait in the promise and suspends, leaving the scheduler to work out
 * from that record when to resume. A Routine still holding its coroutine destroys it on
 * destruction or reassignment.
 */
#include "platform/core/Routine.h"

namespace platform {

std::suspend_always Routine::promise_type::await_transform(WaitSeconds w) {
    // Clearing the whole record drops the deadline and predicate left by the previous wait.
    wait = {};
    wait.kind = RoutineWait::Kind::Scaled;
    wait.seconds = w.seconds;
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitRealSeconds w) {
    wait = {};
    wait.kind = RoutineWait::Kind::Real;
    wait.seconds = w.seconds;
    return {};
}

std::suspend_always Routine::promise_type::await_transform(NextFrame) {
    wait = {};
    wait.kind = RoutineWait::Kind::Frame;
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitUntil w) {
    wait = {};
    wait.kind = RoutineWait::Kind::Until;
    wait.done = std::move(w.done);
    return {};
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        o.handle_ = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

} // namespace platform
