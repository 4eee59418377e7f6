#pragma once
// A camera on an object: it looks along its object's forward (+z) with its up (+y).
// Screen points are in pixels with the origin at the bottom-left corner and y up; their z is
// the distance in front of the camera along its forward. The screen size is the world's
// (Cameras::screen()).
//
// Decisions settled here:
// - The main camera is the first live, non-interface camera whose object is tagged
//   "MainCamera", else the first live non-interface camera (in hierarchy order).
// - The interface camera is the first live camera with `interface_camera` set.
// - `orthographic_size` is half the view's height in world units; the width follows the
//   screen's aspect. `field_of_view` is the vertical angle in degrees.

#include "platform/core/Component.h"
#include "platform/math/Vec.h"

namespace platform {

class World;

/// An orthographic or perspective camera.
class Camera final : public Component {
    PLATFORM_COMPONENT(Camera)
public:
    bool orthographic = true;
    float orthographic_size = 5;
    float field_of_view = 60;
    float near_clip = 0.3f;
    float far_clip = 1000;
    /// Draws the interface rather than the world.
    bool interface_camera = false;

    void reflect(Visitor& v) override {
        visit(v, "orthographic", orthographic);
        visit(v, "orthographic_size", orthographic_size);
        visit(v, "field_of_view", field_of_view);
        visit(v, "near_clip", near_clip);
        visit(v, "far_clip", far_clip);
        visit(v, "interface_camera", interface_camera);
    }

    /// The world point in screen pixels (z: distance along the camera's forward).
    Vec3 world_to_screen(Vec3 p) const;
    /// The world point at screen pixel (x, y) and distance z in front of the camera.
    Vec3 screen_to_world(Vec3 s) const;
    /// Screen width over height.
    float aspect() const;

    /// The main camera of the world, or null.
    static Camera* main(const World& world);
    /// The interface camera of the world, or null.
    static Camera* interface(const World& world);

    /// Lists the camera with the camera system, which answers main() without a scene search
    /// when it can.
    void on_enabled() override;
};

} // namespace platform
