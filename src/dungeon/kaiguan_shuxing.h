#pragma once
// Scene data of a switch: the objects it would switch. No step reads it.

#include <vector>

#include "platform/core/Component.h"

namespace dungeon {

/// A switch's object list.
class kaiguan_shuxing : public platform::Component {
    PLATFORM_COMPONENT(kaiguan_shuxing)
public:
    /// The switched objects (scene).
    std::vector<platform::Handle<platform::Object>> list;

    void reflect(platform::Visitor& v) override { platform::visit(v, "list", list); }
};

} // namespace dungeon
