// The dungeon start-up and the coin, pause and list operations of the hub.
#include <algorithm>
#include <climits>
#include <string>

#include "data/SlotAccess.h"
#include "data/jiemian_kongzhi.h"
#include "data/jingtougenzong.h"
#include "dungeon/xunlu.h"
#include "platform/camera/Cameras.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/math/NumberText.h"

namespace data {

namespace {

/// The component T on the hub's own object; SlotError naming the field when there is none.
template <class T>
T& own_component(const jingtougenzong& hub, const char* field) {
    T* found = hub.object().get_component<T>();
    if (found == nullptr)
        throw platform::SlotError(std::string("jingtougenzong.") + field + ": no " +
                                  T::static_type_name() + " on the hub's object '" +
                                  hub.object().name() + "'");
    return *found;
}

dungeon::xunlu& path_manager() {
    dungeon::xunlu* manager = dungeon::xunlu::jing.get();
    if (manager == nullptr) throw platform::SlotError("xunlu.jing: no path-graph manager");
    return *manager;
}

jiemian_kongzhi& screens() {
    jiemian_kongzhi* s = jiemian_kongzhi::jing.get();
    if (s == nullptr) throw platform::SlotError("jiemian_kongzhi.jing: no screen controller");
    return *s;
}

} // namespace

// Brings the hub up in a fixed order: settings record, saved settings, tables, level records, then
// the screens. A missing component or scene object raises SlotError at the step that needs it, and
// the later steps do not run.
void jingtougenzong::chushihua() {
    object().set_active(true);
    vol = &own_component<platform::PostProcessVolume>(*this, "vol");
    // The load further down reads into this record, so it has to exist first. A new one gets eight
    // entries, of which the first three are created with true.
    if (!shezhi_cundang) {
        shezhi_cundang = std::make_shared<data::shezhi_cundang>();
        for (int i = 0; i < 8; ++i) shezhi_cundang->juese_str.push_back(juese_tiaomu(i, i < 3));
    }
    AudioSource_ = &own_component<platform::AudioSource>(*this, "AudioSource_");
    platform::VirtualCamera* cine = path_manager().cine.get();
    if (cine == nullptr) throw platform::SlotError("xunlu.cine: no follow camera");
    zhendong_source = cine->object().get_component<platform::ImpulseSource>();
    if (!zhendong_source)
        throw platform::SlotError("xunlu.cine '" + cine->object().name() + "': no impulse source");
    // Must come before `cundang_duqu_quanbu`, which takes the number of level records to create
    // from the loaded `cundang_guanka`.
    shezhi_cundang_duqu();
    jingtou_quyu = world().find_first<platform::CameraConfiner>();
    if (!jingtou_quyu) throw platform::SlotError("jingtou_quyu: no camera confiner in the scene");
    zhucam = &own_component<platform::Camera>(*this, "zhucam");
    tables.peibiao(*table_source);
    cundang_duqu_quanbu();
    jiemian_kongzhi& s = screens();
    s.zhujiemian();
    s.fanyi_peibiao();
    s.shezhi_chushihua();
    // Taking 0 coins leaves the balance alone; the call is made to write the loaded balance into
    // the coin labels.
    jinbi_jianshao(0);
    dungeon::xunlu& manager = path_manager();
    // The box is built only when the path manager has none, so a second start reuses the existing
    // one.
    if (!manager.box) {
        platform::Object* empty = kong_game.get();
        if (empty == nullptr) throw platform::SlotError("jingtougenzong.kong_game: no template");
        platform::Object& box_object = world().instantiate(*empty, manager.object());
        manager.box = &box_object.add_component<platform::BoxCollider>();
        manager.box_game = &box_object;
    }
    if (platform::AudioSource* music = AudioSource_1.get())
        music->volume = shezhi_cundang->yinxiao;
    else
        throw platform::SlotError("jingtougenzong.AudioSource_1: no music source");
    // An empty `jinengshu` marks a first run. The added mark makes the list non-empty, so the hint
    // is not shown again for this record; it reaches the settings file only with a later save.
    if (shezhi_cundang->jinengshu.empty()) {
        s.zhuye_qiehuan(kSettingsScreen, true);
        s.gezi_at(kFirstRunHintSlot).set_active(true);
        shezhi_cundang->jinengshu.emplace_back(kFirstRunMark);
    }
}

// Takes `num` coins and refreshes the labels, or returns false and changes nothing when the
// balance does not cover it: 100 minus 30 leaves 70, while 100 minus 150 is refused. A negative
// `num` adds coins.
bool jingtougenzong::jinbi_jianshao(std::int32_t num) {
    data::shezhi_cundang& s = settings();
    // Worked out in 64 bits so that neither a large cost nor a large gain can overflow before the
    // range test.
    const std::int64_t left = std::int64_t{s.jinbi_shuliang} - num;
    if (left < 0 || left > INT32_MAX) return false;
    s.jinbi_shuliang = static_cast<std::int32_t>(left);
    const std::string text = std::to_string(s.jinbi_shuliang);
    for (int slot : kCoinTextSlots) screens().text_at(slot).set_text(text);
    return true;
}

void jingtougenzong::pingmu_fenbianlv() {
    platform::Cameras& cameras = world().system<platform::Cameras>();
    const platform::Screen& screen = cameras.screen();
    // Dividing the shorter side by the longer makes the ratio independent of orientation. A screen
    // without size gives 0, which ends up in the narrow case below.
    const int shorter = std::min(screen.width, screen.height);
    const int longer = std::max(screen.width, screen.height);
    const float r = longer > 0 ? static_cast<float>(shorter) / static_cast<float>(longer) : 0.0f;
    platform::log(platform::shortest_text(r));
    // For other values of `shouji_pc` the ratio is logged and nothing else happens.
    if (shouji_pc != 0 && shouji_pc != 2) return;
    int entry = 0, width = 1920, height = 1080;
    // Three shapes are told apart: 1920 by 1080 gives 0.5625 and keeps entry 0, 2732 by 2048 gives
    // about 0.75 and takes entry 1, 2778 by 1284 gives about 0.46 and takes entry 2. The entry
    // also picks the `lizi_mofa` template that is created.
    if (r > 0.6f) {
        entry = 1, width = 2732, height = 2048;
    } else if (r < 0.5f) {
        entry = 2, width = 2778, height = 1284;
    }
    world().instantiate(slot_at(lizi_mofa, entry, "jingtougenzong", "lizi_mofa"));
    cameras.set_resolution(width, height, true);
}

} // namespace data
