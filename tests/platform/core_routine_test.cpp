// Routines: first wait, scaled and real waits, frames, conditions, ending with their owner.

#include <gtest/gtest.h>

#include <cmath>

#include "core_test_support.h"
#include "platform/log/Log.h"

using namespace platform;

namespace {

// Checks in which frame a routine resumes after each kind of wait, and what ends it. Waiter offers
// routines that write to its log around their waits, several with the frame number, so a test can
// start them, step the World and compare the log with the expected frames. A routine runs up to
// its first wait inside start_routine, and the rest of it runs inside later steps. The ending
// tests stop routines by handle, take away or switch off the owner, or let a routine or its
// condition throw.
class Waiter : public Component {
    PLATFORM_COMPONENT(Waiter)
public:
    std::vector<std::string> log;
    bool ready = false;
    Routine scaled(std::string tag, float s) {
        log.push_back(tag + ":begin");
        co_await WaitSeconds{s};
        log.push_back(tag + ":" + std::to_string(world().clock().frame()));
    }
    Routine real(float s) {
        co_await WaitRealSeconds{s};
        log.push_back("real:" + std::to_string(world().clock().frame()));
    }
    Routine frames() {
        for (int i = 0; i < 3; ++i) {
            log.push_back(std::string("f").append(std::to_string(world().clock().frame())));
            co_await NextFrame{};
        }
    }
    Routine until() {
        co_await WaitUntil{[this] { return ready; }};
        log.push_back("ready:" + std::to_string(world().clock().frame()));
    }
    Routine thrower() {
        co_await NextFrame{};
        throw std::runtime_error("bad step");
    }
    // The co_return makes it a coroutine even though it does not wait, so it is over by the time
    // start_routine returns.
    Routine quick() { co_return; }
    Routine forever() {
        // Has no end of its own: it runs until it is stopped or its owner's object goes or is
        // switched off.
        for (;;) {
            co_await NextFrame{};
            log.push_back("tick");
        }
    }
};

class Routines : public ::testing::Test {
protected:
    Waiter& make(const char* name = "W") {
        Waiter& w = world.create_object(name).add_component<Waiter>();
        return w;
    }
    World world;
};

TEST_F(Routines, RunsSynchronouslyToTheFirstWait) {
    Waiter& w = make();
    w.start_routine(w.scaled("a", 1));
    // No step has run, so the entry can come only from the start call itself.
    EXPECT_EQ(w.log, (std::vector<std::string>{"a:begin"}));
}

TEST_F(Routines, SameDelaySameFrameResumeInStartOrder) {
    Waiter& w = make();
    world.step(0.1f);
    for (const char* t : {"x", "y", "z"}) w.start_routine(w.scaled(t, 0.5f));
    // 40 frames of 1/60 s make about 0.67 s, enough to pass the 0.5 s wait of all three.
    for (int i = 0; i < 40; ++i) world.step(1.0f / 60);
    std::vector<std::string> after;
    for (auto& s : w.log)
        if (s.find("begin") == std::string::npos) after.push_back(s);
    ASSERT_EQ(after.size(), 3u);
    EXPECT_EQ(after[0].substr(0, 2), "x:");
    EXPECT_EQ(after[1].substr(0, 2), "y:");
    EXPECT_EQ(after[2].substr(0, 2), "z:");
    // Behind the two-character prefix stands the frame number. If first and last agree, and the
    // order is right, all three resumed in one frame.
    EXPECT_EQ(after[0].substr(2), after[2].substr(2)) << "all in one frame";
}

TEST_F(Routines, ZeroOrNegativeWaitResumesOnTheNextFrame) {
    Waiter& w = make();
    w.start_routine(w.scaled("z", 0));
    w.start_routine(w.scaled("n", -1));
    w.start_routine(w.scaled("nan", NAN)); // a delay divided by zero never hangs its routine
    world.step(0.1f);                      // frame 1
    EXPECT_EQ(w.log,
              (std::vector<std::string>{"z:begin", "n:begin", "nan:begin", "z:1", "n:1", "nan:1"}));
}

TEST_F(Routines, ScaledWaitFreezesWhilePausedAndRealWaitRuns) {
    Waiter& w = make();
    world.clock().set_time_scale(0);
    w.start_routine(w.scaled("s", 0.2f));
    w.start_routine(w.real(0.25f));
    // The real wait of 0.25 s ends in the third step, at 0.3 s. The frame count goes on while
    // paused, so after these five steps the scaled wait still needs its full 0.2 s: two running
    // steps, ending in frame 7.
    for (int i = 0; i < 5; ++i) world.step(0.1f);
    EXPECT_EQ(w.log, (std::vector<std::string>{"s:begin", "real:3"}));
    world.clock().set_time_scale(1);
    world.step(0.1f);
    world.step(0.1f);
    EXPECT_EQ(w.log.back(), "s:7");
}

TEST_F(Routines, NextFrameAndWaitUntil) {
    Waiter& w = make();
    w.start_routine(w.frames());
    w.start_routine(w.until());
    world.step(0.1f);
    world.step(0.1f);
    w.ready = true;
    world.step(0.1f);
    world.step(0.1f);
    // f0 is written by the start call and f1 and f2 by the first two steps; the third ends the
    // loop. The flag is set before the third step, so the condition holds in frame 3, and the
    // fourth step adds nothing.
    EXPECT_EQ(w.log, (std::vector<std::string>{"f0", "f1", "f2", "ready:3"}));
}

TEST_F(Routines, EndWithTheirOwnersObjectDestroyedOrDeactivatedAndKeepRunningWhenDisabled) {
    Waiter& a = make("A");
    Waiter& b = make("B");
    Waiter& c = make("C");
    a.start_routine(a.forever());
    b.start_routine(b.forever());
    c.start_routine(c.forever());
    world.step(0.1f);
    c.set_enabled(false); // only the component: keeps running
    world.destroy(a.object());
    b.object().set_active(false);
    // Frees A's memory, so a must not be read from here on. B is off during this step and C ticks
    // although its component is disabled.
    world.step(0.1f);
    // Switching the object back on does not bring the routine back. B keeps the single tick from
    // the first step.
    b.object().set_active(true);
    world.step(0.1f);
    EXPECT_EQ(b.log.size(), 1u) << "deactivation ends it for good";
    EXPECT_EQ(c.log.size(), 3u);
}

TEST_F(Routines, StopOneOrAll) {
    Waiter& w = make();
    RoutineHandle h = w.start_routine(w.forever());
    EXPECT_TRUE(h);
    // With steps of 0.1 s the wait of 0.15 s ends in frame 2, after the other routine has been
    // stopped. This shows that stopping by handle leaves the owner's other routines alone.
    w.start_routine(w.scaled("s", 0.15f));
    world.step(0.1f);
    w.stop_routine(h);
    world.step(0.1f);
    EXPECT_EQ(w.log, (std::vector<std::string>{"s:begin", "tick", "s:2"}));
    w.start_routine(w.forever());
    w.start_routine(w.forever());
    w.stop_all_routines();
    world.step(0.1f);
    // Still the three entries from before: the two new routines were stopped while in their first
    // wait and did not tick.
    EXPECT_EQ(w.log.size(), 3u);
    EXPECT_FALSE(w.start_routine(w.quick())) << "a routine that ends at once gives an empty handle";
}

TEST_F(Routines, RefusedOnAnInactiveObjectAndAThrowingConditionEndsTheRoutine) {
    LogCapture log;
    Waiter& w = make("Sleeper");
    w.object().set_active(false);
    EXPECT_FALSE(w.start_routine(w.forever()));
    EXPECT_TRUE(log.contains("is not on an active object"));
    w.object().set_active(true);
    // The component comes in as a parameter and not as a capture. Parameters are copied into the
    // coroutine's frame, whereas captures stay in the lambda object, a temporary that is gone
    // before the routine resumes.
    w.start_routine([](Waiter* self) -> Routine {
        co_await WaitUntil{[]() -> bool { throw std::runtime_error("no answer"); }};
        self->log.push_back("never");
    }(&w));
    world.step(0.1f);
    world.step(0.1f);
    EXPECT_TRUE(log.contains("error in Waiter.routine wait on 'Sleeper': no answer"));
    // The refused routine did not tick, and the one whose condition threw did not get past its
    // wait.
    EXPECT_TRUE(w.log.empty());
}

TEST_F(Routines, ExceptionEndsTheRoutineAndIsLogged) {
    LogCapture log;
    Waiter& w = make("Thrower");
    w.start_routine(w.thrower());
    w.start_routine(w.forever());
    world.step(0.1f);
    world.step(0.1f);
    EXPECT_TRUE(log.contains("error in Waiter.routine on 'Thrower': bad step"));
    // Two steps but one error: the routine that threw in the first is not resumed in the second.
    EXPECT_EQ(log.texts(LogLevel::Error).size(), 1u);
    EXPECT_EQ(w.log.size(), 2u) << "the other routine goes on";
}

TEST_F(Routines, RoutineCanDestroyItsOwnObjectAndEndsThere) {
    struct SelfEnd : Component {
        PLATFORM_COMPONENT(SelfEnd)
    public:
        bool after = false;
        Routine go() {
            co_await NextFrame{};
            // The body goes on after this call, since the memory stays until the end of the frame.
            // It stops at the next wait and does not come back from it.
            world().destroy(object());
            co_await NextFrame{};
            after = true;
        }
    };
    auto& s = world.create_object("S").add_component<SelfEnd>();
    s.start_routine(s.go());
    // Resumes the routine, which destroys its object, and frees both at the end. The reference s
    // dangles from here on, so the check below asks the World instead.
    world.step(0.1f);
    world.step(0.1f);
    EXPECT_EQ(world.roots().size(), 0u);
    world.step(0.1f); // the memory went at the end of frame 1, and the routine with it
}

} // namespace
