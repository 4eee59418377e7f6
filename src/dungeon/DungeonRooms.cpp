#include "dungeon/DungeonRooms.h"

#include <cmath>
#include <cstdio>

#include "combat/guaishuxing.h"
#include "data/jingtougenzong.h"
#include "dungeon/InputMover.h"
#include "dungeon/changjing_kaishi.h"
#include "dungeon/shengcheng_guai.h"
#include "dungeon/xunlu.h"
#include "platform/anim/Animator.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/math/NumberText.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/ui/SlotList.h"

namespace dungeon {

namespace {

constexpr platform::Key kKeys[4] = {platform::Key::Right, platform::Key::Left, platform::Key::Up,
                                    platform::Key::Down};

float ground_distance(platform::Vec3 a, platform::Vec3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

std::string one_decimal(float v) {
    return platform::fixed_text(v, 1);
}

// Built by appending: GCC 12 warns falsely (-Wrestrict) on "literal" + std::string.
std::string point_text(platform::Vec3 p) {
    std::string out = "(";
    out += one_decimal(p.x);
    out += ", ";
    out += one_decimal(p.y);
    out += ", ";
    out += one_decimal(p.z);
    out += ")";
    return out;
}

data::jingtougenzong& live_hub() {
    data::jingtougenzong* hub = data::jingtougenzong::jing.get();
    if (hub == nullptr) throw platform::SlotError("DungeonRooms: no live dungeon hub");
    return *hub;
}

combat::guaishuxing* live_player() {
    data::jingtougenzong* hub = data::jingtougenzong::jing.get();
    if (hub == nullptr || !hub->player) return nullptr;
    auto* p = hub->player->object().get_component<combat::guaishuxing>();
    return p != nullptr && !p->siwang_bool ? p : nullptr;
}

combat::guaishuxing* live_monster(const platform::Handle<platform::Object>& o) {
    if (!o) return nullptr;
    auto* u = o->get_component_in_children<combat::guaishuxing>();
    return u != nullptr && !u->siwang_bool ? u : nullptr;
}

// The first door's animator state, or "none".
std::string door_state(const shengcheng_guai& room) {
    for (int k = 0; k < 4 && k < static_cast<int>(room.fangmen.size()); ++k)
        if (const platform::Object* door = room.fangmen[static_cast<std::size_t>(k)].get())
            if (auto* a = door->get_component_in_children<platform::Animator>())
                return a->machine().current_state();
    return "none";
}

// Blockers whose colliders are solid now.
int solid_blockers(const shengcheng_guai& room) {
    int n = 0;
    for (std::size_t k = 5; k <= 8 && k < room.fangmen.size(); ++k)
        if (const platform::Object* b = room.fangmen[k].get())
            if (auto* c = b->get_component<platform::Collider2D>(); c && !c->is_trigger) ++n;
    return n;
}

} // namespace

void DungeonRooms::reflect(platform::Visitor& v) {
    platform::visit(v, "rooms", rooms);
    platform::visit(v, "route", route);
    platform::visit(v, "hud", hud);
    platform::visit(v, "hit", hit);
    platform::visit(v, "hit_interval", hit_interval);
    platform::visit(v, "reach", reach);
    platform::visit(v, "bot", bot);
    platform::visit(v, "frame_limit", frame_limit);
}

void DungeonRooms::say(const std::string& line) {
    const std::string text = "frame " + std::to_string(frame_) + ": " + line + "\n";
    printed_ += text;
    std::fputs(text.c_str(), stdout);
    std::fflush(stdout);
}

void DungeonRooms::start() {
    data::jingtougenzong& hub = live_hub();
    if (!hub.shezhi_cundang) hub.chushihua();
    changjing_kaishi* run = hub.changjing.get();
    if (run == nullptr) throw platform::SlotError("DungeonRooms: the hub has no run controller");
    run->guanka_guai();
    say("level " + std::to_string(hub.settings().guanka_int) + ": chapter " +
        std::to_string(run->daguanka) + ", sub-level " + std::to_string(run->xiaoguanka) +
        ", monster pool of " + std::to_string(run->guai_haoma.size()) + " ids");
    auto& inputs = world().system<platform::InputSystem>();
    if (bot && inputs.source() == nullptr) {
        input_ = std::make_shared<platform::ScriptedInput>();
        inputs.set_source(input_.get());
        say("the bot plays through the arrow keys");
    }
    seen_.assign(rooms.size(), Seen{});
}

void DungeonRooms::on_destroyed() {
    if (!input_) return;
    auto& inputs = world().system<platform::InputSystem>();
    if (inputs.source() == input_.get()) inputs.set_source(nullptr);
}

void DungeonRooms::update() {
    ++frame_;
    for (std::size_t k = 0; k < rooms.size() && k < seen_.size(); ++k)
        if (shengcheng_guai* room = rooms[k].get()) report(k, *room);
    combat::guaishuxing* player = live_player();
    if (player != nullptr) {
        if (!player_reported_) {
            player_reported_ = true;
            say("player " + player->object().name() + " made at " +
                point_text(player->object().position()));
        }
        if (const changjing_kaishi* run = live_hub().changjing.get())
            if (const shengcheng_guai* room = run->dangqian_shengcheng.get())
                report_aggro(*room, *player);
        if (input_) steer(*player);
        move_by_input(*player);
        attack(*player);
    }
    show_hud();
    if (input_ && !finished_ && (all_cleared() || (frame_limit > 0 && frame_ >= frame_limit))) {
        finished_ = true;
        press({});
        say(all_cleared() ? "every combat room cleared; the bot stops"
                          : "frame limit reached; the bot stops");
        world().quit();
    }
}

void DungeonRooms::report(std::size_t k, shengcheng_guai& room) {
    Seen& s = seen_[k];
    const std::string& name = room.object().name();
    const std::size_t live = room.guaizong.size();
    if (live == 0 && s.live > 0 && s.fighting == 1)
        say(name + " wave " + std::to_string(shengcheng_guai::kWaves - s.waves_left) +
            ": every monster down");
    if (room.chushihua && !s.ready) {
        s.ready = true;
        say(name + " ready: " + std::to_string(room.shengcheng_quyu.size()) +
            " spawn points, marker " + (room.dangqian ? room.dangqian->name() : "none"));
    }
    const changjing_kaishi* run = live_hub().changjing.get();
    const bool current = run != nullptr && run->dangqian_shengcheng.get() == &room;
    if (current && !s.current) say(name + " is the current room");
    s.current = current;
    if (room.wancheng_bool == 1 && s.fighting == 0) say(sealed_line(room));
    if (room.chuguai_cishu < s.waves_left && room.wancheng_bool == 1) {
        s.landed = 0;
        say(name + " wave " + std::to_string(shengcheng_guai::kWaves - room.chuguai_cishu) +
            " of 3 started" + (room.chuguai_zhong ? ": warnings up" : ""));
    }
    if (live > s.live) {
        s.landed += live - s.live;
        if (!room.chuguai_zhong)
            say(name + " wave " + std::to_string(shengcheng_guai::kWaves - room.chuguai_cishu) +
                ": " + std::to_string(s.landed) + " monsters landed");
    }
    if (room.wancheng_bool == 2 && s.fighting != 2) say(cleared_line(room));
    s.live = live;
    s.fighting = room.wancheng_bool;
    s.waves_left = room.chuguai_cishu;
}

std::string DungeonRooms::sealed_line(const shengcheng_guai& room) const {
    std::string line = room.object().name() + " sealed: doors " + door_state(room) + ", " +
                       std::to_string(solid_blockers(room)) + " blockers solid, task " +
                       std::to_string(room.dangqian_renwu);
    const xunlu* paths = xunlu::jing.get();
    const data::jingtougenzong& hub = live_hub();
    if (paths != nullptr && paths->box && hub.jingtou_quyu &&
        hub.jingtou_quyu->volume.get() == paths->box.get())
        line += ", camera held in " + one_decimal(paths->box->size.x) + " x " +
                one_decimal(paths->box->size.z);
    return line;
}

std::string DungeonRooms::cleared_line(const shengcheng_guai& room) const {
    const data::jingtougenzong& hub = live_hub();
    const bool free = !hub.jingtou_quyu || !hub.jingtou_quyu->volume;
    return room.object().name() + " cleared: doors " + door_state(room) + ", " +
           std::to_string(solid_blockers(room)) + " blockers solid, marker " +
           (room.dangqian ? room.dangqian->name() : "none") + ", camera " +
           (free ? "free" : "held");
}

void DungeonRooms::report_aggro(const shengcheng_guai& room, const combat::guaishuxing& player) {
    int n = 0;
    std::string last;
    for (const auto& o : room.guaizong)
        if (const combat::guaishuxing* m = live_monster(o))
            if (m->mubiao_tra && m->mubiao_tra.get() == player.col.get()) {
                ++n;
                last = o->name();
            }
    if (n > aggroed_) say("auto-aggro: " + last + " turns on the player");
    aggroed_ = n;
}

void DungeonRooms::attack(combat::guaishuxing& player) {
    if (hit_interval <= 0 || frame_ % hit_interval != 0) return;
    const changjing_kaishi* run = live_hub().changjing.get();
    const shengcheng_guai* room = run != nullptr ? run->dangqian_shengcheng.get() : nullptr;
    if (room == nullptr || room->wancheng_bool != 1) return;
    const platform::Vec3 at = player.object().position();
    combat::guaishuxing* nearest = nullptr;
    float best = reach;
    for (const auto& o : room->guaizong)
        if (combat::guaishuxing* m = live_monster(o)) {
            const float d = ground_distance(o->position(), at);
            if (d <= best) {
                best = d;
                nearest = m;
            }
        }
    if (nearest == nullptr) return;
    platform::Object& victim = nearest->object();
    nearest->beida(hit, &player.object(), victim.position(), 6, false);
}

platform::Vec3 DungeonRooms::bot_target(const combat::guaishuxing& player, float& stop_at) {
    const platform::Vec3 at = player.object().position();
    const changjing_kaishi* run = live_hub().changjing.get();
    const shengcheng_guai* room = run != nullptr ? run->dangqian_shengcheng.get() : nullptr;
    if (room != nullptr && room->wancheng_bool == 1) {
        stop_at = 0.6f * reach;
        const combat::guaishuxing* nearest = nullptr;
        float best = 1e9f;
        for (const auto& o : room->guaizong)
            if (const combat::guaishuxing* m = live_monster(o)) {
                const float d = ground_distance(o->position(), at);
                if (d < best) {
                    best = d;
                    nearest = m;
                }
            }
        if (nearest != nullptr) return nearest->object().position();
        stop_at = 1;
        return room->bounds_box ? room->bounds_box->bounds().center : at; // a wave is landing
    }
    stop_at = 0.5f;
    while (waypoint_ < route.size() && ground_distance(route[waypoint_], at) < stop_at) ++waypoint_;
    return waypoint_ < route.size() ? route[waypoint_] : at;
}

void DungeonRooms::steer(const combat::guaishuxing& player) {
    float stop_at = 0;
    const platform::Vec3 at = player.object().position();
    const platform::Vec3 to = bot_target(player, stop_at);
    const float dx = to.x - at.x, dz = to.z - at.z;
    std::array<bool, 4> keys{};
    if (std::hypot(dx, dz) > stop_at) {
        const float dead = 0.3f;
        keys = {dx > dead, dx<-dead, dz> dead, dz < -dead};
    }
    // Held against something for half a second: step aside for a third of one.
    const bool pressing = keys[0] || keys[1] || keys[2] || keys[3];
    still_frames_ = pressing && ground_distance(at, last_at_) < 0.01f ? still_frames_ + 1 : 0;
    last_at_ = at;
    if (still_frames_ > 30) {
        still_frames_ = 0;
        sidestep_frames_ = 20;
    }
    if (sidestep_frames_ > 0) {
        --sidestep_frames_;
        const bool along_x = std::fabs(dx) >= std::fabs(dz);
        keys = along_x ? std::array<bool, 4>{false, false, true, false}
                       : std::array<bool, 4>{true, false, false, false};
    }
    press(keys);
}

void DungeonRooms::press(const std::array<bool, 4>& keys) {
    if (!input_) return;
    for (std::size_t k = 0; k < 4; ++k) {
        if (keys[k] == held_[k]) continue;
        input_->push(keys[k] ? platform::InputEvent::key_down(kKeys[k])
                             : platform::InputEvent::key_up(kKeys[k]));
        held_[k] = keys[k];
    }
}

bool DungeonRooms::all_cleared() const {
    int combat_rooms = 0;
    for (std::size_t k = 0; k < rooms.size() && k < seen_.size(); ++k) {
        const shengcheng_guai* room = rooms[k].get();
        if (room == nullptr) continue;
        if (room->wancheng_bool != 2 && room->fangjian_leixing > 0) return false;
        if (room->wancheng_bool == 2) ++combat_rooms;
    }
    return combat_rooms > 0;
}

void DungeonRooms::show_hud() {
    platform::Label* label = hud.get();
    if (label == nullptr) return;
    std::string text;
    const changjing_kaishi* run = live_hub().changjing.get();
    const shengcheng_guai* room = run != nullptr ? run->dangqian_shengcheng.get() : nullptr;
    if (room == nullptr) {
        text = "no current room";
    } else if (room->wancheng_bool == 1) {
        text = "<color=#ff6a5a>" + room->object().name() + " sealed</color>   wave " +
               std::to_string(shengcheng_guai::kWaves - room->chuguai_cishu) + " of 3   " +
               (room->chuguai_zhong ? std::string("monsters landing")
                                    : std::to_string(room->guaizong.size()) + " monsters left") +
               "   task " + std::to_string(room->dangqian_renwu);
    } else {
        text = "<color=#5ae07a>" + room->object().name() +
               (room->wancheng_bool == 2 ? " cleared" : " open") + "</color>";
    }
    if (all_cleared()) text += "   every combat room cleared";
    label->set_text(text);
}

} // namespace dungeon
