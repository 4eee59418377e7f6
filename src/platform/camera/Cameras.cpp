/*
 * Once per frame, in the tweens phase, picks one virtual camera, places it, and copies its pose
 * and view size to the main camera with the shake added. Virtual cameras enlist when they become
 * live, but the lists keep disabled entries, so liveness is tested again at each choice. Impulses
 * are stored with their start time and evaluated from the scaled clock, so a paused game also
 * holds the shake still.
 */
#include "platform/camera/Cameras.h"

#include <algorithm>
#include <cmath>

#include "platform/camera/Camera.h"
#include "platform/camera/PostProcessVolume.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Object.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"

namespace platform {

void Cameras::set_resolution(int width, int height, bool full_screen) {
    screen_ = {std::max(width, 1), std::max(height, 1), full_screen};
}

void Cameras::run(World& world, Phase phase, float dt) {
    (void)dt;
    if (phase == Phase::Tweens) update(world);
}

namespace {

// Adds `camera` to `list` unless it is there, dropping the destroyed ones.
template <class T>
void add_once(std::vector<Handle<T>>& list, T& camera) {
    for (const Handle<T>& h : list)
        if (h.get() == &camera) return;
    // Destroyed entries are dropped only when a new camera joins, so readers of the list must
    // still skip empty handles.
    list.erase(std::remove_if(list.begin(), list.end(), [](const Handle<T>& h) { return !h; }),
               list.end());
    list.emplace_back(&camera);
}

} // namespace

void Cameras::enlist(VirtualCamera& camera) {
    add_once(virtuals_, camera);
}

void Cameras::enlist(Camera& camera) {
    add_once(cameras_, camera);
}

Camera* Cameras::sole_main_camera() const {
    Camera* found = nullptr;
    for (const Handle<Camera>& h : cameras_) {
        Camera* c = h.get();
        if (!c || !c->is_live() || c->interface_camera || !c->object().compare_tag("MainCamera"))
            continue;
        if (found) return nullptr;
        found = c;
    }
    return found;
}

// A virtual camera is live only after its enabled hook ran, which lists it: the listed ones
// are all the candidates (the stamps make the choice independent of the list's order).
VirtualCamera* Cameras::active(const World& world) const {
    (void)world;
    VirtualCamera* best = nullptr;
    for (const Handle<VirtualCamera>& h : virtuals_) {
        VirtualCamera* v = h.get();
        if (!v || !v->is_live()) continue;
        // Stamps come from one rising counter, so they settle equal priorities: with priorities 10
        // and 10 and stamps 3 and 7, stamp 7 wins.
        if (!best || v->priority > best->priority ||
            (v->priority == best->priority && v->live_stamp_ > best->live_stamp_))
            best = v;
    }
    return best;
}

void Cameras::add_impulse(Vec3 velocity, float duration, float now) {
    // The test also keeps shake_at from dividing by a zero duration.
    if (duration > 0) impulses_.push_back({velocity, now, duration});
}

Vec3 Cameras::shake_at(float now) const {
    constexpr float kTwoPi = 6.28318530718f;
    Vec3 out;
    for (const Impulse& i : impulses_) {
        // With velocity (0, -1, 0) and duration 0.2, 0.05 s after the start u is 0.25, the sine is
        // -1 and the fade 0.75, so y moves by +0.75.
        float u = (now - i.start) / i.duration;
        if (u <= 0 || u >= 1) continue;
        out += i.velocity * (std::sin(kTwoPi * 3 * u) * (1 - u));
    }
    return out;
}

void Cameras::update(World& world) {
    float now = world.clock().now();
    impulses_.erase(std::remove_if(impulses_.begin(), impulses_.end(),
                                   [&](const Impulse& i) { return now - i.start >= i.duration; }),
                    impulses_.end());
    VirtualCamera* v = active(world);
    Camera* cam = Camera::main(world);
    if (!v) return;
    Object& vo = v->object();
    Vec3 p = v->follow ? v->follow->position() + v->follow_offset : vo.position();
    if (auto* conf = vo.get_component<CameraConfiner>(); conf && conf->is_live()) {
        // The orthographic size is half the view's height, so size 5 at aspect 1.6 gives a half
        // view of 8 by 5. Without a main camera the view counts as square.
        float aspect = cam ? cam->aspect() : 1.0f;
        p = conf->confine(p, {v->orthographic_size * aspect, v->orthographic_size});
    }
    vo.set_position(p);
    if (!cam) return;
    // The shake goes on the output only. Written to the virtual camera, it would be read back next
    // frame when there is no follow target, and would pile up.
    cam->object().set_position(p + shake_at(now));
    cam->object().set_rotation(vo.rotation());
    cam->orthographic_size = v->orthographic_size;
}

} // namespace platform
