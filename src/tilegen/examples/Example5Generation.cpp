/*
 * Adds up frame time and, once past wait, clears each generator before starting it again.
 */
#include "tilegen/examples/Example5Generation.h"

#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "tilegen/LorvaneGenerator.h"

namespace Lorvane {

void Example5Generation::update() {
    timer += world().clock().delta();
    if (timer > wait) {
        for (LorvaneGenerator* g : object().get_components_in_children<LorvaneGenerator>()) {
            g->ClearBounds();
            g->StartGeneration();
        }
        // Time beyond wait is dropped, not carried over.
        timer = 0.0f;
    }
}

} // namespace Lorvane
