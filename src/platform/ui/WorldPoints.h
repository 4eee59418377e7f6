#pragma once
// World points on the interface, through the world's main camera (Camera::main): where floating
// bars, markers and a stick placed at a touch go. Canvas points are in the canvas's units (see
// Canvas.h); the main camera projects onto the world's one screen (Cameras::screen()).
//
// Decisions settled here:
// - Without a main camera there is no answer (std::nullopt), never a made-up point.
// - A world point at or behind the main camera's plane (distance <= 0 along its forward) has no
//   interface point: a marker for it is not placed. Points beyond the screen's edges do have one
//   (outside the canvas rectangle), so a caller can clamp them to the border.
// - The z of an interface point is the distance in front of the main camera, which
//   interface_to_world takes back.

#include <optional>

#include "platform/math/Vec.h"

namespace platform {

class Canvas;
class RectTransform;

/// The point of `canvas` (canvas units) over a world point; z is the distance in front of the
/// main camera. Empty without a main camera and for points at or behind its plane.
std::optional<Vec3> world_to_interface(const Canvas& canvas, Vec3 world_point);

/// The world point seen at canvas point `p`, `distance` in front of the main camera. Empty
/// without a main camera.
std::optional<Vec3> interface_to_world(const Canvas& canvas, Vec2 p, float distance);

/// Moves the widget (through its anchored position) so that its pivot lies over the world
/// point; false, and the widget left where it was, when world_to_interface has no answer or the
/// widget has no canvas.
bool place_over_world_point(RectTransform& widget, Vec3 world_point);

} // namespace platform
