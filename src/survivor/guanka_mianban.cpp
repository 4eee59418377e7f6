/*
 * Turns one "level#open" string into a visible menu entry and passes a click on it to the survivor
 * screens. The level and open flag stored by shengcheng are what zhixing later acts on, so a click
 * always refers to the entry as last filled. The frame is separate state: zhixing switches it on
 * and guanbi_biankuang switches it off without touching the stored level.
 */
#include "survivor/guanka_mianban.h"

#include "data/SlotAccess.h"
#include "platform/core/Object.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "survivor/SurvivorAccess.h"
#include "survivor/SurvivorEntries.h"
#include "survivor/uimianban.h"

namespace survivor {

namespace {

// List entries of a level entry.
constexpr int kPicture = 0, kFrame = 1, kText = 2;
// The four text rows of level n start at row 4n + 77.
constexpr int kFirstTextRow = 77;

} // namespace

void guanka_mianban::reflect(platform::Visitor& v) {
    platform::visit(v, "list", list);
    platform::visit(v, "guanka_int", guanka_int);
    platform::visit(v, "sprite", sprite);
    platform::visit(v, "kaiqi", kaiqi);
}

void guanka_mianban::shengcheng(const std::string& str) {
    LevelEntry entry = LevelEntry::parse(str);
    guanka_int = entry.level;
    kaiqi = entry.open > 0;
    platform::Object& picture = data::slot_at(list, kPicture, "guanka_mianban", "list");
    if (auto* image = picture.get_component<platform::Image>()) {
        const std::size_t which = kaiqi ? 0 : 1;
        if (which >= sprite.size())
            throw platform::SlotError("guanka_mianban.sprite[" + std::to_string(which) +
                                      "]: no picture");
        image->sprite = sprite[which];
    }
    const data::zhuizong& h = live_hub();
    std::string text;
    for (int k = 0; k < 4; ++k) {
        if (k > 0) text += '\n';
        // Level 2 reads rows 4 * 2 + 77 = 85 to 88, joined by line breaks with none after the
        // last.
        text += h.fanyi_text(4 * guanka_int + kFirstTextRow + k);
    }
    platform::Object& label = data::slot_at(list, kText, "guanka_mianban", "list");
    if (auto* l = label.get_component<platform::Label>()) l->set_text(text);
}

void guanka_mianban::zhixing() {
    if (!kaiqi) return;
    uimianban* screens = uimianban::jing.get();
    if (screens == nullptr) throw platform::SlotError("uimianban.jing: no survivor screens");
    // The screens take the level before the frame comes on, so an exception up to here leaves this
    // entry unmarked.
    screens->guanka_shuxing_(guanka_int);
    data::slot_at(list, kFrame, "guanka_mianban", "list").set_active(true);
}

void guanka_mianban::guanbi_biankuang() {
    data::slot_at(list, kFrame, "guanka_mianban", "list").set_active(false);
}

} // namespace survivor
