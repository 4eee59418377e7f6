#pragma once
// A place on a room wall where a wall spike trap may go; the wall chooses some of them when its
// room starts.

#include "platform/core/Component.h"

namespace dungeon {

/// A wall-trap marker; no fields.
class xianjing_jianqiang_weizhi : public platform::Component {
    PLATFORM_COMPONENT(xianjing_jianqiang_weizhi)
};

} // namespace dungeon
