// Lifecycle hooks and the frame order of the World.

#include <gtest/gtest.h>

#include <cmath>

#include "core_test_support.h"
#include "platform/log/Log.h"

using namespace platform;
using core_test::journal;
using core_test::Recorder;

namespace {

// Fixes the order in which components get their hooks and in which the World runs a frame. Most
// tests put a component that writes to the journal on an object, step the World by a chosen delta
// and compare the entries, so a missing, extra or misplaced hook shows up. Others read the clock
// to check scaled time, real time and the number of fixed steps. The last test writes out one
// whole frame, with systems and a routine beside the component hooks.
class Lifecycle : public ::testing::Test {
protected:
    void SetUp() override { journal().clear(); }
    World world;
};

// On an active object the created and enabled hooks run inside add_component, before the label is
// set here. They are therefore journaled under Recorder's default label, "r", and a test that uses
// another label has to clear the journal or look only at later entries.
Recorder& add(Object& o, std::string label) {
    auto& r = o.add_component<Recorder>();
    r.label = std::move(label);
    return r;
}

TEST_F(Lifecycle, CopyRunsCreatedInsideTheCallAndStartBeforeTheFirstUpdate) {
    Object& tpl = world.create_template("Bullet");
    tpl.add_component<Recorder>().label = "b";
    EXPECT_TRUE(journal().empty()) << "templates get no hooks";

    // The label is copied from the template before the hooks run, which is why the created and
    // enabled entries already carry "b".
    Object& copy = world.instantiate(tpl);
    EXPECT_EQ(journal(), (std::vector<std::string>{"b:created", "b:enabled"}));
    // The caller fills the copy after the call; start has not run yet.
    auto* r = copy.get_component<Recorder>();
    ASSERT_NE(r, nullptr);
    EXPECT_FALSE(r->started());
    // Changing the label between the two groups of hooks shows which ran inside instantiate and
    // which waited for the step.
    r->label = "filled";

    world.step(1.0f / 60);
    EXPECT_EQ(journal(), (std::vector<std::string>{"b:created", "b:enabled", "filled:start",
                                                   "filled:update", "filled:late"}));
}

TEST_F(Lifecycle, CopyMadeDuringAFrameStartsOnTheNextFrame) {
    struct Maker : Component {
        PLATFORM_COMPONENT(Maker)
    public:
        Handle<Object> tpl;
        bool done = false;
        void update() override {
            if (done) return;
            // Set before the copy is made, so the second step makes no further copy and the
            // journal holds the hooks of just one.
            done = true;
            world().instantiate(*tpl);
            journal().push_back("made");
        }
    };
    Object& tpl = world.create_template("T");
    tpl.add_component<Recorder>().label = "c";
    Object& m = world.create_object("Maker");
    m.add_component<Maker>().tpl = &tpl;
    world.step(0.1f); // Maker starts, updates, makes the copy
    // The first step ends with "made" and nothing of the copy after it, not even a late update.
    // Start, update and late all belong to this second step.
    world.step(0.1f);
    // No late update either before the start: the copy's first hooks after created come next frame.
    EXPECT_EQ(journal(), (std::vector<std::string>{"c:created", "c:enabled", "made", "c:start",
                                                   "c:update", "c:late"}));
}

TEST_F(Lifecycle, CopyMadeByAnInputSystemStartsOnTheNextFrameToo) {
    struct Clicker : System {
        Handle<Object> tpl;
        int clicks = 1;
        void run(World& w, Phase phase, float) override {
            // The phase is tested first, so the count drops only in the Input phase. With clicks
            // at 1 the first frame passes and leaves 0; the next frame sees 0 and returns.
            if (phase != Phase::Input || clicks-- <= 0) return;
            // Created and enabled have already run inside instantiate under the template's label,
            // so entries with "card" begin with start.
            w.instantiate(*tpl).get_component<Recorder>()->label = "card";
        }
    };
    Object& tpl = world.create_template("Card");
    tpl.add_component<Recorder>();
    world.system<Clicker>().tpl = &tpl;
    world.clock().set_time_scale(0); // cards are copied and filled while paused
    world.step(0.1f);
    // The Input phase comes before the starts of the same frame, so the copy would be in time to
    // start here if new copies were not held back to the next frame.
    EXPECT_EQ(core_test::entries_with("card:start").size(), 0u);
    world.step(0.1f);
    EXPECT_EQ(core_test::entries_with("card:start").size(), 1u);
    EXPECT_EQ(core_test::entries_with("card:update").size(), 1u);
}

TEST_F(Lifecycle, UpdatesRunAtTimeScaleZeroWithDeltaZero) {
    Object& o = world.create_object("O");
    auto& r = add(o, "r");
    world.clock().set_time_scale(0);
    world.step(0.1f);
    world.step(0.1f);
    EXPECT_EQ(r.updates, 2);
    EXPECT_EQ(r.seen_delta, 0.0f);
    EXPECT_EQ(r.fixed_updates, 0);
    EXPECT_EQ(world.clock().now(), 0.0f);
    // Real time adds up the unscaled deltas, 2 x 0.1 s, while the scaled clock stays at 0 and so
    // owes no fixed steps.
    EXPECT_NEAR(world.clock().real_now(), 0.2, 1e-6);
}

TEST_F(Lifecycle, FixedStepsAsManyAsOwedKeepingTheLeftover) {
    Object& o = world.create_object("O");
    auto& r = add(o, "r");
    world.step(0); // start
    struct Case {
        float scale;
        float dt;
        int frames;
        int steps;
    };
    // With a fixed step of 0.02 s: 4 x 0.02 x 10 = 0.8 s gives 40 steps, 60 frames of 1/60 s make
    // 1 s and 50 steps, and scale 0 gives none. The last case adds only 0.01 s a frame, so its 2
    // steps come out only if the leftover is carried from frame to frame.
    for (Case c : {Case{4, 0.02f, 10, 40}, Case{1, 1.0f / 60, 60, 50}, Case{0, 0.1f, 10, 0},
                   Case{0.5f, 0.02f, 4, 2}}) {
        // A fresh World for each case, so that no leftover or step count carries over from the
        // case before.
        World w;
        Object& x = w.create_object("X");
        auto& k = x.add_component<Recorder>();
        // A step of zero gets the component started without adding any time to the count.
        w.step(0);
        w.clock().set_time_scale(c.scale);
        for (int i = 0; i < c.frames; ++i) w.step(c.dt);
        EXPECT_EQ(k.fixed_updates, c.steps) << "scale " << c.scale << " dt " << c.dt;
    }
    (void)r;
}

// The scaled clock sums in double: an hour of 1/60 s frames reads an hour to the millisecond
// (a float sum read 3597.2 s), and a delayed destroy an hour in still goes on its frame.
TEST_F(Lifecycle, AnHourOfFramesReadsAnHour) {
    Object& o = world.create_object("O");
    for (int i = 0; i < 60 * 60 * 60; ++i) world.step(1.0f / 60);
    EXPECT_NEAR(world.clock().now(), 3600.0, 1e-3);
    EXPECT_NEAR(world.clock().precise_now(), 3600.0, 1e-3);
    EXPECT_NEAR(world.clock().real_now(), 3600.0, 1e-3);
    world.destroy(o, 0.5f);
    // At 1/60 s a frame, 0.5 s is 30 frames. The object must outlive 29 of them and go on the
    // 30th, so a drift of one frame either way fails the test.
    for (int i = 0; i < 29; ++i) world.step(1.0f / 60);
    EXPECT_EQ(world.object_count(), 1u);
    world.step(1.0f / 60);
    EXPECT_EQ(world.object_count(), 0u);
}

TEST_F(Lifecycle, DeltaReadsTheFixedStepInsideFixedUpdates) {
    struct FixedProbe : Component {
        PLATFORM_COMPONENT(FixedProbe)
    public:
        // No real delta is negative, so a fixed_update that failed to run would show as -1.
        float fixed_delta = -1;
        bool flag = false;
        void fixed_update() override {
            fixed_delta = world().clock().delta();
            flag = world().clock().in_fixed_step();
        }
    };
    auto& p = world.create_object("P").add_component<FixedProbe>();
    world.step(0);
    // 0.05 s owes two fixed steps and leaves 0.01 s over. The probe keeps what it read in the last
    // of them.
    world.step(0.05f);
    EXPECT_EQ(p.fixed_delta, Clock::kFixedStep);
    EXPECT_TRUE(p.flag);
    // Once the fixed steps are done the clock reads the frame's own delta again, not the 0.02 s
    // the probe saw.
    EXPECT_EQ(world.clock().delta(), 0.05f);
    EXPECT_FALSE(world.clock().in_fixed_step());
    for (float bad : {-2.0f, NAN, INFINITY}) {
        world.clock().set_time_scale(bad);
        EXPECT_EQ(world.clock().time_scale(), 0.0f) << bad << " counts as 0";
    }
    float before = world.clock().now();
    // 1e30 is finite and so accepted as a scale; it is the product with the delta, 1e40, that no
    // longer fits a float. This check is separate from the one on the scale itself.
    world.clock().set_time_scale(1e30f);
    world.step(1e10f); // the scaled delta overflows: counts as 0, owes no fixed steps
    EXPECT_EQ(world.clock().now(), before);
    world.clock().set_time_scale(1);
    // An ordinary step afterwards moves the clock by 0.05 s, which shows that the overflow left
    // nothing behind in the sum.
    world.step(0.05f);
    EXPECT_NEAR(world.clock().now(), before + 0.05f, 1e-6f);
}

TEST_F(Lifecycle, ADisabledComponentIsCreatedWithItsObjectButNotEnabled) {
    Object& o = world.create_object("O");
    // The object is switched off first so that add_component runs no hooks. On an active object
    // the component would have been enabled before set_enabled(false) could be called.
    o.set_active(false);
    auto& r = o.add_component<Recorder>();
    r.set_enabled(false);
    o.set_active(true);
    // Created depends on the object alone, whereas enabled needs both the object and the component
    // to be on.
    EXPECT_EQ(journal(), (std::vector<std::string>{"r:created"}));
    r.set_enabled(true);
    EXPECT_EQ(journal(), (std::vector<std::string>{"r:created", "r:enabled"}));
}

TEST_F(Lifecycle, TimeScaleFourRunsFourFixedStepsInOneFrame) {
    Object& o = world.create_object("O");
    auto& r = add(o, "r");
    world.step(0);
    world.clock().set_time_scale(4);
    // The scaled delta is 4 x 0.02 = 0.08 s, which is four fixed steps with nothing left over.
    world.step(0.02f);
    EXPECT_EQ(r.fixed_updates, 4);
    EXPECT_NEAR(world.clock().now(), 0.08f, 1e-6);
}

TEST_F(Lifecycle, InactiveObjectGetsCreatedAtFirstActivationAndStartsAfterIt) {
    Object& o = world.create_object("O");
    o.set_active(false);
    auto& r = add(o, "r");
    // A whole frame passes while the object is off, and the component gets no hook in it.
    world.step(0.1f);
    EXPECT_TRUE(journal().empty());
    o.set_active(true);
    EXPECT_EQ(journal(), (std::vector<std::string>{"r:created", "r:enabled"}));
    world.step(0.1f);
    EXPECT_TRUE(r.started());
    // Switching off and on again repeats disabled and enabled, but created runs once in a
    // component's life.
    o.set_active(false);
    o.set_active(true);
    EXPECT_EQ(core_test::entries_with("created").size(), 1u);
    EXPECT_EQ(journal().back(), "r:enabled");
}

TEST_F(Lifecycle, StartIsPostponedWhileDisabledAndDisabledGetsNoUpdates) {
    Object& o = world.create_object("O");
    auto& r = add(o, "r");
    // The component was already enabled inside add, so this adds a disabled entry. It comes before
    // the first step, so start is still owed.
    r.set_enabled(false);
    world.step(0.1f);
    world.step(0.1f);
    EXPECT_FALSE(r.started());
    EXPECT_EQ(r.updates, 0);
    r.set_enabled(true);
    // Start is made up for in the first frame after enabling, just ahead of that frame's update.
    // The two frames spent disabled are not caught up on, so updates is 1.
    world.step(0.1f);
    EXPECT_TRUE(r.started());
    EXPECT_EQ(r.updates, 1);
    EXPECT_EQ(journal(), (std::vector<std::string>{"r:created", "r:enabled", "r:disabled",
                                                   "r:enabled", "r:start", "r:update", "r:late"}));
}

TEST_F(Lifecycle, StartsRunInCreationOrder) {
    for (const char* n : {"a", "b", "c"}) add(world.create_object(n), n);
    // Drops the created and enabled entries, which carry the default label, and leaves only what
    // the step writes.
    journal().clear();
    world.step(0.1f);
    auto starts = core_test::entries_with("start");
    EXPECT_EQ(starts, (std::vector<std::string>{"a:start", "b:start", "c:start"}));
}

TEST_F(Lifecycle, ComponentDestroyedBeforeItsStartNeverStarts) {
    struct SelfDestroyer : Component {
        PLATFORM_COMPONENT(SelfDestroyer)
    public:
        // Runs inside add_component, when the Recorder on the same object is already created and
        // enabled. The Recorder is thus disabled at once and destroyed at the end of the step,
        // with no start in between.
        void on_created() override { world().destroy(object()); }
    };
    Object& o = world.create_object("Duplicate");
    auto& r = add(o, "r");
    o.add_component<SelfDestroyer>();
    world.step(0.1f);
    EXPECT_EQ(journal(),
              (std::vector<std::string>{"r:created", "r:enabled", "r:disabled", "r:destroyed"}));
    (void)r;
}

TEST_F(Lifecycle, RemovedComponentStopsAtOnceAndIsFreedAtTheEndOfTheFrame) {
    struct Remover : Component {
        PLATFORM_COMPONENT(Remover)
    public:
        Handle<Recorder> victim;
        void update() override {
            if (victim) object().remove_component(*victim);
        }
    };
    Object& o = world.create_object("O");
    // Added before the Recorder so that its update comes first in the frame. The removal can then
    // still prevent the Recorder's own update.
    auto& rm = o.add_component<Remover>();
    auto& r = add(o, "r");
    rm.victim = &r;
    Handle<Recorder> h(&r);
    world.step(0.1f);
    EXPECT_FALSE(h) << "handle reads empty at the remove call";
    EXPECT_EQ(o.get_component<Recorder>(), nullptr);
    // Only the Remover is left. The Recorder's start has run, but its update has not, as the check
    // below shows.
    EXPECT_EQ(o.components().size(), 1u) << "memory went at the end of the frame";
    EXPECT_EQ(core_test::entries_with("update").size(), 0u)
        << "removal takes effect for this frame's update";
    EXPECT_EQ(journal().back(), "r:destroyed");
}

TEST_F(Lifecycle, ExceptionInAHookIsLoggedWithObjectAndOperationAndTheFrameGoesOn) {
    struct Thrower : Component {
        PLATFORM_COMPONENT(Thrower)
    public:
        void update() override { throw std::runtime_error("boom"); }
    };
    LogCapture log;
    Object& bad = world.create_object("Broken");
    bad.add_component<Thrower>();
    auto& r = add(world.create_object("Fine"), "r");
    world.step(0.1f);
    world.step(0.1f);
    // Two frames give two updates here and two errors in the log: the throwing component stops
    // neither the others nor its own next update.
    EXPECT_EQ(r.updates, 2);
    auto errors = log.texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0], "error in Thrower.update on 'Broken': boom");
    // guarded reports a throw by returning false. An int carries no message, so the log says
    // "unknown exception" where a std::exception would give its text.
    EXPECT_FALSE(World::guarded(&bad, "test op", [] { throw 1; }));
    EXPECT_TRUE(log.contains("error in test op on 'Broken': unknown exception"));
}

TEST_F(Lifecycle, LateUpdateFollowsEveryUpdateOfTheFrame) {
    add(world.create_object("a"), "a");
    add(world.create_object("b"), "b");
    // Gets the starts out of the way. Together with the clear below it leaves one plain frame of
    // updates and late updates in the journal.
    world.step(0);
    journal().clear();
    world.step(0.1f);
    EXPECT_EQ(journal(), (std::vector<std::string>{"a:update", "b:update", "a:late", "b:late"}));
}

} // namespace

namespace {

/// Records the phases it runs in, and the fixed updates seen before its fixed step.
struct PhaseLog : System {
    std::vector<std::string>* out = nullptr;
    // Serves both as the sort key and as the mark in the journal: 0 prints as "1", anything else
    // as "2".
    int key = 0;
    int order() const override { return key; }
    void run(World&, Phase phase, float dt) override {
        // Indexed by the number of the phase, so the names must stand in the same order as the
        // Phase values.
        static const char* names[] = {"input", "fixed", "animation", "tweens"};
        // Adding a half before the cut to int rounds to whole milliseconds, so a product just
        // under 20 still prints as 20 and not 19.
        journal().push_back(std::string(names[static_cast<int>(phase)]) + (key ? "2" : "1") + "@" +
                            std::to_string(static_cast<int>(dt * 1000 + 0.5f)));
    }
};
// A type of its own because the World holds one system per type; the larger key sorts it after
// PhaseLog.
struct PhaseLogLate : PhaseLog {
    PhaseLogLate() { key = 5; }
};

class Stepper : public Component {
    PLATFORM_COMPONENT(Stepper)
public:
    void start() override { journal().push_back("start"); }
    void fixed_update() override { journal().push_back("fixed_update"); }
    void update() override { journal().push_back("update"); }
    void late_update() override { journal().push_back("late"); }
    void on_destroyed() override { journal().push_back("destroyed"); }
    Routine wait() {
        co_await NextFrame{};
        journal().push_back("routine");
    }
};

TEST(FrameOrder, PhasesRunInTheDocumentedOrderWithSystemsSortedByOrder) {
    // This test has no fixture to empty the journal, so it does so itself.
    journal().clear();
    World world;
    // The one that must run second is registered first, so the expected order can come only from
    // order().
    world.system<PhaseLogLate>();
    world.system<PhaseLog>();
    EXPECT_EQ(&world.system<PhaseLog>(), world.find_system<PhaseLog>()) << "one system per type";
    Object& o = world.create_object("O");
    auto& s = o.add_component<Stepper>();
    s.start_routine(s.wait());
    // 0.03 s falls inside the one frame of 0.04 s. The object still takes part in the whole frame
    // and is freed as its last act.
    world.destroy(o, 0.03f);
    world.step(0.04f); // two fixed steps owed
    // The fixed part repeats as a block: component fixed updates, then the systems' fixed phase,
    // once for each step owed. Systems read 20 ms there and the frame's 40 ms elsewhere. The
    // routine resumes after the updates and before the animation phase.
    EXPECT_EQ(journal(),
              (std::vector<std::string>{
                  "input1@40", "input2@40", "start", "fixed_update", "fixed1@20", "fixed2@20",
                  "fixed_update", "fixed1@20", "fixed2@20", "update", "routine", "animation1@40",
                  "animation2@40", "tweens1@40", "tweens2@40", "late", "destroyed"}));
}

} // namespace
