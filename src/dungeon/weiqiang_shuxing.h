#pragma once
// The wall of a room. When its room starts, a combat or mutation room's wall gets a few wall
// spike traps on its markers (more in later levels and in grade-2 rooms), and every wall gets
// one lamp template, copied onto each lamp anchor.

#include <vector>

#include "platform/core/Component.h"

namespace dungeon {

class shengcheng_guai;
class xianjing_jianqiang_weizhi;

/// The room wall.
class weiqiang_shuxing : public platform::Component {
    PLATFORM_COMPONENT(weiqiang_shuxing)
public:
    /// Lamp anchors (scene).
    std::vector<platform::Handle<platform::Object>> diandeng;
    /// The wall-trap markers under the wall, collected by chushihua.
    std::vector<platform::Handle<dungeon::xianjing_jianqiang_weizhi>> jianqiang_weizhi;
    /// Its room (set by the room before chushihua).
    platform::Handle<dungeon::shengcheng_guai> dangqian_shengchengguai;

    void reflect(platform::Visitor& v) override;
    /// Wall traps (combat and mutation rooms), then the lamps.
    void chushihua();

private:
    void place_traps(const shengcheng_guai& room);
    void place_lamps();
};

} // namespace dungeon
