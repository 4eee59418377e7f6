#pragma once
// The camera system of a world: the screen size, the virtual camera choice, the confiner and
// the shake. It runs after the tweens of each frame (Tweens phase, late order), so that follow
// targets moved by updates, routines, animation and tweens are seen in the same frame; targets
// moved in late updates are seen the next frame. See VirtualCamera.h for the rules.

#include <cstdint>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/System.h"
#include "platform/math/Vec.h"

namespace platform {

class Camera;
class VirtualCamera;

/// The window's size in pixels.
struct Screen {
    int width = 1920;
    int height = 1080;
    bool full_screen = false;
};

/// Chooses the driving virtual camera and moves the main camera.
class Cameras final : public System {
public:
    int order() const override { return 1000; }
    void run(World& world, Phase phase, float dt) override;

    const Screen& screen() const { return screen_; }
    /// Sets the resolution (the window follows it); sizes below 1 pixel become 1.
    void set_resolution(int width, int height, bool full_screen);

    /// Moves the main camera to the driving virtual camera's state now.
    void update(World& world);
    /// The live virtual camera of highest priority (ties: the one live last), or null.
    VirtualCamera* active(const World& world) const;
    /// Starts a shake impulse now.
    void add_impulse(Vec3 velocity, float duration, float now);
    /// The shake displacement at scaled time `now`.
    Vec3 shake_at(float now) const;
    /// A fresh stamp for a virtual camera that became live.
    std::uint64_t next_stamp() { return ++stamp_; }
    /// Lists a virtual camera that became live, so that the choice never searches the scene.
    void enlist(VirtualCamera& camera);
    /// Lists a camera that became live.
    void enlist(Camera& camera);
    /// The one live world camera tagged "MainCamera", or null when there is none or several
    /// (then only the scene's order decides, and Camera::main searches).
    Camera* sole_main_camera() const;

private:
    struct Impulse {
        Vec3 velocity;
        float start = 0;
        float duration = 0;
    };
    Screen screen_;
    std::vector<Impulse> impulses_;
    std::uint64_t stamp_ = 0;
    // Every virtual camera that became live at some time (each once); destroyed ones read empty
    // and are dropped, disabled ones stay until they are destroyed.
    std::vector<Handle<VirtualCamera>> virtuals_;
    std::vector<Handle<Camera>> cameras_; // the same for cameras
};

} // namespace platform
