// The screens' step that places the player's altar: the game goes on (panel 0) and the player
// counts down to its altar.
#include "data/zhuizong.h"
#include "survivor/diren_shuxing.h"
#include "survivor/uimianban.h"

namespace survivor {

namespace {
constexpr std::int32_t kPlayPanel = 0;
} // namespace

void uimianban::xinwupin_zhixing(std::int32_t num) {
    zhandou_dakai_int(kPlayPanel);
    data::zhuizong* hub = data::zhuizong::jing.get();
    if (diren_shuxing* player = hub != nullptr ? hub->play.get() : nullptr)
        player->jitan_shengcheng(num);
}

} // namespace survivor
