#pragma once
// The pointer switch of a canvas: a canvas takes pointer input unless it carries a
// GraphicRaycaster that is disabled. Screens keep a reference to it (and may switch it off to
// freeze a whole canvas); raycast() answers the widget of this canvas under a screen point.

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {

/// Lets a canvas's widgets take the pointer.
class GraphicRaycaster : public Component {
    PLATFORM_COMPONENT(GraphicRaycaster)
public:
    /// The widget of this canvas under the screen point (by the interface system's rules), or null.
    Object* raycast(Vec2 screen) const;
};

} // namespace platform
