// Widgets built headless: layout and conversions, rich text, fills, sliders, buttons bound to
// named operations, canvas groups, pointer hooks, tooltips and slot lists.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

#include "platform/camera/Camera.h"
#include "platform/camera/Cameras.h"
#include "platform/input/InputSystem.h"
#include "platform/input/OnScreenJoystick.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/InterfaceSystem.h"
#include "platform/ui/Label.h"
#include "platform/ui/PointerTarget.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Slider.h"
#include "platform/ui/SlotList.h"
#include "platform/ui/StackLayout.h"
#include "platform/ui/TooltipTrigger.h"
#include "platform/ui/WorldPoints.h"
#include "ui_test_support.h"

using namespace platform;
using ui_test::make_canvas;
using ui_test::make_widget;
using ui_test::MenuTarget;
using ui_test::PointerLog;

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

class Widgets : public ::testing::Test {
protected:
    void SetUp() override { ui_test::register_types(); }
    ScriptedPointerSource& pointer() { return world.system<InterfaceSystem>().script_pointer(); }
    World world;
};

void expect_near(Vec2 a, Vec2 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
}

} // namespace

TEST(RichText, TagsOfTheGameAndUnknownTagsAsText) {
    const Color base = Color::black();
    const Color green{0, 128 / 255.0f, 0, 1};
    const Color grey{128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1};
    struct Case {
        const char* text;
        std::vector<TextRun> runs;
    };
    const std::vector<Case> cases = {
        {"plain", {{"plain", base, 20}}},
        {"<color=red>金币</color> × 3", {{"金币", {1, 0, 0, 1}, 20}, {" × 3", base, 20}}},
        {"<color=\"green\">ok</color>!", {{"ok", green, 20}, {"!", base, 20}}},
        {"<color=grey>a</color>", {{"a", grey, 20}}},
        {"<COLOR=Yellow>y", {{"y", {1, 1, 0, 1}, 20}}}, // left open: runs to the end
        {"<color=#FF000080>r</color>", {{"r", {1, 0, 0, 128 / 255.0f}, 20}}},
        {"<size=150%>big</size>", {{"big", base, 30}}},
        {"<size=+10>b</size><size=-5>s</size>", {{"b", base, 30}, {"s", base, 15}}},
        {"<size=12>abs</size>", {{"abs", base, 12}}},
        {"<color=grey><size=50%>n</size>g</color>", {{"n", grey, 10}, {"g", grey, 20}}},
        {"<b>bold</b>", {{"<b>bold</b>", base, 20}}},
        {"<color=nocolour>x</color>", {{"<color=nocolour>x</color>", base, 20}}},
        {"</size>1 < 2 <size=abc>", {{"</size>1 < 2 <size=abc>", base, 20}}},
        {"<COLOR=red>a</COLOR>b",
         {{"a", {1, 0, 0, 1}, 20}, {"b", base, 20}}},                 // any case, closing too
        {"<size=1e39>x</size>", {{"<size=1e39>x</size>", base, 20}}}, // no finite size: text
        {"<color=<color=red>x", {{"<color=", base, 20}, {"x", {1, 0, 0, 1}, 20}}},
        {"<color=red><size=50%>a</color>b",
         {{"a</color>b", {1, 0, 0, 1}, 10}}}, // a closing tag out of order is text
        {"", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(parse_rich_text(c.text, base, 20), c.runs) << c.text;
    EXPECT_EQ(rich_text_plain("<color=\"green\">[5]</color> <size=120%>x</size>"), "[5] x");
}

// Texts that took the scanner quadratic time (160 KB of an unclosed tag took seconds): the
// characters it looks at stay within a small multiple of the length.
TEST(RichText, ScanningIsLinearInTheLength) {
    auto repeat = [](const std::string& piece, std::size_t times) {
        std::string s;
        for (std::size_t i = 0; i < times; ++i) s += piece;
        return s;
    };
    const std::string cases[] = {
        repeat("<color=red", 16000),
        repeat("<", 160000),
        repeat("<color=red", 16000) + ">",
        "<" + repeat("a", 160000) + repeat(">", 1000),
        repeat("<size=+1>", 16000) + repeat("</color>", 16000),
        repeat("<color=red>a", 16000),
    };
    for (const std::string& text : cases) {
        std::size_t steps = 0;
        auto runs = parse_rich_text(text, Color::white(), 20, &steps);
        EXPECT_LE(steps, 4 * text.size()) << text.substr(0, 24);
        EXPECT_FALSE(runs.empty());
    }
    std::size_t steps = 0;
    auto runs = parse_rich_text(cases[0], Color::white(), 20, &steps);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].text, cases[0]); // nothing in it is a tag
}

TEST_F(Widgets, RectLayoutAndPointConversions) {
    Object& canvas = make_canvas(world, {800, 600}, 2); // canvas is 400 x 300 units
    Object& panel = world.create_object("Panel", &canvas);
    auto& prt = panel.add_component<RectTransform>();
    prt.anchor_min = {0.5f, 0};
    prt.anchor_max = {1, 1}; // right half, stretched
    prt.size_delta = {-20, -20};
    Object& icon = make_widget(world, "Icon", panel, {30, 40}, {20, 10});
    auto& irt = *icon.get_component<RectTransform>();
    irt.pivot = {0, 0};

    Rect pr = prt.rect();
    expect_near(pr.min, {210, 10});
    expect_near(pr.max, {390, 290});
    Rect ir = irt.rect();
    expect_near(ir.min, {240, 50});
    expect_near(ir.max, {260, 60});

    // Screen pixels are twice the canvas units.
    EXPECT_TRUE(irt.contains_screen_point({500, 110}));
    EXPECT_FALSE(irt.contains_screen_point({470, 110}));
    expect_near(irt.screen_to_interface({500, 110}), {250, 55});
    expect_near(irt.screen_to_local({500, 110}), {10, 5});
    expect_near(irt.local_to_screen({10, 5}), {500, 110});
    expect_near(irt.interface_to_screen({250, 55}), {500, 110});

    // A parent scale scales the child about the parent's pivot, and local units stay the child's.
    panel.set_local_scale({2, 2, 1});
    Rect scaled = irt.rect();
    expect_near(scaled.size(), {40, 20});
    Vec2 p = irt.local_to_screen({10, 5});
    expect_near(irt.screen_to_local(p), {10, 5});

    irt.place_pivot_at_screen({100, 100});
    expect_near(irt.interface_to_screen(irt.pivot_point()), {100, 100});
}

TEST_F(Widgets, AWorldCanvasLaysOutInItsOwnSizeAScreenCanvasInTheScreens) {
    Object& canvas = make_canvas(world, {800, 600});
    auto& c = *canvas.get_component<Canvas>();
    canvas.get_component<RectTransform>()->size_delta = {120, 14};
    Object& fill = world.create_object("Fill", &canvas);
    auto& frt = fill.add_component<RectTransform>();
    frt.anchor_min = {0, 0};
    frt.anchor_max = {1, 1};
    frt.size_delta = {0, 0};
    struct Case {
        RenderMode mode;
        Vec2 size;
    } cases[] = {{RenderMode::World, {120, 14}},
                 {RenderMode::ScreenOverlay, {800, 600}},
                 {RenderMode::ScreenCamera, {800, 600}}};
    for (const Case& k : cases) {
        c.render_mode = k.mode;
        expect_near(frt.rect().min, {0, 0});
        expect_near(frt.rect().max, k.size);
    }
    // A world canvas without a size of its own keeps the screen's.
    c.render_mode = RenderMode::World;
    canvas.get_component<RectTransform>()->size_delta = {0, 0};
    expect_near(frt.rect().max, {800, 600});
}

TEST_F(Widgets, LabelAndImageFields) {
    Object& canvas = make_canvas(world);
    Object& o = make_widget(world, "Text", canvas, {100, 100}, {100, 30});
    auto& label = o.add_component<Label>();
    label.color = Color::white();
    label.font_size = 20;
    label.set_text("<size=200%>5</size>");
    ASSERT_EQ(label.runs().size(), 1u);
    EXPECT_FLOAT_EQ(label.runs()[0].size, 40);
    EXPECT_EQ(label.shown_text(), "5");
    label.rich_text = false;
    EXPECT_EQ(label.shown_text(), "<size=200%>5</size>");
    EXPECT_TRUE(label.font.empty()); // the default font

    auto& img = o.add_component<Image>();
    const std::vector<std::pair<float, float>> fills = {
        {0.25f, 0.25f},       {-1, 0},         {1.5f, 1}, {kNaN, 0}, {kInf, 0}, {-kInf, 0},
        {50.0f / 200, 0.25f}, {1.0f / 0.0f, 0}};
    for (auto [in, out] : fills) {
        img.set_fill_amount(in);
        EXPECT_FLOAT_EQ(img.fill_amount(), out) << in;
    }
}

TEST_F(Widgets, SliderValueFromCodeDoesNotFireFromThePlayerDoes) {
    Object& canvas = make_canvas(world);
    Object& target = world.create_object("Menu");
    auto& menu = target.add_component<MenuTarget>();
    Object& o = make_widget(world, "Volume", canvas, {200, 100}, {200, 20}); // x 100..300
    auto& s = o.add_component<Slider>();
    OperationBinding b;
    b.target.reset(&target);
    b.operation = "volume";
    s.on_value_changed.push_back(b);

    s.set_value(0.5f);
    s.set_value(2); // clamped, still silent
    EXPECT_FLOAT_EQ(s.value(), 1);
    EXPECT_TRUE(menu.calls.empty());

    EXPECT_TRUE(s.set_value_from_user(0.25f));
    EXPECT_FALSE(s.set_value_from_user(0.25f)); // no change, no call
    EXPECT_EQ(menu.calls, std::vector<std::string>{"volume 0.250000"});

    // The player drags: the value follows the pointer's x and fires once per change.
    auto& p = pointer();
    p.press_at({150, 100});
    p.push({{250, 100}, true, true});
    p.push({{250, 100}, true, true});
    p.release_at({250, 100});
    for (int i = 0; i < 4; ++i) world.step(0.016f);
    EXPECT_EQ(menu.calls, (std::vector<std::string>{"volume 0.250000", "volume 0.750000"}));

    struct Case {
        float min, max;
        bool whole;
        float in, out;
    };
    const std::vector<Case> cases = {{0, 1, false, kNaN, 0},     {0, 1, false, -3, 0},
                                     {2, 5, false, kNaN, 2},     {0, 10, true, 3.6f, 4},
                                     {0, 10, false, 3.6f, 3.6f}, {5, 1, false, 3, 1}};
    for (const Case& c : cases) {
        s.min_value = c.min;
        s.max_value = c.max;
        s.whole_numbers = c.whole;
        s.set_value(c.in);
        EXPECT_FLOAT_EQ(s.value(), c.out) << c.in << " in " << c.min << ".." << c.max;
    }

    s.min_value = 0;
    s.max_value = 1;
    s.whole_numbers = false;
    s.interactable = false;
    menu.calls.clear();
    EXPECT_FALSE(s.set_value_from_user(0.9f));
    EXPECT_TRUE(menu.calls.empty());
}

TEST_F(Widgets, ButtonCallsTheNamedOperationOfItsTarget) {
    Object& canvas = make_canvas(world);
    Object& target = world.create_object("Menu");
    auto& menu = target.add_component<MenuTarget>();
    Object& o = make_widget(world, "Start", canvas, {100, 100}, {80, 40});
    o.add_component<Image>();
    auto& button = o.add_component<Button>();

    auto bind = [&](std::string op, std::string type = "", int kind = 0, int value = 0) {
        OperationBinding b;
        b.target.reset(&target);
        b.component = std::move(type);
        b.operation = std::move(op);
        b.argument_kind = kind;
        b.int_argument = value;
        button.on_click.push_back(b);
    };
    bind("open");
    bind("no_such_operation");        // does nothing
    bind("open", "NoSuchType");       // does nothing
    bind("pick", "MenuTarget", 1, 3); // fixed argument
    int listened = 0;
    button.add_listener([&] { ++listened; });

    auto& p = pointer();
    p.click_at({100, 100});
    world.step(0.016f);
    EXPECT_TRUE(menu.calls.empty()) << "a press alone is no click";
    world.step(0.016f);
    EXPECT_EQ(menu.calls, (std::vector<std::string>{"open", "pick 3"}));
    EXPECT_EQ(listened, 1);

    // Pressed on the button, released elsewhere: no click.
    p.press_at({100, 100});
    p.release_at({500, 500});
    world.step(0.016f);
    world.step(0.016f);
    EXPECT_EQ(menu.calls.size(), 2u);

    // An operation that throws is logged with the object and the frame goes on.
    button.on_click.clear();
    bind("fail");
    bind("open");
    {
        LogCapture log;
        EXPECT_TRUE(button.click());
        EXPECT_TRUE(log.contains("menu broke"));
        EXPECT_TRUE(log.contains("Menu"));
    }
    EXPECT_EQ(menu.calls.back(), "open");

    // A binding that clicks the button itself runs the click once, not again and again.
    button.on_click.clear();
    bind("open");
    OperationBinding again;
    again.target.reset(&o);
    again.operation = "click";
    button.on_click.push_back(again);
    menu.calls.clear();
    {
        LogCapture log;
        EXPECT_TRUE(button.click());
        EXPECT_TRUE(log.contains("'Start'"));
    }
    EXPECT_EQ(menu.calls, std::vector<std::string>{"open"});

    // A destroyed target does nothing.
    world.destroy(target);
    EXPECT_TRUE(button.click());

    // Not interactable: the click does not run.
    button.interactable = false;
    EXPECT_FALSE(button.click());
    EXPECT_EQ(button.current_color(), button.colors.disabled);
}

TEST_F(Widgets, CanvasGroupBlocksClicksToWidgetsUnderIt) {
    Object& canvas = make_canvas(world);
    Object& target = world.create_object("Menu");
    auto& menu = target.add_component<MenuTarget>();
    Object& b = make_widget(world, "Button", canvas, {100, 100}, {80, 40});
    b.add_component<Image>();
    OperationBinding bind;
    bind.target.reset(&target);
    bind.operation = "open";
    b.add_component<Button>().on_click.push_back(bind);
    // A later sibling covering the button, with a canvas group.
    Object& overlay = make_widget(world, "Overlay", canvas, {400, 300}, {800, 600});
    overlay.add_component<Image>();
    auto& group = overlay.add_component<CanvasGroup>();
    auto& p = pointer();

    EXPECT_EQ(InterfaceSystem::hit_test(world, {100, 100}), &overlay);
    p.click_at({100, 100});
    world.step(0.016f);
    world.step(0.016f);
    EXPECT_TRUE(menu.calls.empty());

    group.blocks_input = false; // the pointer passes through the overlay
    EXPECT_EQ(InterfaceSystem::hit_test(world, {100, 100}), &b);
    p.click_at({100, 100});
    world.step(0.016f);
    world.step(0.016f);
    EXPECT_EQ(menu.calls, std::vector<std::string>{"open"});

    // A group above the button that is not interactable stops the click but not the hit.
    group.blocks_input = true;
    overlay.set_active(false);
    auto& own = b.add_component<CanvasGroup>();
    own.interactable = false;
    EXPECT_EQ(InterfaceSystem::hit_test(world, {100, 100}), &b);
    p.click_at({100, 100});
    world.step(0.016f);
    world.step(0.016f);
    EXPECT_EQ(menu.calls.size(), 1u);
    own.alpha = 0.5f;
    group.alpha = 0.5f;
    EXPECT_FLOAT_EQ(CanvasGroup::effect_on(b).alpha,
                    0.5f); // the inactive overlay is not its parent
}

TEST_F(Widgets, PointerHooksReachEveryComponentAlsoWhilePaused) {
    Object& canvas = make_canvas(world);
    Object& o = make_widget(world, "Node", canvas, {100, 100}, {50, 50});
    o.add_component<Image>();
    auto& button = o.add_component<Button>();
    button.interactable = false;
    auto& log = o.add_component<PointerLog>();
    Object& caption = make_widget(world, "Caption", o, {25, 25}, {50, 50});
    caption.add_component<Label>().text = "x"; // labels take no pointer by default
    world.clock().set_time_scale(0);

    auto& p = pointer();
    p.move_to({100, 100});
    p.click_at({100, 100});
    p.move_to({300, 300});
    for (int i = 0; i < 4; ++i) world.step(0.016f);
    EXPECT_EQ(log.events, (std::vector<std::string>{"enter", "click", "exit"}));

    // Inactive widgets are never hit; a Canvas in world mode takes no pointer.
    o.set_active(false);
    EXPECT_EQ(InterfaceSystem::hit_test(world, {100, 100}), nullptr);
    o.set_active(true);
    canvas.get_component<Canvas>()->render_mode = RenderMode::World;
    EXPECT_EQ(InterfaceSystem::hit_test(world, {100, 100}), nullptr);
    canvas.get_component<Canvas>()->render_mode = RenderMode::ScreenCamera;
    EXPECT_EQ(InterfaceSystem::hit_test(world, {100, 100}), &o);
    EXPECT_EQ(canvas.get_component<Canvas>()->interface_camera(),
              nullptr); // none set, none in the world
}

// A widget type the interface does not know (as a module above it would define) is hit through
// PointerTarget alone, while it is enabled and says so, and then keeps the button below it from
// the pointer.
class Pad : public Component, public PointerTarget {
    PLATFORM_COMPONENT(Pad)
public:
    bool live_area = true;
    bool takes_pointer_hits() const override { return live_area; }
};

TEST_F(Widgets, AnyComponentDerivingFromPointerTargetIsHit) {
    Object& canvas = make_canvas(world);
    Object& below = make_widget(world, "Button", canvas, {100, 100}, {80, 40});
    below.add_component<Button>();
    Object& top = make_widget(world, "Pad", canvas, {100, 100}, {80, 40});
    auto& pad = top.add_component<Pad>();
    EXPECT_EQ(InterfaceSystem::hit_test(world, {100, 100}), &top);
    pad.live_area = false;
    EXPECT_EQ(InterfaceSystem::hit_test(world, {100, 100}), &below);
    pad.live_area = true;
    pad.set_enabled(false);
    EXPECT_EQ(InterfaceSystem::hit_test(world, {100, 100}), &below);
}

TEST_F(Widgets, CanvasSortOrderDecidesWhichTreeIsOnTop) {
    Object& low = make_canvas(world);
    Object& high = make_canvas(world);
    Object& a = make_widget(world, "A", high, {100, 100}, {50, 50});
    a.add_component<Image>();
    Object& b = make_widget(world, "B", low, {100, 100}, {50, 50});
    b.add_component<Image>();
    EXPECT_EQ(InterfaceSystem::hit_test(world, {100, 100}),
              &a); // equal order: the later canvas wins
    low.get_component<Canvas>()->sort_order = 1;
    EXPECT_EQ(InterfaceSystem::hit_test(world, {100, 100}), &b);
    high.get_component<Canvas>()->sort_order = 2;
    EXPECT_EQ(InterfaceSystem::hit_test(world, {100, 100}), &a);
}

TEST_F(Widgets, TooltipShowsAfterItsDelayOnRealTimeAndHidesOnExit) {
    Object& canvas = make_canvas(world, {800, 600});
    Object& o = make_widget(world, "Skill", canvas, {780, 300}, {40, 40});
    o.add_component<Image>();
    auto& tip = o.add_component<TooltipTrigger>();
    Object& popup = make_widget(world, "Popup", canvas, {0, 0}, {200, 100});
    Object& text = make_widget(world, "Text", popup, {100, 50}, {200, 100});
    text.add_component<Label>();
    tip.popup.reset(&popup);
    tip.delay = 0.5f;
    world.clock().set_time_scale(0);

    world.step(0.1f); // the trigger starts: its popup is hidden
    EXPECT_FALSE(popup.active_self());
    auto& p = pointer();
    p.move_to({780, 300});
    world.step(0.2f);
    world.step(0.2f);
    EXPECT_FALSE(tip.showing());
    world.step(0.2f);
    ASSERT_TRUE(tip.showing());
    EXPECT_TRUE(popup.active_self());
    // The game fills the popup's first child label.
    tip.popup_object()->child(0).get_component<Label>()->set_text("Fireball");
    // Placed at the pointer plus the offset, moved back inside the canvas.
    Rect r = popup.get_component<RectTransform>()->rect();
    EXPECT_LE(r.max.x, 800.0f + 1e-3f);
    EXPECT_NEAR(r.max.x, 800.0f, 1e-3f);
    EXPECT_NEAR(r.center().y, 300 - 24, 1e-3f);

    p.move_to({100, 500});
    world.step(0.016f);
    EXPECT_FALSE(tip.showing());
    EXPECT_FALSE(popup.active_self());

    // Hidden while the pointer rests on it, the widget gets no exit; shown again with the pointer
    // elsewhere, its tooltip stays hidden.
    p.move_to({780, 300});
    world.step(0.016f);
    o.set_active(false);
    p.move_to({100, 500});
    world.step(0.016f);
    o.set_active(true);
    for (int i = 0; i < 5; ++i) world.step(0.2f);
    EXPECT_FALSE(tip.showing());
    EXPECT_FALSE(popup.active_self());
}

TEST_F(Widgets, SlotListsByIndexWithClearErrors) {
    Object& holder = world.create_object("Screens");
    auto& list = holder.add_component<SlotList>();
    list.list_name = "gezi";
    Object& a = world.create_object("A");
    Object& b = world.create_object("B", &holder);
    list.slots = {Handle<Object>(&a), Handle<Object>(&b)};
    EXPECT_EQ(&list.at(1), &b);
    EXPECT_EQ(list.find(2), nullptr);
    try {
        list.at(7);
        ADD_FAILURE();
    } catch (const SlotError& e) {
        EXPECT_STREQ(e.what(), "slot list gezi on Screens: no slot 7 (the list holds 2)");
    }
    world.destroy(a);
    EXPECT_THROW(list.at(0), SlotError);
    world.create_object("C", &holder);
    world.destroy_children(holder);
    EXPECT_EQ(holder.child_count(), 0u);
}

TEST_F(Widgets, StickPlacedAsAWidgetFollowsItsRectAndThePointerRules) {
    using E = InputEvent;
    using T = InputEvent::Type;
    ScriptedInput script;
    world.system<InputSystem>().set_source(&script);
    Object& canvas = make_canvas(world);
    Object& target = world.create_object("Level");
    auto& level = target.add_component<MenuTarget>();
    Object& under = make_widget(world, "Under", canvas, {200, 200}, {400, 400});
    under.add_component<Button>();
    Object& o = make_widget(world, "Stick", canvas, {200, 200}, {200, 200});
    auto& stick = o.add_component<OnScreenJoystick>();
    stick.radius = 100;
    stick.dead_zone = 0.05f;
    stick.target.reset(&target);
    stick.operation = "steer";
    Object& knob = make_widget(world, "Knob", o, {0, 0}, {40, 40}); // anchored anywhere
    knob.add_component<Image>();
    stick.knob.reset(&knob);
    auto knob_at = [&] {
        auto* rt = knob.get_component<RectTransform>();
        return rt->interface_to_screen(rt->pivot_point());
    };

    script.push(E::touch(T::TouchDown, 1, {250, 200})); // the centre comes from the rect
    script.at(1, E::touch(T::TouchMove, 1, {200, 290}));
    script.at(2, E::touch(T::TouchMove, 1, {600, 200})); // beyond the radius: length 1
    script.at(3, E::touch(T::TouchMove, 1, {202, 201})); // inside the dead zone
    script.at(4, E::touch(T::TouchUp, 1, {900, 900}));   // let go anywhere
    world.step(0.016f);
    EXPECT_EQ(stick.center, (Vec2{200, 200}));
    expect_near(knob_at(), {250, 200});
    for (int i = 0; i < 4; ++i) world.step(0.016f);
    EXPECT_EQ(level.calls,
              (std::vector<std::string>{"steer 0.50 0.00", "steer 0.00 0.90", "steer 1.00 0.00",
                                        "steer 0.00 0.00", "steer 0.00 0.00"}));
    EXPECT_FALSE(stick.held());
    expect_near(knob_at(), {200, 200});
    EXPECT_EQ(InterfaceSystem::hit_test(world, {230, 200}), &o); // the button below gets nothing

    // A button drawn on top of the stick (a later widget) takes the press instead.
    Object& below = make_widget(world, "Below", canvas, {200, 200}, {50, 50});
    below.add_component<Button>();
    EXPECT_EQ(InterfaceSystem::hit_test(world, {200, 200}), &below);
    level.calls.clear();
    script.push(E::touch(T::TouchDown, 2, {210, 200}));
    world.step(0.016f);
    EXPECT_FALSE(stick.held());
    EXPECT_TRUE(level.calls.empty());
    world.destroy(below);
    script.push(E::touch(T::TouchUp, 2, {210, 200}));
    world.step(0.016f);

    // The layout moves the stick: a new anchored position is a new centre.
    o.get_component<RectTransform>()->anchored_position = {500, 300};
    script.push(E::touch(T::TouchDown, 3, {550, 300}));
    world.step(0.016f);
    EXPECT_EQ(stick.value(), (Vec2{0.5f, 0}));
    script.push(E::touch(T::TouchUp, 3, {550, 300}));
    world.step(0.016f);

    // The level's controls group, switched off while a panel is open, stops the stick; a
    // group that lets the pointer through does too.
    auto& group = o.add_component<CanvasGroup>();
    group.interactable = false;
    level.calls.clear();
    script.push(E::mouse_down(0, {550, 300}));
    script.at(1, E::mouse_up(0, {550, 300}));
    world.step(0.016f);
    world.step(0.016f);
    EXPECT_TRUE(level.calls.empty());
    group.interactable = true;
    group.blocks_input = false;
    script.push(E::mouse_down(0, {550, 300}));
    world.step(0.016f);
    EXPECT_FALSE(stick.held());
    group.blocks_input = true;
    script.push(E::mouse_up(0, {550, 300}));
    world.step(0.016f);

    // A canvas whose ray caster is off takes no pointer (and so no stick); its raycast still
    // answers.
    auto& caster = canvas.add_component<GraphicRaycaster>();
    EXPECT_EQ(InterfaceSystem::hit_test(world, {530, 300}), &o);
    caster.set_enabled(false);
    EXPECT_EQ(InterfaceSystem::hit_test(world, {530, 300}), nullptr);
    EXPECT_EQ(caster.raycast({530, 300}), &o);
    script.push(E::touch(T::TouchDown, 4, {550, 300}));
    world.step(0.016f);
    EXPECT_FALSE(stick.held());
}

TEST_F(Widgets, CopiedPanelsBindToTheirOwnCopy) {
    // A card template whose button calls an operation on the card itself: each copy's button
    // must call its own copy, while a binding to an outside object stays pointed at it.
    Object& canvas = make_canvas(world);
    Object& outside = world.create_object("Screen");
    auto& screen = outside.add_component<MenuTarget>();
    Object& card = world.create_template("Card");
    card.add_component<MenuTarget>();
    auto& rt = card.add_component<RectTransform>();
    rt.anchor_min = rt.anchor_max = {0, 0};
    card.add_component<Image>();
    auto& button = card.add_component<Button>();
    OperationBinding own, far;
    own.target.reset(&card);
    own.operation = "open";
    far.target.reset(&outside);
    far.operation = "pick";
    far.argument_kind = 1;
    far.int_argument = 7;
    button.on_click = {own, far};

    Object& a = world.instantiate(card, canvas);
    Object& b = world.instantiate(card, canvas);
    a.get_component<RectTransform>()->anchored_position = {100, 100};
    b.get_component<RectTransform>()->anchored_position = {300, 100};
    auto& p = pointer();
    p.click_at({300, 100});
    world.step(0.016f);
    world.step(0.016f);
    EXPECT_TRUE(a.get_component<MenuTarget>()->calls.empty());
    EXPECT_EQ(b.get_component<MenuTarget>()->calls, std::vector<std::string>{"open"});
    EXPECT_TRUE(card.get_component<MenuTarget>()->calls.empty());
    EXPECT_EQ(screen.calls, std::vector<std::string>{"pick 7"});
}

TEST_F(Widgets, WorldPointsThroughTheMainCameraAndTheCanvasCamera) {
    Object& canvas_object = make_canvas(world, {800, 600}, 2); // one canvas unit is 2 pixels
    const Canvas& canvas = *canvas_object.get_component<Canvas>();
    Object& bar = make_widget(world, "Bar", canvas_object, {10, 10}, {20, 4});
    auto& bar_rt = *bar.get_component<RectTransform>();
    EXPECT_FALSE(world_to_interface(canvas, {0, 0, 0})); // no main camera: no answer
    EXPECT_FALSE(interface_to_world(canvas, {0, 0}, 10));
    EXPECT_FALSE(place_over_world_point(bar_rt, {0, 0, 0}));
    EXPECT_EQ(bar_rt.anchored_position, (Vec2{10, 10}));

    Object& ui_eye = world.create_object("UICamera");
    ui_eye.add_component<Camera>().interface_camera = true; // never the main camera
    Object& eye = world.create_object("Main");
    eye.set_tag("MainCamera");
    eye.set_position({0, 0, -10});
    auto& cam = eye.add_component<Camera>();
    cam.orthographic_size = 3; // half view 4 x 3 on a 4:3 screen
    struct Case {
        Vec3 world_point;
        Vec3 interface_point;
    };
    for (const Case& c : std::vector<Case>{{{0, 0, 0}, {200, 150, 10}},
                                           {{4, 3, 0}, {400, 300, 10}},
                                           {{-4, -3, 5}, {0, 0, 15}},
                                           {{8, 0, 0}, {600, 150, 10}}}) {
        std::optional<Vec3> p = world_to_interface(canvas, c.world_point);
        ASSERT_TRUE(p);
        EXPECT_NEAR(p->x, c.interface_point.x, 1e-3f);
        EXPECT_NEAR(p->y, c.interface_point.y, 1e-3f);
        EXPECT_NEAR(p->z, c.interface_point.z, 1e-3f);
        std::optional<Vec3> back = interface_to_world(canvas, {p->x, p->y}, p->z);
        ASSERT_TRUE(back);
        EXPECT_NEAR(distance(*back, c.world_point), 0, 1e-3f);
    }
    EXPECT_FALSE(world_to_interface(canvas, {0, 0, -10})); // on the camera's plane
    EXPECT_FALSE(world_to_interface(canvas, {0, 0, -20})); // behind it
    cam.orthographic = false;
    cam.field_of_view = 90; // half height equals the distance
    std::optional<Vec3> p = world_to_interface(canvas, {0, 10, 0});
    ASSERT_TRUE(p);
    expect_near({p->x, p->y}, {200, 300});
    EXPECT_FALSE(world_to_interface(canvas, {0, 10, -15}));

    // A floating bar goes over its unit's point; the screen size is the cameras' one screen.
    cam.orthographic = true;
    EXPECT_TRUE(place_over_world_point(bar_rt, {4, -3, 0}));
    expect_near(bar_rt.pivot_point(), {400, 0});
    world.system<Cameras>().set_resolution(400, 300, false);
    EXPECT_EQ(canvas.rect().max, (Vec2{200, 150}));
    EXPECT_TRUE(place_over_world_point(bar_rt, {4, -3, 0}));
    expect_near(bar_rt.pivot_point(), {200, 0});
    Object& loose = world.create_object("Loose"); // no canvas above it
    EXPECT_FALSE(place_over_world_point(loose.add_component<RectTransform>(), {0, 0, 0}));

    // The canvas's interface camera: the Camera on its `camera` object, else (camera mode) the
    // world's interface camera; none in overlay mode or for a world canvas without one.
    auto& c = *canvas_object.get_component<Canvas>();
    EXPECT_EQ(c.interface_camera(), nullptr); // overlay
    c.render_mode = RenderMode::ScreenCamera;
    EXPECT_EQ(c.interface_camera(), ui_eye.get_component<Camera>());
    c.camera.reset(&eye);
    EXPECT_EQ(c.interface_camera(), &cam);
    c.render_mode = RenderMode::World;
    EXPECT_EQ(c.interface_camera(), &cam);
    c.camera.reset();
    EXPECT_EQ(c.interface_camera(), nullptr);
}

namespace {

TEST(StackLayout, CellsInRowsFromTheTopLeftSkippingInactiveChildren) {
    platform::World w;
    platform::Object& canvas = ui_test::make_canvas(w, {800, 600});
    platform::Object& panel = ui_test::make_widget(w, "Panel", canvas, {400, 300}, {300, 200});
    auto& grid = panel.add_component<platform::StackLayout>();
    grid.columns = 2;
    grid.cell = {100, 40};
    grid.spacing = {10, 5};
    grid.padding = {20, 8};
    std::vector<platform::Object*> cells;
    for (int i = 0; i < 4; ++i)
        cells.push_back(
            &ui_test::make_widget(w, "Cell" + std::to_string(i), panel, {0, 0}, {1, 1}));
    cells[1]->set_active(false);
    w.create_object("Bare", &panel); // no RectTransform: no cell
    w.step(1.0f / 60);
    // The panel spans (250, 200)..(550, 400).
    const platform::Vec2 mins[] = {{270, 352}, {380, 352}, {270, 307}};
    const int shown[] = {0, 2, 3};
    for (int k = 0; k < 3; ++k) {
        const platform::Rect r = cells[static_cast<std::size_t>(shown[k])]
                                     ->get_component<platform::RectTransform>()
                                     ->rect();
        EXPECT_FLOAT_EQ(r.min.x, mins[k].x) << k;
        EXPECT_FLOAT_EQ(r.min.y, mins[k].y) << k;
        EXPECT_FLOAT_EQ(r.size().x, 100) << k;
        EXPECT_FLOAT_EQ(r.size().y, 40) << k;
    }
    grid.columns = 0;
    grid.cell = {0, 30};
    grid.arrange();
    const platform::Rect row = cells[3]->get_component<platform::RectTransform>()->rect();
    EXPECT_FLOAT_EQ(row.min.x, 270) << "a list row stretches over the width less the padding";
    EXPECT_FLOAT_EQ(row.size().x, 260);
    EXPECT_FLOAT_EQ(row.max.y, 400 - 8 - 2 * 35);
}

} // namespace
