#pragma once
// Lays out the active children of a widget in rows of `columns` cells, from the top-left corner
// of the widget's rectangle: each child with a RectTransform gets the cell size and its place,
// once per frame (late update, so children made during the frame are placed before drawing).
// A cell width of 0 or less stretches each cell over the widget's width (less the padding on
// both sides), which makes a list of rows. Children without a RectTransform and inactive ones
// take no cell.

#include <cstdint>

#include "platform/core/Component.h"

namespace platform {

/// Places its children in a grid.
class StackLayout : public Component {
    PLATFORM_COMPONENT(StackLayout)
public:
    /// Cells per row (values below 1 count as 1).
    std::int32_t columns = 1;
    /// Size of each cell in canvas units (width 0 or less: the widget's width).
    Vec2 cell{0, 40};
    /// Gap between cells.
    Vec2 spacing{0, 4};
    /// Gap between the widget's top-left corner and the first cell.
    Vec2 padding{0, 0};

    void reflect(Visitor& v) override;
    void late_update() override { arrange(); }
    /// Places the children now.
    void arrange();
};

} // namespace platform
