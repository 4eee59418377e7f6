/*
 * Folds the settings of the enabled groups on an object and its ancestors into one Effect, worked
 * out afresh on each call.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/core/Object.h"

namespace platform {

void CanvasGroup::reflect(Visitor& v) {
    visit(v, "alpha", alpha);
    visit(v, "interactable", interactable);
    visit(v, "blocks_input", blocks_input);
    visit(v, "ignore_parent_groups", ignore_parent_groups);
}

CanvasGroup::Effect CanvasGroup::effect_on(const Object& o) {
    Effect e;
    for (const Object* p = &o; p; p = p->parent()) {
        bool stop = false;
        for (CanvasGroup* g : p->get_components<CanvasGroup>()) {
            if (!g->enabled()) continue;
            // Alphas multiply, so groups of 0.5 and 0.4 give 0.2, while a flag stays false once
            // one group has cleared it.
            e.alpha *= g->alpha;
            e.interactable = e.interactable && g->interactable;
            e.blocks_input = e.blocks_input && g->blocks_input;
            stop = stop || g->ignore_parent_groups;
        }
        // Tested after the inner loop, so the other groups on the same object still count.
        if (stop) break;
    }
    return e;
}

} // namespace platform
