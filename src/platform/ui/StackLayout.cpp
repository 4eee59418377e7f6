/*
 * Places child widgets in a grid by rewriting their pivot, anchors, size and position on each
 * pass, so other values set on those fields last until the next pass.
 */
#include "platform/ui/StackLayout.h"

#include <algorithm>

#include "platform/core/Object.h"
#include "platform/ui/RectTransform.h"

namespace platform {

void StackLayout::reflect(Visitor& v) {
    visit(v, "columns", columns);
    visit(v, "cell", cell);
    visit(v, "spacing", spacing);
    visit(v, "padding", padding);
}

void StackLayout::arrange() {
    const int per_row = std::max(1, columns);
    const bool stretch = cell.x <= 0;
    int k = 0;
    for (std::size_t i = 0; i < object().child_count(); ++i) {
        Object& child = object().child(i);
        auto* rt = child.get_component<RectTransform>();
        if (rt == nullptr || !child.active_self()) continue;
        // k counts placed children, so skipped ones leave no gap: with 3 columns, k = 4 gives
        // column 1, row 1.
        const int column = k % per_row, row = k / per_row;
        ++k;
        rt->pivot = {0, 1};
        rt->anchor_min = {0, 1};
        rt->anchor_max = {stretch ? 1.0f : 0.0f, 1};
        // Stretched anchors make the width relative to the parent's: a padding of 10 gives -20.
        rt->size_delta = {stretch ? -2 * padding.x : cell.x, cell.y};
        rt->anchored_position = {padding.x + static_cast<float>(column) * (cell.x + spacing.x),
                                 -(padding.y + static_cast<float>(row) * (cell.y + spacing.y))};
    }
}

} // namespace platform
