// The move direction from the axes and the joystick, the scene singletons, the bar widget and
// the gesture logger.
#include <gtest/gtest.h>

#include "data/chukong.h"
#include "data/input_shuxing.h"
#include "data/jianzao_shuxing.h"
#include "data/kexunzhi.h"
#include "data/xuetiao_shuxing.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/input/OnScreenJoystick.h"
#include "platform/log/Log.h"

namespace {

using E = platform::InputEvent;
using T = platform::InputEvent::Type;
// The direction values expected below depend on this step length: a held key raises its smoothed
// axis by 0.3 per step, which gives 0.3, 0.6 and 0.9 after one, two and three steps.
constexpr float kDt = 0.1f;

// Feeds scripted events through the world's InputSystem into one input_shuxing component. A test
// pushes events, steps the world so that they are delivered, and then reads the direction the
// component left in fangxiang.
struct MoveInput : ::testing::Test {
    platform::World world;
    platform::ScriptedInput script;
    data::input_shuxing* input = nullptr;

    void SetUp() override {
        // jing is static and outlives the world of each test, so it is emptied before the
        // component is created and again in TearDown. Otherwise a holder from an earlier test
        // could still be in place.
        data::input_shuxing::jing = nullptr;
        world.system<platform::InputSystem>().set_source(&script);
        input = &world.create_object("input").add_component<data::input_shuxing>();
    }
    void TearDown() override { data::input_shuxing::jing = nullptr; }
    // Reads the platform's own axis value, so a test can tell a smoothed axis that is still
    // decaying from the value the component wrote to fangxiang.
    float smoothed(const char* axis) {
        return world.system<platform::InputSystem>().state().axis(axis);
    }
};

TEST_F(MoveInput, SmoothedAxesDriveTheDirectionAndReleaseZeroesIt) {
    EXPECT_EQ(data::input_shuxing::jing.get(), input);
    EXPECT_TRUE(input->object().kept());
    EXPECT_EQ(input->yaogan_sudu, 8);
    script.push(E::key_down(platform::Key::D));
    script.push(E::key_down(platform::Key::W));
    world.step(kDt);
    EXPECT_NEAR(input->fangxiang.x, 0.3f, 1e-5); // follows the rising smoothed axis
    EXPECT_NEAR(input->fangxiang.y, 0.3f, 1e-5);
    world.step(kDt);
    EXPECT_NEAR(input->fangxiang.x, 0.6f, 1e-5);
    // With W up and D still down, x goes on to 0.6 + 0.3 = 0.9 while y drops to 0 at once. Each
    // axis is therefore cut off by its own raw value, not by whether some key is held.
    script.push(E::key_up(platform::Key::W));
    world.step(kDt);
    EXPECT_NEAR(input->fangxiang.x, 0.9f, 1e-5);
    EXPECT_EQ(input->fangxiang.y, 0); // raw vertical 0 while its smoothed axis decays
    EXPECT_GT(smoothed("Vertical"), 0);
    // No key is held after this, but the smoothed axis is still above 0, so the component writes
    // once more and what it writes is (0, 0). Without that write the last 0.9 would stay in
    // fangxiang.
    script.push(E::key_up(platform::Key::D));
    world.step(kDt);
    EXPECT_GT(smoothed("Horizontal"), 0);
    EXPECT_EQ(input->fangxiang, (platform::Vec2{0, 0}));
}

TEST_F(MoveInput, JoystickValueSurvivesWhileNoKeyIsHeld) {
    auto& stick = world.create_object("joy").add_component<platform::OnScreenJoystick>();
    // The touch below lands 50 to the right of this centre, and 50 / 100 gives x = 0.5.
    stick.center = {150, 150};
    stick.radius = 100;
    // The stick writes to the same field as the keyboard step, so the value left after a step
    // shows which of the two wrote last.
    stick.on_value = [this](platform::Vec2 v) { input->fangxiang = v; };
    script.push(E::touch(T::TouchDown, 1, {200, 150}));
    // Several steps are run so that an idle keyboard writing zeros would have had the chance to
    // wipe the stick's value.
    for (int i = 0; i < 5; ++i) world.step(kDt);
    EXPECT_NEAR(input->fangxiang.x, 0.5f, 1e-5); // no key held: the keyboard step writes nothing
    EXPECT_NEAR(input->fangxiang.y, 0.0f, 1e-5);
    script.push(E::touch(T::TouchUp, 1, {200, 150}));
    world.step(kDt);
    EXPECT_EQ(input->fangxiang, (platform::Vec2{0, 0})); // the released stick writes (0, 0)
    // A key press takes over; after its release and decay the keyboard stops writing.
    script.push(E::key_down(platform::Key::Up));
    world.step(kDt);
    EXPECT_NEAR(input->fangxiang.y, 0.3f, 1e-5);
    EXPECT_EQ(input->fangxiang.x, 0); // raw horizontal is 0
    script.push(E::key_up(platform::Key::Up));
    for (int i = 0; i < 5; ++i) world.step(kDt);
    // The stick part that follows means something only once the axis is exactly 0, because a
    // decaying axis would keep overwriting fangxiang. Hence the test stops here if five steps were
    // not enough.
    ASSERT_EQ(smoothed("Vertical"), 0);
    // From the centre (150, 150) this is (-25, 75), and divided by the radius it gives (-0.25,
    // 0.75). Its length is about 0.79, inside the stick's circle.
    script.push(E::touch(T::TouchDown, 2, {125, 225}));
    for (int i = 0; i < 3; ++i) world.step(kDt);
    EXPECT_NEAR(input->fangxiang.x, -0.25f, 1e-5);
    EXPECT_NEAR(input->fangxiang.y, 0.75f, 1e-5);
    // A value written by code (the survivor joystick) stays too.
    script.push(E::touch(T::TouchUp, 2, {125, 225}));
    world.step(kDt);
    input->fangxiang = {0.6f, -0.8f};
    for (int i = 0; i < 3; ++i) world.step(kDt);
    EXPECT_EQ(input->fangxiang, (platform::Vec2{0.6f, -0.8f}));
}

// The first live instance takes jing, and an instance added while it lives marks its own object
// for destruction. No step runs in this test, so all of that has to happen while the component is
// being added.
TEST(SceneSingletons, LaterCopiesDestroyThemselvesWhileTheFirstLives) {
    data::jianzao_shuxing::jing = nullptr;
    data::kexunzhi::jing = nullptr;
    platform::World world;
    auto& bank = world.create_object("bank").add_component<data::jianzao_shuxing>();
    auto& later = world.create_object("bank2");
    later.add_component<data::jianzao_shuxing>();
    EXPECT_EQ(data::jianzao_shuxing::jing.get(), &bank);
    EXPECT_TRUE(later.destroying());
    EXPECT_FALSE(bank.object().kept()); // the bank is not kept across scene loads
    // The next bank is created without a step in between, so jing must stop resolving as soon as
    // its holder is destroyed, not at the end of a frame.
    world.destroy(bank.object());
    auto& third = world.create_object("bank3").add_component<data::jianzao_shuxing>();
    EXPECT_EQ(data::jianzao_shuxing::jing.get(), &third); // a destroyed holder reads empty

    auto& k = world.create_object("k").add_component<data::kexunzhi>();
    auto& k2 = world.create_object("k2");
    k2.add_component<data::kexunzhi>();
    EXPECT_EQ(data::kexunzhi::jing.get(), &k);
    EXPECT_TRUE(k2.destroying());
    data::jianzao_shuxing::jing = nullptr;
    data::kexunzhi::jing = nullptr;
}

TEST(BarWidget, ShowsHidesAndFills) {
    platform::World world;
    auto& bar_object = world.create_object("bar");
    auto& bar = bar_object.add_component<data::xuetiao_shuxing>();
    // The image and the child slider can be added after the bar because the bar looks for them in
    // the first step, not when it is added.
    auto& image = bar_object.add_component<platform::Image>();
    auto& slider = world.create_object("fill", &bar_object).add_component<platform::Slider>();
    world.step(0.02f); // start takes the slider below and the image on the object
    ASSERT_EQ(bar.ima.get(), &slider);
    ASSERT_EQ(bar.tupian.get(), &image);

    // One call of both display methods and its outcome. A negative value means that slider and
    // image must keep what they held before the calls.
    struct Case {
        bool show;
        float current, maximum;
        bool active;
        float value;
    };
    // The cases share one bar object and their order matters: the last one follows a hidden case,
    // so it also checks that an inactive object is switched on again.
    const Case cases[] = {
        {true, 50, 200, true, 0.25f}, {true, 300, 200, true, 1.0f}, // the slider clamps
        {true, 5, 0, true, 0.0f},    // 5 / 0 is infinite: slider and fill read it as 0
        {false, 50, 200, false, -1}, // hidden whatever the values, value untouched
        {true, 0, 200, true, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.current) + "/" + std::to_string(c.maximum));
        // None of the expected fills is 0.5. A shown case therefore proves that a write took
        // place, and the hidden case proves that none did.
        slider.set_value(0.5f);
        image.set_fill_amount(0.5f);
        bar.xianshi(c.show, c.current, c.maximum);
        EXPECT_EQ(bar_object.active_self(), c.active);
        bar.xianshi_tupian(c.show, c.current, c.maximum);
        EXPECT_EQ(bar_object.active_self(), c.active);
        if (c.value >= 0) {
            EXPECT_FLOAT_EQ(slider.value(), c.value);
            EXPECT_FLOAT_EQ(image.fill_amount(), c.value);
        } else {
            EXPECT_FLOAT_EQ(slider.value(), 0.5f);
            EXPECT_FLOAT_EQ(image.fill_amount(), 0.5f);
        }
    }
    // Without a slider or an image the bar only shows or hides.
    bar.ima = nullptr;
    bar.tupian = nullptr;
    bar.xianshi(false, 1, 2);
    EXPECT_FALSE(bar_object.active_self());
    bar.xianshi_tupian(true, 1, 2);
    EXPECT_TRUE(bar_object.active_self());
    // This is still the 0 of the last case, 0 / 200. A write through the emptied tupian would have
    // left 1 / 2 = 0.5.
    EXPECT_FLOAT_EQ(image.fill_amount(), 0.0f);
}

TEST(GestureLogger, RegistersBothGesturesCopiesThresholdsAndLogs) {
    platform::World world;
    platform::ScriptedInput script;
    world.system<platform::InputSystem>().set_source(&script);
    auto& logger = world.create_object("touch").add_component<data::chukong>();
    // Both thresholds are set on the component before the first step, and the checks on pan below
    // expect these same numbers after it.
    logger.chongqi_yuzhi_sudu = 40;
    logger.chongqi_yuzhi_shijian = 0.3f;
    platform::LogCapture log;
    world.step(kDt); // start registers the gestures, the update copies the thresholds
    ASSERT_TRUE(logger.pan);
    EXPECT_EQ(logger.pan->max_touches, 2);
    EXPECT_EQ(logger.pan->restart_speed, 40);
    EXPECT_EQ(logger.pan->restart_time, 0.3f);
    // Down and up at the same point make a tap, which is logged as Ended with that position.
    script.push(E::touch(T::TouchDown, 1, {50, 60}));
    world.step(kDt);
    script.push(E::touch(T::TouchUp, 1, {50, 60}));
    world.step(kDt);
    EXPECT_TRUE(log.contains("Ended,50,60")) << (log.texts().empty() ? "" : log.texts()[0]);
    // Dropping the tap's lines leaves only the drag's output for the next check.
    log.clear();
    script.push(E::touch(T::TouchDown, 2, {100, 100}));
    world.step(kDt);
    // Moving 20 to the right starts the pan. The logged line holds the position after the move,
    // 120,100, followed by the point where the touch went down, 100,100.
    script.push(E::touch(T::TouchMove, 2, {120, 100}));
    world.step(kDt);
    EXPECT_TRUE(log.contains("Began,120,100,100,100"))
        << (log.texts().empty() ? "" : log.texts()[0]);
}

} // namespace
