#pragma once
// A survivor world for the tests: saves in a folder of their own, the path-graph manager with a
// follow camera (impulse source and confiner), and the hub with its camera, six view boxes and
// small designer tables held in memory. Skill rows 851 to 875 are talents whose maximum
// (attribute 87) is id - 850; unit rows are all zeros until a test sets cells.
#include <map>
#include <string>
#include <vector>

#include "data/data_test_support.h"
#include "data/zhuizong.h"
#include "dungeon/xunlu.h"
#include "platform/camera/Camera.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/fx/FloatingNumber.h"
#include "platform/physics2d/Collider2D.h"
#include "survivor/diren_shuxing.h"
#include "survivor/guanka_kaishi.h"
#include "survivor/mofa_shuju.h"
#include "survivor/shengyin_kongzhi.h"

namespace survivor_test {

constexpr float kFrame = 1.0f / 60;

/// Rows x cells of "0" as table text (tab-separated cells, line-feed rows, no final feed).
inline std::vector<std::vector<std::string>> zero_rows(int rows, int cells) {
    return std::vector<std::vector<std::string>>(static_cast<std::size_t>(rows),
                                                 std::vector<std::string>(cells, "0"));
}
inline std::string table_text(const std::vector<std::vector<std::string>>& rows) {
    std::string out;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        if (r > 0) out += '\n';
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            if (c > 0) out += '\t';
            out += rows[r][c];
        }
    }
    return out;
}

/// A spell record of id `id` with the given attributes (every other attribute 0).
inline std::shared_ptr<survivor::mofa_shuju> record(int id,
                                                    std::vector<std::pair<int, float>> cells) {
    auto r = std::make_shared<survivor::mofa_shuju>();
    r->zidan_num = id;
    r->jiti.assign(120, 0.0f);
    r->jiti[0] = static_cast<float>(id);
    for (auto [i, v] : cells) r->jiti[static_cast<std::size_t>(i)] = v;
    return r;
}

/// The survivor world.
struct SurvivorWorld {
    data_test::SaveFolder saves;
    platform::World world;
    data::zhuizong* hub = nullptr;
    dungeon::xunlu* paths = nullptr;
    platform::Object* cine = nullptr;
    std::vector<std::vector<std::string>> units = zero_rows(290, 44);
    std::vector<std::vector<std::string>> skills = zero_rows(896, 120);
    /// The translation table of slot 7 (one row until a test sets more).
    std::vector<std::vector<std::string>> texts = zero_rows(1, 2);

    SurvivorWorld() {
        clear();
        for (int id = data::zhuizong::kFirstTalent; id <= data::zhuizong::kLastTalent; ++id)
            skills[static_cast<std::size_t>(id)][87] = std::to_string(id - 850);
        platform::Object& p = world.create_object("Paths");
        paths = &p.add_component<dungeon::xunlu>();
        cine = &world.create_object("Cine", &p);
        paths->cine = &cine->add_component<platform::VirtualCamera>();
        cine->add_component<platform::ImpulseSource>();
        cine->add_component<platform::CameraConfiner>();
        platform::Object& h = world.create_object("Hub");
        h.add_component<platform::Camera>().orthographic_size = 10;
        hub = &h.add_component<data::zhuizong>();
        for (int i = 0; i < data::zhuizong::kViewBoxes; ++i) {
            platform::Object& b = world.create_object("View" + std::to_string(i), &h);
            b.set_layer(5);
            auto& box = b.add_component<platform::BoxCollider2D>();
            box.is_trigger = true;
            hub->jingtouquyu.push_back(&box);
        }
    }
    ~SurvivorWorld() { clear(); }

    static void clear() {
        data_test::SaveFolder::clear_singletons();
        dungeon::xunlu::jing = nullptr;
        survivor::guanka_kaishi::jing = nullptr;
        survivor::shengyin_kongzhi::jing = nullptr;
    }

    /// Hands the tables to the hub and loads them; `slot_texts` replaces the text of the slots
    /// it names.
    void load_tables(const std::map<int, std::string>& slot_texts = {}) {
        auto source = std::make_shared<data::MemoryTextSource>();
        hub->tables.donghua_peibiao.clear();
        for (int slot = 0; slot < data::TableSet::kSlotCount; ++slot) {
            std::string path = "t/" + std::to_string(slot);
            hub->tables.donghua_peibiao.push_back({path});
            std::string text = slot >= 8 && slot <= 11 ? "0#0#0\t0" : "0\t0";
            if (slot == 0) text = table_text(units);
            if (slot == 5) text = table_text(skills);
            if (slot == 7) text = table_text(texts);
            if (auto it = slot_texts.find(slot); it != slot_texts.end()) text = it->second;
            source->put(path, text);
        }
        hub->table_source = source;
        hub->peibiao();
    }

    /// A unit template of table row `row` and kind `kind`, with a small circle collider.
    platform::Object& unit_template(const std::string& name, int row, int kind) {
        platform::Object& t = world.create_template(name);
        auto& u = t.add_component<survivor::diren_shuxing>();
        u.guai_leixing = row;
        u.guai_npc_shuxing = kind;
        t.add_component<platform::CircleCollider2D>();
        return t;
    }

    /// Floating-number templates "Number<i>" at the hub's general templates 1, 2 and 4 to 7
    /// (the list grows to at least 18 entries).
    void add_number_templates() {
        if (hub->yibanyuzhiti.size() < 18) hub->yibanyuzhiti.resize(18);
        for (int i : {1, 2, 4, 5, 6, 7}) {
            platform::Object& t = world.create_template("Number" + std::to_string(i));
            t.add_component<platform::FloatingNumber>();
            hub->yibanyuzhiti[static_cast<std::size_t>(i)] = &t;
        }
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) world.step(kFrame);
    }
};

} // namespace survivor_test
