#pragma once
// Lays out the widgets below an object in a grid, row by row from the top left: every live
// child with a RectTransform (inactive ones keep their place in the order, so a list built by
// copies shows in creation order) gets the cell size and the cell's position, after the frame's
// updates (late update, also at time scale 0), so copies made in a frame show in place when it
// is drawn. `columns` 0 or less puts every child in one row.

#include "platform/core/Component.h"
#include "platform/math/Vec.h"

namespace platform {

/// A grid of child widgets.
class GridLayoutGroup : public Component {
    PLATFORM_COMPONENT(GridLayoutGroup)
public:
    Vec2 cell_size{100, 100};
    Vec2 spacing{0, 0};
    Vec2 padding{0, 0}; // from the top-left corner
    int columns = 0;

    void reflect(Visitor& v) override;
    void late_update() override { arrange(); }
    /// Places the children now.
    void arrange();
};

} // namespace platform
