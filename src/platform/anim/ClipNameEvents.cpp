/*
 * Derives clip events from words in the clip's name and from its length. Three groups of rules run
 * in turn and append to one list; within a group the first matching branch wins, but a name can
 * match in several groups. Words are found as case-sensitive substrings, and times are fractions
 * of the length. The list may be out of time order, so the caller has to sort it.
 */
#include "platform/anim/ClipNameEvents.h"

#include <initializer_list>
#include <stdexcept>

namespace platform {
namespace {

bool has(const std::string& s, const char* word) {
    return s.find(word) != std::string::npos;
}

bool any(const std::string& s, std::initializer_list<const char*> words) {
    for (const char* w : words)
        if (has(s, w)) return true;
    return false;
}

void add(std::vector<ClipEvent>& out, float fraction, float length, const char* fn) {
    ClipEvent e;
    e.time = fraction * length;
    e.function = fn;
    out.push_back(std::move(e));
}

} // namespace

std::string clip_keywords(std::string_view clip_name) {
    auto first = clip_name.find('@');
    if (first == std::string_view::npos)
        throw std::invalid_argument("clip name \"" + std::string(clip_name) + "\" holds no '@'");
    auto rest = clip_name.substr(first + 1);
    // Without a second '@', find gives npos and substr takes all the rest: "A@Dash@2" and "A@Dash"
    // both yield "Dash".
    return std::string(rest.substr(0, rest.find('@')));
}

std::vector<ClipEvent> attack_events_from_name(std::string_view clip_name, float L) {
    const std::string k = clip_keywords(clip_name);
    std::vector<ClipEvent> out;
    // Phase 1: movement.
    if (has(k, "Jump")) {
        add(out, 0, L, "_jump_kaishi");
        add(out, 0.15f, L, "_jump_zhong");
        add(out, 0.5f, L, "_jump_jieshu");
    } else if (any(k, {"Spin", "Roll", "Tumble", "Chew"})) {
        // In a clip of 2 seconds these four events fall at 0.02, 0.8, 1.6 and 2.
        add(out, 0.01f, L, "_spin_kaishi");
        add(out, 0.4f, L, "_spin_zhong");
        add(out, 0.8f, L, "_spin_zhong");
        add(out, 1, L, "_spin_jieshu");
    } else if (any(k, {"Pounce", "Dash", "Torso", "Hide"})) {
        add(out, 0, L, "_Pounce_kaishi");
        add(out, 0.2f, L, "_Pounce_zhong");
        add(out, 0.7f, L, "_Pounce_jieshu");
    }
    // Phase 2: strike.
    if (any(k, {"Smash", "Stomp"})) {
        add(out, 0.6f, L, "_Smash_kaishi");
        add(out, 1, L, "_Smash_jieshu");
    } else if (any(k, {"Breath", "Wind", "Channeling", "Blow", "Wing"})) {
        add(out, 0, L, "_jiguang_kaishi");
        add(out, 0.25f, L, "_jiguang_zhong");
        add(out, 0.75f, L, "_jiguang_jieshu");
    } else if (!any(k, {"Projectile", "Channelling", "Combo", "Blast", "Shoot"})) {
        // Reached by names with none of the words listed in this group: "A@Bite" of 2 seconds gets
        // events at 0.5 and 1.5.
        add(out, 0.25f, L, "_gongji_kaishi");
        add(out, 0.75f, L, "_gongji_jieshu");
    }
    // Phase 3: ranged.
    bool shot = any(k, {"Projectile", "Blast", "Shoot", "Stomp"});
    if (shot && any(k, {"Channelling", "Combo"})) {
        // One start is followed by three ends: "A@Shoot Combo" of 4 seconds gets them at 1, 2 and
        // 3. "Combo" without a shot word adds nothing in this group.
        add(out, 0, L, "_gongji_yuancheng_kaishi");
        add(out, 0.25f, L, "_gongji_yuancheng_jieshu");
        add(out, 0.5f, L, "_gongji_yuancheng_jieshu");
        add(out, 0.75f, L, "_gongji_yuancheng_jieshu");
    } else if (shot) {
        add(out, 0, L, "_gongji_yuancheng_kaishi");
        add(out, 0.5f, L, "_gongji_yuancheng_jieshu");
    }
    return out;
}

std::vector<ClipEvent> cast_events(float L) {
    std::vector<ClipEvent> out;
    add(out, 0.35f, L, "_cast_kaishi");
    add(out, 0.85f, L, "_cast_jieshu");
    return out;
}

} // namespace platform
