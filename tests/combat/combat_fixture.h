#pragma once
// A dungeon hub in a fresh world with small in-memory tables, and helpers that build unit
// objects the way the scene data does.
#include <map>
#include <string>
#include <vector>

#include "combat/guaishuxing.h"
#include "combat/zidan_shuxing.h"
#include "data/jingtougenzong.h"
#include "dungeon/changjing_kaishi.h"
#include "dungeon/shengcheng_guai.h"
#include "platform/assets/TextAsset.h"
#include "platform/core/World.h"
#include "platform/nav/PathAgent.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/Rigidbody2D.h"
#include "platform/physics3d/Collider3D.h"
#include "platform/random/Random.h"

namespace combat_test {

/// Skill-table row of 200 cells: id, name, then every attribute 0 except those given.
inline std::vector<std::string> skill_row(int id, const std::map<int, float>& attrs) {
    std::vector<std::string> row(200, "0");
    row[0] = std::to_string(id);
    row[1] = "skill" + std::to_string(id);
    for (auto [c, v] : attrs) {
        std::string t = std::to_string(v);
        while (t.find('.') != std::string::npos && (t.back() == '0' || t.back() == '.')) {
            bool dot = t.back() == '.';
            t.pop_back();
            if (dot) break;
        }
        row[static_cast<std::size_t>(c)] = t;
    }
    return row;
}

/// A world holding a dungeon hub; the hub's static holder is cleared before and after.
class HubWorld {
public:
    HubWorld() {
        data::jingtougenzong::jing = nullptr;
        hub = &world.create_object("hub").add_component<data::jingtougenzong>();
        hub->tables.jineng_shanghaishuxing_peibiao_str.field = "jineng_shanghaishuxing_peibiao_str";
        hub->tables.jineng_shanghaishuxing_peibiao_str.slot = 5;
        set_skill(0, {});
        set_skill(116, {{2, 14}, {3, 2}, {20, 100}}); // the follow-up ball's type
        hub->shezhi_cundang = std::make_shared<data::shezhi_cundang>();
        hub->shezhi_cundang->guanka_int = 0;
        hub->guanka_cundang.push_back(std::make_shared<data::cundang>());
        hub->kong_game = &world.create_template("kong");
        for (int i = 0; i < 83; ++i)
            hub->yibanyuzhiti.push_back(&world.create_template("general" + std::to_string(i)));
        for (int i = 0; i < 45; ++i) {
            platform::Object& shot = world.create_template("shot" + std::to_string(i));
            shot.add_component<combat::zidan_shuxing>();
            hub->zidan_yuzhiti.push_back(&shot);
        }
        platform::Object& run = world.create_object("run", &hub->object());
        hub->changjing = &run.add_component<dungeon::changjing_kaishi>();
        room = &world.create_object("room").add_component<dungeon::shengcheng_guai>();
        room->set_enabled(
            false); // a bare room: its start (which needs its scene objects) never runs
        hub->changjing->dangqian_shengcheng = room;
        platform::Random::shared().clear_forced();
    }
    ~HubWorld() {
        platform::Random::shared().clear_forced();
        data::jingtougenzong::jing = nullptr;
    }

    /// Puts row `id` into the skill table (rows below it are filled with zero rows).
    void set_skill(int id, const std::map<int, float>& attrs) {
        auto& rows = hub->tables.jineng_shanghaishuxing_peibiao_str.rows;
        while (static_cast<int>(rows.size()) <= id)
            rows.push_back(skill_row(static_cast<int>(rows.size()), {}));
        rows[static_cast<std::size_t>(id)] = skill_row(id, attrs);
    }

    /// Replaces the unit and skill tables by the sample tables under content/.
    void load_sample_tables() {
        auto read = [](const char* path, data::Table& t) {
            data::TableSet::Gettext(platform::read_text_asset({path}, VANDREL_CONTENT_DIR), t);
        };
        read("tables/dungeon/00_units.tsv", hub->tables.guai_shuxing_str);
        read("tables/dungeon/05_skills.tsv", hub->tables.jineng_shanghaishuxing_peibiao_str);
    }

    /// Puts row `kind` into the unit table: 73 cells, every one "0" except those given.
    void set_unit_row(int kind, const std::map<int, std::string>& cells) {
        auto& t = hub->tables.guai_shuxing_str;
        t.field = "guai_shuxing_str";
        t.slot = 0;
        while (static_cast<int>(t.rows.size()) <= kind)
            t.rows.push_back(std::vector<std::string>(73, "0"));
        auto& row = t.rows[static_cast<std::size_t>(kind)];
        row.assign(73, "0");
        for (const auto& [c, v] : cells) row[static_cast<std::size_t>(c)] = v;
    }

    /// A unit object as the scene data makes one: 2D body and collider, 3D capsule, path
    /// agent, seeker, avoidance agent, clip player and the unit (not started yet).
    combat::guaishuxing& full_unit(const std::string& name, int kind, platform::Vec3 at = {}) {
        platform::Object& o = world.create_object(name);
        o.set_position(at);
        o.add_component<platform::Rigidbody2D>();
        o.add_component<platform::CircleCollider2D>().depth = 2;
        auto& cap = o.add_component<platform::CapsuleCollider>();
        cap.radius = 0.5f;
        cap.height = 2;
        o.add_component<platform::PathAgent>();
        o.add_component<platform::Seeker>();
        o.add_component<platform::AvoidanceAgent>();
        o.add_component<platform::ClipPlayer>();
        auto& u = o.add_component<combat::guaishuxing>();
        u.guai_leixing = kind;
        return u;
    }

    /// An object carrying a unit of the given side with a 2D body collider; the unit stays
    /// disabled, so its start never runs.
    combat::guaishuxing& bare_unit(const std::string& name, int side) {
        platform::Object& o = world.create_object(name);
        o.add_component<platform::CircleCollider2D>();
        auto& u = o.add_component<combat::guaishuxing>();
        u.guai_npc_shuxing = side;
        u.col = o.get_component<platform::Collider2D>();
        u.set_enabled(false); // never started: tests call its operations directly
        return u;
    }

    platform::World world;
    data::jingtougenzong* hub = nullptr;
    /// The current room of the hub's run controller.
    dungeon::shengcheng_guai* room = nullptr;
};

} // namespace combat_test
