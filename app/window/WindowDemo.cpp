/*
 * Gives the demo scene its behaviour: two operations called from outside report clicks and set a
 * mixer parameter, while update() moves the player and outlines it through the debug lines.
 */
#include "window/WindowDemo.h"

#include <cstdio>

#include "platform/audio/AudioSource.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/log/DebugDraw.h"

namespace app::window {

void WindowDemo::clicked() {
    ++clicks;
    std::printf("window demo: button clicked (%d)\n", clicks);
    std::fflush(stdout);
    if (!click_sound.empty())
        world().system<platform::AudioSystem>().play_at(click_sound, object().position(), 1, "sfx");
}

void WindowDemo::update() {
    // Without a player neither the move nor the outline happens.
    platform::Object* p = player.get();
    if (!p) return;
    const auto& input = world().system<platform::InputSystem>().state();
    float dt = world().clock().delta();
    // Full axis at speed 3 over a step of 1/60 s moves 0.05 units.
    p->translate(platform::Vec3{input.axis("Horizontal"), input.axis("Vertical"), 0} *
                 (speed * dt));
    if (!outline_player) return;
    platform::Vec3 c = p->position();
    const platform::Vec3 corner[4] = {
        {-0.8f, -0.8f, 0}, {0.8f, -0.8f, 0}, {0.8f, 0.8f, 0}, {-0.8f, 0.8f, 0}};
    platform::set_debug_color({0.2f, 0.9f, 1, 1});
    // The % 4 joins the last corner back to the first.
    for (int i = 0; i < 4; ++i) platform::draw_debug_line(c + corner[i], c + corner[(i + 1) % 4]);
}

void WindowDemo::music_volume(float v) {
    world().system<platform::AudioSystem>().mixer().set_float("Music", v);
}

} // namespace app::window
