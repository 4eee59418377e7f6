#pragma once
// A hover tooltip. When the pointer has rested on the widget for `delay` real seconds (so it
// works while the game is paused), the popup object is shown with its pivot at the pointer plus
// `offset` (canvas units), moved back inside the canvas when it would stick out; it hides when
// the pointer leaves, when the trigger is disabled (it then waits for the pointer to enter again,
// as no exit reaches a trigger that is not live), and when the trigger starts. The game fills
// the popup's text itself (e.g. the label on the popup's first child).

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {

/// Shows a popup while the pointer rests on a widget.
class TooltipTrigger : public Component {
    PLATFORM_COMPONENT(TooltipTrigger)
public:
    Handle<Object> popup;
    float delay = 0.5f;
    Vec2 offset{0, -24};

    void reflect(Visitor& v) override;

    /// The popup object (null when unset or destroyed).
    Object* popup_object() const { return popup.get(); }
    bool showing() const { return showing_; }

    void start() override { hide(); }
    void update() override;
    void on_disabled() override;
    void on_pointer_enter() override;
    void on_pointer_exit() override;

private:
    void show();
    void hide();
    bool hovering_ = false;
    bool showing_ = false;
    double rested_ = 0;
};

} // namespace platform
