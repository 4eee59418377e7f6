// The 2D event stream of a seeded busy scene, hook by hook, against a recorded file: dynamic
// circles, boxes and capsules, kinematic triggers and solids, static walls and bare colliders,
// a layer pair that never collides, and colliders disabled, destroyed, re-enabled and turned into
// triggers while touching. Any change to which pairs report, their order, their kind, the
// receivers or the contact points and normals shows up as a changed line.
//
// To record the file anew (only when a change of the stream is meant):
//   VANDREL_RECORD_EVENT_STREAM=1 ./platform_tests --gtest_filter='Physics2DEventStream.*'
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/physics2d/Physics2D.h"

using namespace platform;

namespace {

const std::string kFixture = std::string(VANDREL_TEST_FIXTURES) + "/physics2d_event_stream.txt";

std::vector<std::string>& stream() {
    static std::vector<std::string> s;
    return s;
}

// Writes every 2D hook it receives as "<frame> <hook> <receiver>/<label> <other> <point> <normal>".
class StreamRecorder : public Component {
    PLATFORM_COMPONENT(StreamRecorder)
public:
    char label = 'a';

    void note(const char* hook, const Contact& c) {
        char buf[160];
        std::snprintf(buf, sizeof buf, "%lld %s %s/%c %s %.4f,%.4f %.4f,%.4f",
                      static_cast<long long>(world().clock().frame()), hook,
                      object().name().c_str(), label,
                      c.other_object ? c.other_object->name().c_str() : "-", c.point.x, c.point.y,
                      c.normal.x, c.normal.y);
        stream().push_back(buf);
    }
    void on_trigger_enter_2d(const Contact& c) override { note("trigger_enter", c); }
    void on_trigger_stay_2d(const Contact& c) override { note("trigger_stay", c); }
    void on_trigger_exit_2d(const Contact& c) override { note("trigger_exit", c); }
    void on_collision_enter_2d(const Contact& c) override { note("collision_enter", c); }
    void on_collision_stay_2d(const Contact& c) override { note("collision_stay", c); }
    void on_collision_exit_2d(const Contact& c) override { note("collision_exit", c); }
};

struct Lcg {
    std::uint32_t s = 20261226u;
    float next(float lo, float hi) {
        s = s * 1664525u + 1013904223u;
        return lo + (hi - lo) * static_cast<float>(s >> 8) / 16777216.0f;
    }
};

// "<prefix><i>", built by appending (GCC warns falsely on a sum of a literal and a string).
std::string numbered(const char* prefix, int i) {
    std::string name = prefix;
    name += std::to_string(i);
    return name;
}

struct Scene {
    World world;
    std::vector<Object*> dynamic, kinematic;
    Object* bare = nullptr;
};

Object& wall(World& w, const char* name, Vec2 p, Vec2 size) {
    Object& o = w.create_object(name);
    o.set_position({p.x, p.y, 0});
    o.add_component<BoxCollider2D>().size = size;
    o.add_component<StreamRecorder>();
    return o;
}

// A 16 x 16 walled room, crowded enough that pairs of every kind form and part.
void build(Scene& s) {
    World& w = s.world;
    w.layers().set(3, 4, false);
    wall(w, "north", {0, 8.5f}, {18, 1});
    wall(w, "south", {0, -8.5f}, {18, 1});
    wall(w, "east", {8.5f, 0}, {1, 18});
    wall(w, "west", {-8.5f, 0}, {1, 18});
    s.bare = &w.create_object("pillar");
    s.bare->set_position({1, 1, 0});
    s.bare->add_component<CircleCollider2D>().radius = 0.8f;
    s.bare->add_component<StreamRecorder>();
    Lcg rng;
    for (int i = 0; i < 40; ++i) {
        Object& o = w.create_object(numbered("d", i));
        o.set_position({rng.next(-7, 7), rng.next(-7, 7), 0});
        if (i % 10 == 3) o.set_layer(3);
        if (i % 10 == 7) o.set_layer(4);
        auto& rb = o.add_component<Rigidbody2D>();
        rb.settings.fixed_rotation = i % 2 == 0;
        switch (i % 3) {
        case 0:
            o.add_component<CircleCollider2D>().radius = rng.next(0.2f, 0.5f);
            break;
        case 1:
            o.add_component<BoxCollider2D>().size = {rng.next(0.3f, 0.9f), rng.next(0.3f, 0.9f)};
            break;
        default:
            o.add_component<CapsuleCollider2D>().size = {0.4f, rng.next(0.6f, 1.2f)};
            break;
        }
        o.add_component<StreamRecorder>();
        if (i % 5 == 0) o.add_component<StreamRecorder>().label = 'b';
        if (i % 7 == 0) o.add_component<StreamRecorder>().set_enabled(false);
        rb.set_velocity({rng.next(-4, 4), rng.next(-4, 4)});
        s.dynamic.push_back(&o);
    }
    for (int i = 0; i < 12; ++i) {
        Object& o = w.create_object(numbered("k", i));
        o.set_position({rng.next(-6, 6), rng.next(-6, 6), 0});
        if (i % 4 == 1) o.set_layer(4);
        auto& rb = o.add_component<Rigidbody2D>();
        rb.settings.body_type = BodyKind::Kinematic;
        auto& c = o.add_component<CircleCollider2D>();
        c.radius = rng.next(0.5f, 1.2f);
        c.is_trigger = i % 3 != 2; // every third one is solid
        o.add_component<StreamRecorder>();
        rb.set_velocity({rng.next(-2, 2), rng.next(-2, 2)});
        s.kinematic.push_back(&o);
    }
}

// Changes made between frames, while pairs are touching.
void disturb(Scene& s, int frame) {
    switch (frame) {
    case 20:
        s.dynamic[4]->get_component<Collider2D>()->set_enabled(false);
        s.kinematic[2]->get_component<Collider2D>()->set_enabled(false);
        break;
    case 35:
        s.world.destroy(*s.dynamic[9]);
        s.world.destroy(*s.kinematic[5]);
        break;
    case 45:
        s.dynamic[4]->get_component<Collider2D>()->set_enabled(true);
        s.kinematic[2]->get_component<Collider2D>()->set_enabled(true);
        break;
    case 55:
        for (int i : {1, 11, 21}) s.dynamic[i]->get_component<Collider2D>()->is_trigger = true;
        s.kinematic[2]->get_component<Collider2D>()->is_trigger = false;
        break;
    case 65:
        s.bare->set_active(false);
        s.dynamic[13]->get_component<StreamRecorder>()->set_enabled(false);
        break;
    case 75:
        s.bare->set_active(true);
        s.world.destroy(*s.kinematic[0]);
        break;
    default:
        break;
    }
}

std::vector<std::string> run_scene() {
    stream().clear();
    auto s = std::make_unique<Scene>();
    build(*s);
    for (int frame = 1; frame <= 100; ++frame) {
        disturb(*s, frame);
        // Every fourth frame owes two fixed steps, so steps within one frame are covered too.
        s->world.step(frame % 4 == 0 ? 0.04f : 0.02f);
    }
    s.reset();
    return stream();
}

std::vector<std::string> read_lines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

} // namespace

TEST(Physics2DEventStream, SeededSceneDeliversTheRecordedStream) {
    std::vector<std::string> got = run_scene();
    if (std::getenv("VANDREL_RECORD_EVENT_STREAM")) {
        std::ofstream out(kFixture);
        for (const auto& line : got) out << line << '\n';
        GTEST_SKIP() << "recorded " << got.size() << " events to " << kFixture;
    }
    std::vector<std::string> want = read_lines(kFixture);
    ASSERT_FALSE(want.empty()) << "no recorded stream in " << kFixture;
    std::size_t n = std::min(got.size(), want.size());
    for (std::size_t i = 0; i < n; ++i)
        ASSERT_EQ(got[i], want[i]) << "first difference at event " << i;
    EXPECT_EQ(got.size(), want.size());
}

// The scene is busy enough to mean something: every kind of event reaches a receiver.
TEST(Physics2DEventStream, SeededSceneCoversEveryEventKind) {
    std::vector<std::string> got = run_scene();
    for (const char* hook : {" trigger_enter ", " trigger_stay ", " trigger_exit ",
                             " collision_enter ", " collision_stay ", " collision_exit "}) {
        std::size_t count = 0;
        for (const auto& line : got) count += line.find(hook) != std::string::npos;
        EXPECT_GT(count, 5u) << hook;
    }
    // Kinematic-kinematic and kinematic-static pairs report too (Box2D makes no contact there).
    bool kk = false, ks = false;
    for (const auto& line : got) {
        std::istringstream in(line);
        std::string frame, hook, receiver, other;
        in >> frame >> hook >> receiver >> other;
        if (receiver[0] == 'k' && other[0] == 'k') kk = true;
        if (receiver[0] == 'k' && (other == "pillar" || other == "north" || other == "south" ||
                                   other == "east" || other == "west"))
            ks = true;
    }
    EXPECT_TRUE(kk);
    EXPECT_TRUE(ks);
}
