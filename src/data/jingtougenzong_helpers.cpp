// Small helpers of the dungeon hub that no attack calls today but designers and clip events may:
// side swapping, the particle-object list, circle points, the hub's own random values, where a
// unit's particles start and the swing trail of a weapon.

#include <cmath>

#include "combat/guaishuxing.h"
#include "data/jingtougenzong.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/physics3d/Collider3D.h"
#include "platform/render/LineRenderer.h"

namespace data {

using platform::Object;
using platform::Vec3;

// Swaps sides only when guanxi is 1. Both 1 and 2 become 0 while 0 becomes 1, so swapping twice
// does not restore a 2: it goes 2, 0, 1. Other values pass through unchanged.
std::int32_t jingtougenzong::diwo_huhuan(std::int32_t num, std::int32_t guanxi) {
    if (guanxi != 1) return num;
    return num == 0 ? 1 : (num == 1 || num == 2 ? 0 : num);
}

// Numbers count from 1, so 1 returns the first entry. Zero, negative numbers and numbers past the
// end give null instead of an index outside the list.
Object* jingtougenzong::lizi_mofa_xunzhao(std::int32_t num) const {
    if (num < 1 || static_cast<std::size_t>(num) > lizi_mofa.size()) return nullptr;
    return lizi_mofa[static_cast<std::size_t>(num - 1)].get();
}

platform::Vec2 jingtougenzong::GetCirclePoint(float m_Radius, float radin) {
    return {std::cos(radin) * m_Radius, std::sin(radin) * m_Radius};
}

// Draws from the hub's own generator, so it does not advance the shared random sequence used by
// the chance rolls. A draw of 0.25 between 2 and 6 gives 3.
float jingtougenzong::GetRandomValue(float min, float max) {
    return min + (max - min) * static_cast<float>(random.next_double());
}

Vec3 jingtougenzong::lizi_chusheng_weizhi(const combat::guaishuxing& guai) {
    const Object& o = guai.object();
    const auto* cap = o.get_component<platform::CapsuleCollider>();
    if (!cap) throw platform::SlotError("unit '" + o.name() + "' has no 3D capsule");
    const platform::Bounds b = cap->bounds();
    Vec3 p = b.center + o.forward() * (0.4f * guai.cap_fangxiang());
    // Lowers the point to 0.3 above the bottom of the capsule's bounds. With a level forward, a
    // centre height of 1 and a half-height of 1, the result is 0.3.
    p.y -= b.extents.y - 0.3f;
    return p;
}

Object& jingtougenzong::gongji_jianying(Object& gongji_wuqi) {
    const auto* cap = gongji_wuqi.get_component<platform::CapsuleCollider>();
    if (!cap) throw platform::SlotError("weapon '" + gongji_wuqi.name() + "' has no 3D capsule");
    Object& trail = world().instantiate(template_at(yibanyuzhiti, "yibanyuzhiti", 24), gongji_wuqi);
    // Starts the trail 0.2 inside the capsule's negative end, in the weapon's local space: a
    // height of 2 puts it 0.8 from the centre.
    trail.set_local_position(cap->center +
                             direction_cap(cap->direction) * (cap->height * -0.5f + 0.2f));
    const float local_x = gongji_wuqi.local_scale().x;
    // Dividing out the weapon's own x scale leaves the scale of its parents. A lossy scale of 6
    // over a local 2 gives 3, so a radius of 0.1 makes a width of 0.3. The zero test avoids a
    // division by zero.
    const float ratio = local_x != 0 ? gongji_wuqi.lossy_scale().x / local_x : 1.f;
    if (auto* t = trail.get_component_in_children<platform::TrailRenderer>())
        t->width_multiplier = cap->radius * ratio;
    return trail;
}

} // namespace data
