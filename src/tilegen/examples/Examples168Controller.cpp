/*
 * Pans the camera and handles the regenerate and panel keys in late_update, once per frame. start
 * must run first, because it fills the cam handle that late_update asks for every frame, even when
 * no key is down.
 */
#include "tilegen/examples/Examples168Controller.h"

#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "tilegen/LorvaneGenerator.h"
#include "tilegen/examples/ExampleInput.h"

namespace Lorvane {

void Examples168Controller::reflect(platform::Visitor& v) {
    visit(v, "schematics", schematics);
    visit(v, "ui", ui);
    visit(v, "speed", speed);
}

void Examples168Controller::start() {
    cam = object().get_component<platform::Camera>();
}

void Examples168Controller::late_update() {
    platform::World& w = world();
    platform::Camera& camera = RequireSet(cam, "Examples168Controller", "cam");
    // Scaling by the orthographic size moves the view by the same share of its height at any zoom:
    // speed 2, size 5 and a 0.02 s frame give 0.2 units.
    const float step = speed * camera.orthographic_size * w.clock().delta();
    platform::Vec3 move{};
    if (ExampleKeyHeld(w, platform::Key::W)) move += platform::Vec3{0, step, 0};
    if (ExampleKeyHeld(w, platform::Key::A)) move += platform::Vec3{-step, 0, 0};
    if (ExampleKeyHeld(w, platform::Key::S)) move += platform::Vec3{0, -step, 0};
    if (ExampleKeyHeld(w, platform::Key::D)) move += platform::Vec3{step, 0, 0};
    camera.object().translate(move);
    if (ExampleKeyPressed(w, platform::Key::R))
        for (const auto& g : schematics) {
            LorvaneGenerator& gen = RequireSet(g, "Examples168Controller", "schematics");
            gen.ClearBounds();
            gen.StartGeneration();
        }
    if (ExampleKeyPressed(w, platform::Key::F)) {
        // ui is asked for only on an F press, unlike cam.
        platform::Object& panel = RequireSet(ui, "Examples168Controller", "ui");
        panel.set_active(!panel.active_self());
    }
}

} // namespace Lorvane
