/*
 * Sizes a line indicator's two parts from its length and width, puts the head at the body's far
 * end, then splits the line's fill progress between them. The layout must come first, because the
 * split is worked out from the body's new scale.
 */
#include "combat/xianduan_tianchong.h"

#include <algorithm>

#include "platform/core/Object.h"
#include "platform/fx/AreaIndicators.h"
#include "platform/render/Renderer.h"
#include "platform/tween/Tweens.h"

namespace combat {

namespace {

// Sets the part's material fill to 0 and tweens it to `to` in real time.
void fill_part(platform::Object& part, float to, float shijian, platform::Tweener& tweens) {
    // A part without a renderer is still laid out but gets no fill.
    auto* r = part.get_component<platform::Renderer>();
    if (!r) return;
    r->set_float("_FillProgress", 0);
    platform::tween_float(tweens, r->material(), "_FillProgress", to, shijian).real_time();
}

float share(float v) {
    return v < 0 ? 0.f : std::min(v, 1.f);
}

} // namespace

void zhixing(platform::LineIndicator& line, float shijian, platform::Tweener& tweens) {
    platform::Object* body = line.body.get();
    platform::Object* head = line.head.get();
    if (!body || !head) return;
    const float a = line.angle;
    const float len = line.length();
    const float w = line.width();
    const float p = line.fill_progress();

    const platform::Vec3 e = body->rotation().euler_angles();
    body->set_local_rotation(platform::Quat::euler(e.x, a, e.z));
    body->set_local_scale({w, body->local_scale().y, std::max(len - 2, 0.f)});
    head->set_local_scale({w, head->local_scale().y, std::min(len / 2, 1.f)});
    head->set_position(body->position() + body->forward() * body->local_scale().z);
    head->set_rotation(body->rotation());

    // b is the body's part of the length. Length 10 gives a body of 8 and b = 0.8, so progress 0.9
    // fills the body (1.125 capped to 1) and half the head (0.1 / 0.2). At length 2 or less the
    // body is 0 and the head takes all the progress.
    const float b = len > 0 ? body->local_scale().z / len : 0;
    const float t1 = b == 0 ? 0 : share(p / b);
    const float t2 = b == 1 ? 0 : share((p - b) / (1 - b));
    fill_part(*body, t1, shijian, tweens);
    fill_part(*head, t2, shijian, tweens);
}

} // namespace combat
