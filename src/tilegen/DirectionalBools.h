#pragma once
// Four side flags of a rectangular area, in the order top (+y), bottom (-y), left (-x),
// right (+x). Used for the sides the predictor takes as input and the sides whose edge tables
// are enforced.

#include <string>

namespace Lorvane {

/// One flag per side of an area.
struct DirectionalBools {
    bool top = false;
    bool bottom = false;
    bool left = false;
    bool right = false;

    /// "[T B L R]" with "_" for each side that is not set ("[_ _ _ _]" for none).
    std::string ToString() const;
    bool operator==(const DirectionalBools&) const = default;
};

} // namespace Lorvane
