#pragma once
// A bot that plays the dungeon mode from its first scene the way a person at the window does:
// it looks at what is on screen (the shown screens and their buttons, the rooms, the player,
// the monsters and the exit portal) and answers only through the input layer: the arrow keys
// for the movement axes and pointer clicks on the middle of the buttons it sees, found by
// their names. Each frame it is asked for its input before the world steps.
//
// To win it starts a new game from the menu, walks the level's rooms in the dungeon's order,
// fights every wave with the attack button, picks a reward card after each cleared room, walks
// into the exit portal and takes the victory reward. To lose it walks into the first combat
// room and stands still until it falls, then takes the half revive on the defeat screen and
// watches the player stand up again.
//
// Everything it sees and does is written to its log, one line per event with the frame number,
// so two runs of one seed can be compared line by line.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/input/BotHands.h"
#include "platform/math/Vec.h"

namespace platform {
class Object;
class World;
} // namespace platform

namespace dungeon {

/// What the bot plays for.
enum class BotGoal { Win, Lose };

/// The dungeon bot.
class DungeonBot {
public:
    /// Installs the bot's keys and pointer as the world's input sources.
    DungeonBot(platform::World& world, BotGoal goal);
    /// Gives the world's input back (no source).
    ~DungeonBot();
    DungeonBot(const DungeonBot&) = delete;
    DungeonBot& operator=(const DungeonBot&) = delete;

    /// Looks at the world and queues the input of the frame about to be stepped.
    void frame(std::int64_t number);
    /// True once the bot has reached its goal.
    bool finished() const { return finished_; }
    /// Everything logged so far.
    const std::string& log() const { return log_; }
    /// The bot's input so far as a window input script (app/window/InputScript.h) for a
    /// window of `window_per_screen` window pixels per screen pixel and the screen's `height`.
    std::string input_script(float window_per_screen, float height) const;
    /// Whether each log line is also printed to standard output (on by default).
    void set_echo(bool on) { echo_ = on; }

private:
    // A point to walk through on the ground (x, z).
    struct Waypoint {
        platform::Vec3 at;
        float stop = 0.6f;
    };

    void say(const std::string& line);
    void watch_screens();
    void watch_scene();
    void watch_player();
    void watch_rooms();
    bool answer_screens();
    std::string panel_text(const std::string& name) const;
    bool click_first(const std::vector<std::string>& names);
    void click(const platform::Object& button);
    void point_and_click(platform::Vec2 at);
    void walk();
    bool fight(const platform::Vec3& at);
    void walk_to(const platform::Vec3& at, const platform::Vec3& to, float stop);
    bool goal_room_point(const platform::Vec3& at, platform::Vec3& out);
    std::vector<Waypoint> route_to(std::size_t from, std::size_t to) const;
    void press(bool right, bool left, bool up, bool down);
    void finish(const std::string& why);

    platform::World& world_;
    BotGoal goal_;
    std::string log_;
    std::int64_t frame_ = 0;
    bool finished_ = false;
    bool echo_ = true;

    platform::BotHands hands_;    // its keys and pointer, and the input given for the window script
    std::int64_t busy_until_ = 0; // frames left of the last click's press and release

    std::string screens_seen_;
    std::string scene_seen_;
    int player_seen_ = 0; // 0 none, 1 alive, 2 down
    std::string room_seen_;
    int room_state_seen_ = -1;
    std::size_t live_seen_ = 0;
    int picks_ = 0;
    int revives_ = 0;
    bool fallen_ = false;
    std::int64_t up_again_at_ = -1;
    std::int64_t victory_at_ = -1;
    std::int64_t last_attack_ = -100;

    std::vector<Waypoint> route_;
    std::size_t route_goal_ = static_cast<std::size_t>(-1);
    std::size_t route_from_ = static_cast<std::size_t>(-1);
    platform::Vec3 last_at_;
    int still_ = 0, sidestep_ = 0;
};

} // namespace dungeon
