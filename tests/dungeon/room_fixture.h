#pragma once
// A dungeon hub world with what a room needs around it: the store stub on the hub's object, the
// camera confiner, the path-graph manager with its follow camera and camera-limit box, monster
// templates whose units never start, and one room laid out as scene data lays one out (doors,
// bounds box, blockers, spawn areas, floors, walls, marker anchor). The room starts at the
// first frame.
#include <string>
#include <vector>

#include "combat/combat_fixture.h"
#include "data/shangdian_jiaoben.h"
#include "dungeon/xunlu.h"
#include "platform/anim/Animator.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/particles/ParticleSystem.h"

namespace dungeon_test {

constexpr float kFrame = 1.0f / 60;

class RoomWorld : public combat_test::HubWorld {
public:
    /// Room of type `type` and grade `grade`, its bounds box 30 x 4 x 20 at `at`, one spawn box
    /// of `spawn` over it.
    explicit RoomWorld(int type = 1, int grade = 0, platform::Vec3 at = {},
                       platform::Vec3 spawn = {10, 1, 8}) {
        dungeon::xunlu::jing = nullptr;
        room->set_enabled(true); // this room has its scene objects and starts
        store = &hub->object().add_component<data::shangdian_jiaoben>();
        platform::Object& cam = world.create_object("FollowCamera");
        confiner = &cam.add_component<platform::CameraConfiner>();
        hub->jingtou_quyu = confiner;
        platform::Object& paths_object = world.create_object("Paths");
        paths = &paths_object.add_component<dungeon::xunlu>();
        paths->cine = &cam.add_component<platform::VirtualCamera>();
        platform::Object& limit = world.create_object("CameraLimit");
        paths->box = &limit.add_component<platform::BoxCollider>();
        paths->box_game = &limit;
        for (int kind : {50, 51, 52, 53, 146, 149}) monster_template(kind);
        hub->changjing->guai_haoma = {50, 50, 51, 52, 53};
        lay_out(type, grade, at, spawn);
    }
    ~RoomWorld() { dungeon::xunlu::jing = nullptr; }

    /// A monster template of `kind`; its unit stays disabled, so copies never start.
    void monster_template(int kind) {
        platform::Object& t = world.create_template("Monster" + std::to_string(kind));
        auto& u = t.add_component<combat::guaishuxing>();
        u.guai_leixing = kind;
        u.set_enabled(false);
        hub->guaiyuzhiti.push_back(&t);
    }

    /// A player object tagged "Player" with a unit that never starts, set as the hub's player.
    combat::guaishuxing& player(platform::Vec3 at = {-30, 1, 0}) {
        combat::guaishuxing& p = bare_unit("Player", combat::kSidePlayer);
        p.object().set_tag("Player");
        p.object().set_position(at);
        hub->player = &p;
        return p;
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) world.step(kFrame);
    }
    /// Steps until the room's spawn grid is built (0.5 s after its start).
    void until_ready() {
        for (int i = 0; i < 60 && !room->chushihua; ++i) world.step(kFrame);
    }
    /// Live copies named `name`.
    int count_named(const std::string& name) const {
        int n = 0;
        for (platform::Object* o : world.roots())
            if (o->name() == name) ++n;
        return n;
    }
    const std::string& door_state(int k) const {
        return room->fangmen[static_cast<std::size_t>(k)]
            ->get_component<platform::Animator>()
            ->machine()
            .current_state();
    }

    data::shangdian_jiaoben* store = nullptr;
    platform::CameraConfiner* confiner = nullptr;
    dungeon::xunlu* paths = nullptr;
    platform::Object* bounds_object = nullptr;
    platform::Object* spawn_box = nullptr;
    platform::Object* anchor = nullptr;

private:
    platform::Object& child(const std::string& name) {
        return world.create_object(name, &room->object());
    }
    void lay_out(int type, int grade, platform::Vec3 at, platform::Vec3 spawn) {
        room->fangjian_leixing = type;
        room->fangjian_tubian_leixing = grade;
        room->object().set_position(at);
        auto& trigger = room->object().add_component<platform::BoxCollider>();
        trigger.size = {30, 4, 20};
        trigger.is_trigger = true;
        room->fangmen.assign(13, nullptr);
        for (int k = 0; k < 2; ++k) {
            platform::Object& door = child("Door" + std::to_string(k));
            platform::AnimatorController c;
            c.states = {{"idle", {}, 1}, {"kaimen", {}, 1}, {"guanmen", {}, 1}};
            door.add_component<platform::Animator>().set_controller(c);
            room->fangmen[static_cast<std::size_t>(k)] = &door;
        }
        bounds_object = &child("Bounds");
        auto& b = bounds_object->add_component<platform::BoxCollider>();
        b.size = {30, 4, 20};
        b.set_enabled(false);
        room->fangmen[4] = bounds_object;
        for (int k = 5; k < 7; ++k) {
            platform::Object& blocker = child("Blocker" + std::to_string(k));
            blocker.add_component<platform::BoxCollider2D>();
            blocker.add_component<platform::ParticleSystem>();
            room->fangmen[static_cast<std::size_t>(k)] = &blocker;
        }
        platform::Object& areas = child("SpawnAreas");
        spawn_box = &world.create_object("SpawnBox", &areas);
        spawn_box->set_local_position({0, 0.5f, 0});
        auto& sb = spawn_box->add_component<platform::BoxCollider>();
        sb.size = spawn;
        sb.set_enabled(false);
        room->fangmen[9] = &areas;
        room->fangmen[10] = &child("Floors");
        room->fangmen[11] = &child("Walls");
        anchor = &child("MarkerAnchor");
        anchor->set_local_position({0, 0, 5});
        room->fangmen[12] = anchor;
    }
};

} // namespace dungeon_test
