// The survivor bot after its final game over: back to the menu, a talent bought with the coins
// on the screen, and the settings opened and closed, which saves the record.
#include <cstdlib>
#include <string>

#include "data/shezhi_cundang.h"
#include "data/zhuizong.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/math/NumberText.h"
#include "platform/ui/Label.h"
#include "survivor/SurvivorEntries.h"
#include "survivor/bot/SurvivorBot.h"

namespace survivor {

namespace {

// Frames the bot looks at the talent page before it gives up buying.
constexpr std::int64_t kLookFrames = 60;

// The text of the label on the child `name` of `o`; empty when there is none.
std::string label_text(const platform::Object& o, const char* name) {
    const platform::Object* c = o.find_child(name);
    const auto* label = c != nullptr ? c->get_component<platform::Label>() : nullptr;
    return label != nullptr ? label->text : std::string();
}

// A shown number such as "1,250" or "3/5" (the part before `stop`), read as a person does.
float shown_number(const std::string& text, char stop = '\0') {
    std::string digits;
    for (char c : text) {
        if (c == stop) break;
        if ((c >= '0' && c <= '9') || c == '.') digits += c;
    }
    return digits.empty() ? -1 : std::strtof(digits.c_str(), nullptr);
}

} // namespace

void SurvivorBot::in_menu() {
    switch (stage_) {
    case Stage::BackToMenu:
        if (!shown("MenuMain")) return;
        say("back in the menu");
        if (click_named("TabTalents")) {
            stage_ = Stage::Talents;
            stage_frame_ = frame_;
        }
        return;
    case Stage::Talents:
        // A second to lay the page out; then the bot takes what it can afford, or nothing.
        if (!shown("TalentsPage")) return;
        if (buy_talent()) {
            stage_ = Stage::Saving;
        } else if (frame_ > stage_frame_ + kLookFrames) {
            say("can afford no talent");
            stage_ = Stage::Saving;
        }
        return;
    case Stage::Saving:
        if (!shown("Settings")) {
            click_named("TabSettings");
            return;
        }
        if (click_named("Resume")) {
            stage_ = Stage::Done;
            wait_until_ = frame_ + 30;
        }
        return;
    case Stage::Done:
        say("settings saved: " + saved_summary());
        finished_ = true;
        return;
    default:
        return;
    }
}

bool SurvivorBot::buy_talent() {
    const platform::Object* coin_text = world_.find("Text16");
    const platform::Object* buttons = world_.find("TalentButtons");
    if (coin_text == nullptr || buttons == nullptr) return false;
    const auto* coin_label = coin_text->get_component<platform::Label>();
    const float coins = coin_label != nullptr ? shown_number(coin_label->text) : -1;
    int index = 0;
    for (const platform::Object* b : buttons->children()) {
        ++index;
        if (!b->active_in_hierarchy()) continue;
        const std::string level = label_text(*b, "Level");
        const std::size_t slash = level.find('/');
        if (slash == std::string::npos) continue;
        const float has = shown_number(level, '/'), most = shown_number(level.substr(slash + 1));
        const float price = shown_number(label_text(*b, "Price"));
        if (has < 0 || has >= most || price < 0 || price > coins) continue;
        if (!click(*b)) continue;
        say("sees " + platform::fixed_text(coins, 0) + " coins; buys talent " +
            std::to_string(index) + " at level " + level + " for " + label_text(*b, "Price"));
        return true;
    }
    return false;
}

std::string SurvivorBot::saved_summary() const {
    const data::zhuizong* hub = data::zhuizong::jing.get();
    const data::shezhi_cundang* saved = hub != nullptr ? hub->shezhi_cundang.get() : nullptr;
    if (saved == nullptr) return "no settings record";
    std::string out = "coins " + platform::fixed_text(saved->jinbishuliang, 2) + ", talents";
    int bought = 0;
    for (const std::string& entry : saved->xixuegui_tianfu)
        if (TalentEntry::parse(entry).level > 0) {
            out += " " + entry;
            ++bought;
        }
    if (bought == 0) out += " none";
    if (saved->guanka_shezhi.size() > 1) out += ", level entry " + saved->guanka_shezhi[1];
    return out;
}

} // namespace survivor
