#pragma once
// The scene's 2D physics settings, carried by a component on a scene object so that scene files
// state them like any other data:
//   {"type": "Physics2DSettings", "fields": {"plane": "xz", "gravity": [0, 0]}}
// When created it sets the world's 2D plane and gravity. A scene without one keeps the world's
// current settings (x-y and no gravity in a fresh world). An unknown plane name is logged as an
// error naming the object and leaves the plane as it was.

#include <string>

#include "platform/core/Component.h"
#include "platform/math/Vec.h"

namespace platform {

/// The plane ("xy" survivor, "xz" dungeon) and gravity of the scene's 2D world.
class Physics2DSettings final : public Component {
    PLATFORM_COMPONENT(Physics2DSettings)
public:
    std::string plane = "xy";
    Vec2 gravity;

    void reflect(Visitor& v) override {
        visit(v, "plane", plane);
        visit(v, "gravity", gravity);
    }
    void on_created() override;
};

} // namespace platform
