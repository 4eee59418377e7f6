#pragma once
// A bot that plays the survivor mode from its first scene the way a person at the window does:
// it looks at which panel is shown and answers only through the input layer: the arrow keys for
// the joystick's axes and pointer clicks on the middle of the buttons it sees, found by their
// names. From the menu it starts level 0, walks a square around the start, takes the first card
// of every level-up and item offer, and after two minutes stands still among the monsters; at
// the first game over it watches the rewarded advert, which revives the player, and at the
// second it is done: the game over has saved the coins and talents.
//
// Everything it sees and does is written to its log, one line per event with the frame number,
// so two runs of one seed can be compared line by line.

#include <cstdint>
#include <string>

#include "platform/input/InputSystem.h"

namespace platform {
class Object;
class ScriptedPointerSource;
class World;
} // namespace platform

namespace survivor {

/// The survivor bot.
class SurvivorBot {
public:
    /// Installs the bot's keys and pointer as the world's input sources. With `soak_frames` above
    /// 0 the bot takes a card drawn from the seeded shared source, gives up at every final game
    /// over (the level starts again) and is done once it has played that many frames.
    explicit SurvivorBot(platform::World& world, std::int64_t soak_frames = 0);
    /// Gives the world's input back.
    ~SurvivorBot();
    SurvivorBot(const SurvivorBot&) = delete;
    SurvivorBot& operator=(const SurvivorBot&) = delete;

    /// Looks at the world and queues the input of the frame about to be stepped.
    void frame(std::int64_t number);
    /// True once the second game over is shown.
    bool finished() const { return finished_; }
    /// Everything logged so far.
    const std::string& log() const { return log_; }

private:
    void say(const std::string& line);
    bool shown(const char* panel) const;
    bool click_named(const char* name);
    bool click_first_child(const char* parent);
    bool click_card(const char* parent);
    void click(const platform::Object& button);
    void walk();
    void press(bool right, bool left, bool up, bool down);

    platform::World& world_;
    platform::ScriptedInput keys_;
    platform::ScriptedPointerSource* pointer_ = nullptr;
    std::string log_;
    std::int64_t frame_ = 0;
    std::int64_t wait_until_ = 0;
    std::int64_t level_frames_ = 0;
    bool held_[4] = {false, false, false, false};
    bool in_level_ = false;
    int game_overs_ = 0;
    bool revived_ = false;
    int offers_ = 0;
    bool finished_ = false;
    std::int64_t soak_frames_ = 0;
    int runs_ = 1;
};

} // namespace survivor
