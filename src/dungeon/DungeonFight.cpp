/*
 * Stages a fight between one player and the monsters of one room and logs it to standard output.
 * start() readies the hub, has the room set up its navigation, installs scripted keys when no
 * input source is set, and lists the units in watched_. After that update() waits for a navigation
 * mesh, then hands out targets, compares the units with their last logged state, redraws the label
 * and tests for the end. That order matters: the label and the end test read the dead flags and
 * health that log_units() has just stored.
 */
#include "dungeon/DungeonFight.h"

#include <cstdio>
#include <sstream>

#include "combat/guaishuxing.h"
#include "data/jingtougenzong.h"
#include "dungeon/shengcheng_guai.h"
#include "platform/core/SceneError.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/math/NumberText.h"
#include "platform/nav/NavSystem.h"
#include "platform/physics3d/Collider3D.h"

namespace dungeon {

namespace {

std::string one_decimal(float v) {
    return platform::fixed_text(v, 1);
}

} // namespace

void DungeonFight::reflect(platform::Visitor& v) {
    platform::visit(v, "room", room);
    platform::visit(v, "player", player);
    platform::visit(v, "hud", hud);
    platform::visit(v, "input_script", input_script);
    platform::visit(v, "aggro_interval", aggro_interval);
    platform::visit(v, "quit_at_end", quit_at_end);
}

void DungeonFight::say(const std::string& line) {
    const std::string text = one_decimal(world().clock().now()) + " s: " + line + "\n";
    // The text is kept in printed_ as well as written out. The flush below makes a line visible at
    // once even when stdout is a pipe, which would otherwise buffer it.
    printed_ += text;
    std::fputs(text.c_str(), stdout);
    std::fflush(stdout);
}

void DungeonFight::start() {
    data::jingtougenzong* hub = data::jingtougenzong::jing.get();
    if (hub == nullptr) throw platform::SlotError("DungeonFight: no live dungeon hub");
    hub->chushihua();
    hub->settings().shezhi_zidong = true;
    shengcheng_guai* r = room.get();
    combat::guaishuxing* p = player.get();
    if (r == nullptr || p == nullptr) throw platform::SlotError("DungeonFight: no room or player");
    auto* capsule = p->object().get_component<platform::CapsuleCollider>();
    if (capsule == nullptr) throw platform::SlotError("DungeonFight: the player has no capsule");
    r->xunlu_(*capsule);
    install_script();
    // The player goes in first: check_end() and show_hud() take index 0 as the player and start
    // counting monsters at index 1.
    watched_.push_back(Watched{p, p->object().name(), 0, false, {}, false});
    for (const auto& m : r->guaizong)
        if (m)
            if (auto* u = m->get_component<combat::guaishuxing>())
                watched_.push_back(Watched{u, m->name(), 0, false, {}, false});
    say("fight: " + p->object().name() + " against " + std::to_string(watched_.size() - 1) +
        " monsters");
}

void DungeonFight::install_script() {
    auto& input = world().system<platform::InputSystem>();
    if (input.source() != nullptr) return; // a window feeds the keyboard
    script_ = std::make_shared<platform::ScriptedInput>();
    for (std::size_t i = 0; i < input_script.size(); ++i) {
        std::istringstream in(input_script[i]);
        long frame = -1;
        std::string word, direction, name;
        in >> frame >> word >> direction >> name;
        const platform::Key key = platform::key_from_name(name);
        std::string rest;
        // The !in test has to come before in >> rest, because that last read fails on a
        // well-formed line. "30 key down Space" passes; a missing word fails !in, and a fifth word
        // makes the last read succeed. The upper bound keeps the cast of frame to int in range.
        if (!in || frame < 0 || frame > 1000000 || word != "key" ||
            (direction != "down" && direction != "up") || key == platform::Key::Count ||
            (in >> rest))
            throw platform::SceneError("", object().name(), "DungeonFight.input_script",
                                       "line " + std::to_string(i + 1) + " '" + input_script[i] +
                                           "' is not 'FRAME key down|up NAME'");
        script_->at(static_cast<int>(frame), direction == "down"
                                                 ? platform::InputEvent::key_down(key)
                                                 : platform::InputEvent::key_up(key));
    }
    // Set after the loop, so a bad line throws before the input system is given a pointer to
    // script_.
    input.set_source(script_.get());
}

void DungeonFight::on_destroyed() {
    if (!script_) return;
    auto& input = world().system<platform::InputSystem>();
    // The input system was given a plain pointer, so it is cleared here, but a source that someone
    // else has set since then stays in place.
    if (input.source() == script_.get()) input.set_source(nullptr);
}

void DungeonFight::update() {
    if (over_) return;
    // Without a mesh the whole frame is skipped, so aggro, the log and the end test all start
    // together once it exists.
    if (!platform::navigation(world()).pathfinder().mesh().has_mesh()) return;
    if (player && world().system<platform::InputSystem>().state().key_down(platform::Key::Space))
        player->juese_gongji();
    aggro();
    log_units();
    show_hud();
    check_end();
}

void DungeonFight::aggro() {
    const float now = world().clock().now();
    // A negative last_aggro_ means no round has run yet, so the first call passes. With
    // aggro_interval at 5, a round at 0.4 s puts the next on the first frame at or after 5.4 s.
    // The time is stored before the player is checked, so a round without a usable player still
    // uses up its interval.
    if (last_aggro_ >= 0 && now - last_aggro_ < aggro_interval) return;
    last_aggro_ = now;
    combat::guaishuxing* p = player.get();
    if (p == nullptr || p->siwang_bool || !p->col) return;
    const platform::Vec3 at = p->object().position();
    say("aggro: every monster without a target takes " + p->object().name() + " at (" +
        one_decimal(at.x) + ", " + one_decimal(at.z) + ")");
    for (const Watched& w : watched_) {
        combat::guaishuxing* u = w.unit.get();
        if (u == nullptr || u == p || u->siwang_bool || u->mubiao_tra) continue;
        u->mubiao_tra_fuzhi(*p);
        u->zhuizong_time0 = now;
    }
}

void DungeonFight::log_units() {
    for (Watched& w : watched_) {
        // The dead flag latches, so a death is logged once. An expired handle counts as a death
        // too, which covers a unit whose object is already gone.
        if (w.dead) continue;
        combat::guaishuxing* u = w.unit.get();
        if (u == nullptr || u->siwang_bool) {
            w.dead = true;
            say(w.name + " dies");
            continue;
        }
        // Logs a change of state, not each start: replaying the state already held in w.attack
        // prints nothing, and a null dangqian_bofangqi leaves the old entry in place.
        if (u->dangqian_bofangqi && u->dangqian_bofangqi.get() != w.attack.get()) {
            w.attack = u->dangqian_bofangqi;
            say(w.name + " plays " + w.attack->clip_name());
        }
        // The first reading after the unit has started becomes the baseline without a line;
        // otherwise the log would open with a false change from 0.0.
        if (!w.seen && u->started()) {
            w.seen = true;
            w.health = u->dangqian_shengmingzhi;
        }
        if (w.seen && u->dangqian_shengmingzhi != w.health) {
            say(w.name + " health " + one_decimal(w.health) + " -> " +
                one_decimal(u->dangqian_shengmingzhi));
            w.health = u->dangqian_shengmingzhi;
        }
    }
}

void DungeonFight::check_end() {
    if (watched_.empty()) return;
    bool monsters_alive = false;
    for (std::size_t i = 1; i < watched_.size(); ++i) monsters_alive |= !watched_[i].dead;
    // The player's death is enough on its own, so if both sides fall in the same frame the
    // monsters win. A room that had no monsters ends at the first test with the player as winner.
    if (!watched_[0].dead && monsters_alive) return;
    over_ = true;
    say(watched_[0].dead ? "the monsters win" : watched_[0].name + " wins");
    if (quit_at_end && script_) world().quit(); // the window stays open for the player
}

void DungeonFight::show_hud() {
    platform::Label* label = hud.get();
    if (label == nullptr || watched_.empty()) return;
    const Watched& p = watched_[0];
    std::string text = "<color=#6aa0ff>" + p.name + " " +
                       (p.dead ? std::string("dead") : one_decimal(p.health)) + "</color>";
    int left = 0;
    std::string monsters;
    for (std::size_t i = 1; i < watched_.size(); ++i) {
        // The dead are left out of both the count and the list. As this runs before check_end(),
        // the label also shows the final state of a finished fight.
        if (watched_[i].dead) continue;
        ++left;
        monsters += "  " + watched_[i].name + " " + platform::fixed_text(watched_[i].health, 0);
    }
    text += "   <color=#ff6a5a>" + std::to_string(left) + " monsters:" + monsters + "</color>";
    label->set_text(text);
}

} // namespace dungeon
