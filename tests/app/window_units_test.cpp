// The window's pieces that need no display: the input script reader, the window options and
// the translation of SDL events into the engine's input and pointer samples.

#include <gtest/gtest.h>

#include "window/InputScript.h"
#include "window/WindowInput.h"
#include "window/WindowOptions.h"

namespace {

using app::window::ScriptStep;
using K = ScriptStep::Kind;

// Six script lines give seven steps because the click on frame 7 becomes a Press on frame 7 and a
// Release on frame 8. The click is written first yet lands at indexes 4 and 5, so steps must be
// ordered by frame and not by line. The comment and the blank line add no step.
TEST(InputScript, StepsOfEveryKindSortedByFrameWithAClickSplitInTwo) {
    auto steps = app::window::parse_input_script("# a comment\n\n"
                                                 "7 click 100 50\n"
                                                 "2 key down Right\n"
                                                 "3 key up 7\n"
                                                 "4 touch down 1 10.5 20\n"
                                                 "5 resize 640 360\n"
                                                 "9 quit\n",
                                                 "s.txt");
    ASSERT_EQ(steps.size(), 7u);
    EXPECT_EQ(steps[0].kind, K::KeyDown);
    EXPECT_EQ(steps[0].key, "Right");
    EXPECT_EQ(steps[1].kind, K::KeyUp);
    EXPECT_EQ(steps[2].kind, K::TouchDown);
    EXPECT_EQ(steps[2].touch_id, 1);
    EXPECT_FLOAT_EQ(steps[2].x, 10.5f);
    EXPECT_EQ(steps[3].kind, K::Resize);
    EXPECT_EQ(steps[4].kind, K::Press);
    EXPECT_EQ(steps[4].frame, 7);
    EXPECT_EQ(steps[5].kind, K::Release);
    EXPECT_EQ(steps[5].frame, 8);
    // The release repeats the point of the click, so y is still 50 one frame later.
    EXPECT_FLOAT_EQ(steps[5].y, 50);
    EXPECT_EQ(steps[6].kind, K::Quit);
}

TEST(InputScript, ErrorsNameTheFileAndTheLine) {
    struct Case {
        const char* text;
        const char* message;
    } cases[] = {
        {"x click 1 2", "s.txt:1: the frame must be a whole number 0 or more"},
        {"-1 click 1 2", "s.txt:1: the frame must be a whole number 0 or more"},
        {"\n1 click 1", "s.txt:2: 'click' needs X Y"},
        {"1 key down Nope", "s.txt:1: unknown key 'Nope'"},
        {"1 key sideways A", "s.txt:1: 'key' needs down or up and a key name"},
        {"1 touch hover 1 2 3", "s.txt:1: 'touch' needs down, move or up"},
        {"1 resize 10 10", "s.txt:1: 'resize' needs W H of 64 pixels or more"},
        {"1 jump", "s.txt:1: unknown step 'jump'"},
        {"1", "s.txt:1: a step is missing after the frame"},
    };
    for (const Case& c : cases) {
        try {
            app::window::parse_input_script(c.text, "s.txt");
            // Reached only when the parser returns without throwing. The failure is not fatal, so
            // the remaining cases still run.
            ADD_FAILURE() << "no error for: " << c.text;
        } catch (const app::window::ScriptError& e) {
            EXPECT_EQ(std::string(e.what()), c.message) << c.text;
        }
    }
    // A file that cannot be read raises the same ScriptError as a bad line, so one catch covers
    // both.
    EXPECT_THROW(app::window::load_input_script("/nonexistent/script.txt"),
                 app::window::ScriptError);
}

// The argument list is edited in place: --screenshot, --size and --script leave together with
// their values, which takes twelve strings down to six. The order of the remaining ones is kept.
TEST(WindowOptions, TakesItsOwnOptionsAndLeavesTheRest) {
    std::vector<std::string> args{"--scene", "x",       "--screenshot", "a.png", "--frames", "5",
                                  "--size",  "800x600", "--script",     "s.txt", "--seed",   "3"};
    app::window::WindowOptions o;
    std::string error;
    ASSERT_TRUE(app::window::take_window_options(args, o, error)) << error;
    EXPECT_EQ(args, (std::vector<std::string>{"--scene", "x", "--frames", "5", "--seed", "3"}));
    EXPECT_EQ(o.screenshot, "a.png");
    EXPECT_EQ(o.script, "s.txt");
    EXPECT_EQ(o.width, 800);
    EXPECT_EQ(o.height, 600);
    // --frames and --scene stay in the list for a later reader; here they only set a flag that
    // they were given.
    EXPECT_TRUE(o.frames_given);
    EXPECT_TRUE(o.scene_given);

    // The bad forms are a size without a height, a width of 63 pixels, a third number, a missing
    // value and an empty value. Each list is copied into `bad` because the call edits the list it
    // gets.
    for (auto bad : {std::vector<std::string>{"--size", "800"},
                     {"--size", "63x100"},
                     {"--size", "800x600x1"},
                     {"--screenshot"},
                     {"--script", ""}}) {
        app::window::WindowOptions w;
        EXPECT_FALSE(app::window::take_window_options(bad, w, error)) << bad[0];
        // bad[0] is read after the failed call, so a failure has to leave the option at the front
        // of the list, and the message has to name it.
        EXPECT_NE(error.find(bad[0]), std::string::npos) << error;
    }
}

// SDL_Event is a union, so filling its button part suits only button down and up events. The
// zeroed `which` keeps these events from looking like SDL's mouse copy of a touch.
SDL_Event mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
}

TEST(WindowInput, EventsBecomeEngineInputInScreenPixelsAndAQuickClickSpansTwoFrames) {
    app::window::WindowInput input;
    auto pointer = input.pointer_source();
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_d;
    input.handle(key, 400, 300, 2);
    SDL_Event repeat = key;
    repeat.key.repeat = 1;
    input.handle(repeat, 400, 300, 2); // key repeats are not new presses
    // Press and release in one frame at window (100, 50): engine (200, 500) with scale 2.
    input.handle(mouse(SDL_MOUSEBUTTONDOWN, 100, 50), 400, 300, 2);
    // The engine's y axis points up and the window's points down: y is (300 - 50) * 2 = 500, while
    // x is just 100 * 2 = 200.
    input.handle(mouse(SDL_MOUSEBUTTONUP, 100, 50), 400, 300, 2);
    input.end_frame();

    std::vector<platform::InputEvent> events;
    input.poll(events);
    // Key down, mouse down and mouse up make three; a key repeat let through would make four.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].type, platform::InputEvent::Type::KeyDown);
    EXPECT_EQ(events[0].key, platform::Key::D);
    EXPECT_EQ(events[1].type, platform::InputEvent::Type::MouseDown);
    EXPECT_EQ(events[1].position, (platform::Vec2{200, 500}));
    // The vector is not cleared between the polls, so a size of 3 shows that poll appends to it
    // and had nothing new to add.
    input.poll(events);
    EXPECT_EQ(events.size(), 3u) << "a poll hands each event over once";

    auto first = pointer->next();
    EXPECT_TRUE(first.down);
    EXPECT_EQ(first.position, (platform::Vec2{200, 500}));
    input.end_frame(); // a quiet frame: the release still waits its turn
    EXPECT_FALSE(pointer->next().down);
    EXPECT_FALSE(pointer->next().down) << "the pointer rests, released";
}

TEST(WindowInput, KeysTheGameReadsAndTouchesAsThePointer) {
    EXPECT_EQ(app::window::key_from_sdl(SDLK_w), platform::Key::W);
    EXPECT_EQ(app::window::key_from_sdl(SDLK_LEFT), platform::Key::Left);
    EXPECT_EQ(app::window::key_from_sdl(SDLK_7), platform::Key::Num7);
    // Key::Count doubles as the answer for an SDL key that has no engine key.
    EXPECT_EQ(app::window::key_from_sdl(SDLK_F5), platform::Key::Count);
    for (int k = 0; k < static_cast<int>(platform::Key::Count);
         ++k) { // a script's keys go back and forth
        auto key = static_cast<platform::Key>(k);
        // A key added to the enum needs an entry in both directions, or this round trip fails for
        // its number.
        EXPECT_EQ(app::window::key_from_sdl(app::window::sdl_from_key(key)), key) << k;
    }

    app::window::WindowInput input;
    auto pointer = input.pointer_source();
    SDL_Event t{};
    t.type = SDL_FINGERDOWN;
    t.tfinger.fingerId = 4;
    // SDL reports a finger as fractions of the window, not pixels. With a 400 by 200 window, x is
    // 0.5 * 400 = 200 and y, turned upside down, is (1 - 0.25) * 200 = 150.
    t.tfinger.x = 0.5f;
    t.tfinger.y = 0.25f;
    input.handle(t, 400, 200, 1);
    SDL_Event synthetic = mouse(SDL_MOUSEBUTTONDOWN, 10, 10);
    synthetic.button.which = SDL_TOUCH_MOUSEID; // SDL's mouse copy of the touch
    input.handle(synthetic, 400, 200, 1);
    input.end_frame();
    std::vector<platform::InputEvent> events;
    input.poll(events);
    // If the mouse copy were not dropped, one tap would reach the game twice, as a touch and as a
    // mouse press.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].type, platform::InputEvent::Type::TouchDown);
    EXPECT_EQ(events[0].touch_id, 4);
    EXPECT_EQ(events[0].position, (platform::Vec2{200, 150}));
    auto s = pointer->next();
    EXPECT_TRUE(s.down);
    EXPECT_EQ(s.position, (platform::Vec2{200, 150}));
}

} // namespace
