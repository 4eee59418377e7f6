#pragma once
// A bot that plays the survivor mode from its first scene the way a person at the window does:
// it looks at which panel is shown, at the texts on the cards and buttons and at the monsters
// on the screen, and answers only through the input layer: the arrow keys for the joystick's
// axes and pointer clicks on the middle of the buttons it sees, found by their names.
//
// From the menu it starts level 0 and kites the crowd (SurvivorBot_kite.cpp): every frame it
// takes the one of the eight key directions that leads furthest from the monsters on screen,
// keeps its heading while that is safe and otherwise turns in wide loops. At every level-up it
// takes the card whose texts read best to a careful player (health, armour, regeneration, area
// spells first); item offers take their card. At the first game over it watches the rewarded
// advert, which revives the player. Once 600 s of level time have passed it walks into the
// thickest crowd it sees and falls; at the final game over it goes back to the menu, opens the talents, buys the first
// talent whose shown price its shown coins cover, and opens and closes the settings, which
// saves the coins and the talent levels (SurvivorBot_menu.cpp).
//
// With `soak_frames` above 0 it plays the soak instead: random cards, a square walk that turns
// into the crowd after two minutes (so that every run ends alike, in a fall), the advert at the
// first game over of a run and giving up at the second, until that many frames are played.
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
    /// True once the story is played through (or the soak's frames are played).
    bool finished() const { return finished_; }
    /// Everything logged so far.
    const std::string& log() const { return log_; }
    /// The bot's input so far as a window input script for a window of `window_per_screen`
    /// window pixels per screen pixel and the screen's `height`.
    std::string input_script(float window_per_screen, float height) const {
        return hands_.given().window_script("The survivor bot's input, frame by frame.",
                                            window_per_screen, height);
    }

private:
    // Where the story stands.
    enum class Stage { Menu, Level, BackToMenu, Talents, Saving, Done };

    void say(const std::string& line);
    bool shown(const char* panel) const;
    bool click_named(const char* name);
    bool click_card(const char* parent);
    bool click(const platform::Object& button);
    void press(bool right, bool left, bool up, bool down);

    void game_over();
    void watch_level();
    float level_time() const;

    // SurvivorBot_kite.cpp
    void walk();
    void square_walk();
    std::vector<platform::Vec2> seen_monsters(platform::Vec2 at) const;
    int safest_direction(platform::Vec2 at);
    int crowded_direction(platform::Vec2 at);

    // SurvivorBot_menu.cpp
    void in_menu();
    bool buy_talent();
    std::string saved_summary() const;

    platform::World& world_;
    platform::BotHands hands_;
    std::string log_;
    Stage stage_ = Stage::Menu;
    std::int64_t frame_ = 0;
    std::int64_t stage_frame_ = 0;
    std::int64_t wait_until_ = 0;
    std::int64_t level_frames_ = 0;
    int game_overs_ = 0;
    bool revived_ = false;
    bool long_enough_ = false;
    bool seeking_ = false;
    int offers_ = 0;
    int heading_ = 0;
    platform::Vec2 home_{0, 0};
    int next_minute_ = 1;
    bool finished_ = false;
    std::int64_t soak_frames_ = 0;
    int runs_ = 1;
};

} // namespace survivor
