#pragma once
// Example script: W, A, S and D move the camera on its own object (each held key adds its own
// move, scaled by the camera's orthographic size), R clears and regenerates every generator of
// `schematics` once per press, and F switches `ui` on and off.

#include <vector>

#include "platform/camera/Camera.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace Lorvane {

class LorvaneGenerator;

/// Keyboard control of a demonstration scene.
class Examples168Controller : public platform::Component {
    PLATFORM_COMPONENT(Examples168Controller)
public:
    std::vector<platform::Handle<LorvaneGenerator>> schematics;
    platform::Handle<platform::Object> ui;
    float speed = 0.0f;
    /// Taken from the component's own object when it starts.
    platform::Handle<platform::Camera> cam;

    void reflect(platform::Visitor& v) override;
    void start() override;
    void late_update() override;
};

} // namespace Lorvane
