// Copies: deep copy, reference remapping, poses, flags.

#include <gtest/gtest.h>

#include "core_test_support.h"

using namespace platform;
using core_test::journal;
using core_test::Recorder;

namespace {

// Checks what World::instantiate carries over from a tree of objects: references, values, flags
// and the pose. Components list their fields to a Visitor in reflect, and Nested puts handles one
// level deeper, inside a plain struct, so that remapping has to reach them there as well. The
// tests then compare the copy's handles by address with the new objects and with the originals, in
// a World of their own.
struct Nested {
    Handle<Object> who;
    std::vector<Handle<Recorder>> parts;
    void reflect(Visitor& v) {
        visit(v, "who", who);
        visit(v, "parts", parts);
    }
};

// Holds one handle meant to stay outside the copied tree beside the nested ones meant to follow
// it, and a plain number whose default can be told from a changed value.
class Holder : public Component {
    PLATFORM_COMPONENT(Holder)
public:
    Nested nested;
    Handle<Object> outside;
    int hp = 3;
    void reflect(Visitor& v) override {
        visit(v, "nested", nested);
        visit(v, "outside", outside);
        visit(v, "hp", hp);
    }
};

class Copies : public ::testing::Test {
protected:
    void SetUp() override { journal().clear(); }
    World world;
};

TEST_F(Copies, ReferencesInsideTheTreeAreRemappedAndOutsideKept) {
    Object& outside = world.create_object("Outside");
    Object& root = world.create_object("Root");
    Object& child = world.create_object("Child", &root);
    auto& rr = root.add_component<Recorder>();
    auto& cr = child.add_component<Recorder>();
    // The root refers down to the child, and the child's Holder refers back up to the root.
    // Remapping must therefore work whichever of the two is copied first.
    rr.target = &child;
    rr.peer = &cr;
    // One slot for each case: inside the tree, empty, outside it, and the root itself. Order and
    // length must survive the copy.
    rr.list = {Handle<Object>(&child), Handle<Object>(), Handle<Object>(&outside),
               Handle<Object>(&root)};
    auto& h = child.add_component<Holder>(); // runtime-added
    h.nested.who = &root;
    h.nested.parts = {Handle<Recorder>(&rr), Handle<Recorder>(&cr)};
    h.outside = &outside;
    h.hp = 7; // current value, not the default

    Object& copy = world.instantiate(root);
    ASSERT_EQ(copy.child_count(), 1u);
    Object& cchild = copy.child(0);
    auto* crr = copy.get_component<Recorder>();
    auto* ccr = cchild.get_component<Recorder>();
    auto* ch = cchild.get_component<Holder>();
    // The pointers are used below, so a component missing from the copy has to end the test here.
    ASSERT_TRUE(crr && ccr && ch);
    EXPECT_NE(crr, &rr);
    EXPECT_EQ(crr->target.get(), &cchild);
    EXPECT_EQ(crr->peer.get(), ccr);
    ASSERT_EQ(crr->list.size(), 4u);
    EXPECT_EQ(crr->list[0].get(), &cchild);
    EXPECT_FALSE(crr->list[1]) << "empty slots stay empty";
    EXPECT_EQ(crr->list[2].get(), &outside);
    EXPECT_EQ(crr->list[3].get(), &copy);
    EXPECT_EQ(ch->nested.who.get(), &copy);
    EXPECT_EQ(ch->nested.parts[0].get(), crr);
    EXPECT_EQ(ch->nested.parts[1].get(), ccr);
    EXPECT_EQ(ch->outside.get(), &outside);
    EXPECT_EQ(ch->hp, 7);
    // The original is untouched.
    EXPECT_EQ(rr.target.get(), &child);
    EXPECT_EQ(h.nested.who.get(), &root);
}

TEST_F(Copies, FlagsAreCopiedAndRoutinesAreNot) {
    struct Looper : Component {
        PLATFORM_COMPONENT(Looper)
    public:
        int ticks = 0;
        // Never finishes by itself: it counts once, then waits for the next frame, so ticks shows
        // for how many frames it has run.
        Routine loop() {
            for (;;) {
                ++ticks;
                co_await NextFrame{};
            }
        }
    };
    Object& root = world.create_object("Root");
    Object& off = world.create_object("Off", &root);
    off.set_active(false);
    auto& r = root.add_component<Recorder>();
    r.set_enabled(false);
    auto& l = root.add_component<Looper>();
    world.step(0.1f);
    l.start_routine(l.loop());
    root.set_tag("Player");
    root.set_layer(12);

    Object& copy = world.instantiate(root);
    EXPECT_EQ(copy.name(), "Root") << "a copy keeps the original's name";
    EXPECT_EQ(copy.tag(), "Player");
    EXPECT_EQ(copy.layer(), 12);
    // The child's own flag is read, since the hierarchy flag could also be off because of a
    // parent.
    EXPECT_FALSE(copy.child(0).active_self());
    EXPECT_FALSE(copy.get_component<Recorder>()->enabled());
    auto* cl = copy.get_component<Looper>();
    // Serves for both objects: the copy must stay at this count over two frames, while the
    // original must end exactly two above it.
    int before = cl->ticks;
    world.step(0.1f);
    world.step(0.1f);
    EXPECT_EQ(cl->ticks, before) << "the copy runs no routine of the original";
    EXPECT_EQ(l.ticks, before + 2);
}

TEST_F(Copies, PosesOfTheThreeCopyCalls) {
    Object& tpl = world.create_template("T");
    tpl.set_local_position({1, 2, 3});
    tpl.set_local_rotation(Quat::euler(0, 90, 0));
    tpl.set_local_scale({2, 2, 2});

    // With no pose and no parent given, the template's local pose becomes the copy's world pose.
    Object& a = world.instantiate(tpl);
    EXPECT_EQ(a.parent(), nullptr);
    EXPECT_NEAR(distance(a.position(), {1, 2, 3}), 0, 1e-5);
    EXPECT_EQ(a.local_scale(), Vec3(2, 2, 2));

    // The given position and rotation replace the template's own (1, 2, 3) and quarter turn; they
    // are not added to them.
    Object& b = world.instantiate(tpl, {5, 0, 0}, Quat::identity());
    EXPECT_EQ(b.position(), Vec3(5, 0, 0));
    EXPECT_EQ(b.rotation(), Quat::identity());

    Object& holder = world.create_object("Holder");
    holder.set_position({10, 0, 0});
    // Here the local pose is kept under the new parent, so the world position moves with the
    // holder: 10 + 1 = 11 along x.
    Object& c = world.instantiate(tpl, holder);
    EXPECT_EQ(c.parent(), &holder);
    EXPECT_EQ(c.local_position(), Vec3(1, 2, 3))
        << "the template root's local pose, relative to the parent";
    EXPECT_EQ(c.local_scale(), Vec3(2, 2, 2));
    EXPECT_NEAR(distance(c.position(), {11, 2, 3}), 0, 1e-5);
    EXPECT_EQ(holder.child_count(), 1u);
}

TEST_F(Copies, CopyOfALiveCopyUnderItsOwnChild) {
    Object& root = world.create_object("Root");
    Object& child = world.create_object("Child", &root);
    // The new tree is hung inside the tree being copied. The children to copy must be those from
    // before the copy was attached, or it would end up containing itself.
    Object& copy = world.instantiate(root, child);
    EXPECT_EQ(copy.parent(), &child);
    EXPECT_EQ(copy.child_count(), 1u) << "the copy holds one copied child, not itself";
}

} // namespace
