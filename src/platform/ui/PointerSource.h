#pragma once
// Where the interface system reads the pointer each frame: the window's mouse or touch in the
// program, a script in tests. Positions are screen pixels, origin bottom-left, y up.

#include <deque>

#include "platform/math/Vec.h"

namespace platform {

/// The pointer as read for one frame.
struct PointerSample {
    Vec2 position;
    bool down = false;   // primary button or touch held
    bool present = true; // false when the pointer is outside the window
};

/// A source of one pointer sample per frame.
class PointerSource {
public:
    virtual ~PointerSource() = default;
    /// The sample for the frame being stepped.
    virtual PointerSample next() = 0;
};

/// A scripted pointer: each frame takes the next queued sample; with the queue empty the last
/// sample repeats (the pointer rests where it was).
class ScriptedPointerSource final : public PointerSource {
public:
    void push(PointerSample s) { queue_.push_back(s); }
    /// One frame with the pointer at p, button up.
    void move_to(Vec2 p) { push({p, false, true}); }
    /// One frame pressed at p.
    void press_at(Vec2 p) { push({p, true, true}); }
    /// One frame released at p.
    void release_at(Vec2 p) { push({p, false, true}); }
    /// Two frames: pressed at p, then released at p.
    void click_at(Vec2 p) {
        press_at(p);
        release_at(p);
    }
    /// One frame with the pointer gone.
    void leave() { push({last_.position, false, false}); }
    std::size_t queued() const { return queue_.size(); }

    PointerSample next() override {
        if (!queue_.empty()) {
            last_ = queue_.front();
            queue_.pop_front();
        }
        return last_;
    }

private:
    std::deque<PointerSample> queue_;
    PointerSample last_{{-1, -1}, false, false};
};

} // namespace platform
