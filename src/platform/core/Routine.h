#pragma once
// Waiting routines as C++20 coroutines. A routine is a member function returning Routine that
// uses co_await on one of the waits below. It is started through Component::start_routine, runs
// synchronously to its first wait, and resumes during the routines phase of the frame once its
// wait is over. It ends silently when its owner's object is destroyed or deactivated, or when it
// is stopped through its RoutineHandle; it keeps running while only its component is disabled.
// A routine never resumes in the frame in which it started or last resumed; routines resume in
// start order. Scaled and real waits count as over within 1e-5 s of their end, so that a wait
// of 1 s stepped at 1/60 s does not slip a frame on float rounding. An exception inside a step
// ends the routine and is logged ("error in <Type>.routine on '<object>': ...").
//
//   Routine shezhi::daojishi() {
//       co_await WaitSeconds{1.5f};     // scaled time: frozen while paused
//       co_await WaitRealSeconds{0.2f}; // real time: runs while paused
//       co_await NextFrame{};
//       co_await WaitUntil{[this] { return ready; }};
//   }

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>

namespace platform {

/// Resume once this many scaled seconds have passed; 0, less or NaN (a delay computed from a
/// division by zero) resumes on the next frame.
struct WaitSeconds {
    float seconds = 0;
};
/// Resume once this many real seconds have passed, also at time scale 0 (0, less or NaN: the
/// next frame).
struct WaitRealSeconds {
    float seconds = 0;
};
/// Resume on the next frame.
struct NextFrame {};
/// Resume on the first frame (checked once per frame) on which `done` returns true.
struct WaitUntil {
    std::function<bool()> done;
};

/// What a routine is waiting for; kept by the scheduler.
struct RoutineWait {
    enum class Kind { None, Scaled, Real, Frame, Until } kind = Kind::None;
    float seconds = 0;          // requested delay, as written in the co_await
    double until = 0;           // scaled or real time at which to resume (set by the scheduler)
    std::int64_t frame = 0;     // frame at or after which to resume (set by the scheduler)
    std::function<bool()> done; // for Until
};

/// The return type of a routine coroutine. Owns the coroutine until it is started.
class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        std::exception_ptr error;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
        std::suspend_always await_transform(WaitSeconds w);
        std::suspend_always await_transform(WaitRealSeconds w);
        std::suspend_always await_transform(NextFrame);
        std::suspend_always await_transform(WaitUntil w);
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = nullptr; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    /// Gives up ownership of the coroutine (the scheduler takes it).
    Handle release() {
        auto h = handle_;
        handle_ = nullptr;
        return h;
    }

private:
    Handle handle_;
};

/// Names one started routine, to stop it early. Empty when the routine ended at once.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

} // namespace platform
