/*
 * Keeps a level cell's number, stars and lock in step with what it shows, and passes its level on
 * when pressed. The lock state stored by kaisuo decides whether the button does anything.
 */
#include "dungeon/guanka_gezi.h"

#include <string>

#include "data/jingtougenzong.h"
#include "data/ui_kongzhi.h"
#include "platform/core/NamedCall.h"
#include "platform/core/Object.h"
#include "platform/ui/Image.h"

namespace dungeon {

void guanka_gezi::reflect(platform::Visitor& v) {
    platform::visit(v, "spr1", spr1);
    platform::visit(v, "spr2", spr2);
    platform::visit(v, "star", star);
    platform::visit(v, "star_int", star_int);
    platform::visit(v, "guanka_int", guanka_int);
    platform::visit(v, "kaisuo_kai", kaisuo_kai);
    platform::visit(v, "kaisuo_ins", kaisuo_ins);
    platform::visit(v, "xingxing_ins", xingxing_ins);
    platform::visit(v, "text", text);
}

void guanka_gezi::guanka_num(int n) {
    guanka_int = n;
    if (!text) throw platform::SlotError("guanka_gezi '" + object().name() + "': no text");
    text->set_text(std::to_string(n));
}

void guanka_gezi::star_geshu(int n) {
    star_int = n;
    // With three stars and n = 2, stars 0 and 1 show and star 2 hides. An n of 0 or less hides all
    // of them and an n above the row shows all, while star_int keeps n as given. Empty handles are
    // skipped.
    for (std::size_t i = 0; i < star.size(); ++i)
        if (platform::Object* s = star[i].get()) s->set_active(static_cast<int>(i) < n);
}

void guanka_gezi::kaisuo(bool locked) {
    kaisuo_kai = locked;
    // Both objects are required whichever way the cell is set, so an incomplete scene fails at the
    // first call.
    if (!kaisuo_ins || !xingxing_ins)
        throw platform::SlotError("guanka_gezi '" + object().name() + "': no lock or stars object");
    if (locked)
        kaisuo_ins->set_active(true);
    else
        xingxing_ins->set_active(true);
    auto* image = object().get_component<platform::Image>();
    if (image == nullptr)
        throw platform::SlotError("guanka_gezi '" + object().name() + "': no image");
    image->sprite = locked ? spr1 : spr2;
}

void guanka_gezi::guanka_nandu_xianshi() {
    if (kaisuo_kai) return;
    data::jingtougenzong* hub = data::jingtougenzong::jing.get();
    data::ui_kongzhi* second = data::ui_kongzhi::jing.get();
    // Both are checked before the settings are written, so a missing screen leaves the chosen
    // level unchanged.
    if (hub == nullptr || second == nullptr)
        throw platform::SlotError("guanka_gezi: no live dungeon hub or second battle screen");
    hub->settings().guanka_int = guanka_int;
    // The method is found by its name at run time, so renaming nandu_xze on the screen means
    // changing this string too.
    platform::call_named(second->object(), "nandu_xze", platform::Arg::of(true),
                         "guanka_gezi.guanka_nandu_xianshi");
}

} // namespace dungeon
