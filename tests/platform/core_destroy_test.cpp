// Destruction: at-call hiding, end-of-frame freeing, delays, children, kept objects.

#include <gtest/gtest.h>

#include "core_test_support.h"

using namespace platform;
using core_test::journal;
using core_test::Recorder;

namespace {

// Checks what a destroy call changes at once and what waits for the end of the frame. The tests
// build a small tree in the fixture's World, call destroy, look at handles, lookups and hooks, and
// where it matters step the World once so that the memory goes, then look again. Hooks leave their
// trace in the journal, which lives outside the fixture, so SetUp empties it before each test.
class Destroy : public ::testing::Test {
protected:
    void SetUp() override { journal().clear(); }
    World world;
};

TEST_F(Destroy, DestroyCallHidesAtOnceAndFreesAtTheEndOfTheFrame) {
    Object& parent = world.create_object("Parent");
    Object& a = world.create_object("A", &parent);
    Object& b = world.create_object("B", &parent);
    Object& grandchild = world.create_object("G", &a);
    auto& r = grandchild.add_component<Recorder>();
    r.label = "g";
    world.step(0.1f);
    Handle<Object> ha(&a), hg(&grandchild);
    Handle<Recorder> hr(&r);

    world.destroy(a);
    // At the call: handles empty, out of the parent's children, out of lookups.
    EXPECT_FALSE(ha);
    EXPECT_FALSE(hg) << "children go with their parent";
    EXPECT_FALSE(hr);
    EXPECT_EQ(parent.child_count(), 1u);
    EXPECT_EQ(&parent.child(0), &b);
    EXPECT_EQ(world.find("A"), nullptr);
    EXPECT_EQ(world.find("G"), nullptr);
    EXPECT_EQ(world.find_first<Recorder>(true), nullptr);
    // Reading through the raw reference works here because the memory stays until the step below.
    // After that step a, grandchild and r dangle, and only parent, b and the handles may still be
    // used.
    EXPECT_TRUE(a.destroying());
    EXPECT_EQ(journal().back(), "g:disabled");
    EXPECT_EQ(core_test::entries_with("destroyed").size(), 0u)
        << "destroyed hooks wait for the end of the frame";

    world.step(0.1f);
    EXPECT_EQ(journal().back(), "g:destroyed");
    // The one update comes from the first step. A second entry would mean that the step after the
    // destroy call still updated the object.
    EXPECT_EQ(core_test::entries_with("update").size(), 1u) << "no update after the destroy call";
    EXPECT_EQ(world.roots().size(), 1u);
}

TEST_F(Destroy, DestroyedInsideAFrameStillHasItsMemoryUntilTheEnd) {
    struct Killer : Component {
        PLATFORM_COMPONENT(Killer)
    public:
        Handle<Object> victim;
        std::string name_after;
        void update() override {
            // Looked up anew in each update: once the victim is destroyed the handle gives null
            // and the update returns early.
            Object* v = victim.get();
            if (!v) return;
            world().destroy(*v);
            name_after = v->name(); // the raw pointer of this call is still valid
        }
    };
    Object& v = world.create_object("Victim");
    auto& k = world.create_object("K").add_component<Killer>();
    k.victim = &v;
    // One step is enough, since a component starts and gets its first update in the same frame.
    // Only the victim is freed, so k can still be read afterwards.
    world.step(0.1f);
    EXPECT_EQ(k.name_after, "Victim");
    EXPECT_FALSE(k.victim);
}

TEST_F(Destroy, DelayedDestroyCountsScaledTimeAndEarliestWins) {
    Object& o = world.create_object("O");
    Handle<Object> h(&o);
    // Three requests for one object: 0.3 s beats the 1 s asked before it, and the 2 s asked after
    // it does not push the end back.
    world.destroy(o, 1.0f);
    world.destroy(o, 0.3f);
    world.destroy(o, 2.0f);
    world.step(0.1f);
    world.step(0.1f);
    EXPECT_TRUE(h) << "fully live until its time";
    EXPECT_EQ(world.find("O"), &o);
    world.clock().set_time_scale(0);
    // Ten paused steps would add 1 s if real time counted, well past the 0.3 s. Scaled time stays
    // at 0.2 s, so the next running step is the one that reaches the limit.
    for (int i = 0; i < 10; ++i) world.step(0.1f);
    EXPECT_TRUE(h) << "paused time does not count";
    world.clock().set_time_scale(1);
    world.step(0.1f);
    EXPECT_FALSE(h) << "gone at the end of the frame where 0.3 s was reached";
}

TEST_F(Destroy, ZeroDelayMeansAtOnce) {
    Object& o = world.create_object("O");
    Handle<Object> h(&o);
    world.destroy(o, 5.0f);
    // The zero delay overrides the 5 s already pending, and the handle is empty without a step in
    // between.
    world.destroy(o, 0);
    EXPECT_FALSE(h);
}

TEST_F(Destroy, DestroyedHookMayDestroyMoreInTheSameFrame) {
    struct Chain : Component {
        PLATFORM_COMPONENT(Chain)
    public:
        Handle<Object> next;
        void on_destroyed() override {
            // This runs while the frame's destroyed objects are being freed, so the freeing has to
            // pick up objects added during its own pass.
            if (next) world().destroy(*next);
        }
    };
    Object& a = world.create_object("A");
    Object& b = world.create_object("B");
    a.add_component<Chain>().next = &b;
    b.add_component<Recorder>().label.assign(1, 'b');
    world.step(0.1f);
    world.destroy(a);
    // A single step must free both. If b waited for the next frame, its destroyed entry would be
    // missing from the journal here.
    world.step(0.1f);
    EXPECT_EQ(world.roots().size(), 0u);
    EXPECT_EQ(journal().back(), "b:destroyed");
}

// A child made under an object while it is being destroyed (in a disabled hook, of the object
// or of a child made that way) goes with it, after its own disabled hook, instead of being left
// behind as a root.
TEST_F(Destroy, ChildrenMadeInDisabledHooksGoWithTheirParent) {
    struct Breeder : Component {
        PLATFORM_COMPONENT(Breeder)
    public:
        int generations = 0; // how many more levels a disabled hook makes
        void on_disabled() override {
            // Ends the recursion. Parent has 2 and makes a child with 1, which makes a child with
            // 0, which makes none: two spawned objects in all.
            if (generations == 0) return;
            Object& child = world().create_object("Spawn", &object());
            child.add_component<Breeder>().generations = generations - 1;
            // The label is the maker's own count, so the outer child is "2" and the inner one "1".
            // The journal can then tell the two levels apart.
            child.add_component<Recorder>().label.assign(1, char('0' + generations));
        }
    };
    Object& parent = world.create_object("Parent");
    parent.add_component<Breeder>().generations = 2;
    world.step(0.1f);
    world.destroy(parent);
    // Both levels are already gone from the count at the call, before a step has run.
    EXPECT_EQ(world.object_count(), 0u);
    EXPECT_EQ(world.find("Spawn"), nullptr);
    world.step(0.1f);
    EXPECT_EQ(world.object_count(), 0u);
    EXPECT_TRUE(world.roots().empty());
    EXPECT_EQ(core_test::entries_with("destroyed"),
              (std::vector<std::string>{"2:destroyed", "1:destroyed"}));
    EXPECT_EQ(core_test::entries_with("disabled").size(), 2u);
}

TEST_F(Destroy, SystemsAreToldAtTheDestroyCall) {
    struct Watch : System {
        std::vector<std::string> seen;
        void on_destroy_called(Object& o) override { seen.push_back("obj:" + o.name()); }
        void on_component_removed(Component& c) override {
            seen.push_back(std::string("comp:") + c.type_name());
        }
    };
    auto& w = world.system<Watch>();
    Object& o = world.create_object("O");
    world.create_object("Child", &o).add_component<Recorder>();
    world.destroy(o);
    // The order matters to systems: the object itself first, then its child, then the child's
    // component. Names can still be read in the callbacks, and no step is needed.
    EXPECT_EQ(w.seen, (std::vector<std::string>{"obj:O", "obj:Child", "comp:Recorder"}));
}

TEST_F(Destroy, TemplatesAreNotFoundAndGetNoHooks) {
    Object& t = world.create_template("Enemy");
    t.add_component<Recorder>();
    world.step(0.1f);
    EXPECT_EQ(world.find("Enemy"), nullptr);
    EXPECT_EQ(world.find_first<Recorder>(true), nullptr);
    EXPECT_NE(t.get_component_in_children<Recorder>(), nullptr)
        << "a template can be read without a copy";
    EXPECT_TRUE(journal().empty());
    EXPECT_FALSE(t.active_in_hierarchy());
}

} // namespace
