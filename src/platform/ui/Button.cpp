#include "platform/ui/Button.h"

#include "platform/core/World.h"

namespace platform {

void Button::reflect(Visitor& v) {
    Selectable::reflect(v);
    visit(v, "on_click", on_click);
}

bool Button::click() {
    if (!is_interactable()) return false;
    Handle<Component> self(this);
    auto listeners = listeners_;
    invoke_all(on_click);
    for (auto& fn : listeners) {
        if (!self) break;  // a binding destroyed the button
        World::guarded(&object(), "click", fn);
    }
    return true;
}

}  // namespace platform
