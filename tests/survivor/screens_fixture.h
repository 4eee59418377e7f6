/*
 * Builds the screens in code: the constructor hangs pages, labels, slots and sliders under one
 * "Screens" object and stores them in the lists of the uimianban component, while the level entry
 * and icon templates go to the hub. These lists are read by index, so the order in which they are
 * filled is part of the fixture. The constructor sets table cells but does not load them; a
 * derived fixture calls load_screen_tables and seed_settings before its first frame. Combat tests
 * then go on with start_level, and results are read back through text, slot and state.
 */
#pragma once
// A survivor world with the screens: every page and panel an animator with the states "dakai"
// and "guanbi" (the open and close clips), the 28 screen texts, the 16 screen slots with the
// description line, offer card and talent button templates, the level entry and character
// button templates, the experience bar and the volume slider. Translation row n reads "T<n>"
// in language 0, "E<n>" in language 1 and "F<n>" in language 2.
#include <string>

#include "data/xuetiao_shuxing.h"
#include "platform/anim/Animator.h"
#include "platform/anim/Clip.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "survivor/guanka_mianban.h"
#include "survivor/juese_xze.h"
#include "survivor/mianban_shuoming.h"
#include "survivor/mianban_shuxing.h"
#include "survivor/tianfu_anniu.h"
#include "survivor/uimianban.h"
#include "survivor_fixture.h"

namespace survivor_test {

/// The survivor world with its screens.
struct ScreensWorld : SurvivorWorld {
    survivor::uimianban* screens = nullptr;
    // Parent of all that child creates, so it has to be set before the first call of child or
    // pages.
    platform::Object* screens_object = nullptr;

    ScreensWorld() {
        // The clip names match the two states that pages gives its animators. The library is
        // global, so the clips stay registered after this world is gone.
        platform::ClipLibrary::global().add("clips/test_open.json", {"dakai", 0.5f, false, {}});
        platform::ClipLibrary::global().add("clips/test_close.json", {"guanbi", 0.5f, false, {}});
        // A static member outlives the world of an earlier test in the same process, so it is
        // cleared before the new component is added.
        survivor::uimianban::jing = nullptr;
        screens_object = &world.create_object("Screens");
        screens = &screens_object->add_component<survivor::uimianban>();
        screens->AnimationClips = {{"clips/test_open.json"}, {"clips/test_close.json"}};
        pages(screens->animators, "Menu", 4);
        pages(screens->zhuye, "Main", 2);
        pages(screens->shezhi_donghua, "Settings", 2);
        pages(screens->zhandou_donghua, "Panel", 6);
        for (int i = 0; i < 28; ++i)
            screens->textgui.push_back(
                &child("Text" + std::to_string(i)).add_component<platform::Label>());
        for (int i = 0; i < 16; ++i)
            screens->uiweizhi.push_back(&child("Slot" + std::to_string(i)));
        build_line(*screens->uiweizhi[2].get());
        build_card(*screens->uiweizhi[8].get());
        build_talent(*screens->uiweizhi[13].get());
        // The three templates are hidden because they are patterns and not screen content: the
        // talent buttons, for example, appear in slot 12 and not under the template in slot 13.
        screens->uiweizhi[2]->set_active(false);
        screens->uiweizhi[8]->set_active(false);
        screens->uiweizhi[13]->set_active(false);
        platform::Object& bar = child("ExperienceBar");
        auto& widget = bar.add_component<data::xuetiao_shuxing>();
        // The bar's value lies in the slider on this child, which is where a test reads it.
        widget.ima = &world.create_object("Fill", &bar).add_component<platform::Slider>();
        screens->jingyantiao.push_back(&widget);
        screens->sli_shengyin = &child("Volume").add_component<platform::Slider>();
        hub->guankayuzhiti.push_back(&level_entry_template());
        // Kinds 9 to 12 give the four character buttons that the menu start puts in slot 1.
        for (int kind = 9; kind <= 12; ++kind)
            screens->playeryuzhiti_ui.push_back(&character_template(kind));
        for (int i = 0; i < 40; ++i)
            hub->sprites.push_back(&world.create_template("Icon" + std::to_string(i)));
        world.set_scene_directory(saves.dir.path().string());
        // The base character (row 99) and character 10 differ in column 1 only.
        units[99][1] = "100";
        units[10][1] = "120";
        units[9][12] = "1"; // the character row is a player
    }

    /// Loads the tables with the three translation tables.
    void load_screen_tables() {
        load_tables({{7, translation("T")}, {13, translation("E")}, {15, translation("F")}});
    }

    static std::string translation(const std::string& prefix) {
        std::string out;
        // Rows are joined by a newline with none at the end, so row n is line n: the first is T0
        // and the last T129.
        for (int r = 0; r < 130; ++r) out += (r > 0 ? "\n" : "") + prefix + std::to_string(r);
        return out;
    }

    /// The state last played on an animator.
    static std::string state(const platform::Handle<platform::Animator>& a) {
        return a->machine().current_state(0);
    }
    std::string text(int i) const { return screens->textgui[static_cast<std::size_t>(i)]->text; }
    platform::Object& slot(int i) const {
        return *screens->uiweizhi[static_cast<std::size_t>(i)].get();
    }

    /// A seeded settings record on the hub (25 talents at level 0, six levels, 0 open).
    void seed_settings() {
        // Replaces the whole record, so a test sets its own values after this call and before the
        // frame that reads them.
        hub->shezhi_cundang = std::make_shared<data::shezhi_cundang>();
        // An entry is the id, a number from 1 and the level: index 0 holds 851#1#0 and index 23
        // holds 874#24#0.
        for (int id = 851; id <= 875; ++id)
            hub->shezhi_cundang->xixuegui_tianfu.push_back(std::to_string(id) + "#" +
                                                           std::to_string(id - 850) + "#0");
        hub->shezhi_cundang->guanka_shezhi = {"0#1", "1#0", "2#0", "3#0", "4#0", "5#0"};
    }

    /// A level scene: the character template (row 9), the hidden level unit and the level
    /// controller; started by one frame.
    survivor::guanka_kaishi& start_level() {
        // The templates must be in the hub's lists before the frame below starts the level.
        hub->playeryuzhiti.push_back(&unit_template("Hero", 9, 1));
        // This empties all 16 places, so a template needed at another index, such as 10, has to be
        // added after start_level.
        hub->yibanyuzhiti.assign(16, {});
        hub->yibanyuzhiti[12] = &unit_template("LevelUnit", 0, 0);
        platform::Object& bar = world.create_template("HealthBar");
        bar.add_component<data::xuetiao_shuxing>();
        hub->yibanyuzhiti[15] = &bar;
        auto& level = world.create_object("Level").add_component<survivor::guanka_kaishi>();
        // The level has started after this frame, but the player registers itself in the next one,
        // so callers run one more frame before they use hub->play.
        frames(1);
        return level;
    }

private:
    platform::Object& child(const std::string& name) {
        return world.create_object(name, screens_object);
    }
    // Appends in index order, because the screens switch pages and panels by their position in the
    // list.
    void pages(std::vector<platform::Handle<platform::Animator>>& list, const std::string& name,
               int n) {
        for (int i = 0; i < n; ++i) {
            auto& a = child(name + std::to_string(i)).add_component<platform::Animator>();
            a.controller.states = {{"dakai", {"clips/test_open.json"}, 1},
                                   {"guanbi", {"clips/test_close.json"}, 1}};
            list.push_back(&a);
        }
    }
    platform::Label& label(platform::Object& parent, const std::string& name) {
        return world.create_object(name, &parent).add_component<platform::Label>();
    }
    void build_line(platform::Object& o) {
        auto& line = o.add_component<survivor::mianban_shuoming>();
        line.text_zuo = &label(o, "Left");
        line.text_you = &label(o, "Right");
    }
    void build_card(platform::Object& o) {
        auto& card = o.add_component<survivor::mianban_shuxing>();
        // The order gives each object its index in list_, so a new one may only be added at the
        // end.
        for (const char* n : {"Stats", "Ratios", "LinkedIcon", "OwnIcon"})
            card.list_.push_back(&world.create_object(n, &o));
        for (int i = 0; i < 5; ++i) card.text.push_back(&label(o, "CardText" + std::to_string(i)));
    }
    void build_talent(platform::Object& o) {
        auto& t = o.add_component<survivor::tianfu_anniu>();
        t.jindutiao = &label(o, "Progress");
        t.jinbishu = &label(o, "Price");
        platform::Object& d = world.create_object("Description", &o);
        // The description is itself a line with a left and a right label, which a test reaches
        // through tran.
        build_line(d);
        t.tran = &d;
        t.sli = &world.create_object("Bar", &o).add_component<platform::Slider>();
    }
    platform::Object& level_entry_template() {
        platform::Object& t = world.create_template("LevelEntry");
        auto& e = t.add_component<survivor::guanka_mianban>();
        e.list.push_back(&world.create_object("Picture", &t));
        e.list[0]->add_component<platform::Image>();
        e.list.push_back(&world.create_object("Frame", &t));
        // The frame marks the chosen level and is therefore hidden in the template; the screens
        // show it on one entry.
        e.list[1]->set_active(false);
        e.list.push_back(&world.create_object("Text", &t));
        e.list[2]->add_component<platform::Label>();
        e.sprite = {{"sprites/open"}, {"sprites/closed"}};
        return t;
    }
    platform::Object& character_template(int kind) {
        platform::Object& t = world.create_template("Character" + std::to_string(kind));
        auto& b = t.add_component<survivor::juese_xze>();
        b.juese_leixing = kind;
        b.gameObjects.push_back(&world.create_object("Frame", &t));
        b.gameObjects[0]->set_active(false);
        return t;
    }
};

} // namespace survivor_test
