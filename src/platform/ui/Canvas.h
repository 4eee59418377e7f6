#pragma once
// The root of a widget tree. Interface space is measured in canvas units with the origin at the
// bottom-left of the screen and y up; screen points are pixels, also bottom-left with y up (the
// window flips its own top-left coordinates before it hands points over). One canvas unit is
// scale_factor pixels, so the canvas covers (0, 0)..(screen size / scale_factor).
//
// The screen size is the world's one screen, Cameras::screen() (set_resolution), which the
// cameras' projections also use.
//
// Render modes: ScreenOverlay draws on top of everything with no camera; ScreenCamera draws
// through the interface camera at `plane_distance`; its pointer input and conversions are the
// same as the overlay's (the interface camera is orthographic over the whole screen). World
// canvases live in the scene and take no pointer input in this build; a world canvas whose
// object carries a RectTransform with a positive size lays its widgets out in that size
// (canvas units, centred on the object), else in the screen's size.
// The interface camera of a canvas (settled): the Camera on the `camera` object; when that is
// empty (or carries no Camera), a ScreenCamera canvas uses the world's interface camera
// (Camera::interface) and a World canvas none; an overlay canvas never has one.

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/math/Vec.h"

namespace platform {

class Camera;

/// An axis-aligned rectangle in canvas units.
struct Rect {
    Vec2 min, max;
    Vec2 size() const { return max - min; }
    Vec2 center() const { return (min + max) * 0.5f; }
    /// Inside or on the edge.
    bool contains(Vec2 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
};

/// How a canvas is drawn.
enum class RenderMode { ScreenOverlay = 0, ScreenCamera = 1, World = 2 };

/// A widget tree's root.
class Canvas : public Component {
    PLATFORM_COMPONENT(Canvas)
public:
    RenderMode render_mode = RenderMode::ScreenOverlay;
    Handle<Object> camera; // the interface camera (ScreenCamera and World modes)
    float plane_distance = 100;
    int sort_order = 0;     // higher canvases are drawn (and hit) on top
    float scale_factor = 1; // pixels per canvas unit (values <= 0 count as 1)

    void reflect(Visitor& v) override;

    /// The camera the canvas draws through (rule above): none in overlay mode.
    Camera* interface_camera() const;
    /// The whole canvas in canvas units (a sized world canvas: its own size, see above).
    Rect rect() const;
    /// Screen pixels to canvas units, and back.
    Vec2 screen_to_canvas(Vec2 screen) const;
    Vec2 canvas_to_screen(Vec2 canvas) const;
    /// True when the canvas takes pointer input (screen modes).
    bool takes_pointer() const { return render_mode != RenderMode::World; }

private:
    float factor() const { return scale_factor > 0 ? scale_factor : 1.0f; }
};

} // namespace platform
