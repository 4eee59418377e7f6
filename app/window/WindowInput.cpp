/*
 * Translates SDL events into two streams for the engine. handle() puts key, mouse and touch events
 * in events_, which poll() hands over and empties, and it keeps one current pointer state in
 * state_. Button changes go into the shared PointerQueue at once, while plain moves wait for
 * end_frame(), which must be called after the frame's events. QueuedPointer lets the interface
 * read that queue.
 */
#include "window/WindowInput.h"

namespace app::window {

using platform::InputEvent;
using platform::Key;
using platform::Vec2;

Key key_from_sdl(SDL_Keycode code) {
    // Letters and digits are consecutive in SDL's key codes; the engine's Key must list them in
    // the same order, so SDLK_c, 2 past SDLK_a, becomes Key::A + 2.
    if (code >= SDLK_a && code <= SDLK_z)
        return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
    if (code >= SDLK_0 && code <= SDLK_9)
        return static_cast<Key>(static_cast<int>(Key::Num0) + (code - SDLK_0));
    switch (code) {
    case SDLK_UP:
        return Key::Up;
    case SDLK_DOWN:
        return Key::Down;
    case SDLK_LEFT:
        return Key::Left;
    case SDLK_RIGHT:
        return Key::Right;
    case SDLK_SPACE:
        return Key::Space;
    case SDLK_ESCAPE:
        return Key::Escape;
    case SDLK_RETURN:
        return Key::Return;
    case SDLK_TAB:
        return Key::Tab;
    case SDLK_LSHIFT:
        return Key::LeftShift;
    default:
        return Key::Count;
    }
}

SDL_Keycode sdl_from_key(Key key) {
    auto k = static_cast<int>(key);
    // These two comparisons rely on Key listing the letters first, then the digits, then the rest.
    if (key <= Key::Z) return SDLK_a + (k - static_cast<int>(Key::A));
    if (key <= Key::Num9) return SDLK_0 + (k - static_cast<int>(Key::Num0));
    switch (key) {
    case Key::Up:
        return SDLK_UP;
    case Key::Down:
        return SDLK_DOWN;
    case Key::Left:
        return SDLK_LEFT;
    case Key::Right:
        return SDLK_RIGHT;
    case Key::Space:
        return SDLK_SPACE;
    case Key::Escape:
        return SDLK_ESCAPE;
    case Key::Return:
        return SDLK_RETURN;
    case Key::Tab:
        return SDLK_TAB;
    case Key::LeftShift:
        return SDLK_LSHIFT;
    default:
        return SDLK_UNKNOWN;
    }
}

platform::PointerSample PointerQueue::next() {
    if (!queue_.empty()) {
        // Keeping the taken sample lets an empty queue go on reporting the last known position and
        // button.
        last_ = queue_.front();
        queue_.pop_front();
    }
    return last_;
}

namespace {

// The interface's view of a shared queue.
class QueuedPointer final : public platform::PointerSource {
public:
    explicit QueuedPointer(std::shared_ptr<PointerQueue> q) : queue_(std::move(q)) {}
    platform::PointerSample next() override { return queue_->next(); }

private:
    // Shared ownership keeps the queue alive if the interface outlives the WindowInput.
    std::shared_ptr<PointerQueue> queue_;
};

int mouse_button(Uint8 b) {
    return b == SDL_BUTTON_LEFT ? 0 : b == SDL_BUTTON_RIGHT ? 1 : b == SDL_BUTTON_MIDDLE ? 2 : -1;
}

} // namespace

WindowInput::WindowInput() : pointer_(std::make_shared<PointerQueue>()) {}

std::unique_ptr<platform::PointerSource> WindowInput::pointer_source() {
    return std::make_unique<QueuedPointer>(pointer_);
}

void WindowInput::pointer(Vec2 p, bool down, bool changes_button) {
    state_.position = p;
    state_.present = true;
    // With a press and a release in one frame, two samples are queued: this frame reads down, the
    // next reads up, and end_frame() adds nothing while the second waits.
    if (changes_button && down != state_.down) {
        // The state before the change goes out first when this frame has none queued yet, so
        // a press and its release never merge into one sample.
        state_.down = down;
        pointer_->push(state_);
        queued_this_frame_ = true;
    }
}

void WindowInput::handle(const SDL_Event& e, int width, int height, float scale) {
    auto screen = [&](float x, float y) {
        // In a 540 high window at scale 2, the point (100, 40) becomes (200, (540 - 40) * 2) =
        // (200, 1000).
        return Vec2{x * scale, (static_cast<float>(height) - y) * scale};
    };
    switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        if (e.key.repeat) break;
        Key k = key_from_sdl(e.key.keysym.sym);
        if (k == Key::Count) break;
        events_.push_back(e.type == SDL_KEYDOWN ? InputEvent::key_down(k) : InputEvent::key_up(k));
        break;
    }
    case SDL_MOUSEMOTION: {
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        Vec2 p = screen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
        events_.push_back(InputEvent::mouse_move(p));
        // While a touch is held the mouse still sends its events but no longer moves the pointer.
        if (!touch_held_) pointer(p, state_.down, false);
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (e.button.which == SDL_TOUCH_MOUSEID) break;
        int b = mouse_button(e.button.button);
        if (b < 0) break;
        Vec2 p = screen(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
        bool down = e.type == SDL_MOUSEBUTTONDOWN;
        events_.push_back(down ? InputEvent::mouse_down(b, p) : InputEvent::mouse_up(b, p));
        if (b == 0 && !touch_held_) pointer(p, down, true);
        break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        Vec2 p = screen(e.tfinger.x * static_cast<float>(width),
                        e.tfinger.y * static_cast<float>(height));
        int id = static_cast<int>(e.tfinger.fingerId);
        using T = InputEvent::Type;
        T t = e.type == SDL_FINGERDOWN ? T::TouchDown
              : e.type == SDL_FINGERUP ? T::TouchUp
                                       : T::TouchMove;
        events_.push_back(InputEvent::touch(t, id, p));
        // The first finger takes the pointer unless the mouse button is down; further fingers are
        // reported as touches alone. When it lifts, a finger still down does not take over: that
        // needs a new SDL_FINGERDOWN.
        if (e.type == SDL_FINGERDOWN && !touch_held_ && !state_.down) {
            touch_held_ = true;
            primary_touch_ = e.tfinger.fingerId;
            pointer(p, true, true);
        } else if (touch_held_ && e.tfinger.fingerId == primary_touch_) {
            bool up = e.type == SDL_FINGERUP;
            pointer(p, !up, up);
            if (up) touch_held_ = false;
        }
        break;
    }
    case SDL_WINDOWEVENT:
        // Leaving with the button held keeps the pointer present, so a drag can go on outside the
        // window.
        if (e.window.event == SDL_WINDOWEVENT_LEAVE && !state_.down) state_.present = false;
        break;
    default:
        break;
    }
}

void WindowInput::end_frame() {
    // A frame with no button change passes the latest position, unless earlier changes are
    // still waiting (they carry their own positions).
    if (!queued_this_frame_ && pointer_->empty()) pointer_->push(state_);
    queued_this_frame_ = false;
}

void WindowInput::poll(std::vector<InputEvent>& out) {
    // Appended after what out already holds.
    out.insert(out.end(), events_.begin(), events_.end());
    events_.clear();
}

} // namespace app::window
