#pragma once
// Pointer delivery for the widget trees. In the Input phase of each frame (also at time scale
// 0) it reads one pointer sample and:
// - finds the widget under the pointer: among live screen canvases by sort_order (later wins
//   on equal order), the last object in drawing order (depth-first, parents before children)
//   whose RectTransform contains the point and that carries an enabled PointerTarget answering
//   true (PointerTarget.h: raycast-target images and labels, buttons, sliders, the on-screen
//   joystick, which reads its own touches; being hit keeps the widgets below it from taking
//   them). A canvas with a
//   disabled GraphicRaycaster takes no pointer. Inactive objects and subtrees whose canvas
//   groups do not block input are skipped, so the pointer passes through them;
// - sends on_pointer_exit and on_pointer_enter to every live component of the objects left and
//   entered;
// - on a press, marks the buttons and sliders there pressed and moves an interactable slider to
//   the point (and keeps moving it while the press is held and the pointer moves);
// - on a release over the object pressed, sends on_pointer_click to every live component there
//   (a Button runs its bindings when interactable).
// Every hook runs inside the error guard. The screen size that canvases cover is the cameras'
// (Cameras::set_resolution; default 1920 x 1080).

#include <memory>

#include "platform/core/Handle.h"
#include "platform/core/System.h"
#include "platform/math/Vec.h"
#include "platform/ui/PointerSource.h"

namespace platform {

class Object;

/// Screen size and pointer delivery.
class InterfaceSystem final : public System {
public:
    InterfaceSystem();
    int order() const override { return -100; }
    void run(World& world, Phase phase, float dt) override;

    /// Replaces the pointer source (a ScriptedPointerSource in tests).
    void set_pointer_source(std::unique_ptr<PointerSource> source) { source_ = std::move(source); }
    /// Installs a scripted source and returns it for the test to fill.
    ScriptedPointerSource& script_pointer();
    /// The pointer position of the current frame.
    Vec2 pointer_position() const { return sample_.position; }
    /// The object under the pointer this frame (null when none).
    Object* hovered() const;

    /// The pointer target at a screen point, by the rules above.
    static Object* hit_test(World& world, Vec2 screen);
    /// The pointer target within one canvas's tree, or null.
    static Object* hit_in_tree(Object& canvas_root, Vec2 screen);

private:
    void deliver_press(Object* hit);
    void deliver_release(Object* hit);
    /// Moves a slider on the pressed object to the pointer.
    void drag(Object& pressed);

    std::unique_ptr<PointerSource> source_;
    PointerSample sample_{{-1, -1}, false, false};
    bool was_down_ = false;
    Vec2 last_drag_{-1, -1};
    Handle<Object> hovered_;
    Handle<Object> pressed_;
};

} // namespace platform
