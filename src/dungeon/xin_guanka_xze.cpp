/*
 * Paints one level cell from a state and a star count, and turns a press on it into a level
 * choice. xin_guanka_chushihua fetches the image, then switches the star, lock and frame objects
 * and picks the sprite; guanka_xze writes the cell's level into the hub's settings and opens the
 * panel.
 */
#include "dungeon/xin_guanka_xze.h"

#include <string>

#include "data/SlotAccess.h"
#include "data/jiemian_kongzhi.h"
#include "data/jingtougenzong.h"
#include "platform/core/Object.h"

namespace dungeon {

namespace {

constexpr int kStars = 3;
constexpr int kLock = 3, kFrame = 4;

} // namespace

void xin_guanka_xze::reflect(platform::Visitor& v) {
    platform::visit(v, "text", text);
    platform::visit(v, "game", game);
    platform::visit(v, "sprites", sprites);
    platform::visit(v, "guanka_int", guanka_int);
    platform::visit(v, "ima", ima);
}

platform::Object& xin_guanka_xze::part(int index) const {
    return data::slot_at(game, index, "xin_guanka_xze", "game");
}

void xin_guanka_xze::show_sprite(int index) {
    platform::Image* image = ima.get();
    if (image == nullptr)
        throw platform::SlotError("xin_guanka_xze '" + object().name() + "': no image");
    image->sprite = data::slot_value(sprites, index, "xin_guanka_xze", "sprites");
}

void xin_guanka_xze::xin_guanka_chushihua(int state, int stars) {
    ima = object().get_component<platform::Image>();
    // Stars override the given state: state 0 with 2 stars is shown as cleared.
    if (stars > 0) state = kCleared;
    switch (state) {
    case kCleared:
        part(kFrame).set_active(true);
        part(kLock).set_active(false);
        // The stars go off first, so a cell filled again with fewer stars keeps none from before:
        // with stars = 2, objects 0 and 1 come back on and 2 stays off. The count must stay within
        // 3, as index 3 is the lock.
        for (int i = 0; i < kStars; ++i) part(i).set_active(false);
        for (int i = 0; i < stars; ++i) part(i).set_active(true);
        show_sprite(0);
        break;
    case kOpen:
        part(kFrame).set_active(true);
        part(kLock).set_active(false);
        for (int i = 0; i < kStars; ++i) part(i).set_active(false);
        show_sprite(1);
        break;
    case kLocked:
        part(kFrame).set_active(false);
        part(kLock).set_active(true);
        show_sprite(2);
        break;
    default:
        break;
    }
}

void xin_guanka_xze::guanka_xze() {
    data::jingtougenzong* hub = data::jingtougenzong::jing.get();
    data::jiemian_kongzhi* screens = data::jiemian_kongzhi::jing.get();
    if (hub == nullptr || screens == nullptr)
        throw platform::SlotError("xin_guanka_xze: no live dungeon hub or screen controller");
    // Stored before the panel opens, so the settings already hold this level when it is shown.
    hub->settings().guanka_int = guanka_int;
    screens->guanka_xze_mianban(true);
}

} // namespace dungeon
