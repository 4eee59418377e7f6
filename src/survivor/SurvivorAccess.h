#pragma once
// Checked access to the survivor mode's live singletons for the screens and their widgets: a
// missing hub, settings record or level controller raises platform::SlotError naming it.

#include "data/shezhi_cundang.h"
#include "data/zhuizong.h"
#include "platform/ui/SlotList.h"
#include "survivor/guanka_kaishi.h"

namespace survivor {

/// The live survivor hub.
inline data::zhuizong& live_hub() {
    data::zhuizong* h = data::zhuizong::jing.get();
    if (h == nullptr) throw platform::SlotError("zhuizong.jing: no survivor hub");
    return *h;
}

/// The hub's settings record.
inline data::shezhi_cundang& live_settings() {
    data::zhuizong& h = live_hub();
    if (!h.shezhi_cundang)
        throw platform::SlotError("zhuizong.shezhi_cundang: no survivor settings record");
    return *h.shezhi_cundang;
}

/// The current level scene's controller.
inline guanka_kaishi& live_level() {
    guanka_kaishi* l = guanka_kaishi::jing.get();
    if (l == nullptr) throw platform::SlotError("guanka_kaishi.jing: no level controller");
    return *l;
}

} // namespace survivor
