/*
 * Plays one sound from the clip list at a world point, at the volume in the settings record times
 * the caller's factor. Both the clip index and the record are checked first, so a call that fails
 * either check ends in a SlotError before any sound.
 */
#include "survivor/shengyin_kongzhi.h"

#include <string>

#include "data/Singleton.h"
#include "data/zhuizong.h"
#include "platform/core/World.h"
#include "platform/ui/SlotList.h"

namespace survivor {

platform::Handle<shengyin_kongzhi> shengyin_kongzhi::jing;

void shengyin_kongzhi::on_created() {
    data::become_singleton(*this, jing, true);
}

void shengyin_kongzhi::zidankaishi_shengyin_kongjian(platform::Vec3 weizhi, int yinyue_num,
                                                     float yinyue_daxiao) {
    if (yinyue_num < 0 || yinyue_num >= static_cast<int>(clipList.size()))
        throw platform::SlotError("shengyin_kongzhi.clipList[" + std::to_string(yinyue_num) +
                                  "]: no clip (the list holds " + std::to_string(clipList.size()) +
                                  ")");
    data::zhuizong* hub = data::zhuizong::jing.get();
    if (hub == nullptr || !hub->shezhi_cundang)
        throw platform::SlotError("zhuizong.shezhi_cundang: no survivor settings record");
    // A stored volume of 0.5 and a factor of 0.25 play at 0.125; a stored 0 silences the call.
    float volume = hub->shezhi_cundang->shengyin_daxiao * yinyue_daxiao;
    world().system<platform::AudioSystem>().play_at(clipList[static_cast<std::size_t>(yinyue_num)],
                                                    weizhi, volume);
}

} // namespace survivor
