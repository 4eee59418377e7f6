#pragma once
// A hub world set up for fighting units: the ground-plane 2D physics, a player row (kind 9) and a
// monster row (kind 50), the player's clip masks, and units that carry every move, hurt and
// death clip their behaviour plays. The combat types are registered, so clip events reach the
// units' receivers.
#include <memory>
#include <string>
#include <vector>

#include "combat/CombatTypes.h"
#include "combat_fixture.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics2d/Physics2D.h"
#include "platform/physics3d/Collider3D.h"

namespace combat_test {

/// An in-memory clip entry with events at the given times.
inline platform::ClipEntry clip(const std::string& name, float length,
                                std::vector<platform::ClipEvent> events = {}) {
    auto c = std::make_shared<platform::Clip>();
    c->name = name;
    c->length = length;
    c->events = std::move(events);
    c->sort_events();
    return platform::ClipEntry::of(c);
}

/// Unit kinds of the fixture's rows.
inline constexpr int kPlayerKind = 9;
inline constexpr int kMonsterKind = 50;

class FightWorld : public HubWorld {
public:
    FightWorld() {
        // Clip events reach the unit's receivers through its type's named operations.
        combat::register_combat_types(platform::TypeRegistry::global());
        world.system<platform::Physics2D>().set_plane(platform::Plane2D::XZ);
        set_skill(137, {{82, 5}});
        // damage, health, interval, speed, melee min/max, ranged min/max, chase time, side
        set_unit_row(kPlayerKind, {{1, "10"},
                                   {2, "500"},
                                   {3, "1"},
                                   {4, "4"},
                                   {5, "0"},
                                   {6, "2"},
                                   {7, "0"},
                                   {8, "10"},
                                   {9, "5"},
                                   {12, "1"}});
        set_unit_row(kMonsterKind, {{1, "10"},
                                    {2, "500"},
                                    {3, "1"},
                                    {4, "2"},
                                    {5, "0"},
                                    {6, "2"},
                                    {7, "4"},
                                    {8, "10"},
                                    {9, "5"},
                                    {12, "0"}});
        hub->avatars = {platform::BodyMask{"roll", {"legs"}},
                        platform::BodyMask{"attack", {"arms"}}};
    }

    /// A unit of that kind at `at` with its move, hurt and death clips.
    combat::guaishuxing& fighter(const std::string& name, int kind, platform::Vec3 at) {
        combat::guaishuxing& u = full_unit(name, kind, at);
        const platform::ClipEntry idle = clip("u@Idle", 1), walk = clip("u@Walk", 1),
                                  run = clip("u@Run", 1);
        u.donghua_idle = {idle};
        u.donghua_run = {run, run, walk};
        u.donghua_walk = std::vector<platform::ClipEntry>(7, walk);
        u.donghua_damage = {clip("u@Hurt", 0.4f)};
        u.donghua_die = {clip("u@Die", 1)};
        u.donghua_cast = {clip("u@Stunned", 1)};
        return u;
    }

    /// Steps the world by `seconds` in frames of 0.02 s.
    void run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / 0.02f + 0.5f); ++i) world.step(0.02f);
    }

    /// Steps past the first second, in which every unit stands still (its stand delay).
    void settle() { run(1.1f); }

    /// A wall (3D box on the wall layer) at `at`.
    void wall(platform::Vec3 at, platform::Vec3 size = {0.4f, 4, 4}) {
        platform::Object& o = world.create_object("wall");
        o.set_position(at);
        o.set_layer(data::jingtougenzong::lay_int_weiqiang);
        o.add_component<platform::BoxCollider>().size = size;
    }

    /// The clip the unit's attack lock plays, or "" when none.
    static std::string attack_clip(const combat::guaishuxing& u) {
        return u.dangqian_bofangqi ? u.dangqian_bofangqi->clip_name() : std::string();
    }
};

} // namespace combat_test
