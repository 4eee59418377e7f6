// Clip players and animators inside a world: events call named operations on the object's
// components after play has returned, end callbacks run after the events, time scale and
// real-time players.
#include <gtest/gtest.h>

#include "platform/anim/AnimTypes.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

using namespace platform;

namespace {

// Plays clips on objects in a World and records what their events cause. A player or animator
// advances when the world steps, and each event name is looked up as an operation registered for
// the components of that object. The receivers write to one journal shared by all of them, so its
// order shows the order of delivery across components. The journal is a static that lives as long
// as the program, so the set-up has to empty it before each test and register the types before
// objects are made.
std::vector<std::string>& journal() {
    static std::vector<std::string> j;
    return j;
}

/// Receives clip events by name.
class EventReceiver : public Component {
    PLATFORM_COMPONENT(EventReceiver)
public:
    int combo = 0; // set by game code right after play
    void hit() { journal().push_back("hit combo=" + std::to_string(combo)); }
    void step(int n) { journal().push_back("step " + std::to_string(n)); }
    // The exception leaves the operation in the middle of event delivery, which the delivery must
    // survive.
    void fail() { throw std::runtime_error("receiver failed"); }
    void done() { journal().push_back("done"); }
    // Destroys the object that owns this component, so nothing of the component is used after the
    // call.
    void vanish() { world().destroy(object()); }
};

/// A second receiver type on the same object with one shared name.
class OtherReceiver : public Component {
    PLATFORM_COMPONENT(OtherReceiver)
public:
    void hit() { journal().push_back("other hit"); }
};

struct AnimWorld : ::testing::Test {
    World world;
    void SetUp() override {
        journal().clear();
        // The registry is global and this runs before every test, so the same types and operations
        // are added again and again. A repeat must not make an event arrive twice.
        TypeRegistry& r = TypeRegistry::global();
        register_anim_types(r);
        r.add<EventReceiver>()
            .op("hit", &EventReceiver::hit)
            .op("step", &EventReceiver::step)
            .op("fail", &EventReceiver::fail)
            .op("done", &EventReceiver::done)
            .op("vanish", &EventReceiver::vanish);
        r.add<OtherReceiver>().op("hit", &OtherReceiver::hit);
    }
    static std::shared_ptr<const Clip> clip(float length, std::vector<ClipEvent> events,
                                            bool loop = false) {
        Clip c;
        c.name = "test@clip";
        c.length = length;
        c.loop = loop;
        c.events = std::move(events);
        c.sort_events();
        return std::make_shared<const Clip>(std::move(c));
    }
};

} // namespace

TEST_F(AnimWorld, EventsReachReceiversAfterPlayReturnsThenEndCallback) {
    Object& o = world.create_object("unit");
    auto& player = o.add_component<ClipPlayer>();
    auto& rx = o.add_component<EventReceiver>();
    o.add_component<OtherReceiver>();
    world.step(0.01f);
    // The Arg of 7 reaches step(int) as its parameter. No component has an operation called
    // nobody, and that event must pass without disturbing the end callback that follows it.
    ClipEntry entry = ClipEntry::of(
        clip(0.5f, {{0, "hit", {}}, {0.25f, "step", Arg::of(7)}, {0.5f, "nobody", {}}}));
    entry.end_event = "done";
    Handle<ClipState> st = player.play(entry);
    // The callback compares its handle with st, captured by reference, to show that it gets the
    // state that play returned.
    st->on_end = [&](Handle<ClipState> h) {
        journal().push_back(h == st ? "end callback" : "wrong state");
    };
    rx.combo = 1; // a value written after play: the event at time 0 must see it
    EXPECT_TRUE(journal().empty());
    world.step(0.25f);
    world.step(0.25f);
    // One hit event reaches both receiver types, in the order they were added. At the end the
    // on_end callback runs first and the entry's end_event after it.
    EXPECT_EQ(journal(), (std::vector<std::string>{"hit combo=1", "other hit", "step 7",
                                                   "end callback", "done"}));
}

TEST_F(AnimWorld, FailingReceiverIsLoggedAndLaterEventsStillRun) {
    LogCapture log;
    Object& o = world.create_object("unit");
    auto& player = o.add_component<ClipPlayer>();
    o.add_component<EventReceiver>();
    player.play(ClipEntry::of(clip(1, {{0.1f, "fail", {}}, {0.2f, "step", Arg::of(2)}})));
    // Both events are crossed in this one step, so the second runs only if the exception is caught
    // for each event separately. The log must name the object as well as the error.
    world.step(0.5f);
    EXPECT_EQ(journal(), std::vector<std::string>{"step 2"});
    EXPECT_TRUE(log.contains("receiver failed"));
    EXPECT_TRUE(log.contains("unit"));
}

TEST_F(AnimWorld, TimeScaleFreezesPlayersExceptRealTimeOnes) {
    Object& a = world.create_object("a");
    auto& pa = a.add_component<ClipPlayer>();
    a.add_component<EventReceiver>();
    Object& b = world.create_object("b");
    auto& pb = b.add_component<ClipPlayer>();
    pb.real_time = true;
    b.add_component<EventReceiver>();
    pa.play(ClipEntry::of(clip(1, {{0.5f, "step", Arg::of(1)}})));
    pb.play(ClipEntry::of(clip(1, {{0.5f, "step", Arg::of(2)}})));
    // With scale 0 the first player gets no time at all, while the real-time one still moves 0.75
    // s and passes its event.
    world.clock().set_time_scale(0);
    world.step(0.75f);
    EXPECT_EQ(journal(), std::vector<std::string>{"step 2"});
    world.clock().set_time_scale(1);
    // Now the first player goes from 0 to 0.75 and fires; the other is already past its only
    // event.
    world.step(0.75f);
    EXPECT_EQ(journal(), (std::vector<std::string>{"step 2", "step 1"}));
}

TEST_F(AnimWorld, DisabledOrDestroyedPlayersStop) {
    Object& o = world.create_object("unit");
    auto& player = o.add_component<ClipPlayer>();
    o.add_component<EventReceiver>();
    player.play(ClipEntry::of(clip(1, {{0.5f, "step", Arg::of(1)}, {0.75f, "step", Arg::of(2)}})));
    player.set_enabled(false);
    world.step(0.6f);
    EXPECT_TRUE(journal().empty());
    player.set_enabled(true); // a disabled player did not move: 0.6 s more reach 0.5 only
    world.step(0.6f);
    EXPECT_EQ(journal(), std::vector<std::string>{"step 1"});
    // By the end of the next step the player would have passed 0.75, so the missing "step 2" shows
    // that it stopped with its object.
    world.destroy(o);
    world.step(1);
    EXPECT_EQ(journal(), std::vector<std::string>{"step 1"});

    // An event that destroys its own object ends the delivery of that object's events.
    Object& p = world.create_object("doomed");
    auto& pp = p.add_component<ClipPlayer>();
    p.add_component<EventReceiver>();
    // Both events fall into the same step. vanish comes first in time, so the step event behind it
    // must be dropped although it was already due.
    pp.play(ClipEntry::of(clip(1, {{0.25f, "vanish", {}}, {0.5f, "step", Arg::of(3)}})));
    world.step(1);
    EXPECT_EQ(journal(), std::vector<std::string>{"step 1"});
}

TEST_F(AnimWorld, CopyOfARunningAnimatorStartsItsOwnMachine) {
    // Placed in the global library under a made-up path, so the controller finds it without a
    // file. The library outlasts the test, so other tests should use other paths.
    ClipLibrary::global().add("test/idle.json", *clip(1, {}, true));
    Object& o = world.create_object("crystal");
    auto& a = o.add_component<Animator>();
    a.set_controller({{{"idle", {"test/idle.json"}, 1}, {"shine", {"test/idle.json"}, 1}}, {}});
    // Moves the original off its first state and half a second on, so a copy that shared or cloned
    // the machine would show shine and not idle at time 0.
    a.play("shine");
    world.step(0.5f);
    Object& copy = world.instantiate(o);
    auto* ca = copy.get_component<Animator>();
    EXPECT_EQ(ca->machine().current_state(), "idle"); // its own machine, from the first state
    ASSERT_TRUE(ca->machine().current_clip_state());
    EXPECT_DOUBLE_EQ(ca->machine().current_clip_state()->time(), 0.0);
    EXPECT_EQ(a.machine().current_state(), "shine");
}

TEST_F(AnimWorld, EntryDataAndMissingClipFile) {
    Object& o = world.create_object("unit");
    auto& player = o.add_component<ClipPlayer>();
    ClipEntry e;
    e.clip.path = "clips/goblin_left_attack.json";
    e.speed = 0.5f;
    player.clips.push_back(e);
    // The entry holds only a path; asking for its name or length brings in the clip.
    EXPECT_EQ(player.clips[0].name(), "goblin@Left Attack");
    EXPECT_FLOAT_EQ(player.clips[0].length(), 0.8f);
    // The explicit std::size_t picks the overload that takes an index into clips. The state then
    // carries the speed and index of that entry.
    Handle<ClipState> st = player.play(std::size_t{0}, 0, Fade::fraction(0.25f));
    ASSERT_TRUE(st);
    EXPECT_FLOAT_EQ(st->entry_speed, 0.5f);
    EXPECT_EQ(st->entry, 0);
    EXPECT_TRUE(player.is_playing(0, player.clips[0]));
    LogCapture log;
    ClipEntry missing;
    missing.clip.path = "clips/does_not_exist.json";
    // A missing file ends in a log line and an empty handle here, whereas the library's own get
    // throws ClipError.
    EXPECT_FALSE(player.play(missing));
    EXPECT_TRUE(log.contains("does_not_exist.json"));
    // The list has one entry, so index 5 is out of range and also gives an empty handle.
    EXPECT_FALSE(player.play(std::size_t{5}));
}

TEST_F(AnimWorld, AnimatorStatesFireEventsAndCopiesPlayNothing) {
    ClipLibrary::global().add("test/trap.json", *clip(0.5f, {{0.5f, "done", {}}}));
    Object& o = world.create_object("trap");
    // A bystander: it has the same receiver type, and the single "done" in the journal shows that
    // the copy's event did not reach it.
    o.add_component<EventReceiver>();
    auto& anim = o.add_component<Animator>();
    (void)anim;
    Object& t = world.create_template("trap template");
    auto& ta = t.add_component<Animator>();
    // idle has no clip path and can still be the current state.
    ta.controller.states = {{"idle", {}, 1}, {"jianqiang_gongji", {"test/trap.json"}, 1}};
    t.add_component<EventReceiver>();
    Object& copy = world.instantiate(t);
    auto* ca = copy.get_component<Animator>();
    ASSERT_NE(ca, nullptr);
    EXPECT_EQ(ca->machine().current_state(), "idle");
    EXPECT_TRUE(ca->play("jianqiang_gongji"));
    world.step(0.5f);
    EXPECT_EQ(journal(), std::vector<std::string>{"done"});
    ca->clear_controller();
    // Clearing the controller takes its states away, so even a name that was valid before is
    // refused.
    EXPECT_FALSE(ca->play("idle"));
}

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioTypes.h"
#include "platform/input/InputTypes.h"
#include "platform/input/OnScreenJoystick.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/particles/ParticleTypes.h"
#include "platform/render/RenderTypes.h"
#include "platform/render/Renderer.h"

TEST(MediaTypes, RegisteredWithTheirNamedOperations) {
    // A fresh registry and not the global one, so the names below can only come from the five
    // register calls.
    TypeRegistry r;
    register_anim_types(r);
    register_particles_types(r);
    register_render_types(r);
    register_audio_types(r);
    register_input_types(r);
    for (const char* name : {"ClipPlayer", "Animator", "ParticleSystem", "MeshRenderer",
                             "SkinnedMeshRenderer", "SpriteRenderer", "TilemapRenderer",
                             "LineRenderer", "TrailRenderer", "AudioSource", "OnScreenJoystick"})
        EXPECT_NE(r.find(name), nullptr) << name;
    World world;
    Object& o = world.create_object("door");
    auto& anim = o.add_component<Animator>();
    // guanmen is the first state, so finding kaimen afterwards proves that the call by name passed
    // its argument on. No world step is needed for the change to show.
    anim.controller.states = {{"guanmen", {}, 1}, {"kaimen", {}, 1}};
    auto& ps = o.add_component<ParticleSystem>();
    EXPECT_TRUE(r.call(anim, "play", Arg::of("kaimen")));
    EXPECT_EQ(anim.machine().current_state(), "kaimen");
    // Stopping first and playing second makes each call leave a visible change.
    EXPECT_TRUE(r.call(ps, "stop"));
    EXPECT_FALSE(ps.is_playing());
    EXPECT_TRUE(r.call(ps, "play"));
    EXPECT_TRUE(ps.is_playing());
}
