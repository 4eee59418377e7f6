#pragma once
// The object scaler `yuzhiti_fangda` (the dungeon hub offers it; bullets use it) and the screen
// conversions of the dungeon hub.
//
// Decisions:
// - yuzhiti_fangda multiplies the local scale by k on all axes, sets every particle system on
//   the object and below it (inactive ones included) to hierarchy scaling, and multiplies the
//   width multiplier of every trail and line renderer there by k.
// - The main-camera conversions use the engine's main camera (Camera::main); with no main
//   camera they raise platform::SlotError (the calling operation ends).
// - The interface conversions use the interface camera `UICamera` of the second battle screen
//   `ui_kongzhi`. With none (a screen-overlay canvas) a widget's world point is read as already
//   being on the screen: UIPointToScreenPoint gives its x and y, and ScreenPointToUIPoint gives
//   (x, y) on the rectangle's plane. ScreenPointToUILocalPoint goes through the rectangle's own
//   canvas conversion, which is the same for overlay and camera canvases in this engine.

#include "platform/core/Object.h"
#include "platform/math/Vec.h"
#include "platform/ui/RectTransform.h"

namespace data {

/// Scales `obj` by k (see above) and returns it.
platform::Object& yuzhiti_fangda(platform::Object& obj, float k);

/// World point to screen point (x, y) through the main camera of `world`.
platform::Vec2 WorldPointToScreenPoint(const platform::World& world, platform::Vec3 point);
/// Screen point (x, y, distance in front of the camera) to world point through the main camera.
platform::Vec3 ScreenPointToWorldPoint(const platform::World& world, platform::Vec3 screen);
/// Widget world point to screen point through the interface camera.
platform::Vec2 UIPointToScreenPoint(platform::Vec3 point);
/// Screen point to the world point on the plane of `rect` through the interface camera.
platform::Vec3 ScreenPointToUIPoint(const platform::RectTransform& rect, platform::Vec2 screen);
/// Screen point to a point relative to `rect`'s pivot, in its own units.
platform::Vec2 ScreenPointToUILocalPoint(const platform::RectTransform& rect,
                                         platform::Vec2 screen);

} // namespace data
