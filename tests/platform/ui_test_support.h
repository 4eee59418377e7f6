#pragma once
// Small builders for widget tests: a canvas and rectangular widgets placed by anchor and size,
// and a target component whose named operations record their calls.

#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/camera/Cameras.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/input/InputTypes.h"
#include "platform/input/OnScreenJoystick.h"
#include "platform/ui/InterfaceSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTypes.h"

namespace ui_test {

/// Records the named operations called on it, e.g. "open" or "pick 3".
class MenuTarget : public platform::Component {
    PLATFORM_COMPONENT(MenuTarget)
public:
    std::vector<std::string> calls;
    void open() { calls.push_back("open"); }
    void pick(int n) { calls.push_back("pick " + std::to_string(n)); }
    void volume(float v) { calls.push_back("volume " + std::to_string(v)); }
    void fail() { throw std::runtime_error("menu broke"); }
    void steer(platform::Vec2 d) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "steer %.2f %.2f", d.x, d.y);
        calls.push_back(buf);
    }
};

/// Records pointer hooks.
class PointerLog : public platform::Component {
    PLATFORM_COMPONENT(PointerLog)
public:
    std::vector<std::string> events;
    void on_pointer_enter() override { events.push_back("enter"); }
    void on_pointer_exit() override { events.push_back("exit"); }
    void on_pointer_click() override { events.push_back("click"); }
};

inline void register_types() {
    auto& r = platform::TypeRegistry::global();
    platform::register_ui_types(r);
    platform::register_input_types(r); // the joystick widget
    r.add<MenuTarget>()
        .op("open", &MenuTarget::open)
        .op("pick", &MenuTarget::pick)
        .op("volume", &MenuTarget::volume)
        .op("fail", &MenuTarget::fail)
        .op("steer", &MenuTarget::steer);
    r.add<PointerLog>();
}

/// A root canvas over a screen of `screen` pixels.
inline platform::Object& make_canvas(platform::World& w, platform::Vec2 screen = {800, 600},
                                     float scale = 1) {
    w.system<platform::Cameras>().set_resolution(static_cast<int>(screen.x),
                                                 static_cast<int>(screen.y), false);
    platform::Object& o = w.create_object("Canvas");
    auto& c = o.add_component<platform::Canvas>();
    c.scale_factor = scale;
    o.add_component<platform::RectTransform>();
    return o;
}

/// A widget centred on `center` (parent units, anchors at the parent's bottom-left) of `size`.
inline platform::Object& make_widget(platform::World& w, const std::string& name,
                                     platform::Object& parent, platform::Vec2 center,
                                     platform::Vec2 size) {
    platform::Object& o = w.create_object(name, &parent);
    auto& rt = o.add_component<platform::RectTransform>();
    rt.anchor_min = rt.anchor_max = {0, 0};
    rt.anchored_position = center;
    rt.size_delta = size;
    return o;
}

} // namespace ui_test
