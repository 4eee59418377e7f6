#pragma once
// Scene data of a tutorial hint: its text, animator, button, highlight and objects. The second
// in-battle screen keeps a reference to the one on its slot 49; no step reads its fields.

#include <vector>

#include "platform/core/Component.h"

namespace platform {
class Animator;
class Label;
} // namespace platform

namespace dungeon {

/// A tutorial hint.
class xinshou_shuxing : public platform::Component {
    PLATFORM_COMPONENT(xinshou_shuxing)
public:
    platform::Handle<platform::Label> text;
    platform::Handle<platform::Animator> ani;
    platform::Handle<platform::Object> anniu;
    platform::Handle<platform::Object> xze;
    std::vector<platform::Handle<platform::Object>> gameObjects;
    bool jiaocheng_xinshou_bool = false;

    void reflect(platform::Visitor& v) override;
};

} // namespace dungeon
