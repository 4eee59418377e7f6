#pragma once
// A list of objects kept by the scene; no operation reads it.

#include <vector>

#include "platform/core/Component.h"

namespace survivor {

/// Object list.
class mofa_weizhi : public platform::Component {
    PLATFORM_COMPONENT(mofa_weizhi)
public:
    std::vector<platform::Handle<platform::Object>> gameObjects;

    void reflect(platform::Visitor& v) override { platform::visit(v, "gameObjects", gameObjects); }
};

} // namespace survivor
