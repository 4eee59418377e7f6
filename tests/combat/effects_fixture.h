#pragma once
// A dungeon hub world for bullets and combat effects: the ground plane, a positional clip bank
// whose clips can be told apart, and monsters with a 2D body circle and a 3D sphere.
#include <string>
#include <vector>

#include "combat_fixture.h"
#include "data/jianzao_shuxing.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics2d/Physics2D.h"
#include "platform/physics3d/Collider3D.h"

namespace combat_test {

/// Every positional clip is "click" except 52 "roll", 53 "coin", 57 "hit", 73 "death" (the
/// unit's death) and 75 "death" (areas).
struct EffectsWorld : HubWorld {
    EffectsWorld() {
        world.system<platform::Physics2D>().set_plane(platform::Plane2D::XZ);
        auto& bank = world.create_object("bank").add_component<data::jianzao_shuxing>();
        bank.hit_kaishi.assign(80, {"sounds/click.json"});
        bank.hit_kaishi[52] = {"sounds/roll.json"};
        bank.hit_kaishi[53] = {"sounds/coin.json"};
        bank.hit_kaishi[57] = {"sounds/hit.json"};
        bank.hit_kaishi[73] = {"sounds/death.json"};
        bank.hit_kaishi[75] = {"sounds/death.json"};
    }

    /// A unit of `side` with 100 health, a 2D body circle and a 3D sphere of radius 0.5 at `at`,
    /// on its side's unit layer.
    combat::guaishuxing& unit(const std::string& name, platform::Vec3 at,
                              int side = combat::kSideMonster) {
        combat::guaishuxing& u = bare_unit(name, side);
        platform::Object& o = u.object();
        o.set_position(at);
        o.set_layer(side == combat::kSideMonster ? data::jingtougenzong::lay_int_guai
                                                 : data::jingtougenzong::lay_int_play);
        o.add_component<platform::SphereCollider>().radius = 0.5f;
        u.dangqian_shengmingzhi = u.yuanshi_shengmingzhi = 100;
        return u;
    }

    /// Names of the clips played so far.
    std::vector<std::string> sounds() {
        std::vector<std::string> names;
        for (const auto& r : world.system<platform::AudioSystem>().played())
            names.push_back(r.clip);
        return names;
    }

    /// Steps the world in frames of 0.02 s for `seconds`.
    void run(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += 0.02f) world.step(0.02f);
    }
};

/// Health a unit has lost.
inline float lost(const combat::guaishuxing& u) {
    return u.yuanshi_shengmingzhi - u.dangqian_shengmingzhi;
}

} // namespace combat_test
