#pragma once
// A button: a pointer click (press and release on it) or a call of click() runs its bindings
// in order, and then the listeners code added, when the button is interactable. A button that
// is not interactable ignores clicks; other components on its object still get the pointer
// hooks. A click of a button whose click is already running (a binding that clicks the button
// itself, or another button that clicks it back) is ignored with a warning.

#include <functional>
#include <vector>

#include "platform/ui/OperationBinding.h"
#include "platform/ui/Selectable.h"

namespace platform {

/// A clickable widget.
class Button : public Selectable {
    PLATFORM_COMPONENT(Button)
public:
    std::vector<OperationBinding> on_click;

    void reflect(Visitor& v) override;

    /// Runs the click when interactable; returns whether it ran.
    bool click();
    /// Adds a code listener, run after the scene bindings (copies of the button keep it).
    void add_listener(std::function<void()> fn) { listeners_.push_back(std::move(fn)); }

    void on_pointer_click() override { click(); }

private:
    std::vector<std::function<void()>> listeners_;
};

} // namespace platform
