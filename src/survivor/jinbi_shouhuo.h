#pragma once
// The pick-up collector, a child of the player: takes every crystal it touches. An ordinary
// crystal (type 0 to 5) gives coins (type x the level's coin factor) and experience
// (type x 10 + 10); a higher type opens the new-item offer. Each collection shows a pooled
// effect for 1 s.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/math/Vec.h"

namespace platform {
class Collider2D;
}

namespace survivor {

/// The collector component.
class jinbi_shouhuo : public platform::Component {
    PLATFORM_COMPONENT(jinbi_shouhuo)
public:
    /// Own collider, taken when it starts.
    platform::Handle<platform::Collider2D> col;
    /// The pool of pick-up effects.
    std::vector<platform::Handle<platform::Object>> gameObjects;

    /// Takes the own collider.
    void start() override;
    void on_trigger_enter_2d(const platform::Contact& c) override;

    /// A collider entering the collector's trigger.
    void chufa(platform::Collider2D& c);
    /// Shows the pick-up effect at `p` (a hidden pool object, or a new one).
    platform::Object& xianshi_duixiang(platform::Vec3 p);
    /// Hides `o` after 1 s of game time.
    platform::Routine xianshi(platform::Handle<platform::Object> o);
};

} // namespace survivor
