#pragma once
// The driver of the dungeon fight scene (content/scenes/dungeon_fight.json): a player and a
// room of monsters of several attack kinds fight with their own behaviour until one side is
// dead. When it starts it runs the dungeon start-up, turns the settings' auto-attack on (the
// player attacks the target it holds whenever its interval allows) and has the room build the
// navigation mesh. In a run without a window it feeds the scene's input script to the engine's
// input, so a bot moves the player through the same keys a player presses; in the window the
// keyboard does (arrows or W A S D move, Space attacks as the attack button does).
//
// Every `aggro_interval` seconds each live monster without a target takes the player (as the
// run controller's aggro does). Each frame it prints the fight's events to standard output:
// attack starts (the clip played), health changes and deaths of every unit, and the end, when
// the player or every monster of the room is dead; a run fed by the script then asks the
// program to quit.
//
// Decisions:
// - The input script is scene data: one step a line, "FRAME key down NAME" or
//   "FRAME key up NAME" (NAME as the engine's key names); a bad line is a SceneError naming the
//   field, the line and its text, raised at start.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/Label.h"

namespace platform {
class ScriptedInput;
class ClipState;
} // namespace platform

namespace combat {
class guaishuxing;
}

namespace dungeon {

class shengcheng_guai;

/// The fight scene's driver and event log.
class DungeonFight : public platform::Component {
    PLATFORM_COMPONENT(DungeonFight)
public:
    /// The room the monsters belong to.
    platform::Handle<dungeon::shengcheng_guai> room;
    /// The player unit.
    platform::Handle<combat::guaishuxing> player;
    /// A label showing the units' health (optional).
    platform::Handle<platform::Label> hud;
    /// The bot's key steps for runs without a window.
    std::vector<std::string> input_script;
    /// Seconds between two aggro rounds.
    float aggro_interval = 5;
    /// Quit the program once one side is dead (runs fed by the input script only).
    bool quit_at_end = true;

    void reflect(platform::Visitor& v) override;
    void start() override;
    void update() override;
    void on_destroyed() override;

    /// Everything printed so far.
    const std::string& printed() const { return printed_; }
    /// True once one side is dead.
    bool over() const { return over_; }

private:
    struct Watched {
        platform::Handle<combat::guaishuxing> unit;
        std::string name;
        float health = 0;
        bool seen = false; // health read once the unit has started
        platform::Handle<platform::ClipState> attack;
        bool dead = false;
    };
    void say(const std::string& line);
    void install_script();
    void aggro();
    void log_units();
    void check_end();
    void show_hud();

    std::shared_ptr<platform::ScriptedInput> script_; // shared by copies; installed by one
    std::vector<Watched> watched_;
    std::string printed_;
    float last_aggro_ = -1;
    bool over_ = false;
};

} // namespace dungeon
