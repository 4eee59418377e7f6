// Input: keys, raw and smoothed axes, mouse, touches, pan and tap gestures, the joystick.
#include <gtest/gtest.h>

#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/input/OnScreenJoystick.h"

using namespace platform;

namespace {
using E = InputEvent;
using T = InputEvent::Type;

// Each test steps an InputState by hand. One frame() call is one update, and a call with no events
// still passes 0.1 s, so smoothed axes move, one-frame key flags expire and touch phases advance
// even when nothing is pressed.
struct InputFixture : ::testing::Test {
    InputState in;
    void frame(std::vector<InputEvent> events = {}, float dt = 0.1f) { in.update(events, dt); }
};
} // namespace

TEST_F(InputFixture, SmoothedAxisRampsAndDecaysWhileRawSnaps) {
    // Hold Right for five frames of 0.1 s, then release: rates of 3 per second.
    const float expected_up[] = {0.3f, 0.6f, 0.9f, 1.0f, 1.0f};
    // The axis moves by 3 * 0.1 = 0.3 in the very frame that brings the key, so the first expected
    // value belongs to this call. The loop checks before it steps, and the fourth value would be
    // 1.2 but stops at 1.
    frame({E::key_down(Key::Right)});
    for (float want : expected_up) {
        EXPECT_EQ(in.axis_raw("Horizontal"), 1);
        EXPECT_NEAR(in.axis("Horizontal"), want, 1e-5);
        frame();
    }
    // The release frame already decays once: 1.0 - 0.3 = 0.7.
    frame({E::key_up(Key::Right)});
    EXPECT_EQ(in.axis_raw("Horizontal"), 0);        // raw reads 0 at once
    EXPECT_NEAR(in.axis("Horizontal"), 0.7f, 1e-5); // smoothed still decaying
    frame();
    frame();
    EXPECT_NEAR(in.axis("Horizontal"), 0.1f, 1e-5);
    // A full step from 0.1 would give -0.2. Decay has to stop at exactly 0 without crossing over,
    // hence the exact comparison.
    frame();
    EXPECT_EQ(in.axis("Horizontal"), 0);
    // Reversal snaps through 0; opposite keys cancel; A/D and W/S count like the arrows.
    frame({E::key_down(Key::D)});
    frame();
    frame();
    // Three frames of D have brought the axis to 0.9. A plain step down would give 0.6; the
    // reversal drops to 0 first and then takes one step, giving -0.3.
    frame({E::key_up(Key::D), E::key_down(Key::A)});
    EXPECT_NEAR(in.axis("Horizontal"), -0.3f, 1e-5);
    // A is still held from the step before, so -1 and +1 add up to 0. The vertical pair below
    // relies on W staying held in the same way.
    frame({E::key_down(Key::Right)});
    EXPECT_EQ(in.axis_raw("Horizontal"), 0);
    frame({E::key_down(Key::W)});
    EXPECT_EQ(in.axis_raw("Vertical"), 1);
    frame({E::key_down(Key::Down)});
    EXPECT_EQ(in.axis_raw("Vertical"), 0);
    EXPECT_EQ(in.axis("Other"), 0);
}

TEST_F(InputFixture, KeysAndMouseButtonsWentDownForOneFrame) {
    frame({E::key_down(Key::R), E::mouse_down(0, {10, 20})});
    EXPECT_TRUE(in.key_down(Key::R));
    EXPECT_TRUE(in.key(Key::R));
    EXPECT_TRUE(in.mouse_button_down(0));
    EXPECT_EQ(in.mouse_position(), (Vec2{10, 20}));
    frame({E::key_down(Key::R)}); // repeat while held is not a new press
    EXPECT_FALSE(in.key_down(Key::R));
    EXPECT_TRUE(in.key(Key::R));
    // A release carries a position as well as the button. key_up reads true just for this frame,
    // and the empty frame that follows clears it.
    frame({E::key_up(Key::R), E::mouse_up(0, {12, 20})});
    EXPECT_TRUE(in.key_up(Key::R));
    EXPECT_FALSE(in.key(Key::R));
    EXPECT_TRUE(in.mouse_button_up(0));
    frame();
    EXPECT_FALSE(in.key_up(Key::R));
    EXPECT_EQ(key_from_name("F"), Key::F);
    EXPECT_EQ(key_from_name("7"), Key::Num7);
    EXPECT_EQ(key_from_name("Space"), Key::Space);
    // An unknown name gives Key::Count instead of an error, so a caller has to check for it before
    // using the result as a key.
    EXPECT_EQ(key_from_name("Nope"), Key::Count);
}

TEST_F(InputFixture, TouchPhasesAndPreviousPositions) {
    frame({E::touch(T::TouchDown, 3, {5, 5})});
    ASSERT_EQ(in.touches().size(), 1u);
    EXPECT_EQ(in.touches()[0].phase, Touch::Phase::Began);
    // previous holds the position of the frame before, here the (5, 5) of the touch down.
    frame({E::touch(T::TouchMove, 3, {9, 5})});
    EXPECT_EQ(in.touches()[0].phase, Touch::Phase::Moved);
    EXPECT_EQ(in.touches()[0].previous, (Vec2{5, 5}));
    frame();
    EXPECT_EQ(in.touches()[0].phase, Touch::Phase::Stationary);
    // A lifted touch stays in the list for one frame as Ended, which lets gestures see the
    // release. The next update removes it.
    frame({E::touch(T::TouchUp, 3, {9, 5})});
    EXPECT_EQ(in.touches()[0].phase, Touch::Phase::Ended);
    frame();
    EXPECT_TRUE(in.touches().empty());
}

TEST_F(InputFixture, PanFromScriptedTouches) {
    PanGesture pan;
    std::vector<std::string> seen;
    // The gesture still tracks its touches while this callback runs, even for Ended. The line
    // holds the state, then the first touch's x and y, then its previous x and y.
    pan.on_state_change = [&](Gesture& g) {
        std::string line = g.state_name();
        if (!g.tracked().empty()) {
            auto c = Gesture::coordinates(g.tracked()[0]);
            line += "," + std::to_string(int(c[0])) + "," + std::to_string(int(c[1])) + "," +
                    std::to_string(int(c[2])) + "," + std::to_string(int(c[3]));
        }
        seen.push_back(line);
    };
    auto run = [&](std::vector<InputEvent> events) {
        frame(std::move(events));
        // The gesture reads the touches that frame() has just updated, so the order of these two
        // calls matters. The last argument says whether another gesture is executing.
        pan.update(in.touches(), 0.1f, false);
    };
    run({E::touch(T::TouchDown, 1, {100, 100}), E::touch(T::TouchDown, 2, {200, 100}),
         E::touch(T::TouchDown, 3, {300, 100})});
    EXPECT_EQ(pan.tracked().size(), 2u); // at most two touches
    run({E::touch(T::TouchMove, 1, {104, 100})});
    EXPECT_EQ(pan.state(), Gesture::State::Possible); // under 8 px
    // This step is only 6 px, but the touch is now 10 px from where it went down at x = 100, which
    // passes the 8 px limit. Began reports the frame's own step, 104 to 110, not the whole travel.
    run({E::touch(T::TouchMove, 1, {110, 100})});
    run({E::touch(T::TouchMove, 1, {120, 100})});
    // Lifting the two tracked touches ends the pan although touch 3 is still down, because the pan
    // never tracked it.
    run({E::touch(T::TouchUp, 1, {120, 100}), E::touch(T::TouchUp, 2, {200, 100})});
    EXPECT_EQ(seen, (std::vector<std::string>{"Began,110,100,104,100", "Executing,120,100,110,100",
                                              "Ended,120,100,120,100"}));
    run({});
    EXPECT_EQ(pan.state(), Gesture::State::Possible);
}

TEST_F(InputFixture, PanRestartsAfterRestingBelowTheThreshold) {
    PanGesture pan;
    pan.restart_speed = 50; // px/s
    pan.restart_time = 0.2f;
    std::vector<std::string> seen;
    pan.on_state_change = [&](Gesture& g) { seen.push_back(g.state_name()); };
    auto run = [&](std::vector<InputEvent> events) {
        frame(std::move(events));
        pan.update(in.touches(), 0.1f, false);
    };
    run({E::touch(T::TouchDown, 1, {0, 0})});
    run({E::touch(T::TouchMove, 1, {20, 0})});
    run({});
    run({});
    // The finger never lifts. The pan ends because it has rested longer than restart_time, and the
    // same touch begins a new one once it moves faster than restart_speed: 20 px in 0.1 s is 200
    // px/s against 50.
    run({});                                   // resting 0.3 s
    run({E::touch(T::TouchMove, 1, {40, 0})}); // 200 px/s
    EXPECT_EQ(seen, (std::vector<std::string>{"Began", "Ended", "Began"}));
}

TEST_F(InputFixture, TapEndsOrFailsAndClearsItsTouches) {
    struct Case {
        std::vector<std::vector<InputEvent>> frames;
        bool other_executing;
        bool simultaneous;
        const char* result;
    };
    // In order: a lift 2 px away still counts as a tap; a 40 px move fails without waiting for the
    // lift; a lift six frames (0.6 s) after the press is too late; another executing gesture
    // matters only when allow_simultaneous is off.
    const Case cases[] = {
        {{{E::touch(T::TouchDown, 1, {50, 60})}, {E::touch(T::TouchUp, 1, {52, 60})}},
         false,
         true,
         "Ended"},
        {{{E::touch(T::TouchDown, 1, {50, 60})}, {E::touch(T::TouchMove, 1, {90, 60})}},
         false,
         true,
         "Failed"},
        {{{E::touch(T::TouchDown, 1, {50, 60})},
          {},
          {},
          {},
          {},
          {},
          {E::touch(T::TouchUp, 1, {50, 60})}},
         false,
         true,
         "Failed"},
        {{{E::touch(T::TouchDown, 1, {50, 60})}, {E::touch(T::TouchUp, 1, {50, 60})}},
         true,
         true,
         "Ended"},
        {{{E::touch(T::TouchDown, 1, {50, 60})}, {E::touch(T::TouchUp, 1, {50, 60})}},
         true,
         false,
         "Failed"},
    };
    for (const auto& c : cases) {
        InputState state;
        TapGesture tap;
        tap.allow_simultaneous = c.simultaneous;
        std::string result;
        Vec2 focus;
        // A tap has already dropped its touches when it reports, unlike the pan, so a handler must
        // take the place from focus() and not from tracked().
        tap.on_state_change = [&](Gesture& g) {
            result = g.state_name();
            focus = g.focus();
            EXPECT_TRUE(g.tracked().empty());
        };
        for (const auto& f : c.frames) {
            state.update(f, 0.1f);
            tap.update(state.touches(), 0.1f, c.other_executing);
        }
        EXPECT_EQ(result, c.result);
        if (result == "Ended") {
            // The focus is where the finger lifted, not where it landed: (52, 60) in the first
            // case, not (50, 60).
            EXPECT_EQ(focus, c.frames[1][0].position);
        }
    }
}

namespace {
// Keeps each value the joystick sends, in order, so the test can check both the values and how
// many calls were made.
class StickReceiver : public Component {
    PLATFORM_COMPONENT(StickReceiver)
public:
    std::vector<Vec2> values;
    void yaogan_tubiao(Vec2 v) { values.push_back(v); }
};
} // namespace

TEST(InputWorld, JoystickWritesItsValueToTheBoundOperation) {
    // The joystick knows its operation only by the string set below, so the name has to be
    // registered with the type before the stick can call it.
    TypeRegistry::global().add<StickReceiver>().op("yaogan_tubiao", &StickReceiver::yaogan_tubiao);
    World world;
    ScriptedInput script;
    world.system<InputSystem>().set_source(&script);
    Object& hud = world.create_object("joy");
    auto& stick = hud.add_component<OnScreenJoystick>();
    Object& ui = world.create_object("screen");
    auto& rx = ui.add_component<StickReceiver>();
    stick.target.reset(&ui);
    stick.operation = "yaogan_tubiao";
    stick.center = {150, 150};
    stick.radius = 100;
    script.push(E::touch(T::TouchDown, 7, {400, 400})); // outside: ignored
    world.step(0.02f);
    EXPECT_FALSE(stick.held());
    script.push(E::touch(T::TouchDown, 8, {200, 150}));
    // at(n) counts steps from the next one, where push() places its events. The first touch is 50
    // px right of the centre, 50 / 100 = 0.5. This one is 300 px away, a length of 3 cut to 1, and
    // a held touch is followed even outside the radius.
    script.at(1, E::touch(T::TouchMove, 8, {150, 450})); // beyond the rim: length 1
    script.at(2, E::touch(T::TouchUp, 8, {150, 450}));
    world.step(0.02f);
    EXPECT_EQ(stick.value(), (Vec2{0.5f, 0}));
    world.step(0.02f);
    EXPECT_EQ(stick.value(), (Vec2{0, 1}));
    world.step(0.02f);
    EXPECT_FALSE(stick.held());
    // Letting go sends one last (0, 0), so the receiver learns that the stick is back at rest.
    EXPECT_EQ(rx.values, (std::vector<Vec2>{{0.5f, 0}, {0, 1}, {0, 0}}));
    world.step(0.02f);
    EXPECT_EQ(rx.values.size(), 3u); // nothing while idle
    // The mouse works the same way, and the axes read through the system.
    script.push(E::mouse_down(0, {150, 100}));
    script.push(E::key_down(Key::Left));
    // The longer step makes the axis figure easy to check: Left held for 0.1 s at 3 per second
    // gives -0.3.
    world.step(0.1f);
    EXPECT_EQ(stick.value(), (Vec2{0, -0.5f}));
    EXPECT_NEAR(world.system<InputSystem>().state().axis("Horizontal"), -0.3f, 1e-5);
}

TEST(InputWorld, GesturesRegisteredWithTheSystemReadScriptedTouches) {
    World world;
    ScriptedInput script;
    InputSystem& input = world.system<InputSystem>();
    input.set_source(&script);
    auto pan = std::make_shared<PanGesture>();
    auto tap = std::make_shared<TapGesture>();
    std::vector<std::string> log;
    pan->on_state_change = [&](Gesture& g) { log.push_back(std::string("pan ") + g.state_name()); };
    tap->on_state_change = [&](Gesture& g) { log.push_back(std::string("tap ") + g.state_name()); };
    input.add_gesture(pan);
    input.add_gesture(tap);
    script.push(E::touch(T::TouchDown, 1, {10, 10}));
    script.at(1, E::touch(T::TouchUp, 1, {11, 10}));
    script.at(2, E::touch(T::TouchDown, 2, {10, 10}));
    script.at(3, E::touch(T::TouchMove, 2, {40, 10}));
    script.at(4, E::touch(T::TouchUp, 2, {40, 10}));
    for (int i = 0; i < 6; ++i) world.step(0.05f);
    // The first touch moves 1 px and is a tap. The second moves 30 px in one step, which starts
    // the pan and fails the tap. Within that step the pan reports first, in the order the gestures
    // were added.
    EXPECT_EQ(log, (std::vector<std::string>{"tap Ended", "pan Began", "tap Failed", "pan Ended"}));
    // With the tap removed, the same kind of press and lift must log nothing: the pan is still
    // registered but needs movement, so the count stays at 4.
    input.remove_gesture(tap.get());
    script.push(E::touch(T::TouchDown, 3, {10, 10}));
    script.at(1, E::touch(T::TouchUp, 3, {10, 10}));
    world.step(0.05f);
    world.step(0.05f);
    EXPECT_EQ(log.size(), 4u);
}
