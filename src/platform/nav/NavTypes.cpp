/*
 * Closed-box tests for navigation bounds and the text of a scan progress line.
 */
#include "platform/nav/NavTypes.h"

#include <cmath>

namespace platform {

bool NavBox::contains(Vec3 p) const {
    Vec3 lo = min(), hi = max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

bool NavBox::overlaps(const NavBox& o) const {
    // Touching faces overlap: x spans 0 to 2 and 2 to 4 pass.
    Vec3 a0 = min(), a1 = max(), b0 = o.min(), b1 = o.max();
    return a0.x <= b1.x && b0.x <= a1.x && a0.y <= b1.y && b0.y <= a1.y && a0.z <= b1.z &&
           b0.z <= a1.z;
}

std::string scan_log_line(const ScanReport& report) {
    // Rounds to the nearest percent: 0.666 shows as 67%.
    long percent = std::lround(static_cast<double>(report.progress) * 100.0);
    return "Scanning... " + report.description + " - " + std::to_string(percent) + "%";
}

} // namespace platform
