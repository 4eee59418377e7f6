/*
 * Decides once per frame what the bot does, from the panels that are active, and turns that into
 * pointer clicks or held arrows. The frame number is stored first, because log lines, clicks and
 * key presses all use it. A click sets wait_until_, and until then frame returns early so that the
 * interface can change before it is read again. Game over is looked at before the card panels, and
 * these before the menu and the level, so a panel lying over the level is answered before the bot
 * walks on.
 */
#include "survivor/bot/SurvivorBot.h"

#include <cstdio>
#include <vector>

#include "data/zhuizong.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/math/NumberText.h"
#include "platform/random/Random.h"
#include "platform/ui/Button.h"
#include "platform/ui/InterfaceSystem.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "survivor/diren_shuxing.h"
#include "survivor/guanka_kaishi.h"

namespace survivor {

namespace {

// Frames to let a click land before the next look.
constexpr std::int64_t kClickPause = 6;
// Level time after which the story's player stops running, in seconds.
constexpr float kStoryTime = 600;

// What a careful player looks for on a card, best first: staying alive, then spells that hit
// all around. A card scores by the first of these words that one of its texts holds.
constexpr const char* kWanted[] = {"Health",  "Vital",      "Armour", "Armor", "Iron Skin",
                                   "Regener", "Move speed", "Swift",  "Nova",  "Ring",
                                   "Orbit",   "Cloud",      "Area",   "Range", "Storm"};

// The content of a page or panel: its child "Content".
const platform::Object* content_of(const platform::World& world, const char* panel) {
    const platform::Object* p = world.find(panel);
    return p != nullptr ? p->find_child("Content") : nullptr;
}

// Needs a RectTransform on the object; click_named and click_card make sure of it through
// clickable.
platform::Vec2 widget_middle(const platform::Object& o) {
    const auto* rt = o.get_component<platform::RectTransform>();
    const platform::Rect r = rt->rect();
    return rt->interface_to_screen(r.center());
}

// Accepts null, so the result of a search by name can be passed straight in.
bool clickable(const platform::Object* o) {
    if (o == nullptr || !o->active_in_hierarchy()) return false;
    const auto* b = o->get_component<platform::Button>();
    return b != nullptr && b->interactable && b->enabled() &&
           o->get_component<platform::RectTransform>() != nullptr;
}

// The texts shown under an object, joined by " | ".
std::string shown_texts(const platform::Object& o) {
    std::string out;
    for (const auto* label : o.get_components_in_children<platform::Label>(true)) {
        if (label->text.empty()) continue;
        if (!out.empty()) out += " | ";
        out += label->text;
    }
    // Line breaks become spaces so that a card's texts stay on one log line.
    for (char& c : out)
        if (c == '\n') c = ' ';
    return out;
}

// How much a careful player wants a card with these texts: higher is better, 0 for none.
int card_worth(const std::string& texts) {
    // List order decides, not the order in the text: with 15 words, "Health" scores 15 and "Storm"
    // 1, and a card holding both scores 15. The match is case-sensitive.
    const int n = static_cast<int>(std::size(kWanted));
    for (int i = 0; i < n; ++i)
        if (texts.find(kWanted[i]) != std::string::npos) return n - i;
    return 0;
}

} // namespace

SurvivorBot::SurvivorBot(platform::World& world, std::int64_t soak_frames)
    : world_(world), hands_(world), soak_frames_(soak_frames) {}

SurvivorBot::~SurvivorBot() = default;

void SurvivorBot::say(const std::string& line) {
    const std::string text = "bot frame " + std::to_string(frame_) + ": " + line + "\n";
    log_ += text;
    std::fputs(text.c_str(), stdout);
}

bool SurvivorBot::shown(const char* panel) const {
    const platform::Object* c = content_of(world_, panel);
    return c != nullptr && c->active_in_hierarchy();
}

// Returns false without sending input when something else lies under the pointer, so the caller
// can try again on a later frame. A hit on a child of the button, such as its label, counts as the
// button.
bool SurvivorBot::click(const platform::Object& button) {
    platform::Vec2 at = widget_middle(button);
    // A widget not yet laid out, or covered, is not where the pointer would land.
    if (!platform::is_within(platform::InterfaceSystem::hit_test(world_, at), button)) return false;
    say("clicks " + button.name() + " at " + platform::vector_text(at));
    hands_.click(frame_, at);
    // After a click in frame 100 the bot next looks in frame 106.
    wait_until_ = frame_ + kClickPause;
    return true;
}

bool SurvivorBot::click_named(const char* name) {
    const platform::Object* o = world_.find(name);
    return clickable(o) && click(*o);
}

bool SurvivorBot::click_card(const char* parent) {
    const platform::Object* p = world_.find(parent);
    if (p == nullptr) return false;
    std::vector<platform::Object*> cards;
    for (platform::Object* c : p->children())
        if (clickable(c)) cards.push_back(c);
    if (cards.empty()) return false;
    std::size_t pick = 0;
    // Tested before a card is chosen, so frames spent waiting for the layout draw no random number
    // and log no cards.
    if (!platform::is_within(platform::InterfaceSystem::hit_test(world_, widget_middle(*cards[0])),
                             *cards[0]))
        return false; // not laid out yet
    if (soak_frames_ > 0) {
        auto n = static_cast<std::int32_t>(cards.size());
        pick = static_cast<std::size_t>(platform::Random::shared().range(0, n));
    } else {
        // Starting below 0 lets the first card win even when it scores 0, and the strict
        // comparison keeps the earlier card on a tie.
        int best = -1;
        for (std::size_t i = 0; i < cards.size(); ++i) {
            const std::string texts = shown_texts(*cards[i]);
            const int worth = card_worth(texts);
            say("sees card " + std::to_string(i + 1) + ": " + texts);
            if (worth > best) {
                best = worth;
                pick = i;
            }
        }
    }
    return click(*cards[pick]);
}

void SurvivorBot::press(bool right, bool left, bool up, bool down) {
    const bool want[4] = {right, left, up, down};
    hands_.hold_arrows(frame_, want);
}

float SurvivorBot::level_time() const {
    // Without a level controller the time reads 0, which is below both limits that watch_level
    // tests.
    const guanka_kaishi* level = guanka_kaishi::jing.get();
    return level != nullptr ? level->guanka_wancheng0 : 0;
}

void SurvivorBot::watch_level() {
    const float t = level_time();
    const guanka_kaishi* level = guanka_kaishi::jing.get();
    // With next_minute_ at 3 the report comes at 180 s. One call reports at most one minute.
    if (level != nullptr && t >= 60.0f * static_cast<float>(next_minute_)) {
        const data::zhuizong* h = data::zhuizong::jing.get();
        const diren_shuxing* player = h != nullptr ? h->play.get() : nullptr;
        say("level time " + platform::fixed_text(t, 1) + " s, " + std::to_string(offers_) +
            " level-ups, " + std::to_string(level->guai_siwangshu) + " kills, " +
            std::to_string(level->guai_zongshu_) + " alive, health " +
            platform::fixed_text(player != nullptr ? player->dangqian_shengmingzhi : 0, 0));
        ++next_minute_;
    }
    if (soak_frames_ > 0 || long_enough_ || t < kStoryTime) return;
    // Set once, so the line is logged a single time; walk reads the flag to switch from avoiding
    // the crowd to seeking it.
    long_enough_ = true;
    const data::zhuizong* hub = data::zhuizong::jing.get();
    const data::shezhi_cundang* saved = hub != nullptr ? hub->shezhi_cundang.get() : nullptr;
    std::string next = saved != nullptr && saved->guanka_shezhi.size() > 1 ? saved->guanka_shezhi[1]
                                                                           : std::string("none");
    say("600 s of level time passed (" + platform::fixed_text(t, 1) +
        " s); the next level's entry reads " + next);
}

void SurvivorBot::game_over() {
    press(false, false, false, false);
    if (game_overs_ == 0) {
        // The counter rises only after the click was sent, so a button that isn't ready is tried
        // again in the next frame.
        if (!click_named("WatchAdvert")) return;
        ++game_overs_;
        say("game over at level time " + platform::fixed_text(level_time(), 1) +
            " s; watches the advert");
        // Replaces the six-frame pause set by the click with a longer one.
        wait_until_ = frame_ + 60;
        return;
    }
    // Until frame has seen the level again after the advert, a panel still on screen belongs to
    // the first game over and must not be taken for the final one.
    if (!revived_) return;
    const std::string seen = "final game over at level time " +
                             platform::fixed_text(level_time(), 1) + " s after " +
                             std::to_string(offers_) + " level-ups; " + saved_summary();
    if (soak_frames_ <= 0) {
        if (!click_named("Menu")) return;
        say(seen + "; back to the menu");
        stage_ = Stage::BackToMenu;
        return;
    }
    if (click_named("GiveUp")) {
        say(seen + "; gives up: the level starts again");
        // The counters of one run start afresh; level_frames_ at 0 also brings back the square
        // walk. The stage stays Level.
        ++runs_;
        game_overs_ = 0;
        revived_ = false;
        seeking_ = false;
        offers_ = 0;
        level_frames_ = 0;
        next_minute_ = 1;
        wait_until_ = frame_ + 30;
    }
}

void SurvivorBot::frame(std::int64_t number) {
    frame_ = number;
    // Frame numbers count from 0, so a soak of 100 frames ends in frame 99. The test stands before
    // the pause check, so a pending wait can't delay the end.
    if (soak_frames_ > 0 && number + 1 >= soak_frames_ && !finished_) {
        say("played " + std::to_string(number + 1) + " frames in " + std::to_string(runs_) +
            " runs");
        finished_ = true;
    }
    if (finished_ || number < wait_until_) return;
    if (stage_ != Stage::Menu && stage_ != Stage::Level) {
        in_menu();
        return;
    }
    if (shown("GameOver")) {
        game_over();
        return;
    }
    // Reached only while the game-over panel is hidden, so the level display showing after one
    // advert means that play has resumed.
    if (game_overs_ == 1 && !revived_ && shown("LevelHud")) {
        revived_ = true;
        say("revived by the advert at level time " + platform::fixed_text(level_time(), 1) + " s");
    }
    // When the cards can't be clicked yet, the frame goes on to the checks below.
    if (shown("LevelUp") && click_card("Cards")) {
        say("takes level-up offer " + std::to_string(++offers_));
        return;
    }
    if (shown("NewItem") && click_card("ItemCard")) return;
    if (stage_ == Stage::Menu && shown("MenuMain")) {
        // The stage stays Menu until the level display appears, so a start click without effect is
        // repeated.
        if (click_named("StartLevel")) say("starts level 0");
        return;
    }
    if (shown("LevelHud")) {
        if (stage_ == Stage::Menu) {
            stage_ = Stage::Level;
            say("in the level");
        }
        // Runs before walk so that a limit reached in this frame already changes the direction
        // chosen in it.
        watch_level();
        walk();
    }
}

} // namespace survivor
