#pragma once
// The placement of a widget inside its parent widget's rectangle (or the canvas):
// - anchors (anchor_min, anchor_max, 0..1 of the parent rectangle) give a reference box;
// - the size is the anchor box's size plus size_delta; the pivot (0..1 of the own rectangle)
//   sits at the pivot's point of the anchor box plus anchored_position;
// - the object's local scale (x, y) scales the rectangle about its pivot and everything below it.
// Objects without a RectTransform between widgets are passed through. Rectangles are in canvas
// units (see Canvas.h); a RectTransform on the canvas's own object covers the whole canvas.

#include "platform/core/Component.h"
#include "platform/ui/Canvas.h"

namespace platform {

/// Where a widget sits.
class RectTransform : public Component {
    PLATFORM_COMPONENT(RectTransform)
public:
    Vec2 anchor_min{0.5f, 0.5f};
    Vec2 anchor_max{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchored_position{0, 0};
    Vec2 size_delta{100, 100};

    void reflect(Visitor& v) override;

    /// The nearest canvas at or above this object, or null.
    Canvas* canvas() const;
    /// The rectangle in canvas units.
    Rect rect() const;
    /// The pivot's point in canvas units.
    Vec2 pivot_point() const;
    /// Product of the local scales from the canvas down to this object.
    Vec2 total_scale() const;

    /// True when the screen point lies inside the rectangle.
    bool contains_screen_point(Vec2 screen) const;
    /// A screen point as a point relative to the pivot in this widget's own (unscaled) units.
    Vec2 screen_to_local(Vec2 screen) const;
    /// A local point (relative to the pivot, own units) as a screen point.
    Vec2 local_to_screen(Vec2 local) const;
    /// A screen point in canvas units (through this widget's canvas).
    Vec2 screen_to_interface(Vec2 screen) const;
    /// A canvas point as a screen point.
    Vec2 interface_to_screen(Vec2 canvas_point) const;
    /// Moves the widget (through anchored_position) so that its pivot lies at the screen point.
    void place_pivot_at_screen(Vec2 screen);

private:
    struct Layout {
        Rect rect;
        Vec2 pivot;
        Vec2 scale{1, 1};
    };
    /// The layout of this widget, and of the box its parent gives it.
    Layout layout() const;
    static Layout parent_layout(const Object& o);
};

} // namespace platform
