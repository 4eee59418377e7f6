/*
 * Writes a velocity on each call, including zero when the input is released, so the unit stops
 * instead of drifting.
 */
#include "dungeon/InputMover.h"

#include <algorithm>
#include <cmath>

#include "combat/guaishuxing.h"
#include "data/input_shuxing.h"
#include "platform/core/Object.h"
#include "platform/physics2d/Rigidbody2D.h"

namespace dungeon {

void move_by_input(combat::guaishuxing& unit) {
    data::input_shuxing* input = data::input_shuxing::jing.get();
    auto* body = unit.object().get_component<platform::Rigidbody2D>();
    if (input == nullptr || body == nullptr) return;
    const platform::Vec2 d = input->fangxiang;
    const float length = std::hypot(d.x, d.y);
    if (length <= 0) {
        body->set_velocity({0, 0});
        return;
    }
    // At speed 5, input (1, 1) has length 1.41 and gives about 3.54 per axis, 5 overall; input
    // (0.5, 0) is not scaled up and gives 2.5.
    const float speed = unit.yidong_sudu / std::max(length, 1.0f);
    body->set_velocity({d.x * speed, d.y * speed});
}

} // namespace dungeon
