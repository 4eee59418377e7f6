// The arc and scatter-line warning decals, the line fill animation and the hub's small helpers
// that no attack calls (side swap, particle list, circle points, random values).
#include <gtest/gtest.h>

#include <cmath>

#include "combat/xianduan_tianchong.h"
#include "combat_fixture.h"
#include "platform/fx/AreaIndicators.h"
#include "platform/render/Renderer.h"
#include "platform/tween/TweenSystem.h"

namespace {

using combat_test::HubWorld;
using data::jingtougenzong;
using platform::Object;
using platform::Vec3;

// A part with a mesh renderer whose material declares the given floats at 0.
Object& part_with(HubWorld& w, const char* name, Object* parent,
                  std::initializer_list<const char*> floats) {
    Object& o = w.world.create_object(name, parent);
    auto& r = o.add_component<platform::MeshRenderer>();
    for (const char* f : floats) r.material()->declare_float(f, 0);
    return o;
}

float fill_of(Object& o, const char* prop = "_FillProgress") {
    return o.get_component<platform::MeshRenderer>()->material()->get_float(prop);
}

// Fills slots 0 to 3 with placeholder templates. Call it before assigning `jianzhuyuzhiti[2]` or
// `[3]`, because those writes need the elements to exist.
void add_decal_slots(HubWorld& w) {
    for (int i = 0; i < 4; ++i) w.hub->jianzhuyuzhiti.push_back(&w.world.create_template("decal"));
}

// The aim lies along +z from the start, so forward must be +z although the start is 5 units up.
// The scale of 4 is twice the size argument of 2, and the decal's y is 0.1 whatever the start's
// height.
TEST(WarningDecals, ArcFacesTheAimAndSetsItsMask) {
    HubWorld w;
    add_decal_slots(w);
    Object& tpl = w.world.create_template("arc warning");
    Object& centre = part_with(w, "centre", &tpl, {"_Arc", "_Angle", "_Progress"});
    auto& arc = tpl.add_component<platform::ArcIndicator>();
    arc.arc = 90;
    arc.masked_renderers = {&centre};
    w.hub->jianzhuyuzhiti[2] = &tpl;

    Object* decal = w.hub->gongji_tishi(2, {1, 5, 1}, {1, 0, 6}, 2, 0.5f, 120, 0);
    ASSERT_NE(decal, nullptr);
    EXPECT_EQ(decal->position(), (Vec3{1, 0.1f, 1}));
    EXPECT_NEAR(decal->forward().z, 1, 1e-5f); // toward the aim point at its own height
    EXPECT_EQ(decal->local_scale(), (Vec3{4, 4, 4}));
    auto* a = decal->get_component<platform::ArcIndicator>();
    EXPECT_EQ(a->angle, 120);
    // The component holds the finished fill of 1 from the start, while the material's `_Progress`
    // is what climbs over time.
    EXPECT_EQ(a->fill_progress(), 1);
    Object& c = *a->masked_renderers[0];
    // The expected 0.75 is the part of the circle outside a 90 degree arc: 1 - 90/360.
    EXPECT_FLOAT_EQ(fill_of(c, "_Arc"), 0.75f);
    EXPECT_FLOAT_EQ(fill_of(c, "_Angle"), 30.f / 360);
    w.world.step(0.25f);
    EXPECT_NEAR(fill_of(c, "_Progress"), 0.5f, 0.05f);
    w.world.step(0.4f); // gone 0.1 s after its time
    // The clock now stands at 0.65 s, past the 0.6 s end. The template still has its ArcIndicator,
    // so the empty result also relies on `find_all` leaving templates out.
    EXPECT_TRUE(w.world.find_all<platform::ArcIndicator>().empty());
}

// The lines spread evenly from minus half the arc to plus half: 60 degrees and three lines give
// steps of 60 / 2 = 30. A single line goes to the middle, and zero lines still give a decal.
TEST(WarningDecals, ScatterLinesFanOverTheArc) {
    struct Case {
        int lines;
        std::vector<float> angles;
    };
    for (const Case& k : {Case{3, {-30, 0, 30}}, Case{1, {0}}, Case{0, {}}}) {
        SCOPED_TRACE(k.lines);
        HubWorld w;
        add_decal_slots(w);
        Object& tpl = w.world.create_template("scatter warning");
        tpl.add_component<platform::ScatterLineIndicator>();
        w.hub->jianzhuyuzhiti[3] = &tpl;

        Object* decal = w.hub->gongji_tishi(3, {0, 0, 0}, {5, 0, 0}, 1, 0.5f, 60, k.lines);
        ASSERT_NE(decal, nullptr);
        auto lines = decal->get_components_in_children<platform::LineIndicator>();
        // Stops here on a count mismatch, since the loop indexes both lists by the same `i`.
        ASSERT_EQ(lines.size(), k.angles.size());
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EXPECT_FLOAT_EQ(lines[i]->angle, k.angles[i]);
            EXPECT_EQ(lines[i]->length(), 3);
            EXPECT_EQ(lines[i]->width(), 0.5f);
            EXPECT_EQ(lines[i]->fill_progress(), 1);
        }
    }
}

// Kind 0 has a filled slot and still yields null, so the kind decides and not the slot. Kinds 4
// and -1 lie just outside the four slots and must not be used as an index.
TEST(WarningDecals, OtherKindsSpawnNothing) {
    HubWorld w;
    add_decal_slots(w);
    for (int kind : {0, 4, -1}) EXPECT_EQ(w.hub->gongji_tishi(kind, {}, {}, 1, 1, 0, 2), nullptr);
}

// The expected numbers fit length = body + 2 x head scale: 5 gives 3 and 1, 2 gives 0 and 1, 1
// gives 0 and 0.5. The fill runs through the body first: 0.3 of 5 is 1.5, half of the body's 3, so
// the head stays at 0.
TEST(LineFill, BodyAndHeadShareTheFill) {
    struct Case {
        float length, progress;
        float body_len, head_len, body_fill, head_fill;
    };
    for (const Case& k : {Case{5, 1, 3, 1, 1, 1}, Case{5, 0.3f, 3, 1, 0.5f, 0},
                          Case{2, 0.5f, 0, 1, 0, 0.5f}, Case{1, 1, 0, 0.5f, 0, 1}}) {
        SCOPED_TRACE(testing::Message() << "length " << k.length << " fill " << k.progress);
        HubWorld w;
        Object& o = w.world.create_object("line");
        auto& line = o.add_component<platform::LineIndicator>();
        Object& body = part_with(w, "body", &o, {"_FillProgress"});
        Object& head = part_with(w, "head", &o, {"_FillProgress"});
        line.body = &body;
        line.head = &head;
        line.angle = 90;
        line.set_length(k.length);
        line.set_width(0.5f);
        line.set_fill_progress(k.progress);
        combat::zhixing(line, 0.5f, w.world.system<platform::TweenSystem>().tweens());

        EXPECT_FLOAT_EQ(body.local_scale().z, k.body_len);
        EXPECT_FLOAT_EQ(head.local_scale().z, k.head_len);
        EXPECT_FLOAT_EQ(body.local_scale().x, 0.5f);
        EXPECT_NEAR(body.forward().x, 1, 1e-5f); // turned to the line's angle
        // The head sits at the end of the body.
        const Vec3 end = body.position() + body.forward() * k.body_len;
        EXPECT_NEAR((head.position() - end).length(), 0, 1e-5f);
        // The target fill was set above, yet the material starts empty; the step of 0.6 s then
        // outlasts the 0.5 s fill.
        EXPECT_EQ(fill_of(body), 0);
        w.world.step(0.6f);
        EXPECT_NEAR(fill_of(body), k.body_fill, 1e-4f);
        EXPECT_NEAR(fill_of(head), k.head_fill, 1e-4f);
    }
}

// The head is never assigned. The body's untouched scale shows that the check for both parts comes
// before any layout.
TEST(LineFill, ALineWithoutItsPartsIsLeftAlone) {
    HubWorld w;
    Object& o = w.world.create_object("line");
    auto& line = o.add_component<platform::LineIndicator>();
    Object& body = part_with(w, "body", &o, {"_FillProgress"});
    line.body = &body;
    combat::zhixing(line, 0.5f, w.world.system<platform::TweenSystem>().tweens());
    EXPECT_EQ(body.local_scale(), (Vec3{1, 1, 1}));
}

// With `guanxi` 1, 0 becomes 1 and the other tried values become 0; with 0 or 3 the number comes
// back unchanged. The particle list counts from 1, so both 0 and 3 fall outside its two entries.
TEST(HubHelpers, SideSwapParticleListCirclePointAndRandomValues) {
    struct Swap {
        int num, guanxi, out;
    };
    for (const Swap s : {Swap{0, 1, 1}, Swap{1, 1, 0}, Swap{2, 1, 0}, Swap{0, 0, 0}, Swap{2, 3, 2}})
        EXPECT_EQ(jingtougenzong::diwo_huhuan(s.num, s.guanxi), s.out) << s.num << " " << s.guanxi;

    HubWorld w;
    Object& a = w.world.create_object("a");
    Object& b = w.world.create_object("b");
    w.hub->lizi_mofa = {&a, &b};
    EXPECT_EQ(w.hub->lizi_mofa_xunzhao(1), &a);
    EXPECT_EQ(w.hub->lizi_mofa_xunzhao(2), &b);
    EXPECT_EQ(w.hub->lizi_mofa_xunzhao(0), nullptr);
    EXPECT_EQ(w.hub->lizi_mofa_xunzhao(3), nullptr);

    // The angle is in radians and starts at +x: a quarter turn at radius 2 gives (0, 2).
    platform::Vec2 p = jingtougenzong::GetCirclePoint(2, static_cast<float>(M_PI / 2));
    EXPECT_NEAR(p.x, 0, 1e-5f);
    EXPECT_NEAR(p.y, 2, 1e-5f);

    std::vector<float> first, second;
    for (int i = 0; i < 5; ++i) {
        float v = w.hub->GetRandomValue(3, 5);
        EXPECT_GE(v, 3);
        EXPECT_LE(v, 5);
        first.push_back(v);
    }
    HubWorld again; // a new hub starts its own generator over: the same values
    for (int i = 0; i < 5; ++i) second.push_back(again.hub->GetRandomValue(3, 5));
    EXPECT_EQ(first, second);
}

} // namespace
