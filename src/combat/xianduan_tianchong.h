#pragma once
// The fill animation of a line indicator: lays out its body and head parts along the line and
// fills their materials in real time, the body first and the head after it.

namespace platform {
class LineIndicator;
class Tweener;
} // namespace platform

namespace combat {

/// Lays out `line`'s body (length - 2, at least 0) and head (half the length, at most 1) and
/// tweens each part's "_FillProgress" from 0 to its share of the line's fill progress over
/// `shijian` real seconds. Does nothing when the line lacks either part.
void zhixing(platform::LineIndicator& line, float shijian, platform::Tweener& tweens);

} // namespace combat
