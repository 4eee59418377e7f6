/*
 * Places child rectangles by a running index and rewrites their anchors, pivot, size and position
 * on every pass, so values set on a child by hand last only until the next one.
 */
#include "platform/ui/GridLayoutGroup.h"

#include "platform/core/Object.h"
#include "platform/ui/RectTransform.h"

namespace platform {

void GridLayoutGroup::reflect(Visitor& v) {
    visit(v, "cell_size", cell_size);
    visit(v, "spacing", spacing);
    visit(v, "padding", padding);
    visit(v, "columns", columns);
}

void GridLayoutGroup::arrange() {
    int i = 0;
    for (Object* child : object().children()) {
        RectTransform* r = child->get_component<RectTransform>();
        // Skipped children do not advance the index, so they leave no gap in the grid.
        if (r == nullptr) continue;
        // With 3 columns, index 4 lands in column 1, row 1; cells of 100 with spacing 10 and no
        // padding put it at (110, -110).
        int col = columns > 0 ? i % columns : i;
        int row = columns > 0 ? i / columns : 0;
        r->anchor_min = r->anchor_max = {0, 1};
        r->pivot = {0, 1};
        r->size_delta = cell_size;
        r->anchored_position = {padding.x + static_cast<float>(col) * (cell_size.x + spacing.x),
                                -padding.y - static_cast<float>(row) * (cell_size.y + spacing.y)};
        ++i;
    }
}

} // namespace platform
