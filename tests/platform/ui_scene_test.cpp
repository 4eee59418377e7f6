// A widget tree read from a scene file, driven by the scripted pointer.

#include <gtest/gtest.h>

#include "platform/camera/Cameras.h"
#include "platform/input/InputSystem.h"
#include "platform/input/OnScreenJoystick.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InterfaceSystem.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
#include "scene_files_support.h"
#include "ui_test_support.h"

using namespace platform;
using ui_test::MenuTarget;

namespace {

// Loads one menu scene by name and checks that its widgets come out placed, bound and usable. Each
// test registers the component types, writes this text to a scene directory, sets an 800 x 600
// screen and loads the scene, then feeds scripted input that world.step() consumes. The bindings
// name the object with id "menu", whose MenuTarget records its calls as text, so comparing
// menu.calls shows what fired and in which order. The data includes a fill of 3.5 and an operation
// that does not exist, which loading and clicking have to cope with.
const char* kMenuScene = R"({"objects": [
  {"id": "menu", "name": "Menu", "components": [{"type": "MenuTarget"}]},
  {"name": "Canvas", "components": [{"type": "Canvas", "fields": {"render_mode": 0, "sort_order": 1}},
                                    {"type": "RectTransform"}],
   "children": [
    {"name": "Title", "components": [
       {"type": "RectTransform", "fields": {"anchor_min": [0, 1], "anchor_max": [1, 1], "pivot": [0.5, 1],
                                            "size_delta": [0, 60]}},
       {"type": "Label", "fields": {"text": "<color=\"green\">Level</color> <size=50%>3</size>",
                                    "font_size": 40, "color": [1, 1, 1, 1]}}]},
    {"name": "Health", "components": [
       {"type": "RectTransform", "fields": {"anchored_position": [0, 200], "size_delta": [300, 20]}},
       {"type": "Image", "fields": {"sprite": "sprites/bar.png", "fill_method": 1, "fill_amount": 3.5}}]},
    {"name": "Start", "components": [
       {"type": "RectTransform", "fields": {"anchor_min": [0, 0], "anchor_max": [0, 0],
                                            "anchored_position": [100, 100], "size_delta": [80, 40]}},
       {"type": "Image"},
       {"type": "Button", "fields": {
          "colors": {"highlighted": [0.85, 0.85, 0.85, 1], "fade_duration": 0},
          "on_click": [{"target": "menu", "operation": "pick", "argument_kind": 1, "int_argument": 4},
                       {"target": "menu", "operation": "no_such_operation"},
                       {"target": "menu", "component": "MenuTarget", "operation": "open"}]}}]},
    {"name": "Volume", "components": [
       {"type": "RectTransform", "fields": {"anchor_min": [0, 0], "anchor_max": [0, 0],
                                            "anchored_position": [400, 100], "size_delta": [200, 20]}},
       {"type": "Image"},
       {"type": "Slider", "fields": {"value": 0.3,
          "on_value_changed": [{"target": "menu", "operation": "volume"}]}}]},
    {"name": "Stick", "components": [
       {"type": "RectTransform", "fields": {"anchor_min": [0, 0], "anchor_max": [0, 0],
                                            "anchored_position": [700, 100], "size_delta": [100, 100]}},
       {"type": "OnScreenJoystick", "fields": {"radius": 50, "dead_zone": 0.1, "target": "menu",
                                               "operation": "steer", "knob": "knob"}}],
     "children": [
      {"id": "knob", "name": "Knob", "components": [
         {"type": "RectTransform", "fields": {"size_delta": [20, 20]}}, {"type": "Image"}]}]},
    {"name": "Dialog", "active": false, "components": [
       {"type": "RectTransform", "fields": {"anchor_min": [0, 0], "anchor_max": [1, 1], "size_delta": [0, 0]}},
       {"type": "Image", "fields": {"color": [0, 0, 0, 0.5]}},
       {"type": "CanvasGroup", "fields": {"alpha": 0.5}}]}
   ]}
]})";

} // namespace

TEST(WidgetScene, TreeFromASceneFileWorksUnderThePointer) {
    // The scene names its component types as text, so they must be registered before it is loaded.
    ui_test::register_types();
    World world;
    scene_test::SceneDir dir(world, "menu");
    dir.write("menu", kMenuScene);
    world.system<Cameras>().set_resolution(800, 600, false);
    world.load_scene_now("menu");
    auto& menu = *world.find("Menu")->get_component<MenuTarget>();

    // Rich text.
    auto& title = *world.find("Title")->get_component<Label>();
    // The space between the two tags is a run of its own, in the label's colour. The last run's
    // size is 50% of the font size 40, so 20.
    auto runs = title.runs();
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].text, "Level");
    EXPECT_EQ(runs[0].color, (Color{0, 128 / 255.0f, 0, 1}));
    EXPECT_EQ(runs[1].text, " ");
    EXPECT_EQ(runs[2].text, "3");
    EXPECT_FLOAT_EQ(runs[2].size, 20);
    // Anchored along the top edge with a size delta of 0 x 60, the title is as wide as the screen,
    // 800, and hangs down from y = 600.
    Rect tr = world.find("Title")->get_component<RectTransform>()->rect();
    EXPECT_FLOAT_EQ(tr.max.y, 600);
    EXPECT_FLOAT_EQ(tr.size().x, 800);

    // Fill clamped on reading whatever the file says.
    auto& health = *world.find("Health")->get_component<Image>();
    EXPECT_FLOAT_EQ(health.fill_amount(), 1);
    EXPECT_EQ(health.sprite.path, "sprites/bar.png");
    EXPECT_EQ(health.fill_method, FillMethod::Horizontal);

    // Colour block from the file, the rest at its defaults.
    auto& start = *world.find("Start")->get_component<Button>();
    EXPECT_EQ(start.colors.highlighted, (Color{0.85f, 0.85f, 0.85f, 1}));
    // With no fade, the button shows its highlighted colour in the same step that the pointer
    // arrives, which the check of current_color() below depends on.
    EXPECT_FLOAT_EQ(start.colors.fade_duration, 0);
    EXPECT_EQ(start.colors.pressed, ColorBlock{}.pressed);

    // The slider loads silently; the player's drag fires its operation with the new value.
    auto& volume = *world.find("Volume")->get_component<Slider>();
    EXPECT_FLOAT_EQ(volume.value(), 0.3f);
    auto& p = world.system<InterfaceSystem>().script_pointer();
    p.move_to({100, 100});
    world.step(0.016f);
    EXPECT_TRUE(start.hovered());
    EXPECT_EQ(start.current_color(), (Color{0.85f, 0.85f, 0.85f, 1}));
    p.click_at({100, 100});
    p.press_at({450, 100});
    p.release_at({450, 100});
    // One queued pointer state is used per step: the click's press and release, then the slider's.
    // The slider is 200 wide around x = 400, so 450 lies at (450 - 300) / 200 = 0.75.
    for (int i = 0; i < 4; ++i) world.step(0.016f);
    // The unknown operation between pick and open is passed over without stopping the bindings
    // after it. No "volume 0.300000" appears, so loading the value called nothing.
    EXPECT_EQ(menu.calls, (std::vector<std::string>{"pick 4", "open", "volume 0.750000"}));
    volume.set_value(0.1f);
    EXPECT_EQ(menu.calls.size(), 3u);

    // The dialog's group covers the screen and takes the clicks.
    world.find_all<CanvasGroup>(true).at(0)->object().set_active(true);
    p.click_at({100, 100});
    world.step(0.016f);
    world.step(0.016f);
    EXPECT_EQ(menu.calls.size(), 3u);
    EXPECT_EQ(world.system<InterfaceSystem>().hovered()->name(), "Dialog");
}

TEST(WidgetScene, StickFromASceneFileIsPlacedByItsRect) {
    ui_test::register_types();
    World world;
    scene_test::SceneDir dir(world, "menu");
    dir.write("menu", kMenuScene);
    world.system<Cameras>().set_resolution(800, 600, false);
    world.load_scene_now("menu");
    ScriptedInput script;
    world.system<InputSystem>().set_source(&script);
    auto& menu = *world.find("Menu")->get_component<MenuTarget>();
    auto& stick = *world.find("Stick")->get_component<OnScreenJoystick>();
    auto& knob = *stick.knob->get_component<RectTransform>();

    // The finger is 25 right of the centre at 700 and the radius is 50, so the stick reads 0.5.
    // The move to 702 gives 2 / 50 = 0.04, below the dead zone of 0.1, and reads 0.
    script.push(InputEvent::touch(InputEvent::Type::TouchDown, 1, {725, 100}));
    script.at(1, InputEvent::touch(InputEvent::Type::TouchMove, 1, {702, 100})); // dead zone
    world.step(0.016f);
    EXPECT_EQ(stick.center, (Vec2{700, 100}));
    EXPECT_EQ(knob.interface_to_screen(knob.pivot_point()), (Vec2{725, 100}));
    world.step(0.016f);
    // Falling into the dead zone still makes a call, with zeros, so the target learns that it
    // should stop steering.
    EXPECT_EQ(menu.calls, (std::vector<std::string>{"steer 0.50 0.00", "steer 0.00 0.00"}));
}
