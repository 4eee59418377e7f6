#pragma once
// The driver of the dungeon test room (content/scenes/dungeon_test_room.json). When it starts
// it runs the dungeon start-up of the hub and has the room build the navigation mesh of the
// tile the player stands in; then, every frame:
// - on the first frame the pet unit takes the pet side (as a capture makes it) and every unit
//   reports what its table row gave it;
// - once the mesh is built, and again every `aggro_interval` seconds, every live monster of the
//   room without a target takes the player as its target (as the run controller's aggro does),
//   so the units' own behaviour chases it; the player moves by the movement input through its
//   own behaviour and the pet follows it;
// - from `first_hit_frame` on, every `hit_interval` frames, the player deals `hit` damage to
//   the target monster through the unit's damage step, until the target dies.
// It prints what happens (start-up, mesh, hits, the death and the room's live list, how far the
// monsters came by `report_frame`) to standard output.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/Label.h"

namespace combat {
class guaishuxing;
}

namespace dungeon {

class shengcheng_guai;

/// The test room's driver and report.
class DungeonTestRoom : public platform::Component {
    PLATFORM_COMPONENT(DungeonTestRoom)
public:
    /// The room the units fight in.
    platform::Handle<dungeon::shengcheng_guai> room;
    /// The player, the pet and the monster the script hits.
    platform::Handle<combat::guaishuxing> player, pet, target;
    /// A label that shows the room's state each frame (optional).
    platform::Handle<platform::Label> hud;
    /// Damage of one scripted hit, the frame of the first and the frames between hits.
    float hit = 120;
    std::int32_t first_hit_frame = 240;
    std::int32_t hit_interval = 30;
    /// Frame at which the monsters' distances are reported again (0: never).
    std::int32_t report_frame = 600;
    /// Seconds between two aggro rounds.
    float aggro_interval = 5;

    void reflect(platform::Visitor& v) override;
    void start() override;
    void update() override;

    /// Everything printed so far.
    const std::string& printed() const { return printed_; }

private:
    void say(const std::string& line);
    void aggro();
    void script_hits();
    void report_mesh();
    void take_pet();
    void report_units();
    void show_hud();
    std::string distances() const;

    std::string printed_;
    std::int32_t frame_ = 0;
    bool mesh_reported_ = false;
    std::size_t listed_before_ = 0; // live-list length a death must leave
    std::vector<float> start_distances_;
    bool aggro_done_ = false;
    float last_aggro_ = 0;
};

} // namespace dungeon
