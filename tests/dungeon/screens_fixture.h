#pragma once
// A small world for the dungeon screen tests: a hub with a settings record and a run
// controller, the path-graph manager with its two follow cameras, and a screen controller whose
// widget slots are bare objects (tab root, screen root and overlay root with their children)
// and whose text slots are labels. The controller's own start (the whole dungeon start-up) is
// kept from running by disabling it; its operations are called directly.
#include <memory>
#include <string>

#include "data/data_test_support.h"
#include "data/jiemian_kongzhi.h"
#include "data/jingtougenzong.h"
#include "dungeon/DungeonTypes.h"
#include "dungeon/changjing_kaishi.h"
#include "dungeon/rouge_shuxing.h"
#include "dungeon/rouge_wenben_shuxing.h"
#include "dungeon/xunlu.h"
#include "platform/assets/TextAsset.h"
#include "platform/camera/Camera.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Object.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"

namespace screens_test {

/// Number of `gezi` slots and `text_ui` slots the fixture makes.
inline constexpr int kSlots = 73;
inline constexpr int kTexts = 74;

struct ScreenWorld {
    data_test::SaveFolder saves;
    platform::World world;
    data::jingtougenzong* hub = nullptr;
    dungeon::changjing_kaishi* run = nullptr;
    data::jiemian_kongzhi* screens = nullptr;
    dungeon::xunlu* paths = nullptr;

    ScreenWorld() {
        dungeon::register_dungeon_types(platform::TypeRegistry::global());
        dungeon::xunlu::jing = nullptr;
        platform::Object& hub_object = world.create_object("Hub");
        hub = &hub_object.add_component<data::jingtougenzong>();
        hub->shezhi_cundang = std::make_shared<data::shezhi_cundang>();
        hub->fucam = &hub_object.add_component<platform::Camera>();
        run = &world.create_object("Run", &hub_object).add_component<dungeon::changjing_kaishi>();
        hub->changjing = run;

        platform::Object& paths_object = world.create_object("Paths");
        paths = &paths_object.add_component<dungeon::xunlu>();
        paths->cine =
            &world.create_object("Cine", &paths_object).add_component<platform::VirtualCamera>();
        paths->cine_fu =
            &world.create_object("CineFu", &paths_object).add_component<platform::VirtualCamera>();
        paths->cine_fu->object().set_position({5, 25, 7});

        platform::Object& screens_object = world.create_object("Screens");
        screens = &screens_object.add_component<data::jiemian_kongzhi>();
        screens->set_enabled(false);
        for (int k = 0; k < kSlots; ++k) {
            platform::Object& slot =
                world.create_object("Slot" + std::to_string(k), &screens_object);
            screens->gezi.emplace_back(&slot);
        }
        add_children(0, 9);
        add_children(8, 10);
        add_children(9, 7);
        platform::Object& texts = world.create_object("Texts", &screens_object);
        for (int k = 0; k < kTexts; ++k)
            screens->text_ui.emplace_back(&world.create_object("Text" + std::to_string(k), &texts)
                                               .add_component<platform::Label>());
    }
    ~ScreenWorld() { dungeon::xunlu::jing = nullptr; }

    /// Loads the sample skill table and the English translation table into the hub.
    void load_sample_tables() {
        auto read = [](const char* path, data::Table& t) {
            data::TableSet::Gettext(platform::read_text_asset({path}, VANDREL_CONTENT_DIR), t);
        };
        read("tables/dungeon/05_skills.tsv", hub->tables.jineng_shanghaishuxing_peibiao_str);
        read("tables/dungeon/15_lang0_en.tsv", hub->tables.fanyi_peibiao_str);
    }

    /// Makes reward cards in `gezi` 15 to 17, 70 and 71, the card text templates `yuzhiti`
    /// 0 to 2, the floating-text template 46 with a label and the hub's colours 7 and 8.
    void add_reward_widgets() {
        for (int slot : {15, 16, 17, 70, 71}) {
            platform::Object& card = *screens->gezi[static_cast<std::size_t>(slot)];
            auto& c = card.add_component<dungeon::rouge_shuxing>();
            card.add_component<platform::Image>();
            for (int i = 0; i < 8; ++i) c.sprr.push_back({"icon" + std::to_string(i)});
            for (int g = 0; g < 5; ++g)
                c.gameObjects.emplace_back(
                    &world.create_object(card.name() + ".group" + std::to_string(g), &card));
            for (int t = 0; t < 2; ++t)
                c.text.emplace_back(&world.create_object(card.name() + ".text", &card)
                                         .add_component<platform::Label>());
        }
        platform::Object& holder = world.create_object("Templates");
        holder.set_active(false);
        platform::Object& row = world.create_object("Row", &holder);
        auto& texts = row.add_component<dungeon::rouge_wenben_shuxing>();
        for (const char* side : {"Left", "Right"})
            texts.text.emplace_back(
                &world.create_object(side, &row).add_component<platform::Label>());
        screens->yuzhiti.emplace_back(&row);
        for (const char* name : {"Heading", "Explanation"}) {
            platform::Object& o = world.create_object(name, &holder);
            o.add_component<platform::Label>();
            screens->yuzhiti.emplace_back(&o);
        }
        screens->gezi_at(46).add_component<platform::Label>();
        hub->yanse.assign(9, platform::Color{1, 1, 1, 1});
        hub->yanse[7] = platform::Color{1, 0, 0, 1};
        hub->yanse[8] = platform::Color{0, 1, 0, 1};
    }

    /// Child `i` of widget slot `slot`.
    platform::Object& child(int slot, int i) const {
        return screens->gezi_at(slot).child(static_cast<std::size_t>(i));
    }
    /// Screen n (child of slot 8), overlay n (child of slot 9).
    platform::Object& screen(int n) const { return child(8, n); }
    platform::Object& overlay(int n) const { return child(9, n); }
    float time_scale() const { return world.clock().time_scale(); }

private:
    void add_children(int slot, int count) {
        platform::Object& parent = *screens->gezi[static_cast<std::size_t>(slot)];
        for (int i = 0; i < count; ++i)
            world.create_object(parent.name() + "." + std::to_string(i), &parent);
    }
};

} // namespace screens_test
