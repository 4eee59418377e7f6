#pragma once
// A floor edge piece of a level: when it starts it puts a random edge piece of the hub under
// its anchor, and one time in eighteen it swaps one to three of its children (from indices 2
// to 8) for the hub's first three props.

#include <vector>

#include "platform/core/Component.h"

namespace dungeon {

/// The floor edge.
class dimian_bianyuan : public platform::Component {
    PLATFORM_COMPONENT(dimian_bianyuan)
public:
    /// Object 0 is the anchor of the edge piece (scene).
    std::vector<platform::Handle<platform::Object>> gameObjects;

    /// How many props a swap takes at most, drawn again at every test.
    static const std::vector<int> kPropCounts;

    void reflect(platform::Visitor& v) override;
    void start() override;
};

} // namespace dungeon
