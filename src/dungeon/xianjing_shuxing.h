#pragma once
// The body of a floor or wall spike trap: while the player stands in its trigger and no attack
// is running it plays its attack state; the attack's clip ends with the event
// `gongjizhong_jieshu`, which clears the list of units hit and lets the trap attack again. Its
// hit box (xianjing_gongji) hurts each unit once per attack.

#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace platform {
class Animator;
}

namespace dungeon {

class shengcheng_guai;

/// The spike trap body.
class xianjing_shuxing : public platform::Component {
    PLATFORM_COMPONENT(xianjing_shuxing)
public:
    /// The room the trap lies in (set by the floor or wall that places it).
    platform::Handle<dungeon::shengcheng_guai> dangqian_shengchengguai;
    /// The trap's animator, taken when it starts.
    platform::Handle<platform::Animator> animator;
    /// The attack state.
    std::string gongji = "jianqiang_gongji";
    /// An attack is running.
    bool gongji_zhong = false;
    /// Units hit during the running attack.
    std::vector<platform::Handle<platform::Object>> list;

    void reflect(platform::Visitor& v) override;
    /// Takes the animator on the trap's object or below it.
    void start() override;
    /// The player in the trigger starts an attack when none is running.
    void on_trigger_stay(const platform::Contact& c) override;
    /// End of an attack: empties the hit list and marks the attack over.
    void gongjizhong_jieshu();
};

} // namespace dungeon
