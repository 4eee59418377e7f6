// The survivor start-up: view boxes, settings record, talent and level seeding, and the
// uncalled resolution fit.
#include <algorithm>
#include <string>

#include "data/jingtougenzong.h"
#include "data/zhuizong.h"
#include "dungeon/xunlu.h"
#include "platform/camera/Cameras.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/math/NumberText.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/ui/SlotList.h"
#include "survivor/tianfu_anniu.h"
#include "survivor/uimianban.h"

namespace data {

// The path manager, its follow camera and that camera's impulse source are required, and their
// absence throws before anything is set up. The screens are optional.
void zhuizong::start() {
    dungeon::xunlu* paths = dungeon::xunlu::jing.get();
    if (paths == nullptr) throw platform::SlotError("xunlu.jing: no path-graph manager");
    platform::VirtualCamera* cine = paths->cine.get();
    if (cine == nullptr) throw platform::SlotError("xunlu.cine: no follow camera");
    zhendong_source = cine->object().get_component<platform::ImpulseSource>();
    if (!zhendong_source)
        throw platform::SlotError("xunlu.cine '" + cine->object().name() + "': no impulse source");
    // chushihua must run before the screen steps below, as it creates the settings record whose
    // language they read.
    qiangbi_fuzhi();
    chushihua();
    // The screens' part of the start-up: language, menu and coin count.
    survivor::uimianban* screens = survivor::uimianban::jing.get();
    if (screens == nullptr) return;
    screens->fanyi_int(shezhi_cundang->fanyi_leixing);
    screens->chushihua();
    screens->jinbi_jianshao(0);
}

// Fits the six view boxes to what the hub's camera shows. Too few boxes or a missing camera throws
// before any box changes.
void zhuizong::qiangbi_fuzhi() {
    if (jingtouquyu.size() < static_cast<std::size_t>(kViewBoxes))
        throw platform::SlotError("zhuizong.jingtouquyu: " + std::to_string(jingtouquyu.size()) +
                                  " view boxes, 6 needed");
    const platform::Camera* cam = object().get_component<platform::Camera>();
    if (cam == nullptr)
        throw platform::SlotError("zhuizong: no camera on the hub's object '" + object().name() +
                                  "'");
    const platform::Screen& screen = world().system<platform::Cameras>().screen();
    float s = cam->orthographic_size;
    float w = static_cast<float>(screen.width), h = static_cast<float>(screen.height);
    // The orthographic size is half the visible height. A 1920 by 1080 screen with size 5 gives H
    // = 10 and W of about 17.78.
    float W = w / h * s * 2, H = s * 2;
    struct Box {
        platform::Vec2 size;
        bool move;
        platform::Vec2 offset;
    };
    // Box 0 is the view itself; 1 and 2 lie one view to the left and right, 3 and 4 one view above
    // and below and 12 wider. Box 5 is the view plus 4 each way, and weizhi_guai reads it: with W
    // 17.78 and H 10 its extents are about 10.89 and 7. Boxes 0 and 5 keep the offset they have.
    const Box boxes[kViewBoxes] = {{{W, H}, false, {}},          {{W, H}, true, {-W, 0}},
                                   {{W, H}, true, {W, 0}},       {{W + 12, H}, true, {0, H}},
                                   {{W + 12, H}, true, {0, -H}}, {{W + 4, H + 4}, false, {}}};
    for (int i = 0; i < kViewBoxes; ++i) {
        platform::BoxCollider2D* box = jingtouquyu[static_cast<std::size_t>(i)].get();
        // An empty slot throws with the boxes before it already resized.
        if (box == nullptr)
            throw platform::SlotError("zhuizong.jingtouquyu[" + std::to_string(i) +
                                      "]: no box collider");
        box->size = boxes[i].size;
        if (boxes[i].move) box->offset = boxes[i].offset;
    }
}

void zhuizong::chushihua() {
    // An existing record is kept; a new one is made only so that the load below has something to
    // work on.
    if (!shezhi_cundang) shezhi_cundang = std::make_shared<data::shezhi_cundang>();
    shezhi_cundang_duqu();
    std::vector<std::string>& talents = shezhi_cundang->xixuegui_tianfu;
    // Only a short list is seeded, and the rows are appended behind what it already holds.
    if (talents.size() <= 24) {
        for (std::int32_t id = kFirstTalent; id <= kLastTalent; ++id) {
            // The maximum level is the record's attribute 87; a bad row stops here.
            float most = mofa_fuzhi_num(id, {}, {})->at(87);
            // Three fields joined by '#': an id of 101 with a maximum of 5 gives "101#5#0".
            talents.push_back(std::to_string(id) + "#" + platform::shortest_text(most) + "#0");
        }
    }
    std::vector<std::string>& levels = shezhi_cundang->guanka_shezhi;
    // Five rows or fewer bring the six starting rows: "0#1", then "1#0" to "5#0".
    if (levels.size() <= 5) {
        levels.push_back("0#1");
        for (int n = 1; n <= 5; ++n) levels.push_back(std::to_string(n) + "#0");
    }
    if (survivor::uimianban* screens = survivor::uimianban::jing.get())
        tianfu_anniu_shengcheng(*screens);
}

// Rebuilds one button per talent id. The old children go first, so a repeat call replaces the set
// instead of doubling it. The template must not be among those children, or it would be destroyed
// before it is copied.
void zhuizong::tianfu_anniu_shengcheng(survivor::uimianban& screens) {
    platform::Object& parent = screens.slot(survivor::uimianban::kTalentButtons);
    world().destroy_children(parent);
    const platform::Object& button = screens.slot(survivor::uimianban::kTalentTemplate);
    for (std::int32_t id = kFirstTalent; id <= kLastTalent; ++id) {
        platform::Object& made = world().instantiate(button, parent);
        // Switched on explicitly, so the template itself can stay hidden.
        made.set_active(true);
        survivor::tianfu_anniu* talent = made.get_component<survivor::tianfu_anniu>();
        if (talent == nullptr)
            throw platform::SlotError("uimianban.uiweizhi[13]: no talent button component");
        talent->shengcheng(id);
    }
}

// Acts only when `shouji_pc` is 0 or 2; other values leave the resolution alone.
void zhuizong::pingmu_fenbianlv() {
    if (shouji_pc != 0 && shouji_pc != 2) return;
    platform::Cameras& cameras = world().system<platform::Cameras>();
    const platform::Screen& screen = cameras.screen();
    float lo = static_cast<float>(std::min(screen.width, screen.height));
    float hi = static_cast<float>(std::max(screen.width, screen.height));
    // Short side over long side, so turning the screen changes nothing. 2048 by 1536 gives 0.75
    // and effect 1, 1920 by 1080 gives 0.5625 and the defaults. A screen without size gives 0 and
    // so takes the narrow branch.
    float r = hi > 0 ? lo / hi : 0;
    int effect = 0, width = 1920, height = 1080;
    if (r > 0.6f) {
        effect = 1, width = 2732, height = 2048;
    } else if (r < 0.5f) {
        effect = 2, width = 2778, height = 1284;
    }
    jingtougenzong* dungeon_hub = jingtougenzong::jing.get();
    if (dungeon_hub == nullptr) throw platform::SlotError("jingtougenzong.jing: no dungeon hub");
    world().instantiate(dungeon_hub->template_at(dungeon_hub->lizi_mofa, "lizi_mofa", effect));
    cameras.set_resolution(width, height, true);
}

} // namespace data
