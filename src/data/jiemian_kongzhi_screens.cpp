// Screen and tab switching of the dungeon screen controller, and its settings panel.
#include <string>

#include "data/PlayerUnit.h"
#include "data/jiemian_kongzhi.h"
#include "data/jingtougenzong.h"
#include "data/xuetiao_shuxing.h"
#include "dungeon/xunlu.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"

namespace data {

namespace {

constexpr int kTabRoot = 0;
constexpr int kHeroHidden = 1;
constexpr int kScreenRoot = 8;
constexpr int kAutoOff = 42, kAutoOn = 43;
constexpr int kMusicBar = 44, kEffectBar = 45;
constexpr int kHiddenInBuild2 = 68;
// Camera priorities that hero_dakai writes to cine_fu, unlike the `gezi` slot numbers above.
constexpr int kHeroCameraOpen = 20, kHeroCameraClosed = 1;

// `slot` serves only the error text, which then tells which `gezi` entry has too few children. The
// negative test comes before the cast because -1 as a size_t would become a huge index.
platform::Object& child_at(const platform::Object& parent, int index, int slot) {
    if (index < 0 || static_cast<std::size_t>(index) >= parent.child_count())
        throw platform::SlotError("jiemian_kongzhi.gezi[" + std::to_string(slot) + "] '" +
                                  parent.name() + "': no child " + std::to_string(index) +
                                  " (it has " + std::to_string(parent.child_count()) + ")");
    return parent.child(static_cast<std::size_t>(index));
}

// Children below `first` keep their state, and a parent with no more than `first` children is left
// as it is.
void hide_from(const platform::Object& parent, std::size_t first) {
    for (std::size_t i = first; i < parent.child_count(); ++i) parent.child(i).set_active(false);
}

dungeon::xunlu& path_manager() {
    dungeon::xunlu* manager = dungeon::xunlu::jing.get();
    if (manager == nullptr) throw platform::SlotError("xunlu.jing: no path-graph manager");
    return *manager;
}

platform::VirtualCamera& camera(platform::Handle<platform::VirtualCamera>& h, const char* name) {
    if (!h) throw platform::SlotError(std::string("xunlu.") + name + ": no follow camera");
    return *h;
}

// The slider is looked up again on each call and stored in `ima` before the caller gets the bar.
xuetiao_shuxing& bar_at(const jiemian_kongzhi& screens, int slot) {
    platform::Object& o = screens.gezi_at(slot);
    auto* bar = o.get_component<xuetiao_shuxing>();
    if (bar == nullptr)
        throw platform::SlotError("jiemian_kongzhi.gezi[" + std::to_string(slot) + "] '" +
                                  o.name() + "': no bar widget (xuetiao_shuxing)");
    bar->ima = o.get_component_in_children<platform::Slider>();
    return *bar;
}

} // namespace

// With four children, zhuye(2) hides 1 to 3, then shows 2 and 0. zhuye(0) leaves child 0 alone on
// view.
void jiemian_kongzhi::zhuye(int n) {
    platform::Object& tabs = gezi_at(kTabRoot);
    hide_from(tabs, 1);
    child_at(tabs, n, kTabRoot).set_active(true);
    // hide_from started at 1 and never touched child 0, but hero_dakai(true) may have switched it
    // off, so it is switched on here.
    child_at(tabs, 0, kTabRoot).set_active(true);
    hero_dakai(false);
}

// With `keep` the screens already open stay open beside screen n. Without it, five children and n
// = 1 end with 1 and 4 shown, 2 and 3 hidden and 0 unchanged.
void jiemian_kongzhi::zhuye_qiehuan(int n, bool keep) {
    platform::Object& root = gezi_at(kScreenRoot);
    if (!keep) hide_from(root, 1);
    child_at(root, n, kScreenRoot).set_active(true);
    // The last child accompanies every screen and was hidden by the loop above. A root without
    // children has already thrown one line earlier, so the index is never -1 here.
    child_at(root, static_cast<int>(root.child_count()) - 1, kScreenRoot).set_active(true);
}

void jiemian_kongzhi::hero_dakai(bool open) {
    // Resolved before the branch, so a missing manager or camera throws before any object is
    // switched, on closing too.
    platform::VirtualCamera& map_camera = camera(path_manager().cine_fu, "cine_fu");
    if (!open) {
        map_camera.priority = kHeroCameraClosed;
        return;
    }
    map_camera.priority = kHeroCameraOpen;
    child_at(gezi_at(kTabRoot), 0, kTabRoot).set_active(false);
    gezi_at(kHeroHidden).set_active(false);
}

// The order matters for the cameras: zhuye closes the hero view through hero_dakai(false), and
// only then is the object of `cine` moved to the position of `cine_fu`.
void jiemian_kongzhi::zhujiemian() {
    if (PlayerUnit* player = hub().player.get()) world().destroy(player->object());
    zhuye_qiehuan(1, false);
    zhuye(0);
    dungeon::xunlu& manager = path_manager();
    camera(manager.cine, "cine")
        .object()
        .set_position(camera(manager.cine_fu, "cine_fu").object().position());
}

// Throws through settings() before touching any object while there is no settings record.
void jiemian_kongzhi::shezhi_chushihua() {
    const jingtougenzong& h = hub();
    const data::shezhi_cundang& s = h.settings();
    // The two objects get opposite states from one flag, so exactly one of them is active
    // afterwards.
    gezi_at(kAutoOff).set_active(!s.shezhi_zidong);
    gezi_at(kAutoOn).set_active(s.shezhi_zidong);
    bar_at(*this, kMusicBar).xianshi(true, s.yinyue, 1);
    bar_at(*this, kEffectBar).xianshi(true, s.yinxiao, 1);
    if (h.shouji_pc == 2) gezi_at(kHiddenInBuild2).set_active(false);
}

} // namespace data
