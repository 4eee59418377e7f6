/*
 * Drives a small fight from start-up to the target's death and logs each stage. start() runs the
 * hub's start-up and hands the player's capsule to the room for the mesh; update() then counts
 * frames and calls the steps in a fixed order: first-frame set-up, mesh report, aggro, scripted
 * hits, label. The mesh query gates both the mesh report and the aggro, while the hits depend on
 * the frame count alone. All log text passes through say(), which also keeps it for printed().
 */
#include "dungeon/DungeonTestRoom.h"

#include <cmath>
#include <cstdio>

#include "combat/guaishuxing.h"
#include "data/jiemian_kongzhi.h"
#include "data/jingtougenzong.h"
#include "dungeon/shengcheng_guai.h"
#include "dungeon/xunlu.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/math/NumberText.h"
#include "platform/nav/NavSystem.h"
#include "platform/physics3d/Collider3D.h"
#include "platform/ui/SlotList.h"

namespace dungeon {

namespace {

// Height is ignored: (0, 5, 0) and (3, 0, 4) are 5 apart.
float ground_distance(platform::Vec3 a, platform::Vec3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

std::string one_decimal(float v) {
    return platform::fixed_text(v, 1);
}

} // namespace

void DungeonTestRoom::reflect(platform::Visitor& v) {
    platform::visit(v, "room", room);
    platform::visit(v, "player", player);
    platform::visit(v, "pet", pet);
    platform::visit(v, "target", target);
    platform::visit(v, "hud", hud);
    platform::visit(v, "hit", hit);
    platform::visit(v, "first_hit_frame", first_hit_frame);
    platform::visit(v, "hit_interval", hit_interval);
    platform::visit(v, "report_frame", report_frame);
    platform::visit(v, "aggro_interval", aggro_interval);
}

// The line goes to the kept text and to standard output, flushed at once so that redirected output
// stays current even if the run stops abruptly.
void DungeonTestRoom::say(const std::string& line) {
    printed_ += line + "\n";
    std::fputs((line + "\n").c_str(), stdout);
    std::fflush(stdout);
}

void DungeonTestRoom::start() {
    data::jingtougenzong* hub = data::jingtougenzong::jing.get();
    if (hub == nullptr) throw platform::SlotError("DungeonTestRoom: no live dungeon hub");
    // Read before chushihua(), because the start-up may change the very settings tested here. A
    // missing settings record counts as a first run, just like an empty `jinengshu`.
    const bool first_run = hub->shezhi_cundang == nullptr || hub->shezhi_cundang->jinengshu.empty();
    hub->chushihua();
    const data::shezhi_cundang& s = hub->settings();
    int open = 0;
    // An entry counts as open when it ends in '1' and has something before it: "a1" counts, "1"
    // and "a0" do not. The size test also keeps back() off an empty string.
    for (const std::string& entry : s.juese_str)
        if (entry.size() > 1 && entry.back() == '1') ++open;
    data::jiemian_kongzhi* screens = data::jiemian_kongzhi::jing.get();
    xunlu* manager = xunlu::jing.get();
    // The screen controller and the path manager are optional here: without them the line shows
    // "?" for the coins or "missing" for the box, and the start-up goes on.
    say("start-up: " + std::to_string(s.juese_str.size()) + " character entries (" +
        std::to_string(open) + " open), " + (first_run ? "first run: hint shown" : "no hint") +
        ", coins " + (screens ? screens->text_at(53).text : std::string("?")) +
        ", camera-limit box " + (manager && manager->box ? "made" : "missing"));
    shengcheng_guai* r = room.get();
    combat::guaishuxing* p = player.get();
    if (r == nullptr || p == nullptr)
        throw platform::SlotError("DungeonTestRoom: no room or player");
    auto* capsule = p->object().get_component<platform::CapsuleCollider>();
    if (capsule == nullptr) throw platform::SlotError("DungeonTestRoom: the player has no capsule");
    // The capsule is passed in directly, so no trigger contact is needed to begin. update() polls
    // for the mesh rather than assuming it exists after this call.
    r->xunlu_(*capsule);
}

// The player is tested once, at the top; script_hits() and show_hud() rely on that and use the
// handle unchecked. Without a player the frame count still advances, but nothing else runs.
void DungeonTestRoom::update() {
    ++frame_;
    if (!player) return;
    if (frame_ == 1) {
        // The pet changes side before the units are reported, so its line shows the side it fights
        // on.
        take_pet();
        report_units();
        // Three monsters listed now give 2; a longer list after the target's death then means that
        // its entry stayed behind.
        if (const shengcheng_guai* r = room.get()) listed_before_ = r->guaizong.size() - 1;
    }
    report_mesh();
    if (platform::navigation(world()).pathfinder().mesh().has_mesh()) aggro();
    script_hits();
    show_hud();
    // `frame_` is already at least 1 here, which is why a `report_frame` of 0 never matches.
    if (frame_ == report_frame)
        say("frame " + std::to_string(frame_) + ": monsters from the player " + distances());
}

// Called every frame but reports once: the flag is set only after a mesh has been found, so
// earlier calls simply try again.
void DungeonTestRoom::report_mesh() {
    if (mesh_reported_) return;
    const platform::NavMeshGraph& mesh = platform::navigation(world()).pathfinder().mesh();
    if (!mesh.has_mesh()) return;
    mesh_reported_ = true;
    const platform::Vec3 size = mesh.settings().bounds_size;
    say("frame " + std::to_string(frame_) + ": navigation mesh '" + mesh.settings().name +
        "' built over " + one_decimal(size.x) + " x " + one_decimal(size.y) + " x " +
        one_decimal(size.z) + ", " + std::to_string(mesh.polygon_count()) + " polygons");
    start_distances_.clear();
    say("frame " + std::to_string(frame_) + ": monsters from the player " + distances());
}

// Empty handles in the list are skipped, so dead monsters drop out. "(none left)" means that no
// listed monster remains, while a missing room or player gives an empty string.
std::string DungeonTestRoom::distances() const {
    std::string out;
    const shengcheng_guai* r = room.get();
    if (r == nullptr || !player) return out;
    const platform::Vec3 at = player->object().position();
    for (const auto& m : r->guaizong) {
        if (!m) continue;
        if (!out.empty()) out += ", ";
        out += m->name() + " " + one_decimal(ground_distance(m->position(), at));
    }
    return out.empty() ? "(none left)" : out;
}

// The first round runs at once whatever the clock reads, thanks to `aggro_done_`. After a round at
// 12 s with an interval of 5, the next comes on the first frame at or past 17 s.
void DungeonTestRoom::aggro() {
    const float now = world().clock().now();
    if (aggro_done_ && now - last_aggro_ < aggro_interval) return;
    aggro_done_ = true;
    // Stamped before the player is checked, so a round that finds the player dead still uses up
    // its interval.
    last_aggro_ = now;
    combat::guaishuxing* p = player.get();
    if (p == nullptr || p->siwang_bool || !p->col) return;
    if (shengcheng_guai* r = room.get())
        for (const auto& m : r->guaizong)
            if (m)
                if (auto* unit = m->get_component<combat::guaishuxing>();
                    unit && !unit->siwang_bool && !unit->mubiao_tra) {
                    // Only live units without a target get here; the others keep their target and
                    // their `zhuizong_time0`.
                    unit->mubiao_tra_fuzhi(*p);
                    unit->zhuizong_time0 = now;
                }
}

void DungeonTestRoom::script_hits() {
    combat::guaishuxing* t = target.get();
    if (t == nullptr || t->siwang_bool) return;
    // With 240 and 30 the hits fall on frames 240, 270, 300 and so on. The interval is a divisor
    // and must not be 0.
    if (frame_ < first_hit_frame || (frame_ - first_hit_frame) % hit_interval != 0) return;
    // Name and address are taken before the hit, which may kill the target. Afterwards the address
    // is only compared with the list's entries, never followed.
    const std::string name = t->object().name();
    platform::Object* victim = &t->object();
    t->beida(hit, &player->object(), victim->position(), 6, false);
    say("frame " + std::to_string(frame_) + ": " + player->object().name() + " hits " + name +
        " for " + one_decimal(hit) + ", health " + one_decimal(t->dangqian_shengmingzhi));
    if (!t->siwang_bool) return;
    const shengcheng_guai* r = room.get();
    bool listed = false;
    std::size_t entries = 0;
    if (r != nullptr) {
        // The length counts empty handles too, which the pointer comparison below cannot match.
        entries = r->guaizong.size();
        for (const auto& m : r->guaizong) listed = listed || m.get() == victim;
    }
    // A destroyed object's handles read empty at once, so an entry left behind by the death
    // shows only in the list's length.
    listed = listed || entries > listed_before_;
    say("frame " + std::to_string(frame_) + ": " + name + " died; it " +
        (listed ? "is still in" : "left") + " the room's live list (" + std::to_string(entries) +
        " left)");
}

void DungeonTestRoom::show_hud() {
    platform::Label* label = hud.get();
    if (label == nullptr) return;
    const platform::NavMeshGraph& mesh = platform::navigation(world()).pathfinder().mesh();
    std::string text = mesh.has_mesh()
                           ? "mesh '" + mesh.settings().name +
                                 "': " + std::to_string(mesh.polygon_count()) + " polygons"
                           : std::string("mesh: building");
    // Rich-text tags colour the player blue, the monsters red and the pet green.
    text += "   <color=#6aa0ff>player " + one_decimal(player->dangqian_shengmingzhi) + "</color>";
    if (const shengcheng_guai* r = room.get())
        for (const auto& m : r->guaizong)
            if (m)
                if (auto* u = m->get_component<combat::guaishuxing>())
                    text += "   <color=#ff6a5a>" + m->name() + " " +
                            one_decimal(u->dangqian_shengmingzhi) + "</color>";
    if (pet)
        text += "   <color=#5ae07a>pet " + one_decimal(pet->dangqian_shengmingzhi) + "</color>";
    label->set_text(text);
}

void DungeonTestRoom::take_pet() {
    combat::guaishuxing* p = pet.get();
    if (p == nullptr || p->guai_npc_shuxing == combat::kSidePet) return;
    // guai_npc_fenpei() takes no argument, so the new side must be in the field before the call. A
    // unit already on the pet side returns above and is not assigned again.
    p->guai_npc_shuxing = combat::kSidePet;
    p->guai_npc_fenpei();
}

// Prints the player, the pet and then the room's list, skipping empty handles and listed objects
// without a unit component.
void DungeonTestRoom::report_units() {
    auto line = [&](const combat::guaishuxing& u) {
        say(u.object().name() + ": kind " + std::to_string(u.guai_leixing) + ", side " +
            std::to_string(u.guai_npc_shuxing) + ", layer " + std::to_string(u.object().layer()) +
            ", health " + one_decimal(u.dangqian_shengmingzhi) + "/" +
            one_decimal(u.yuanshi_shengmingzhi) + ", speed " + one_decimal(u.yidong_sudu));
    };
    if (player) line(*player);
    if (pet) line(*pet);
    if (const shengcheng_guai* r = room.get())
        for (const auto& m : r->guaizong)
            if (m)
                if (auto* u = m->get_component<combat::guaishuxing>()) line(*u);
}

} // namespace dungeon
