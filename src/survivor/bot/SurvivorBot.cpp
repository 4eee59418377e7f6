#include "survivor/bot/SurvivorBot.h"

#include <cstdio>
#include <memory>
#include <vector>

#include "data/zhuizong.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/input/InputTypes.h"
#include "platform/math/NumberText.h"
#include "platform/random/Random.h"
#include "platform/ui/Button.h"
#include "platform/ui/InterfaceSystem.h"
#include "platform/ui/PointerSource.h"
#include "platform/ui/RectTransform.h"
#include "survivor/guanka_kaishi.h"

namespace survivor {

namespace {

constexpr platform::Key kKeys[4] = {platform::Key::Right, platform::Key::Left, platform::Key::Up,
                                    platform::Key::Down};
// Frames to let a click land before the next look.
constexpr std::int64_t kClickPause = 6;
// Level frames of walking before the bot stands still (two minutes at 60 frames a second).
constexpr std::int64_t kWalkFrames = 120 * 60;
// Frames per side of the walked square.
constexpr std::int64_t kSide = 180;

// The content of a page or panel: its child "Content".
const platform::Object* content_of(const platform::World& world, const char* panel) {
    const platform::Object* p = world.find(panel);
    return p != nullptr ? p->find_child("Content") : nullptr;
}

platform::Vec2 widget_middle(const platform::Object& o) {
    const auto* rt = o.get_component<platform::RectTransform>();
    const platform::Rect r = rt->rect();
    return rt->interface_to_screen(r.center());
}

bool clickable(const platform::Object* o) {
    if (o == nullptr || !o->active_in_hierarchy()) return false;
    const auto* b = o->get_component<platform::Button>();
    return b != nullptr && b->interactable && b->enabled() &&
           o->get_component<platform::RectTransform>() != nullptr;
}

} // namespace

SurvivorBot::SurvivorBot(platform::World& world, std::int64_t soak_frames)
    : world_(world), soak_frames_(soak_frames) {
    world_.system<platform::InputSystem>().set_source(&keys_);
    auto pointer = std::make_unique<platform::ScriptedPointerSource>();
    pointer_ = pointer.get();
    world_.system<platform::InterfaceSystem>().set_pointer_source(std::move(pointer));
}

SurvivorBot::~SurvivorBot() {
    auto& inputs = world_.system<platform::InputSystem>();
    if (inputs.source() == &keys_) inputs.set_source(nullptr);
}

void SurvivorBot::say(const std::string& line) {
    const std::string text = "bot frame " + std::to_string(frame_) + ": " + line + "\n";
    log_ += text;
    std::fputs(text.c_str(), stdout);
}

bool SurvivorBot::shown(const char* panel) const {
    const platform::Object* c = content_of(world_, panel);
    return c != nullptr && c->active_in_hierarchy();
}

void SurvivorBot::click(const platform::Object& button) {
    platform::Vec2 at = widget_middle(button);
    say("clicks " + button.name() + " at " + platform::vector_text(at));
    pointer_->move_to(at);
    pointer_->click_at(at);
    wait_until_ = frame_ + kClickPause;
}

bool SurvivorBot::click_named(const char* name) {
    const platform::Object* o = world_.find(name);
    if (!clickable(o)) return false;
    click(*o);
    return true;
}

bool SurvivorBot::click_first_child(const char* parent) {
    const platform::Object* p = world_.find(parent);
    if (p == nullptr) return false;
    for (platform::Object* c : p->children())
        if (clickable(c)) {
            click(*c);
            return true;
        }
    return false;
}

bool SurvivorBot::click_card(const char* parent) {
    if (soak_frames_ <= 0) return click_first_child(parent);
    const platform::Object* p = world_.find(parent);
    if (p == nullptr) return false;
    std::vector<platform::Object*> cards;
    for (platform::Object* c : p->children())
        if (clickable(c)) cards.push_back(c);
    if (cards.empty()) return false;
    auto n = static_cast<std::int32_t>(cards.size());
    click(*cards[static_cast<std::size_t>(platform::Random::shared().range(0, n))]);
    return true;
}

void SurvivorBot::press(bool right, bool left, bool up, bool down) {
    const bool want[4] = {right, left, up, down};
    for (std::size_t k = 0; k < 4; ++k) {
        if (want[k] == held_[k]) continue;
        keys_.push(want[k] ? platform::InputEvent::key_down(kKeys[k])
                           : platform::InputEvent::key_up(kKeys[k]));
        held_[k] = want[k];
    }
}

void SurvivorBot::walk() {
    ++level_frames_;
    if (level_frames_ > kWalkFrames) {
        if (level_frames_ == kWalkFrames + 1) say("stands still");
        press(false, false, false, false);
        return;
    }
    std::int64_t side = (level_frames_ / kSide) % 4;
    press(side == 0, side == 2, side == 1, side == 3);
}

void SurvivorBot::frame(std::int64_t number) {
    frame_ = number;
    if (soak_frames_ > 0 && number + 1 >= soak_frames_ && !finished_) {
        say("played " + std::to_string(number + 1) + " frames in " + std::to_string(runs_) +
            " runs");
        finished_ = true;
    }
    if (finished_ || number < wait_until_) return;
    if (shown("GameOver")) {
        press(false, false, false, false);
        if (game_overs_ == 0) {
            ++game_overs_;
            say("game over; watches the advert");
            click_named("WatchAdvert");
            wait_until_ = frame_ + 60;
        } else if (revived_) {
            const data::zhuizong* hub = data::zhuizong::jing.get();
            float coins =
                hub != nullptr && hub->shezhi_cundang ? hub->shezhi_cundang->jinbishuliang : 0;
            say("game over again after " + std::to_string(offers_) + " level-ups: coins " +
                platform::fixed_text(coins, 2) + " saved");
            if (soak_frames_ <= 0) {
                finished_ = true;
            } else if (click_named("GiveUp")) {
                say("gives up: the level starts again");
                ++runs_;
                game_overs_ = 0;
                revived_ = false;
                level_frames_ = 0;
                wait_until_ = frame_ + 30;
            }
        }
        return;
    }
    if (game_overs_ == 1 && !revived_ && shown("LevelHud")) {
        revived_ = true;
        say("revived by the advert");
    }
    if (shown("LevelUp") && click_card("Cards")) {
        say("takes level-up offer " + std::to_string(++offers_));
        return;
    }
    if (shown("NewItem") && click_card("ItemCard")) return;
    if (shown("MenuMain")) {
        if (click_named("StartLevel")) say("starts level 0");
        return;
    }
    if (shown("LevelHud")) {
        if (!in_level_) {
            in_level_ = true;
            say("in the level");
        }
        walk();
    }
}

} // namespace survivor
