// The active-in-hierarchy flag that the frame reads: kept right through activation changes,
// re-parenting, destruction, copies and scene files, and matching which components update.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "core_test_support.h"
#include "platform/core/TypeRegistry.h"

using namespace platform;
using core_test::journal;
using core_test::Recorder;

namespace {

// The flag as the definition gives it: the object and every parent active, none a template,
// none destroyed.
bool walked(const Object& o) {
    // Climbs from the object itself to its root and works the answer out afresh, so it does not
    // lean on the stored flag it is compared with.
    for (const Object* p = &o; p; p = p->parent())
        if (!p->active_self() || p->is_template() || p->destroying()) return false;
    return true;
}

// Compares the stored flag with walked() and with which Recorders really updated. Objects made
// through make() are tracked with handles and not pointers, since tests destroy some of them and a
// handle to a destroyed object gives null.
class ActiveFlag : public ::testing::Test {
protected:
    // The journal is shared between tests, so entries left by an earlier one must not be counted
    // here.
    void SetUp() override { journal().clear(); }

    // Adds to both lists together, so that an object and its Recorder share one index; check()
    // relies on this.
    Object& make(const std::string& name, Object* parent = nullptr) {
        Object& o = world.create_object(name, parent);
        Recorder& r = o.add_component<Recorder>();
        r.label = name;
        all.emplace_back(&o);
        recorders.emplace_back(&r);
        return o;
    }

    // After a frame, every live object's flag matches the walk, and exactly the objects whose
    // flag is set updated in that frame.
    void check(const std::string& after) {
        // Counts are taken before the frame so that only its own updates are compared. A Recorder
        // that is gone still gets a 0, which keeps the indexes in step.
        std::vector<int> before;
        for (auto& r : recorders) before.push_back(r.get() ? r->updates : 0);
        world.step(1.0f / 60);
        for (std::size_t i = 0; i < all.size(); ++i) {
            Object* o = all[i].get();
            if (!o) continue;
            EXPECT_EQ(o->active_in_hierarchy(), walked(*o)) << o->name() << " after " << after;
            Recorder* r = recorders[i].get();
            // Stops before the null is used; in a helper this leaves only check(), and the calling
            // test goes on.
            ASSERT_NE(r, nullptr);
            // Catches both a missed update and a double one: going from 4 to 5 is right for an
            // active object, and staying at 4 for an inactive one.
            EXPECT_EQ(r->updates - before[i], o->active_in_hierarchy() ? 1 : 0)
                << o->name() << " updates after " << after;
        }
    }

    World world;
    std::vector<Handle<Object>> all;
    std::vector<Handle<Recorder>> recorders;
};

TEST_F(ActiveFlag, FollowsActivationAndReparentingThroughTheWholeSubtree) {
    Object& root = make("Root");
    Object& a = make("A", &root);
    Object& b = make("B", &a);
    make("C", &b);
    Object& other = make("Other");
    world.step(1.0f / 60); // the starts
    struct Step {
        const char* what;
        std::function<void()> run;
    };
    // The order matters, as each step starts from the state the last one left. With A off, B and C
    // are off too; moving B under the active Other must turn both on, and moving it back turns
    // them off. Later B is off by itself, so reactivating Other, or moving B to the root, must not
    // bring it or C back.
    const std::vector<Step> steps = {
        {"deactivating the middle", [&] { a.set_active(false); }},
        {"moving a subtree out from under it", [&] { b.set_parent(&other); }},
        {"moving it back", [&] { b.set_parent(&a, false); }},
        {"reactivating the middle", [&] { a.set_active(true); }},
        {"deactivating a new parent", [&] { other.set_active(false); }},
        {"moving under the inactive parent", [&] { b.set_parent(&other); }},
        {"deactivating a child under it", [&] { b.set_active(false); }},
        {"reactivating the parent", [&] { other.set_active(true); }},
        {"moving the inactive child to the root", [&] { b.set_parent(nullptr); }},
        {"reactivating the child", [&] { b.set_active(true); }},
        {"deactivating the root", [&] { root.set_active(false); }},
    };
    for (const Step& s : steps) {
        s.run();
        check(s.what);
    }
}

TEST_F(ActiveFlag, ClearsOnDestructionAndIsSetOnCopiesAndChildrenOfInactiveParents) {
    Object& root = make("Root");
    Object& a = make("A", &root);
    Object& b = make("B", &a);
    world.step(1.0f / 60);
    world.destroy(a);
    EXPECT_FALSE(a.active_in_hierarchy()) << "destroyed: off from the destroy call";
    EXPECT_FALSE(b.active_in_hierarchy()) << "its child too";
    check("destroying a subtree");

    root.set_active(false);
    Object& late = make("Late", &root);
    EXPECT_FALSE(late.active_in_hierarchy()) << "made under an inactive parent";
    // The copy is not in the tracked lists, so check() does not look at it and its flags are
    // tested directly. Late is its only child, because A was destroyed.
    Object& copy = world.instantiate(root);
    EXPECT_FALSE(copy.active_in_hierarchy());
    ASSERT_EQ(copy.child_count(), 1u);
    EXPECT_FALSE(copy.child(0).active_in_hierarchy());
    root.set_active(true);
    check("reactivating the original");
    // Reactivating the original did not touch the copy, which carries its own inactive state and
    // has to be switched on itself.
    copy.set_active(true);
    EXPECT_TRUE(copy.child(0).active_in_hierarchy()) << "the copy's child follows its parent";

    // The template and its part are off although neither was deactivated: being a template, or
    // lying under one, is enough.
    Object& tpl = world.create_template("Tpl");
    Object& part = world.create_object("Part", &tpl);
    EXPECT_FALSE(tpl.active_in_hierarchy());
    EXPECT_FALSE(part.active_in_hierarchy());
    Object& made = world.instantiate(tpl);
    EXPECT_TRUE(made.active_in_hierarchy()) << "a scene copy of a template is active";
    ASSERT_EQ(made.child_count(), 1u);
    EXPECT_TRUE(made.child(0).active_in_hierarchy());
}

TEST_F(ActiveFlag, SceneFileInactiveParentKeepsItsChildrenOff) {
    // The scene file names the component type as text, so the type has to be registered before the
    // scene is loaded.
    TypeRegistry::global().add<Recorder>();
    auto dir = std::filesystem::temp_directory_path() /
               ("vandrel_active_flag_" +
                std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    std::filesystem::create_directories(dir);
    // The stream is a temporary, so the file is written out and closed at the end of this
    // statement, before the load.
    std::ofstream(dir / "nested.json") << R"({"objects": [
      {"name": "Off", "active": false, "children": [
        {"name": "Kid", "components": [{"type": "Recorder", "fields": {"label": "kid"}}],
         "children": [{"name": "Grandkid"}]}]},
      {"name": "On", "children": [{"name": "Kid2", "active": false}]}
    ]})";
    world.set_scene_directory(dir.string());
    world.load_scene_now("nested");
    std::filesystem::remove_all(dir);
    for (const char* name : {"Off", "On"}) {
        Object* o = nullptr;
        for (Object* r : world.roots())
            if (r->name() == name) o = r;
        ASSERT_NE(o, nullptr) << name;
        // The list grows while it is walked, until the whole tree is in it. It is walked by index
        // because push_back can move the elements and would invalidate iterators.
        std::vector<Object*> tree{o};
        for (std::size_t i = 0; i < tree.size(); ++i)
            for (Object* c : tree[i]->children()) tree.push_back(c);
        for (Object* t : tree) EXPECT_EQ(t->active_in_hierarchy(), walked(*t)) << t->name();
    }
    // The Recorder sits on Kid, which is active itself, so only its inactive parent can keep it
    // from running in these frames.
    world.step(1.0f / 60);
    world.step(1.0f / 60);
    // The message is built only on failure, so journal()[0] is not read when the journal is empty.
    EXPECT_TRUE(journal().empty()) << "nothing under the inactive root ran: " << journal()[0];
}

} // namespace
