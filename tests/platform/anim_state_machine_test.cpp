// The state-machine animator model: states by name, parameters, transitions.
#include <gtest/gtest.h>

#include "platform/anim/StateMachine.h"
#include "platform/log/Log.h"

using namespace platform;

namespace {

// Runs a StateMachine over a small controller of three states and checks play by name, triggers,
// number conditions and speed. The set-up stores clips in a map, gives the machine a resolver that
// looks paths up there, and sets the controller last, so the clips can be found when the first
// state starts. Tests then change parameters and step the machine; transitions are seen in
// current_state and events in the returned names.
struct AnimStateMachine : ::testing::Test {
    StateMachine m;
    std::map<std::string, std::shared_ptr<const Clip>> clips;

    void SetUp() override {
        add_clip("idle", 1, true, {});
        add_clip("open", 0.5f, false, {{0.5f, "opened"}});
        add_clip("attack", 1, false, {{0, "hit_start"}, {1, "gongjizhong_jieshu"}});
        // The count check comes first because indexing the map with an unknown path would insert
        // an empty entry.
        m.set_resolver(
            [this](const AssetRef& r) { return clips.count(r.path) ? clips[r.path] : nullptr; });
        AnimatorController c;
        c.states = {
            {"idle", {"idle"}, 1}, {"kaimen", {"open"}, 1}, {"jianqiang_gongji", {"attack"}, 2}};
        // This one has no conditions and waits for the clip to end, which is what brings the
        // attack back to idle.
        AnimatorTransition back{"jianqiang_gongji", "idle", true, 0, {}};
        // The empty source name ties this transition to no single state.
        AnimatorTransition fire{
            "", "jianqiang_gongji", false, 0, {{"fire", AnimatorCondition::Test::IsSet, 0}}};
        // Both conditions must hold together: speed above 0.5 and orientation equal to 2.
        AnimatorTransition fast{"idle",
                                "kaimen",
                                false,
                                0,
                                {{"speed", AnimatorCondition::Test::Greater, 0.5f},
                                 {"orientation", AnimatorCondition::Test::Equals, 2}}};
        c.transitions = {back, fire, fast};
        m.set_controller(c);
    }
    void add_clip(std::string name, float length, bool loop,
                  std::vector<std::pair<float, std::string>> ev) {
        Clip c;
        c.name = name;
        c.length = length;
        c.loop = loop;
        for (auto& [t, f] : ev) c.events.push_back({t, f, {}});
        clips[name] = std::make_shared<const Clip>(c);
    }
    std::vector<std::string> step(float dt) {
        ClipStep s;
        m.advance(dt, s);
        std::vector<std::string> out;
        for (auto& e : s.events) out.push_back(e.event().function);
        return out;
    }
};

} // namespace

TEST_F(AnimStateMachine, FirstStatePlaysAndPlayByNameStartsFromZero) {
    EXPECT_EQ(m.current_state(), "idle");
    step(0.5f);
    EXPECT_TRUE(m.play("kaimen"));
    EXPECT_EQ(m.current_state(), "kaimen");
    EXPECT_DOUBLE_EQ(m.current_clip_state()->time(), 0.0);
    EXPECT_EQ(step(0.5f), std::vector<std::string>{"opened"});
    LogCapture log;
    EXPECT_FALSE(m.play("nope"));
    EXPECT_FALSE(m.play("nope"));
    // Two failed plays of the same unknown name give one warning, so a repeated mistake doesn't
    // flood the log.
    EXPECT_EQ(log.texts(LogLevel::Warning).size(), 1u);
    EXPECT_EQ(m.current_state(), "kaimen");
    EXPECT_TRUE(m.play("idle", 1));
    EXPECT_EQ(m.current_state(1), "idle");
}

TEST_F(AnimStateMachine, TriggerIsConsumedAndEndOfClipReturns) {
    m.set_trigger("fire");
    EXPECT_TRUE(m.trigger("fire"));
    // The transition is taken during this step, but the new state doesn't move yet. Otherwise
    // hit_start would already have fired here and be missing from the next step.
    step(0.1f);
    EXPECT_EQ(m.current_state(), "jianqiang_gongji");
    EXPECT_FALSE(m.trigger("fire"));
    // State speed 2: the one-second clip ends after 0.5 s, firing its events, then goes back.
    EXPECT_EQ(step(0.25f), std::vector<std::string>{"hit_start"});
    EXPECT_EQ(m.current_state(), "jianqiang_gongji");
    EXPECT_EQ(step(0.25f), std::vector<std::string>{"gongjizhong_jieshu"});
    EXPECT_EQ(m.current_state(), "idle");
}

TEST_F(AnimStateMachine, NumberConditionsAndUnsetParameters) {
    EXPECT_EQ(m.get_integer("orientation"), 0);
    EXPECT_FALSE(m.get_bool("never"));
    EXPECT_FLOAT_EQ(m.get_float("speed"), 0);
    m.set_float("speed", 1);
    step(0.1f);
    EXPECT_EQ(m.current_state(), "idle"); // orientation still 0
    m.set_integer("orientation", 2);
    step(0.1f);
    EXPECT_EQ(m.current_state(), "kaimen");
}

TEST_F(AnimStateMachine, AnimatorSpeedScalesAndClearStopsEverything) {
    m.set_speed(0.5f);
    m.play("kaimen");
    // At speed 0.5 this step moves the clip by 0.25, half of its 0.5 s; the second one reaches the
    // event at the end.
    EXPECT_EQ(step(0.5f), std::vector<std::string>{});
    EXPECT_EQ(step(0.5f), std::vector<std::string>{"opened"});
    m.clear_controller();
    // Without a controller the state name is empty, play is refused and a step yields nothing.
    EXPECT_EQ(m.current_state(), "");
    EXPECT_FALSE(m.play("idle"));
    EXPECT_EQ(step(1), std::vector<std::string>{});
}
