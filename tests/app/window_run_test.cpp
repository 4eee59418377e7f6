// Runs the vandrel program in a window under Xvfb on the window demo scene, with scripted
// input, and checks the screenshots it writes: what the world and the interface drew, and that
// clicks, keys and resizes reached the engine. Skipped when xvfb-run is not installed.

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/RunProgram.h"

namespace {

namespace fs = std::filesystem;
using app_test::Outcome;

// The program, built in build/app/.
std::string program() {
    return app_test::program_path("vandrel");
}

bool have_xvfb() {
    return std::system("command -v xvfb-run >/dev/null 2>&1") == 0;
}

// Under AddressSanitizer, the path of its runtime (from this test's own mappings), else "".
std::string asan_runtime() {
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);) {
        auto at = line.find('/');
        if (at != std::string::npos && line.find("libasan.so") != std::string::npos)
            return line.substr(at);
    }
    return "";
}

// The environment prefix of a run: no sound device, and under the sanitizer the GL libraries
// kept loaded so that app/lsan.supp can name their leaks.
std::string environment() {
    std::string env = "SDL_AUDIODRIVER=dummy ";
    std::string asan = asan_runtime();
    if (!asan.empty())
        env += "LSAN_OPTIONS=suppressions=" + std::string(VANDREL_APP_DIR) +
               "/lsan.supp LD_PRELOAD='" + asan +
               " libGL.so.1 libGLX.so.0 libGLX_mesa.so.0 libglapi.so.0 libGLdispatch.so.0"
               " /usr/lib/x86_64-linux-gnu/dri/swrast_dri.so libLLVM-15.so.1 libX11.so.6 "
               "libxcb.so.1' ";
    return env;
}

Outcome run_in_xvfb(const std::string& args) {
    return app_test::run_command("xvfb-run -a env " + environment() + program() + " " + args);
}

// A PNG read back as RGBA pixels.
class Picture {
public:
    explicit Picture(const std::string& file) {
        if (SDL_Surface* s = IMG_Load(file.c_str())) {
            pixels_ = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(s);
        }
    }
    ~Picture() {
        if (pixels_) SDL_FreeSurface(pixels_);
    }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;
    bool ok() const { return pixels_ != nullptr; }
    int width() const { return pixels_->w; }
    int height() const { return pixels_->h; }
    SDL_Color at(int x, int y) const {
        auto* row = static_cast<const Uint8*>(pixels_->pixels) + y * pixels_->pitch;
        return {row[x * 4], row[x * 4 + 1], row[x * 4 + 2], row[x * 4 + 3]};
    }
    /// Pixels in the box that differ from the window's background.
    int marked(int x0, int y0, int x1, int y1) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                SDL_Color c = at(x, y);
                if (std::abs(c.r - 24) + std::abs(c.g - 28) + std::abs(c.b - 36) > 60) ++n;
            }
        return n;
    }

private:
    SDL_Surface* pixels_ = nullptr;
};

::testing::AssertionResult near(SDL_Color c, int r, int g, int b, int tolerance = 30) {
    if (std::abs(c.r - r) <= tolerance && std::abs(c.g - g) <= tolerance &&
        std::abs(c.b - b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "pixel (" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ") is not near ("
           << r << ", " << g << ", " << b << ")";
}

class WindowRun : public ::testing::Test {
protected:
    void SetUp() override {
        if (!have_xvfb()) GTEST_SKIP() << "xvfb-run is not installed";
        ASSERT_TRUE(fs::exists(program())) << program();
        dir_ = fs::temp_directory_path() /
               ("vandrel_window_" + std::to_string(getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
        // Every run saves and loads its settings (coins, bought talents) in the test's own
        // folder, never in the user's data folder, which other runs change.
        setenv("VANDREL_DATA_DIR", (dir_ / "data").c_str(), 1);
    }
    void TearDown() override {
        unsetenv("VANDREL_DATA_DIR");
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    std::string file(const std::string& name, const std::string& text = "") {
        std::string path = (dir_ / name).string();
        if (!text.empty()) std::ofstream(path) << text;
        return path;
    }
    fs::path dir_;
};

// The demo at 960 x 540: the camera shows 10 units of height, 54 pixels a unit, centred on the
// origin; the engine's screen is 1920 x 1080, drawn at half size.
TEST_F(WindowRun, DemoShotShowsSpritesTextAndWidgetsAndAClickReachesTheButton) {
    std::string shot = file("demo.png");
    std::string script = file("click.txt", "# the Start button\n10 click 480 465\n");
    Outcome r =
        run_in_xvfb("--screenshot " + shot + " --frames 30 --size 960x540 --script " + script);
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("window demo: button clicked (1)"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("scene window_demo: 30 frames"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("vandrel: 1 sounds started on the mixer"), std::string::npos)
        << "the click's sound" << r.out;

    Picture p(shot);
    ASSERT_TRUE(p.ok()) << shot;
    ASSERT_EQ(p.width(), 960);
    ASSERT_EQ(p.height(), 540);
    EXPECT_TRUE(near(p.at(318, 243), 230, 26, 26)) << "the crate, a sprite without a picture";
    EXPECT_TRUE(near(p.at(290, 215), 230, 26, 26)) << "the crate's corner area";
    EXPECT_TRUE(near(p.at(642, 243), 30, 190, 80, 40)) << "the gem picture's centre";
    EXPECT_TRUE(near(p.at(603, 243), 24, 28, 36, 8)) << "beside the gem, its transparent corner";
    bool outline = false; // the demo's debug square around the gem: a 1-pixel line at x = 598.8
    for (int x = 597; x <= 600; ++x) outline = outline || near(p.at(x, 243), 51, 230, 255, 40);
    EXPECT_TRUE(outline) << "the debug line left of the gem";
    EXPECT_GT(p.marked(300, 5, 660, 65), 1500) << "the title label's text";
    EXPECT_EQ(p.marked(5, 130, 200, 180), 0) << "an empty stretch of the background";
    EXPECT_TRUE(near(p.at(75, 513), 69, 92, 77, 12)) << "the floor's tile (0, 0), palette 1";
    EXPECT_TRUE(near(p.at(507, 513), 115, 97, 64, 12)) << "the floor's tile (8, 0), palette 2";
    EXPECT_TRUE(near(p.at(380, 405), 255, 230, 51, 40)) << "the line's yellow start";
    EXPECT_TRUE(near(p.at(480, 162), 105, 40, 32, 15)) << "the warning's filled disc, translucent";
    EXPECT_TRUE(near(p.at(420, 450), 50, 115, 217)) << "the Start button's image, over the floor";
    EXPECT_GT(p.marked(440, 450, 520, 480), 200) << "its caption over it";
    EXPECT_TRUE(near(p.at(100, 95), 51, 204, 77)) << "the health bar at 70 %";
    EXPECT_TRUE(near(p.at(180, 95), 24, 28, 36, 8)) << "the health bar's empty 30 %";
}

// The terrain generator's scene at 960 x 540: its camera shows 27 units of height centred on
// (20, 10.5), 20 pixels a unit, so the generated 40 x 24 map spans x 80 to 880 and y 0 to 480
// (the line of keys stands below it). Every cell is
// drawn in a terrain tile's colour, the trees (the second layer) over the ground.
TEST_F(WindowRun, TheGeneratedTerrainMapIsDrawnCellByCell) {
    std::string shot = file("terrain.png");
    Outcome r =
        run_in_xvfb("--scene tilegen_terrain --screenshot " + shot + " --frames 60 --size 960x540");
    ASSERT_EQ(r.status, 0) << r.out;
    Picture p(shot);
    ASSERT_TRUE(p.ok()) << shot;
    struct Tile {
        const char* name;
        int r, g, b;
    };
    const Tile tiles[] = {{"water", 0x2f, 0x6f, 0xbf},
                          {"sand", 0xe0, 0xcf, 0x8a},
                          {"grass", 0x4c, 0xaf, 0x50},
                          {"hill", 0x8d, 0x6e, 0x4a},
                          {"tree", 0x1b, 0x5e, 0x20}};
    std::array<int, 5> seen{};
    for (int j = 0; j < 24; ++j)
        for (int i = 0; i < 40; ++i) {
            SDL_Color c =
                p.at(static_cast<int>(80 + 20 * (i + 0.5)), static_cast<int>(480 - 20 * (j + 0.5)));
            std::size_t k = 0;
            while (k < 5 && !near(c, tiles[k].r, tiles[k].g, tiles[k].b, 12)) ++k;
            ASSERT_LT(k, 5u) << "cell (" << i << ", " << j << ") is (" << int(c.r) << ", "
                             << int(c.g) << ", " << int(c.b) << "), no terrain tile";
            ++seen[k];
        }
    for (std::size_t k : {0u, 1u, 2u, 4u}) { // hills are rare; the others are in any generated map
        EXPECT_GT(seen[k], 0) << "no " << tiles[k].name << " cell";
    }
    EXPECT_EQ(p.marked(0, 0, 76, 540) + p.marked(884, 0, 960, 540), 0)
        << "the background beside the map";
    EXPECT_GT(p.marked(100, 490, 860, 530), 500) << "the line of keys below the map";
}

// The generator's outline: blue lines around its area, shown from the start; O hides it.
TEST_F(WindowRun, TheSelectedGeneratorsOutlineIsDrawnAndOHidesIt) {
    auto blueIn = [](const Picture& p, int x0, int x1, int y) {
        for (int x = x0; x <= x1; ++x) {
            SDL_Color c = p.at(x, y);
            if (c.b > 200 && c.r < 60 && c.g < 60) return true;
        }
        return false;
    };
    std::string shown = file("outline.png"), hidden = file("no_outline.png");
    Outcome a =
        run_in_xvfb("--scene tilegen_pipes --screenshot " + shown + " --frames 10 --size 960x540");
    ASSERT_EQ(a.status, 0) << a.out;
    std::string script = file("outline_keys.txt", "0 key down O\n1 key up O\n");
    Outcome b = run_in_xvfb("--scene tilegen_pipes --screenshot " + hidden +
                            " --frames 10 --size 960x540 --script " + script);
    ASSERT_EQ(b.status, 0) << b.out;
    Picture on(shown), off(hidden);
    ASSERT_TRUE(on.ok() && off.ok());
    // The pipes camera shows 23 units of height centred on (16, 9): the map's left edge stands
    // at x 104, its right edge at x 856, half-way up at y 245.
    EXPECT_TRUE(blueIn(on, 101, 107, 245)) << "the left edge of the outline";
    EXPECT_TRUE(blueIn(on, 853, 859, 245)) << "the right edge of the outline";
    EXPECT_FALSE(blueIn(off, 101, 107, 245)) << "O hid the outline";
    EXPECT_GT(on.marked(100, 490, 860, 530), 500) << "the line of keys below the map";
}

// Without a sound device (as on the test machines) the sound library's complaints are held
// back: the player reads one line saying there is no sound.
TEST_F(WindowRun, NoSoundDeviceIsToldInOneLine) {
    const std::string dummy = "SDL_AUDIODRIVER=dummy ";
    std::string env = environment();
    ASSERT_EQ(env.rfind(dummy, 0), 0u);
    Outcome r =
        app_test::run_command("xvfb-run -a env -u SDL_AUDIODRIVER " + env.substr(dummy.size()) +
                              program() + " --frames 2 --screenshot " + file("sound.png"));
    ASSERT_EQ(r.status, 0) << r.out;
    int alsa = 0, told = 0;
    for (std::size_t at = 0; (at = r.out.find("ALSA lib", at)) != std::string::npos; ++at) ++alsa;
    for (std::size_t at = 0; (at = r.out.find("no sound output", at)) != std::string::npos; ++at)
        ++told;
    EXPECT_EQ(alsa, 0) << r.out;
    EXPECT_LE(told, 1) << r.out;
}

// Simplified Chinese needs a CJK font from the fallback chain: without one every character is
// the same empty box. Two different characters, drawn large at the same size, must leave ink
// of different shapes; the title's characters must leave ink at all.
TEST_F(WindowRun, ChineseTextIsDrawnWithRealGlyphsNotBoxes) {
    std::string shot = file("languages.png");
    Outcome r =
        run_in_xvfb("--scene window_languages --screenshot " + shot + " --frames 2 --size 960x540");
    ASSERT_EQ(r.status, 0) << r.out;
    Picture p(shot);
    ASSERT_TRUE(p.ok()) << shot;
    EXPECT_GT(p.marked(300, 10, 660, 90), 3000) << "the Chinese title";
    auto ink = [&](int x, int y) { return p.marked(x, y, x + 1, y + 1) > 0; };
    int left = 0, right = 0, differ = 0;
    for (int y = 250; y < 450; ++y)
        for (int x = 0; x < 200; ++x) {
            bool l = ink(140 + x, y), r2 = ink(620 + x, y);
            left += l;
            right += r2;
            differ += l != r2;
        }
    EXPECT_GT(left, 1500) << "the left character";
    EXPECT_GT(right, 1500) << "the right character";
    EXPECT_GT(differ, std::min(left, right) / 2) << "both characters drew the same shape (boxes)";
}

TEST_F(WindowRun, KeysMoveThePlayerPressesMoveTheSliderAndTheStickATouchTapsTheButton) {
    std::string shot = file("keys.png");
    // Right held from frame 0: the gem (the demo's player) moves right on the smoothed axis.
    std::string script = file("keys.txt", "0 key down Right\n5 press 735 465\n6 release 735 465\n"
                                          "10 touch down 3 480 465\n12 touch up 3 480 465\n"
                                          "20 press 110 430\n22 move 160 430\n");
    Outcome r =
        run_in_xvfb("--screenshot " + shot + " --frames 30 --size 960x540 --script " + script);
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("window demo: button clicked (1)"), std::string::npos)
        << "the tap" << r.out;
    Picture p(shot);
    ASSERT_TRUE(p.ok()) << shot;
    EXPECT_TRUE(near(p.at(600, 243), 24, 28, 36, 8)) << "the gem left its start";
    EXPECT_TRUE(near(p.at(700, 243), 30, 190, 80, 60))
        << "the gem stands about a unit further right";
    EXPECT_TRUE(near(p.at(720, 465), 64, 153, 255, 40)) << "slider fill up to the press";
    EXPECT_TRUE(near(p.at(810, 465), 89, 89, 102)) << "slider track beyond it";
    // The joystick, held and dragged 50 pixels right: its knob follows the direction.
    EXPECT_TRUE(near(p.at(160, 430), 140, 142, 146, 20)) << "the knob, moved right";
    EXPECT_TRUE(near(p.at(110, 430), 24, 28, 36, 8)) << "the stick's centre, left by the knob";
}

TEST_F(WindowRun, TheInterfaceAndTheViewScaleWithTheWindow) {
    std::string shot = file("small.png");
    std::string script = file("resize.txt", "0 resize 640 360\n3 click 320 310\n");
    Outcome r =
        run_in_xvfb("--screenshot " + shot + " --frames 10 --size 960x540 --script " + script);
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("window demo: button clicked (1)"), std::string::npos) << r.out;
    Picture p(shot);
    ASSERT_TRUE(p.ok()) << shot;
    ASSERT_EQ(p.width(), 640);
    ASSERT_EQ(p.height(), 360);
    // 36 pixels a unit now; the button keeps its place and size relative to the window.
    EXPECT_TRUE(near(p.at(212, 162), 230, 26, 26)) << "the crate";
    EXPECT_TRUE(near(p.at(280, 300), 50, 115, 217)) << "the Start button";
}

TEST_F(WindowRun, ABadScriptSizeOrScreenshotFileStopsWithAMessageNamingIt) {
    std::string script = file("bad.txt", "0 click 10 10\n3 jump 4 4\n");
    Outcome r = run_in_xvfb("--frames 5 --script " + script);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.out.find(script + ":2: unknown step 'jump'"), std::string::npos) << r.out;

    Outcome missing = run_in_xvfb("--frames 5 --script " + file("none.txt"));
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.out.find("none.txt: cannot open the input script"), std::string::npos)
        << missing.out;

    Outcome shot = run_in_xvfb("--frames 0 --screenshot /nonexistent/dir/x.png");
    EXPECT_EQ(shot.status, 1);
    EXPECT_NE(shot.out.find("cannot write the screenshot /nonexistent/dir/x.png"),
              std::string::npos)
        << shot.out;

    Outcome size = run_in_xvfb("--size 12x9000");
    EXPECT_EQ(size.status, 2);
    EXPECT_NE(size.out.find("--size needs WIDTHxHEIGHT"), std::string::npos) << size.out;
}

TEST_F(WindowRun, HeadlessOrWithoutADisplayTheHeadlessDemoRuns) {
    Outcome r = run_in_xvfb("--headless --frames 0");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out,
              "scene demo: 0 frames, 0.000 s simulated, 3 objects alive, spawned 0, expired 0\n");

    // A screenshot that no window can take is a failure, not a run that quietly skips it.
    Outcome none = app_test::run_command("env -u DISPLAY -u WAYLAND_DISPLAY " + program() +
                                         " --frames 0 --screenshot " + file("never.png"));
    EXPECT_EQ(none.status, 1) << none.out;
    EXPECT_NE(none.out.find("--screenshot and --script need a window"), std::string::npos)
        << none.out;
    EXPECT_FALSE(fs::exists(file("never.png")));
    Outcome headless_shot = run_in_xvfb("--headless --screenshot " + file("never.png"));
    EXPECT_EQ(headless_shot.status, 1) << headless_shot.out;
    EXPECT_FALSE(fs::exists(file("never.png")));

    // A display that leads nowhere is told, and the run goes on headless instead of invisibly.
    Outcome nowhere =
        app_test::run_command("env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=:9917 " +
                              environment() + program() + " --frames 0");
    EXPECT_EQ(nowhere.status, 0) << nowhere.out;
    EXPECT_NE(nowhere.out.find("the display DISPLAY=:9917 cannot be opened"), std::string::npos)
        << nowhere.out;
    EXPECT_NE(nowhere.out.find("running headless"), std::string::npos) << nowhere.out;
    EXPECT_NE(nowhere.out.find("scene demo: 0 frames"), std::string::npos) << nowhere.out;

    // The start-up report quits after one frame: with a display it says so and runs headless.
    Outcome startup = app_test::run_command("xvfb-run -a env VANDREL_DATA_DIR=" + file("data") +
                                            " " + environment() + program() + " --scene startup");
    EXPECT_EQ(startup.status, 0) << startup.out;
    EXPECT_NE(startup.out.find("the scene 'startup' prints a report and quits; it runs without a "
                               "window"),
              std::string::npos)
        << startup.out;
    EXPECT_NE(startup.out.find("title: Vandrel: the Dungeon"), std::string::npos) << startup.out;

    // The window demo runs the same headless as in the window.
    Outcome head = app_test::run_command(program() + " --headless --scene window_demo --frames 30");
    Outcome shown = run_in_xvfb("--scene window_demo --frames 30");
    ASSERT_EQ(head.status, 0) << head.out;
    ASSERT_EQ(shown.status, 0) << shown.out;
    const std::string line = "scene window_demo: 30 frames, 0.500 s simulated, 18 objects alive\n";
    EXPECT_EQ(head.out, line);
    EXPECT_NE(shown.out.find(line), std::string::npos) << shown.out;
}

} // namespace

// The dungeon test room at 960 x 540: the follow camera keeps the blue player at the centre
// (22.5 pixels a unit), so holding D for a second moves the room's west wall (grey, at x = -15)
// left on screen by the distance walked.
TEST_F(WindowRun, TheDungeonTestRoomShowsThePlayerMovingByKeys) {
    auto west_wall_x = [](const Picture& p) {
        for (int x = 0; x < p.width(); ++x)
            if (near(p.at(x, 100), 115, 115, 128, 15)) return x;
        return -1;
    };
    std::string still = file("room_still.png"), walked = file("room_walked.png");
    // Units stand still for their first second (the stand delay), so the key comes after it.
    std::string keys = file("keys.txt", "70 key down D\n130 key up D\n");
    Outcome a = run_in_xvfb("--scene dungeon_test_room --screenshot " + still +
                            " --frames 150 --size 960x540");
    Outcome b = run_in_xvfb("--scene dungeon_test_room --screenshot " + walked +
                            " --frames 150 --size 960x540 --script " + keys);
    ASSERT_EQ(a.status, 0) << a.out;
    ASSERT_EQ(b.status, 0) << b.out;
    Picture pa(still), pb(walked);
    ASSERT_TRUE(pa.ok() && pb.ok());
    EXPECT_TRUE(near(pa.at(480, 270), 64, 140, 255, 40)) << "the player at the centre";
    EXPECT_TRUE(near(pb.at(480, 270), 64, 140, 255, 40)) << "still centred after walking";
    const int before = west_wall_x(pa), after = west_wall_x(pb);
    EXPECT_NEAR(before, 401, 12) << "the west wall 3 units left of the player";
    EXPECT_GT(before - after, 80) << "walked east by the key: " << before << " -> " << after;
    EXPECT_GT(pa.marked(240, 5, 720, 40), 800) << "the title";
}

// The layout view framed on the grade-2 room of level 8: the room's red-tinted floor fills the
// frame around the mosaic in its middle, and the exit room's portal shows beside it.
TEST_F(WindowRun, TheDungeonLayoutViewDrawsTheRoomFloorAndThePortal) {
    std::string shot = file("layout_room.png");
    Outcome r = run_in_xvfb("--scene dungeon_layout_room --screenshot " + shot +
                            " --frames 3 --size 960x540");
    ASSERT_EQ(r.status, 0) << r.out;
    Picture p(shot);
    ASSERT_TRUE(p.ok());
    int red_floor = 0, portal = 0;
    for (int y = 0; y < p.height(); ++y)
        for (int x = 0; x < p.width(); ++x) {
            const SDL_Color c = p.at(x, y);
            if (c.r > c.g + 25 && c.r > c.b + 25 && c.r < 200) ++red_floor;
            if (c.b > 200 && c.r > 90 && c.g < 170 && c.b > c.g + 60) ++portal;
        }
    EXPECT_GT(red_floor, p.width() * p.height() / 5) << "the grade-2 room's floor";
    EXPECT_GT(portal, 300) << "the exit portal";
    EXPECT_FALSE(near(p.at(480, 270), 24, 28, 36, 20)) << "the mosaic at the room's middle";
}

namespace {

TEST_F(WindowRun, TheDungeonAttacksSceneDrawsShotsAreaRingsAndNumbers) {
    std::string shot = file("attacks.png");
    Outcome r = run_in_xvfb("--scene dungeon_attacks --screenshot " + shot +
                            " --frames 160 --size 960x540");
    ASSERT_EQ(r.status, 0) << r.out;
    Picture p(shot);
    ASSERT_TRUE(p.ok());
    auto count = [&](int x0, int y0, int x1, int y1, int red, int green, int blue, int tol) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += near(p.at(x, y), red, green, blue, tol) ? 1 : 0;
        return n;
    };
    // The area ring at the player's feet (the view follows the player at the centre).
    EXPECT_GT(count(400, 190, 560, 350, 255, 115, 38, 40), 300) << "the orange area ring";
    // Shots in flight anywhere in the room: the violet homing orb and the cyan bolts.
    EXPECT_GT(count(400, 40, 960, 500, 191, 115, 255, 45), 10) << "a homing orb";
    EXPECT_GT(count(400, 40, 960, 500, 89, 230, 255, 45), 10) << "a bolt";
    // Damage numbers of the player (red labels).
    EXPECT_GT(count(400, 190, 560, 350, 255, 77, 64, 40), 10) << "the player's damage numbers";
    // The blue player, back in its own colour, and 4 frames after an area hit: flashing red.
    EXPECT_LT(count(465, 255, 495, 285, 240, 30, 30, 40), 10) << "no flash 40 frames after";
    std::string flash = file("flash.png");
    Outcome f = run_in_xvfb("--scene dungeon_attacks --screenshot " + flash +
                            " --frames 124 --size 960x540");
    ASSERT_EQ(f.status, 0) << f.out;
    Picture q(flash);
    ASSERT_TRUE(q.ok());
    int red = 0;
    for (int y = 255; y < 285; ++y)
        for (int x = 465; x < 495; ++x) red += near(q.at(x, y), 240, 30, 30, 40) ? 1 : 0;
    EXPECT_GT(red, 60) << "the hurt flash";
}

} // namespace

namespace {

// Pixels of the picture for which `test` holds.
template <class Test>
int count_pixels(const Picture& p, Test test) {
    int n = 0;
    for (int y = 0; y < p.height(); ++y)
        for (int x = 0; x < p.width(); ++x)
            if (test(p.at(x, y))) ++n;
    return n;
}

} // namespace

// The dungeon rooms scene at 960 x 540 on seed 7 (the first combat room, a hall, lies south of
// the start room): walking south by the S key into it seals it and, 2.5 s later, its first wave
// of nine red monsters stands in the room around the blue player.
TEST_F(WindowRun, TheDungeonRoomsSealAndLandAWave) {
    std::string before = file("rooms_sealed.png"), after = file("rooms_wave.png");
    // The player stands still for its first second (its stand delay): the walk starts after it.
    std::string keys = file("rooms_keys.txt", "60 key down S\n220 key up S\n");
    auto shoot = [&](const std::string& shot, int frames) {
        return run_in_xvfb("--scene dungeon_rooms --seed 7 --screenshot " + shot + " --frames " +
                           std::to_string(frames) + " --size 960x540 --script " + keys);
    };
    Outcome a = shoot(before, 250), b = shoot(after, 340);
    ASSERT_EQ(a.status, 0) << a.out;
    ASSERT_EQ(b.status, 0) << b.out;
    EXPECT_NE(a.out.find("Hall sealed: doors guanmen"), std::string::npos) << a.out;
    EXPECT_EQ(a.out.find("monsters landed"), std::string::npos) << a.out;
    EXPECT_NE(b.out.find("Hall wave 1: 9 monsters landed"), std::string::npos) << b.out;
    Picture pa(before), pb(after);
    ASSERT_TRUE(pa.ok() && pb.ok());
    // Monsters fight on landing: some are darkened by their hurt flash.
    auto red = [](SDL_Color c) { return c.r > 110 && c.g < 90 && c.b < 90; };
    auto blue = [](SDL_Color c) { return near(c, 64, 140, 255, 40); };
    EXPECT_GT(count_pixels(pb, red) - count_pixels(pa, red), 8 * 200) << "the landed monsters";
    EXPECT_GT(count_pixels(pb, blue), 150) << "the player";
}

// The survivor level guanka0: the follow camera keeps the player (a blue cloak) at the middle
// of the grass, and both the arrow keys and a drag of the on-screen joystick (its ring at the
// lower left) walk it, which the run's report shows as the player's position.
TEST_F(WindowRun, TheSurvivorLevelDrawsThePlayerOnTheGrassAndItWalksByKeysAndJoystick) {
    std::string shot = file("guanka0.png");
    std::string keys = file("keys.txt", "100 key down Up\n200 key up Up\n");
    std::string stick = file("stick.txt", "100 touch down 1 115 425\n101 touch move 1 175 425\n"
                                          "200 touch up 1 175 425\n");
    Outcome a = run_in_xvfb("--scene guanka0 --seed 7 --screenshot " + shot +
                            " --frames 240 --size 960x540 --script " + keys);
    Outcome b = run_in_xvfb("--scene guanka0 --seed 7 --screenshot " + file("stick.png") +
                            " --frames 240 --size 960x540 --script " + stick);
    ASSERT_EQ(a.status, 0) << a.out;
    ASSERT_EQ(b.status, 0) << b.out;
    EXPECT_NE(a.out.find("player at (0.00, 6.67)"), std::string::npos) << a.out;
    EXPECT_NE(b.out.find("player at (6.60, 0.00)"), std::string::npos) << b.out;
    Picture p(shot);
    ASSERT_TRUE(p.ok());
    EXPECT_TRUE(near(p.at(480, 272), 70, 120, 200, 40)) << "the player at the middle";
    int grass = 0;
    for (int y = 0; y < p.height(); y += 4)
        for (int x = 0; x < p.width(); x += 4) {
            const SDL_Color c = p.at(x, y);
            if (c.g > c.r + 30 && c.g > c.b + 30) ++grass;
        }
    EXPECT_GT(grass, p.width() * p.height() / 16 * 3 / 4) << "grass around the player";
}

// The survivor mode from its menu by touch alone, at 960 x 540: a tap on the menu's Start
// begins level 0 (the level's pause button replaces the menu), a finger on the on-screen
// joystick dragged right moves its knob and walks the player (the altar it left behind lies
// further left), and taps where the level-up and item cards lie take the offers, which start the
// game again: with nobody taking the first card the level stands still from its first level-up.
TEST_F(WindowRun, TheSurvivorMenuStickAndLevelUpCardsWorkByTouch) {
    const std::string start = "20 touch down 1 570 480\n22 touch up 1 570 480\n";
    std::string still = file("still.png"), walked = file("walked.png"), cards = file("cards.png");
    Outcome a = run_in_xvfb("--scene survivor --seed 3 --size 960x540 --frames 290 --screenshot " +
                            still + " --script " + file("start.txt", start));
    Outcome b = run_in_xvfb(
        "--scene survivor --seed 3 --size 960x540 --frames 290 --screenshot " + walked +
        " --script " +
        file("stick.txt", start + "120 touch down 2 115 425\n122 touch move 2 175 425\n"));
    std::string taps = start; // the second level-up card and the item card share this point
    for (int f = 300; f < 2700; f += 30)
        taps += std::to_string(f) + " touch down 4 440 290\n" + std::to_string(f + 2) +
                " touch up 4 440 290\n";
    Outcome c = run_in_xvfb("--scene survivor --seed 3 --size 960x540 --frames 2700 --screenshot " +
                            cards + " --script " + file("taps.txt", taps));
    ASSERT_EQ(a.status, 0) << a.out;
    ASSERT_EQ(b.status, 0) << b.out;
    ASSERT_EQ(c.status, 0) << c.out;

    Picture pa(still), pb(walked), pc(cards);
    ASSERT_TRUE(pa.ok() && pb.ok() && pc.ok());
    const SDL_Color pause{77, 77, 102, 255}; // the pause button over the grass, no panel open
    for (const Picture* p : {&pa, &pb, &pc})
        EXPECT_TRUE(near(p->at(905, 65), pause.r, pause.g, pause.b, 15)) << "the level's pause";
    // The knob, a translucent white over the grass, is light in every channel; grass is not.
    auto knob = [](SDL_Color k) { return k.r > 110 && k.g > 110 && k.b > 110; };
    EXPECT_TRUE(knob(pb.at(175, 425))) << "the knob, dragged right";
    EXPECT_FALSE(knob(pb.at(115, 425))) << "the stick's centre, left by the knob";
    EXPECT_TRUE(knob(pa.at(115, 425))) << "the knob at rest";
    // The altar's cyan ring (the countdown's cyan number over the player left out).
    auto ring_x = [](const Picture& p) {
        double sum = 0;
        int n = 0;
        for (int y = 60; y < p.height(); ++y)
            for (int x = 0; x < p.width(); ++x) {
                const SDL_Color k = p.at(x, y);
                if ((x < 440 || x > 520) && std::abs(k.r - 96) < 14 && std::abs(k.g - 207) < 14 &&
                    k.b > 235) {
                    sum += x;
                    ++n;
                }
            }
        return n > 10 ? sum / n : -1.0;
    };
    const double rest = ring_x(pa), walking = ring_x(pb);
    ASSERT_GT(rest, 0) << "the altar in view";
    ASSERT_GT(walking, 0) << "the altar in view";
    EXPECT_LT(walking, rest - 100) << "the player walked right, away from the altar";

    // 2700 frames are 45 s: the offers stopped the game for a moment, each taken by a tap.
    const std::string shown = "scene survivor: 2700 frames, ";
    auto at = c.out.find(shown);
    ASSERT_NE(at, std::string::npos) << c.out;
    const double simulated = std::stod(c.out.substr(at + shown.size()));
    EXPECT_LT(simulated, 44.9) << "a level-up offer stopped the game";
    EXPECT_GT(simulated, 42.0) << "and the taps took its cards: " << c.out;
}
