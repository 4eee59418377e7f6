/*
 * Runs a world in an SDL window. run_window starts the libraries, hooks its own input, pointer and
 * sound into the world, then loops. A turn of the loop has a fixed order: due script steps are
 * pushed as SDL events, the event queue is drained into WindowInput, ScreenSize fits the engine's
 * screen to the window, the world steps, and the picture is drawn and presented. Scripted input
 * thus takes the same path as real input. ScreenSize's window_per_screen is the shared scale, used
 * both to turn events into engine pixels and to draw engine pixels in the window.
 */
#include "window/Window.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/camera/Cameras.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/log/DebugDraw.h"
#include "platform/ui/InterfaceSystem.h"
#include "window/InputScript.h"
#include "window/InterfaceDrawer.h"
#include "window/Painter.h"
#include "window/SoundOutput.h"
#include "window/TextDrawer.h"
#include "window/Textures.h"
#include "window/TileOutlines.h"
#include "window/View.h"
#include "window/WindowInput.h"
#include "window/WorldDrawer.h"

namespace app::window {

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr SDL_Color kBackground{24, 28, 36, 255};

// The SDL libraries, started and stopped together.
struct Libraries {
    bool ok = false;
    Libraries() {
        ok = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 && TTF_Init() == 0;
        if (!ok) std::fprintf(stderr, "vandrel: cannot start the window: %s\n", SDL_GetError());
        IMG_Init(IMG_INIT_PNG);
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
            std::fprintf(stderr, "vandrel: no sound: %s\n", SDL_GetError());
    }
    ~Libraries() {
        IMG_Quit();
        // SDL_ttf may not have started if the constructor failed half way, so it is asked before
        // being stopped. SDL_Quit comes last because the other two libraries sit on top of it.
        if (TTF_WasInit()) TTF_Quit();
        SDL_Quit();
    }
};

// Window, renderer and their size bookkeeping.
struct Surface {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    // The renderer belongs to the window, so it goes first; either may be null after a failed
    // open().
    ~Surface() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
    }
    bool open(int w, int h, bool vsync) {
        window = SDL_CreateWindow("Vandrel", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                  SDL_WINDOW_RESIZABLE);
        if (!window) return false;
        renderer = SDL_CreateRenderer(
            window, -1, SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0));
        // Without an accelerated renderer the software one is tried, with no vsync; FramePace
        // still holds the speed there. If both fail the window stays set and the destructor frees
        // it.
        if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        if (renderer) SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        return renderer != nullptr;
    }
    SDL_Point output() const {
        SDL_Point p{1, 1};
        SDL_GetRendererOutputSize(renderer, &p.x, &p.y);
        return p;
    }
    SDL_Point size() const {
        SDL_Point p{1, 1};
        SDL_GetWindowSize(window, &p.x, &p.y);
        return p;
    }
};

// Keeps the engine's screen at kScreenHeight pixels high with the window's shape, and follows
// a resolution the game sets.
class ScreenSize {
public:
    void apply(platform::World& world, Surface& s) {
        auto& cameras = world.system<platform::Cameras>();
        const platform::Screen& now = cameras.screen();
        // A difference from what the last apply() stored means the game has set a resolution
        // since, and the window is made to follow. On the first call nothing is stored yet, so
        // set_ keeps the engine's starting screen from resizing the window.
        if (set_ && (now.width != last_.width || now.height != last_.height ||
                     now.full_screen != last_.full_screen)) {
            SDL_SetWindowFullscreen(s.window, now.full_screen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
            if (!now.full_screen) SDL_SetWindowSize(s.window, now.width, now.height);
        }
        SDL_Point out = s.output();
        // A 960x540 output gives 540 / 1080 = 0.5 window pixels per screen pixel and a width of
        // 960 / 0.5 = 1920. A game that asks for 1280x720 gets a window of that size, but its
        // screen is fitted to 1920x1080 again, since 1280 / (720 / 1080) is 1920.
        window_per_screen = static_cast<float>(out.y) / static_cast<float>(kScreenHeight);
        int width = std::max(
            1, static_cast<int>(std::lround(static_cast<float>(out.x) / window_per_screen)));
        bool full = (SDL_GetWindowFlags(s.window) & SDL_WINDOW_FULLSCREEN) != 0;
        cameras.set_resolution(width, kScreenHeight, full);
        // Read back after set_resolution() so that the fitted values are not taken for a game's
        // request on the next call.
        last_ = cameras.screen();
        set_ = true;
    }
    float window_per_screen = 1;

private:
    platform::Screen last_;
    bool set_ = false;
};

// Holds the loop to 60 frames a second of wall time, whatever the display's refresh rate, so a
// game second in the window is a second; a frame that ran late starts the next one at once.
class FramePace {
public:
    FramePace() : next_(SDL_GetPerformanceCounter()) {}
    void wait() {
        const Uint64 rate = SDL_GetPerformanceFrequency();
        // The deadline advances by a fixed amount rather than from now, so small delays even out:
        // after a frame 5 ms late the next wait is about 5 ms shorter. With a counter of
        // 1,000,000,000 ticks a second the advance is 16,666,666 ticks.
        next_ += rate / 60;
        Uint64 now = SDL_GetPerformanceCounter();
        if (now >= next_) {
            if (now - next_ > rate / 4) next_ = now; // far behind (a pause, a drag): no catching up
            return;
        }
        SDL_Delay(static_cast<Uint32>((next_ - now) * 1000 / rate));
    }

private:
    Uint64 next_;
};

// Writes the renderer's current picture as a PNG; false with a message when it cannot.
bool save_png(SDL_Renderer* r, const std::string& file) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(r, &w, &h);
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    bool ok =
        shot &&
        SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) == 0 &&
        IMG_SavePNG(shot, file.c_str()) == 0;
    if (!ok)
        std::fprintf(stderr, "vandrel: cannot write the screenshot %s: %s\n", file.c_str(),
                     SDL_GetError());
    if (shot) SDL_FreeSurface(shot);
    return ok;
}

// Turns one script step into SDL events (or a window action). Returns false for "quit".
bool apply_step(const ScriptStep& s, Surface& surface) {
    using K = ScriptStep::Kind;
    // Zeroed, so a scripted mouse event does not carry SDL_TOUCH_MOUSEID and a key is not a
    // repeat; WindowInput would drop either.
    SDL_Event e{};
    SDL_Point size = surface.size();
    switch (s.kind) {
    case K::Press:
    case K::Release:
        e.type = s.kind == K::Press ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = s.kind == K::Press ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = static_cast<Sint32>(s.x);
        e.button.y = static_cast<Sint32>(s.y);
        break;
    case K::Move:
        e.type = SDL_MOUSEMOTION;
        e.motion.x = static_cast<Sint32>(s.x);
        e.motion.y = static_cast<Sint32>(s.y);
        break;
    case K::KeyDown:
    case K::KeyUp:
        e.type = s.kind == K::KeyDown ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = sdl_from_key(platform::key_from_name(s.key));
        break;
    case K::TouchDown:
    case K::TouchMove:
    case K::TouchUp:
        e.type = s.kind == K::TouchDown ? SDL_FINGERDOWN
                 : s.kind == K::TouchUp ? SDL_FINGERUP
                                        : SDL_FINGERMOTION;
        e.tfinger.fingerId = s.touch_id;
        // SDL gives finger positions as fractions of the window, while the script has pixels: x
        // 240 in a 960 wide window becomes 0.25, and WindowInput multiplies it back to 240.
        e.tfinger.x = s.x / static_cast<float>(size.x);
        e.tfinger.y = s.y / static_cast<float>(size.y);
        break;
    case K::Resize:
        SDL_SetWindowSize(surface.window, static_cast<int>(s.x), static_cast<int>(s.y));
        return true;
    case K::Quit:
        return false;
    }
    SDL_PushEvent(&e);
    return true;
}

// Debug lines drawn during a frame, shown over the world in that frame's picture.
class DebugLines {
public:
    DebugLines() {
        // The sink holds this object's address, which is why copying is deleted and the destructor
        // puts an empty sink in its place.
        platform::set_debug_line_sink([this](const platform::DebugLine& l) {
            // Lines past 100,000 in a frame are dropped, which bounds the memory the list can
            // take.
            if (lines_.size() < 100000) lines_.push_back(l);
        });
    }
    ~DebugLines() { platform::set_debug_line_sink({}); }
    DebugLines(const DebugLines&) = delete;
    DebugLines& operator=(const DebugLines&) = delete;
    void draw(const View& view, Painter& painter) const {
        for (const auto& l : lines_) {
            platform::Vec2 a, b;
            if (view.to_window(l.from, a) && view.to_window(l.to, b))
                painter.segment(a, b, 1, 1, l.color, l.color);
        }
    }
    void clear() { lines_.clear(); }

private:
    std::vector<platform::DebugLine> lines_;
};

// Draws one frame of the world, the frame's debug lines and the interface.
void draw(platform::World& world, Surface& s, const ScreenSize& screen, Textures& textures,
          TextDrawer& text, const DebugLines& debug) {
    SDL_SetRenderDrawColor(s.renderer, kBackground.r, kBackground.g, kBackground.b, kBackground.a);
    SDL_RenderClear(s.renderer);
    const platform::Screen& engine = world.system<platform::Cameras>().screen();
    View view(world, engine.width, engine.height, screen.window_per_screen);
    Painter painter(s.renderer);
    draw_world(world, view, painter, textures, text, screen.window_per_screen);
    debug.draw(view, painter);
    ScreenMap map{static_cast<float>(kScreenHeight), screen.window_per_screen};
    draw_interface(world, view, map, painter, textures, text);
    text.end_frame();
}

} // namespace

bool display_available() {
    const char* x = std::getenv("DISPLAY");
    const char* wl = std::getenv("WAYLAND_DISPLAY");
    // With both variables unset or empty the answer is no, without a message and without starting
    // SDL.
    if ((!x || !*x) && (!wl || !*wl)) return false;
    bool ok = SDL_Init(SDL_INIT_VIDEO) == 0;
    // With a display that leads nowhere SDL falls back to a driver that shows nothing; the
    // game would then run invisibly, so that counts as no display (unless asked for by name).
    std::string driver = ok && SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* wanted = std::getenv("SDL_VIDEODRIVER");
    bool invisible = (driver == "offscreen" || driver == "dummy") && !(wanted && driver == wanted);
    if (!ok || invisible)
        std::fprintf(stderr, "vandrel: the display %s%s cannot be opened (%s); running headless\n",
                     x && *x ? "DISPLAY=" : "WAYLAND_DISPLAY=", x && *x ? x : wl,
                     ok ? ("SDL found only its " + driver + " video driver").c_str()
                        : SDL_GetError());
    // The probe leaves SDL stopped, after the driver name and the error text have been used;
    // run_window starts it again for itself.
    SDL_Quit();
    return ok && !invisible;
}

WindowRun run_window(platform::World& world, const WindowOptions& options,
                     const std::string& content_dir, std::optional<std::int64_t> max_frames) {
    WindowRun run;
    std::vector<ScriptStep> script;
    // The script is read before SDL starts, so a bad one shows no window. opened is set all the
    // same, which keeps the caller from running headless.
    if (!options.script.empty()) {
        try {
            script = load_input_script(options.script);
        } catch (const ScriptError& e) {
            std::fprintf(stderr, "vandrel: %s\n", e.what());
            run.opened = true;
            run.status = 2;
            return run;
        }
    }
    bool shooting = !options.screenshot.empty();
    std::int64_t limit = max_frames ? *max_frames : shooting ? 1 : -1;

    // Locals are destroyed in reverse, so this order matters: textures and text go before the
    // renderer they were given, and the renderer before SDL is stopped.
    Libraries libs;
    Surface surface;
    if (!libs.ok || !surface.open(options.width, options.height, !shooting)) {
        std::fprintf(stderr, "vandrel: no window (%s); running headless\n", SDL_GetError());
        if (options.asks_for_window()) {
            std::fprintf(stderr, "vandrel: --screenshot and --script need a window\n");
            run.opened = true; // nothing more to run
            run.status = 1;
        }
        return run;
    }
    run.opened = true;
    Textures textures(surface.renderer, content_dir);
    TextDrawer text(surface.renderer, content_dir);
    SoundOutput sound(content_dir);
    sound.attach(world);
    WindowInput input;
    world.system<platform::InputSystem>().set_source(&input);
    world.system<platform::InterfaceSystem>().set_pointer_source(input.pointer_source());
    ScreenSize screen;
    screen.apply(world, surface);

    std::size_t next_step = 0;
    bool open = true;
    FramePace pace;
    DebugLines debug;
    TileOutlines outlines;
    while (open && (limit < 0 || run.frames < limit) && !world.quit_requested()) {
        // run.frames counts frames already stepped, so steps for frame 0 go in before the first
        // world.step(). Steps are taken in list order: one with a later frame holds back those
        // listed after it. After a quit the remaining due steps are still applied, because
        // apply_step() stands before "&& open".
        for (; next_step < script.size() && script[next_step].frame <= run.frames; ++next_step)
            open = apply_step(script[next_step], surface) && open;
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT) open = false;
            SDL_Point size = surface.size();
            input.handle(e, size.x, size.y, 1.0f / screen.window_per_screen);
        }
        if (!open) break;
        // Has to follow the event loop and precede the step, so that the world's step finds this
        // frame's pointer sample waiting.
        input.end_frame();
        screen.apply(world, surface);
        world.step(kFrame);
        ++run.frames;
        outlines.after_step(world);
        sound.after_frame(world);
        draw(world, surface, screen, textures, text, debug);
        // Leaves before presenting, because after SDL_RenderPresent the back buffer's content is
        // no longer defined and save_png could read something else.
        if (shooting && run.frames == limit) break;
        SDL_RenderPresent(surface.renderer);
        debug.clear();
        if (!shooting) pace.wait();
    }
    if (shooting) {
        // With a limit of 0, or a quit before the first step, nothing has been drawn yet, so the
        // starting world becomes the picture.
        if (run.frames == 0) draw(world, surface, screen, textures, text, debug);
        if (run.frames < limit)
            std::fprintf(stderr,
                         "vandrel: the run ended after %lld frames, before the screenshot\n",
                         static_cast<long long>(run.frames));
        if (!save_png(surface.renderer, options.screenshot)) run.status = 1;
    }
    if (sound.open())
        std::fprintf(stderr, "vandrel: %d sounds started on the mixer\n", sound.started());
    // The world outlives this function but input and sound do not, so the world lets go of them
    // here.
    world.system<platform::InputSystem>().set_source(nullptr);
    world.system<platform::InterfaceSystem>().set_pointer_source(
        std::make_unique<platform::ScriptedPointerSource>());
    world.system<platform::AudioSystem>().set_output(nullptr);
    return run;
}

} // namespace app::window
