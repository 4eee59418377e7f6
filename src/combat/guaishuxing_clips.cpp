// Clip sorting of the dungeon unit: a designer aid that works out from each attack clip's name
// which events the clip carries and files it into the unit's attack lists.
//
// Decisions:
// - The event rules are the engine's clip-name rules (the same tables the clip loader applies),
//   so the clips the game plays and the lists filed here always agree; each event is rebuilt
//   through donghua_event.
// - The worked-out events are returned with their clips, so the designer tool can attach them.

#include <initializer_list>
#include <string>

#include "combat/guaishuxing.h"
#include "platform/anim/ClipNameEvents.h"

namespace combat {
namespace {

bool has(const std::string& k, const char* word) {
    return k.find(word) != std::string::npos;
}

bool any(const std::string& k, std::initializer_list<const char*> words) {
    for (const char* w : words)
        if (has(k, w)) return true;
    return false;
}

// A melee swing of one hand: that hand's word with "Attack", and no ranged, flame or smash word.
bool hand_attack(const std::string& k, const char* hand) {
    return has(k, hand) && has(k, "Attack") &&
           !any(k, {"Projectile", "Breath", "Wind", "Channelling", "Combo", "Channeling", "Blast",
                    "Shoot", "Stomp", "Blow", "Wing"});
}

} // namespace

platform::ClipEvent guaishuxing::donghua_event(float time, const std::string& fname,
                                               const platform::ClipEntry&) {
    platform::ClipEvent e;
    e.time = time;
    e.function = fname;
    return e;
}

std::vector<ClipEventPlan>
guaishuxing::donghua_hanshu(const std::vector<platform::ClipEntry>& attak) {
    std::vector<ClipEventPlan> plans;
    for (const platform::ClipEntry& clip : attak) {
        const std::string name = clip.name();
        const std::string k = platform::clip_keywords(name);
        ClipEventPlan plan{clip, {}};
        for (const platform::ClipEvent& e : platform::attack_events_from_name(name, clip.length()))
            plan.events.push_back(donghua_event(e.time, e.function, clip));
        if (plan.events.empty()) continue;
        if (hand_attack(k, "Left") || hand_attack(k, "Right")) {
            donghua_attack.push_back(clip);
        } else if (any(k, {"Pounce", "Dash", "Jump", "Spin", "Torso", "Hide", "Breath", "Wind",
                           "Channeling", "Roll", "Tumble", "Chew", "Blow", "Wing"})) {
            donghua_attack_pounce.push_back(clip);
        } else if (any(k, {"Projectile", "Channelling", "Combo", "Blast", "Shoot", "Stomp"})) {
            if (!has(k, "Upward")) donghua_projectile.push_back(clip);
        } else {
            donghua_attack.push_back(clip);
        }
        plans.push_back(std::move(plan));
    }
    for (const platform::ClipEntry& clip : donghua_cast) {
        ClipEventPlan plan{clip, {}};
        for (const platform::ClipEvent& e : platform::cast_events(clip.length()))
            plan.events.push_back(donghua_event(e.time, e.function, clip));
        plans.push_back(std::move(plan));
    }
    return plans;
}

} // namespace combat
