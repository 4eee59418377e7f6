// The survivor hub's spell maker, through which every cast of the mode goes, and the small
// geometry operations that spells and units share.
#include <cmath>
#include <string>

#include "data/Geometry.h"
#include "data/SlotAccess.h"
#include "data/zhuizong.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/random/Random.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/SlotList.h"
#include "survivor/diren_shuxing.h"
#include "survivor/mofa_shuxing.h"

namespace data {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kSpread = 30; // degrees between neighbouring copies of one cast
// Attribute indexes into the cast's record. The values are floats: copies and mode are rounded,
// slot, aim and origin are cut, and the kind is compared as it stands.
constexpr int kCopies = 8, kMode = 12, kSlot = 14, kAim = 15, kOrigin = 16, kKind = 35;
constexpr int kBeamKind = 5;
constexpr int kStripMode = 5;
constexpr int kSlotCircleOrigin = 4;
constexpr int kJitterAim = 6;
constexpr int kExtraEvery = 11; // extra altar copies come on every eleventh attack

// With the default rounding mode 2.5 gives 2 and 3.5 gives 4.
int rounded(float v) {
    return static_cast<int>(std::nearbyint(v)); // halves to even
}

int cut(float v) {
    return static_cast<int>(std::trunc(v));
}

// The angle from the +x axis, from -180 to 180; a zero vector gives 0.
float degrees_of(platform::Vec2 v) {
    return std::atan2(v.y, v.x) * 180 / kPi;
}

// The beam's collider, line and end markers from `origin` to `aim`.
void stretch_beam(platform::Object& o, survivor::mofa_shuxing& spell, platform::Vec3 origin,
                  platform::Vec3 aim) {
    float length = std::hypot(aim.x - origin.x, aim.y - origin.y);
    auto* capsule = o.get_component<platform::CapsuleCollider2D>();
    if (capsule == nullptr)
        throw platform::SlotError("beam spell '" + o.name() + "': no capsule collider");
    // The offset of half the length makes the capsule start at the object and run along its own x
    // axis: length 6 covers 0 to 6. This fits the beam only because the object already stands at
    // `origin`, turned toward `aim`.
    capsule->size = {length, 1};
    capsule->offset = {length / 2, 0};
    auto* line = o.get_component_in_children<platform::LineRenderer>();
    if (line == nullptr)
        throw platform::SlotError("beam spell '" + o.name() + "': no line renderer");
    // The two writes below need points 0 and 1 to exist. A longer line keeps its further points.
    if (line->position_count() < 2) line->positions.resize(2);
    line->set_position(0, origin);
    line->set_position(1, {aim.x, aim.y, 0});
    // The first marker goes to the start and the second to the end; a shorter list or an empty
    // handle is passed over.
    for (std::size_t i = 0; i < 2 && i < spell.jiguang_yuzhiti.size(); ++i)
        if (platform::Object* marker = spell.jiguang_yuzhiti[i].get())
            marker->set_position(i == 0 ? origin : platform::Vec3{aim.x, aim.y, 0});
}

// A screen-wide strip along the bottom of view box 0, as wide as the view and 2 more.
void lay_strip(platform::Object& o, platform::BoxCollider2D& view) {
    float width = view.size.x + 2;
    auto* sprite = o.get_component_in_children<platform::SpriteRenderer>();
    if (sprite == nullptr)
        throw platform::SlotError("strip spell '" + o.name() + "': no sprite renderer");
    // Both components are looked up before either size changes, so a throw leaves the object as it
    // was made.
    auto* box = o.get_component<platform::BoxCollider2D>();
    if (box == nullptr)
        throw platform::SlotError("strip spell '" + o.name() + "': no box collider");
    // The height grows from the object's present size, so this must run once per copy; a second
    // run would add another 2.
    sprite->size = {width, sprite->size.y + 2};
    box->size = {width, box->size.y + 2};
    platform::Bounds b = view.bounds();
    o.set_parent(&view.object(), true);
    o.set_position({b.center.x, b.center.y - b.extents.y, o.position().z});
    // Drops the turn toward the aim that the object was created with, so the strip lies level.
    o.set_rotation(platform::Quat::identity());
}

} // namespace

// Fan angles in degrees, centre first and then alternating sides: five copies give 0, -30, 30,
// -60, 60. Zero or a negative count gives an empty list, so no copy is made.
std::vector<float> zhuizong::sanshe_canshu(std::int32_t num) {
    std::vector<float> out;
    for (std::int32_t i = 0; i < num; ++i) {
        float side = i % 2 == 0 ? 1.0f : -1.0f;
        out.push_back(side * std::ceil(static_cast<float>(i) / 2) * kSpread);
    }
    return out;
}

// The turn about z that points the +x axis from `yuandian` to `gongjidian`. The z coordinates play
// no part, and equal points give no turn.
platform::Quat zhuizong::lookrotation_2d(platform::Vec3 gongjidian, platform::Vec3 yuandian) {
    return platform::Quat::angle_axis(
        degrees_of({gongjidian.x - yuandian.x, gongjidian.y - yuandian.y}), {0, 0, 1});
}

// The point `juli` away from `yuandian`, in the direction of the target turned by `jiaodu`
// degrees. The target's own distance is not used: from (0, 0) toward (5, 0) with 90 degrees and
// distance 2 the result is (0, 2).
platform::Vec2 zhuizong::quxian_jiaodu_sheji_new(platform::Vec2 yuandian, float jiaodu,
                                                 platform::Vec2 gongji_weizhi, float juli) {
    float t = (degrees_of({gongji_weizhi.x - yuandian.x, gongji_weizhi.y - yuandian.y}) + jiaodu) *
              kPi / 180;
    return {yuandian.x + juli * std::cos(t), yuandian.y + juli * std::sin(t)};
}

bool zhuizong::fanwei_jiance_bool(platform::Vec3 weizhi1, platform::Vec3 weizhi2, float pianyi_x,
                                  float pianyi_y, float pianyi_z) {
    // The namespace must be spelled out: the bare name would find this member and call itself.
    return data::fanwei_jiance_bool(weizhi1, weizhi2, pianyi_x, pianyi_y, pianyi_z);
}

// Turns a bonus into a factor: 0.5 gives 1.5. A sum of zero or less gives 0.3, so the factor stays
// positive.
float zhuizong::yishang(float yishang) {
    return 1 + yishang > 0 ? 1 + yishang : 0.3f;
}

// Makes one object per fan angle and returns the handles in that order. A missing record or
// caster, or a prefab without a spell component, gives an empty list rather than an error. For
// each copy the origin and aim are settled first, then the object is created, its spell filled in,
// and beam or strip shapes laid last.
std::vector<platform::Handle<platform::Object>>
zhuizong::mofa_zhizao(const platform::Object& yuzhiti, platform::Vec3 chusheng_weizhi1,
                      std::int32_t layer, survivor::diren_shuxing* ziji,
                      platform::Collider2D* beigongji_danwei, platform::Vec3 gongji_weizhi_v3,
                      const std::shared_ptr<survivor::mofa_shuju>& zidan_leixing) {
    std::vector<platform::Handle<platform::Object>> made;
    if (!zidan_leixing || ziji == nullptr ||
        yuzhiti.get_component_in_children<survivor::mofa_shuxing>() == nullptr)
        return made;
    const survivor::mofa_shuju& r = *zidan_leixing;
    // Handles rather than the raw pointers, because making a copy can end the caster's life; the
    // loop asks again before each one.
    platform::Handle<survivor::diren_shuxing> caster = ziji;
    platform::Handle<platform::Collider2D> target = beigongji_danwei;
    int n = rounded(r.at(kCopies)) + ziji->fasheshuliang;
    // True at counter values 10, 21, 32 and so on. A record count of 2, a caster bonus of 1 and a
    // `duochong` of 3 then make 6 copies instead of 3.
    if (ziji->duochong > 0 && ziji->duochong_int % kExtraEvery == kExtraEvery - 1)
        n += ziji->duochong;
    int mode = rounded(r.at(kMode));
    int slot = cut(r.at(kSlot));
    const platform::Vec3 O = chusheng_weizhi1, A = gongji_weizhi_v3;
    // Carried from copy to copy: once a mode moves it, the next copy's reach and angle are
    // measured from the moved point. O and A keep the caller's values.
    platform::Vec3 origin = O;
    for (float a : sanshe_canshu(n)) {
        survivor::diren_shuxing* u = caster.get();
        if (u == nullptr) break; // the caster went with a spell made before
        platform::Vec2 to{A.x - origin.x, A.y - origin.y};
        float reach = std::hypot(to.x, to.y);
        float theta = (degrees_of(to) + a) * kPi / 180;
        // The caller's aim turned about the origin by the fan angle at the same distance: from (0,
        // 0), aim (4, 0) and -30 degrees give about (3.46, -2). Several modes below replace it.
        platform::Vec3 P{origin.x + reach * std::cos(theta), origin.y + reach * std::sin(theta), 0};
        switch (mode) {
        case 2:
        case 4: {
            platform::Vec2 q = u->baifang_weizhi_yunshi(r);
            P = {q.x, q.y, 0};
            break;
        }
        case 3:
            // Only the origin moves; P was worked out from the earlier origin and stays. The list
            // must not be empty.
            origin = u->mofa_chusheng_weizhi(r).front();
            break;
        case 6: {
            // This mode needs at least two points: the first is the origin, the second the aim.
            std::vector<platform::Vec3> points = u->mofa_chusheng_weizhi(r);
            origin = points[0];
            P = points[1];
            break;
        }
        case 7: {
            platform::Vec2 q = u->baifang_weizhi_yunshi(r);
            P = {q.x, q.y, 0};
            // With origin and aim equal, the copy gets no turn unless a step below changes one of
            // them.
            origin = P;
            break;
        }
        default:
            (void)u->baifang_weizhi_yunshi(r); // keeps the caster's slot bookkeeping
            break;
        }
        // Comes after the switch, so it overrides whatever origin the mode chose.
        if (cut(r.at(kOrigin)) == kSlotCircleOrigin) origin = u->chusheng_weizhi_yuanxing(slot);
        // The last word on both points: it starts again from O and A, dropping the mode's choice
        // and the fan angle. Both ends get the same shift, so direction and distance stay those of
        // the caller's cast.
        if (cut(r.at(kAim)) == kJitterAim) {
            platform::Random& random = platform::Random::shared();
            float dx = static_cast<float>(random.range(-1, 1));
            float dy = static_cast<float>(random.range(-1, 1));
            origin = {O.x + dx, O.y + dy, O.z};
            P = {A.x + dx, A.y + dy, A.z};
        }
        platform::Object& o =
            world().instantiate(yuzhiti, origin, lookrotation_2d({P.x, P.y, 0}, origin));
        // Not checked for null, since the prefab passed the same lookup at the top.
        auto* spell = o.get_component_in_children<survivor::mofa_shuxing>();
        spell->zidan_leixing = zidan_leixing;
        spell->gongji_weizhi_v3 = {P.x, P.y, 0};
        spell->ziji = caster;
        spell->beigongji_danwei = target;
        o.set_layer(layer);
        made.emplace_back(&o);
        // Has to follow the creation, because the capsule is laid out in the placed and turned
        // object's own space.
        if (r.at(kKind) == kBeamKind) stretch_beam(o, *spell, origin, P);
        if (mode == kStripMode) lay_strip(o, slot_at(jingtouquyu, 0, "zhuizong", "jingtouquyu"));
    }
    return made;
}

} // namespace data
