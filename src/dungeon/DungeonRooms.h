#pragma once
// The driver of the dungeon rooms scene (content/scenes/dungeon_rooms.json): a level laid out
// by the dungeon-layout facility (a start room, combat rooms and the exit room with its portal)
// whose rooms are run by their room controllers and the run controller. When it starts it runs
// the dungeon start-up of the hub (unless something ran it before) and fills the level's
// chapter, sub-level and monster pool from the level number. Then, every frame:
// - the player walks by the movement input (keys or joystick) at its table speed;
// - with `bot` set and no other input source (a headless run), a bot presses the arrow keys
//   through the input layer: it walks through the layout's joined doorways to the first room
//   not yet cleared (to the exit portal once all are), and while a room fights, to the nearest
//   monster;
// - the player's stand-in attack: every `hit_interval` frames it deals `hit` damage to the
//   nearest live monster of the current room within `reach`, through the unit's damage step;
// - it prints the layout and what the rooms do (ready, current, sealed, each wave started and
//   landed, the auto-aggro, cleared, the portal) to standard output, and shows a line of it in
//   `hud`.
// A headless bot run ends (the world quits) once the portal has taken the player, or at
// `frame_limit`. The unit behaviour and attacks of the full game take the walk's and the
// attack's places later; this scene stands in for them so the run can be watched.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/input/InputSystem.h"
#include "platform/math/Vec.h"
#include "platform/ui/Label.h"

namespace combat {
class guaishuxing;
}

namespace platform {
class DungeonLayout;
}

namespace dungeon {

class shengcheng_guai;

/// The rooms scene's driver, bot and report.
class DungeonRooms : public platform::Component {
    PLATFORM_COMPONENT(DungeonRooms)
public:
    /// A label that shows the run's state each frame (optional).
    platform::Handle<platform::Label> hud;
    /// Damage of one stand-in hit, the frames between hits and the reach.
    float hit = 300;
    std::int32_t hit_interval = 15;
    float reach = 2;
    /// Whether the bot plays when no other input source is installed.
    bool bot = true;
    /// Frame at which a bot run ends whatever happened (0: never).
    std::int32_t frame_limit = 30000;

    void reflect(platform::Visitor& v) override;
    void start() override;
    void update() override;
    void on_destroyed() override;

    /// Everything printed so far.
    const std::string& printed() const { return printed_; }

private:
    // What was last seen of one room.
    struct Seen {
        bool ready = false, current = false;
        std::int32_t fighting = 0, waves_left = 3;
        std::size_t live = 0;
        std::size_t landed = 0; // monsters of the current wave
    };

    void say(const std::string& line);
    void report(std::size_t k, shengcheng_guai& room);
    void report_aggro(const shengcheng_guai& room);
    void attack(combat::guaishuxing& player);
    void steer(const combat::guaishuxing& player);
    void press(const std::array<bool, 4>& keys);
    void show_hud();
    bool all_cleared() const;
    void report_layout(const platform::DungeonLayout& layout);
    // The placed tile that holds the ground point, or -1.
    int tile_at(const platform::DungeonLayout& layout, platform::Vec3 p) const;
    // The bot's next point on the way from tile `from` to tile `to`.
    platform::Vec3 way_point(const platform::DungeonLayout& layout, int from, int to,
                             platform::Vec3 at);
    // The first tile whose room is not cleared yet, else the exit tile; -1 without a layout.
    int goal_tile(const platform::DungeonLayout& layout, platform::Vec3& goal) const;
    std::string sealed_line(const shengcheng_guai& room) const;
    std::string cleared_line(const shengcheng_guai& room) const;
    platform::Vec3 bot_target(const combat::guaishuxing& player, float& stop_at);

    std::string printed_;
    std::int32_t frame_ = 0;
    std::vector<Seen> seen_;
    bool player_reported_ = false;
    bool finished_ = false;
    bool layout_reported_ = false;
    bool portal_reported_ = false;
    float last_aggro_ = 0;  // the run controller's last aggro time seen
    int tile_ = -1;         // the tile the player stands in
    bool crossing_ = false; // past the near side of the doorway it walks through
    std::shared_ptr<platform::ScriptedInput> input_; // the bot's keys (null: no bot)
    std::array<bool, 4> held_{};                     // Right, Left, Up, Down
    platform::Vec3 last_at_;
    std::int32_t still_frames_ = 0, sidestep_frames_ = 0;
    bool sidestep_left_ = false;
};

} // namespace dungeon
