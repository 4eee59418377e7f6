#pragma once
// Scene data of a floor side piece: an ordered list of its parts. No step reads it.

#include <vector>

#include "platform/core/Component.h"

namespace dungeon {

/// A floor side piece's part list.
class dimian_zuo_shuxing : public platform::Component {
    PLATFORM_COMPONENT(dimian_zuo_shuxing)
public:
    /// The parts, in order (scene).
    std::vector<platform::Handle<platform::Object>> paixu;

    void reflect(platform::Visitor& v) override { platform::visit(v, "paixu", paixu); }
};

} // namespace dungeon
