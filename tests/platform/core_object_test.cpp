// Objects: transforms, parenting, lookups, tags and layers, handles, named operations.

#include <gtest/gtest.h>

#include "core_test_support.h"
#include "platform/core/TypeRegistry.h"
#include "platform/log/Log.h"

using namespace platform;
using core_test::journal;
using core_test::Recorder;

namespace {

// Checks Objects as a caller uses them: poses composed through parents, moves between parents,
// lookups in a tree and in the World, layers, handles, and calls by name through a TypeRegistry.
// Most tests build a small tree and read the result right after the call, with a step only where
// starts or freed memory matter. Vectors are compared by distance with a tolerance of 1e-4,
// because rotations leave small rounding errors. Where a call is expected to be refused or to
// throw, a LogCapture in the test collects the messages.
void expect_near(Vec3 a, Vec3 b, const char* what) {
    EXPECT_LT(distance(a, b), 1e-4f) << what << ": (" << a.x << ", " << a.y << ", " << a.z
                                     << ") vs (" << b.x << ", " << b.y << ", " << b.z << ")";
}

class Objects : public ::testing::Test {
protected:
    void SetUp() override { journal().clear(); }
    World world;
};

TEST_F(Objects, WorldPoseComposesUpTheChain) {
    Object& p = world.create_object("P");
    p.set_position({10, 0, 0});
    p.set_rotation(Quat::euler(0, 90, 0)); // forward turns to +x
    p.set_local_scale({2, 2, 2});
    Object& c = world.create_object("C", &p);
    c.set_local_position({0, 0, 1});
    // The local (0, 0, 1) is doubled by the parent's scale and turned from +z to +x, giving (2, 0,
    // 0), then moved by (10, 0, 0).
    expect_near(c.position(), {12, 0, 0}, "child of a turned, scaled parent");
    expect_near(c.forward(), {1, 0, 0}, "forward");
    expect_near(c.right(), {0, 0, -1}, "right");
    expect_near(c.up(), {0, 1, 0}, "up");
    expect_near(c.lossy_scale(), {2, 2, 2}, "world scale");
    // The same path backwards: the world point lies (0, 4, 0) from the parent, the turn about y
    // leaves that as it is, and the scale halves it to (0, 2, 0).
    c.set_position({10, 4, 0});
    expect_near(c.local_position(), {0, 2, 0}, "setting the world position");
    expect_near(p.inverse_transform_point(p.transform_point({1, 2, 3})), {1, 2, 3}, "round trip");
    c.translate({0, 0, 2});
    // World z grows by exactly 2, untouched by the parent's turn and scale.
    expect_near(c.position(), {10, 4, 2}, "translate in world space");
}

TEST_F(Objects, LookAtTurnsForwardToTheTargetAndKeepsRotationForItsOwnPosition) {
    Object& o = world.create_object("O");
    o.set_position({1, 0, 1});
    // The direction is target minus position, (0, 0, 4) here and (-4, 0, 0) for the next target.
    // Only its heading counts, not its length.
    o.look_at({1, 0, 5});
    expect_near(o.forward(), {0, 0, 1}, "along +z");
    o.look_at({-3, 0, 1});
    expect_near(o.forward(), {-1, 0, 0}, "along -x");
    // Target minus position is zero and gives no heading, so the last rotation has to stay.
    o.look_at(o.position());
    expect_near(o.forward(), {-1, 0, 0}, "unchanged");
    o.look_along({0, 0, -3});
    expect_near(o.forward(), {0, 0, -1}, "along a direction");
    expect_near(o.up(), {0, 1, 0}, "world up kept");
    // Zero, too short to give a heading, and not a number: each must leave the rotation set by the
    // last valid call.
    for (Vec3 tiny : {Vec3{}, Vec3{1e-6f, 0, 0}, Vec3{NAN, 0, 1}}) {
        o.look_along(tiny);
        expect_near(o.forward(), {0, 0, -1}, "a near-zero direction keeps the rotation");
    }
}

TEST_F(Objects, SetParentKeepsTheWorldPoseOrTheLocalPose) {
    Object& p = world.create_object("P");
    p.set_position({5, 0, 0});
    p.set_rotation(Quat::euler(0, 90, 0));
    p.set_local_scale({2, 1, 1});
    Object& a = world.create_object("A");
    a.set_position({1, 2, 3});
    a.set_rotation(Quat::euler(0, 45, 0));
    a.set_parent(&p, true);
    expect_near(a.position(), {1, 2, 3}, "world position kept");
    EXPECT_LT(angle_between(a.rotation(), Quat::euler(0, 45, 0)), 0.1f);
    // The parent's scale of 2 on x is divided out, component by component, so that the world scale
    // stays at 1.
    expect_near(a.local_scale(), {0.5f, 1, 1}, "scale compensated");

    Object& b = world.create_object("B");
    b.set_local_position({0, 0, 1});
    b.set_parent(&p, false);
    expect_near(b.local_position(), {0, 0, 1}, "local kept");
    // The local offset (0, 0, 1) is turned to +x by the parent and added to its (5, 0, 0). The z
    // scale is 1, so the length stays.
    expect_near(b.position(), {6, 0, 0}, "so the world pose moves");
    EXPECT_EQ(p.child_count(), 2u);
    EXPECT_EQ(b.sibling_index(), 1);
    // Without the second argument the world pose is kept, as with true.
    b.set_parent(nullptr);
    EXPECT_EQ(p.child_count(), 1u);
    expect_near(b.position(), {6, 0, 0}, "back at the root, world kept");
}

TEST_F(Objects, SetParentRefusesTemplatesCyclesAndOtherWorlds) {
    LogCapture log;
    Object& tpl = world.create_template("Tpl");
    Object& o = world.create_object("O");
    Object& child = world.create_object("Child", &o);
    World other;
    Object& far = other.create_object("Far");
    // Four refusals in a row: a template as parent, the object's own child, an object of another
    // World, and a template put under a plain object. Each leaves the parent as it was and logs
    // one warning.
    o.set_parent(&tpl);
    o.set_parent(&child);
    o.set_parent(&far);
    tpl.set_parent(&o);
    EXPECT_EQ(o.parent(), nullptr);
    EXPECT_EQ(tpl.parent(), nullptr);
    EXPECT_EQ(log.texts(LogLevel::Warning).size(), 4u);
    Object& tchild = world.create_object("TChild", &tpl);
    EXPECT_TRUE(tchild.is_template()) << "a child made under a template is part of it";
}

TEST_F(Objects, MovingUnderAnInactiveParentRunsTheDisabledHooks) {
    Object& off = world.create_object("Off");
    off.set_active(false);
    Object& o = world.create_object("O");
    o.add_component<Recorder>().label = "o";
    // The hook runs inside set_parent, with no step, because the object's activity follows from
    // its parents and not just its own flag.
    o.set_parent(&off);
    EXPECT_FALSE(o.active_in_hierarchy());
    EXPECT_EQ(journal().back(), "o:disabled");
    off.set_active(true);
    EXPECT_EQ(journal().back(), "o:enabled");
}

TEST_F(Objects, LookupsInChildrenIncludeInactiveInHierarchyOrderUnlessActiveOnly) {
    Object& root = world.create_object("Root");
    Object& a = world.create_object("A", &root);
    Object& a1 = world.create_object("A1", &a);
    Object& b = world.create_object("B", &root);
    a.set_active(false);
    auto& r_root = root.add_component<Recorder>();
    auto& r_a1 = a1.add_component<Recorder>();
    auto& r_b = b.add_component<Recorder>();
    auto& r_b2 = b.add_component<Recorder>();
    // Switches off the component, not its object. The lookups below still return it, even with
    // active only, since that filter goes by the object.
    r_b2.set_enabled(false);

    // Depth first: the root, then the whole branch of A, then B, with components of one object in
    // the order they were added.
    EXPECT_EQ(root.get_components_in_children<Recorder>(),
              (std::vector<Recorder*>{&r_root, &r_a1, &r_b, &r_b2}));
    // A1 was not switched off itself but is left out because its parent A is inactive.
    EXPECT_EQ(root.get_components_in_children<Recorder>(true),
              (std::vector<Recorder*>{&r_root, &r_b, &r_b2}));
    EXPECT_EQ(a.get_component_in_children<Recorder>(), &r_a1);
    EXPECT_EQ(a.get_component_in_children<Recorder>(true), nullptr);
    // The search upwards begins with the object itself, and here finds its component although the
    // object is inactive.
    EXPECT_EQ(a1.get_component_in_parent<Recorder>(), &r_a1);
    EXPECT_EQ(b.get_components<Recorder>().size(), 2u);
    EXPECT_EQ(b.get_component<Recorder>(), &r_b) << "the first on the object";
    // Scene-wide: active objects only unless asked.
    EXPECT_EQ(world.find_all<Recorder>(), (std::vector<Recorder*>{&r_root, &r_b, &r_b2}));
    EXPECT_EQ(world.find_all<Recorder>(true).size(), 4u);
    EXPECT_EQ(world.find("A1"), nullptr);
    EXPECT_EQ(world.find("B"), &b);
}

TEST_F(Objects, TagsLayersAndTheLayerMatrix) {
    LogCapture log;
    Object& o = world.create_object("O");
    EXPECT_EQ(o.tag(), "Untagged");
    o.set_tag("Player");
    EXPECT_TRUE(o.compare_tag("Player"));
    o.set_layer(31);
    // Valid layers are 0 to 31. Both bad values are refused with a warning each and the layer
    // stays at 31.
    o.set_layer(32);
    o.set_layer(-1);
    EXPECT_EQ(o.layer(), 31);
    EXPECT_EQ(log.texts(LogLevel::Warning).size(), 2u);
    LayerMatrix m;
    EXPECT_TRUE(m.collides(3, 31));
    // One call covers both directions, as the check with the pair swapped shows. Pairs collide
    // until they are switched off.
    m.set(12, 15, false);
    EXPECT_FALSE(m.collides(15, 12));
    // One bit for each layer: all 32 set except bit 15.
    EXPECT_EQ(m.mask_for(12), ~(1u << 15));
    EXPECT_FALSE(m.collides(0, 32)) << "layers outside 0..31 collide with nothing";
}

TEST_F(Objects, HandlesReadEmptyAfterDestructionAndSlotsAreNotConfused) {
    Object& a = world.create_object("A");
    Handle<Object> h(&a);
    Handle<Object> copy = h;
    EXPECT_TRUE(h == copy);
    world.destroy(a);
    EXPECT_FALSE(h);
    EXPECT_TRUE(h == nullptr);
    world.step(0.1f); // memory freed: the slot may be reused
    // This object may land in the slot that A left. An old handle has to tell the two apart and
    // not go by the slot alone.
    Object& b = world.create_object("B");
    EXPECT_FALSE(h) << "a reused slot does not revive an old handle";
    EXPECT_TRUE(Handle<Object>(&b));
    Handle<Object> none;
    EXPECT_FALSE(none);
}

// A static singleton field is a plain handle: the holder registers itself in its created
// hook and destroys a duplicate's object there; once the holder is destroyed the field reads
// empty without anyone clearing it, and the duplicate never starts.
class Hub : public Component {
    PLATFORM_COMPONENT(Hub)
public:
    // Static, so it outlives any one World and carries over between tests unless it is reset.
    static inline Handle<Hub> jing;
    static inline int starts = 0; // of every hub
    void on_created() override {
        // A holder that has been destroyed reads as empty here, so the next hub takes the field
        // and is not treated as a duplicate.
        if (jing)
            world().destroy(object());
        else
            jing = this;
    }
    void start() override { ++starts; }
};

TEST_F(Objects, StaticSingletonHandleReadsEmptyOnceItsHolderIsDestroyed) {
    Hub::jing = nullptr;
    Hub::starts = 0;
    Object& first = world.create_object("Hub");
    Hub& hub = first.add_component<Hub>();
    // The copy's created hook runs inside this call, finds the field taken and destroys its own
    // object. The reference returned is to an object already being destroyed, good only until the
    // step below.
    Object& second = world.instantiate(first); // a second hub, as a scene reload would bring
    EXPECT_EQ(Hub::jing.get(), &hub);
    EXPECT_TRUE(second.destroying());
    world.step(0.1f);
    EXPECT_EQ(Hub::starts, 1) << "the duplicate destroyed in its created hook never starts";
    // Both objects are named "Hub", but the destroyed copy is out of the lookups.
    EXPECT_EQ(world.find("Hub"), &first);
    world.destroy(first);
    EXPECT_FALSE(Hub::jing);
    // The field is not reset before this: the destroy call above has emptied it, which lets the
    // third hub register.
    Object& third = world.create_object("Hub");
    Hub& fresh = third.add_component<Hub>();
    EXPECT_EQ(Hub::jing.get(), &fresh) << "a new holder takes the empty field";
    // The hub goes with the fixture's World while the static field stays, so the field is cleared
    // by hand.
    Hub::jing = nullptr;
}

TEST_F(Objects, KeptMarkMovesToTheRootAndChildrenAreKeptWithIt) {
    Object& p = world.create_object("P");
    Object& c = world.create_object("C", &p);
    Object& g = world.create_object("G", &c);
    // The mark works on whole trees: C is cut loose from P and becomes a root, G stays below it
    // and is kept too, and P is left unmarked.
    world.keep_across_loads(c);
    EXPECT_EQ(c.parent(), nullptr);
    EXPECT_TRUE(c.kept());
    EXPECT_TRUE(g.kept());
    EXPECT_FALSE(p.kept());
}

// A target for calls by name. Its operations take no argument, a number, a string or a vector, and
// one throws; each of the others leaves a value behind that a test can read.
class Door : public Component {
    PLATFORM_COMPONENT(Door)
public:
    int opened = 0;
    float speed = 0;
    std::string said;
    void open() { ++opened; }
    void set_speed(float s) { speed = s; }
    void say(std::string s) { said = std::move(s); }
    Vec2 aim;
    void steer(Vec2 d) { aim = d; }
    void fail() { throw std::runtime_error("stuck"); }
};

// Type lookups by component are kept per type; a type registered after a failed lookup is
// still found, and a failing operation is logged with its type and object.
TEST_F(Objects, TypeLookupByComponentSeesTypesRegisteredLater) {
    LogCapture log;
    TypeRegistry reg;
    Object& o = world.create_object("Gate");
    auto& d = o.add_component<Door>();
    // The miss is asked for on purpose before the type is added: if the registry remembered it,
    // the lookups after add would still fail.
    EXPECT_EQ(reg.find(d), nullptr);
    EXPECT_FALSE(reg.call_on(o, "open"));
    reg.add<Door>().op("open", &Door::open).op("fail", &Door::fail);
    ASSERT_NE(reg.find(d), nullptr);
    EXPECT_EQ(reg.find(d), reg.find("Door"));
    EXPECT_TRUE(reg.call_on(o, "open"));
    EXPECT_EQ(d.opened, 1);
    // True means that the operation was found and called, not that it succeeded. The exception is
    // caught and goes to the log.
    EXPECT_TRUE(reg.call(d, "fail"));
    EXPECT_EQ(log.texts(LogLevel::Error),
              std::vector<std::string>{"error in Door.fail on 'Gate': stuck"});
}

TEST_F(Objects, NamedOperationsByNameWithOneArgumentAndNothingForUnknownNames) {
    LogCapture log;
    TypeRegistry reg;
    reg.add<Door>()
        .op("open", &Door::open)
        .op("set_speed", &Door::set_speed)
        .op("say", &Door::say)
        .op("steer", &Door::steer)
        .op("fail", &Door::fail);
    Object& o = world.create_object("Gate");
    // Its type is not in the registry, so call_on has to pass over it to reach the Door behind it.
    o.add_component<Recorder>();
    auto& d = o.add_component<Door>();
    EXPECT_TRUE(reg.call(d, "open"));
    EXPECT_TRUE(reg.call(d, "set_speed", Arg::of(3))); // an int converts
    EXPECT_TRUE(reg.call_on(o, "say", Arg::of("hi"))); // the first component that offers it
    EXPECT_FALSE(reg.call(d, "close"));
    EXPECT_FALSE(reg.call_on(o, "close"));
    EXPECT_EQ(d.opened, 1);
    EXPECT_EQ(d.speed, 3.0f);
    EXPECT_EQ(d.said, "hi");
    EXPECT_TRUE(reg.call(d, "steer", Arg::of(Vec2{0.5f, -1}))); // a joystick direction
    EXPECT_EQ(d.aim, Vec2(0.5f, -1));
    EXPECT_TRUE(reg.call(d, "fail"));
    EXPECT_TRUE(log.contains("error in Door.fail on 'Gate': stuck"));
    // The field still holds "hi" from the earlier call, so the empty string shows that the
    // operation did run, with a default argument.
    EXPECT_TRUE(reg.call(d, "say")); // no argument: the default value
    EXPECT_EQ(d.said, "");
    // From this call on the object takes no named operations, although its memory stays until the
    // end of a frame.
    world.destroy(o);
    EXPECT_FALSE(reg.call_on(o, "open"));
}

} // namespace

namespace {

TEST(ObjectHelpers, GetOrAddFindChildRotateAndDestroyChildren) {
    World world;
    Object& root = world.create_object("Root");
    Object& arm = world.create_object("Arm", &root);
    Object& hand = world.create_object("Hand", &arm);
    world.create_object("Arm", &root); // a second of that name: the first wins
    // Switched off so that the path lookup below also proves that it does not skip inactive
    // objects.
    hand.set_active(false);
    EXPECT_EQ(root.find_child("Arm/Hand"), &hand) << "inactive ones are found";
    EXPECT_EQ(root.find_child("Arm"), &arm);
    EXPECT_EQ(root.find_child("Arm/Foot"), nullptr);
    // An empty path finds nothing; it does not stand for the object itself.
    EXPECT_EQ(root.find_child(""), nullptr);

    auto& a = arm.get_or_add_component<Recorder>();
    EXPECT_EQ(&arm.get_or_add_component<Recorder>(), &a);
    EXPECT_EQ(arm.get_components<Recorder>().size(), 1u);

    arm.set_local_rotation(Quat::euler(0, 90, 0));
    arm.rotate(Vec3::forward(), 90); // about its own z, which points along world +x
    // After the first turn the arm's own x points along world -z. A quarter turn about its own z
    // brings up to minus that x, which is world +z. A turn about world z would give another
    // result.
    EXPECT_LT(distance(arm.up(), {0, 0, 1}), 1e-4f);

    // Takes both arms and the hand below the first one. They are out of the counts at the call,
    // and the root itself stays.
    world.destroy_children(root);
    EXPECT_EQ(root.child_count(), 0u);
    EXPECT_EQ(world.object_count(), 1u);
}

} // namespace
