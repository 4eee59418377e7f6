#include "platform/ui/Button.h"

#include <algorithm>

#include "platform/core/World.h"
#include "platform/log/Log.h"

namespace platform {
namespace {

// The buttons whose click is running. Kept outside the buttons, so that a copy made by a
// binding is not taken for one that is clicking.
std::vector<const Button*>& clicking() {
    static std::vector<const Button*> list;
    return list;
}

// Marks a button as clicking for the length of a scope.
struct Clicking {
    explicit Clicking(const Button* b) : button(b) { clicking().push_back(b); }
    ~Clicking() {
        auto& list = clicking();
        list.erase(std::find(list.begin(), list.end(), button));
    }
    const Button* button;
};

} // namespace

void Button::reflect(Visitor& v) {
    Selectable::reflect(v);
    visit(v, "on_click", on_click);
}

bool Button::click() {
    if (!is_interactable()) return false;
    const auto& running = clicking();
    if (std::find(running.begin(), running.end(), this) != running.end()) {
        log_warning("button '" + object().name() + "': a click inside its own click is ignored");
        return false;
    }
    Clicking mark(this);
    Handle<Component> self(this);
    auto listeners = listeners_;
    invoke_all(on_click);
    for (auto& fn : listeners) {
        if (!self) break; // a binding destroyed the button
        World::guarded(&object(), "click", fn);
    }
    return true;
}

} // namespace platform
