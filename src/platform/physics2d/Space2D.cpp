#include "platform/physics2d/Space2D.h"

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <unordered_map>

#include "platform/log/Log.h"
#include "platform/math/Quat.h"

namespace platform {
namespace {

constexpr float kMinSize = 0.001f; // smaller parts are grown to this, Box2D refuses empty ones
constexpr float kMinSizePerOffset = 0.001f; // nor smaller than this share of their offset
constexpr float kMaxExtent = 1e5f;          // larger sizes and offsets are cut to this
constexpr int kMaxPolygonPoints = b2_maxPolygonVertices;

b2Vec2 to_b2(Vec2 v) {
    return {v.x, v.y};
}
Vec2 from_b2(b2Vec2 v) {
    return {v.x, v.y};
}
float rad(float degrees) {
    return degrees * kDegToRad;
}

Vec2 rotate(Vec2 v, float degrees) {
    float c = std::cos(rad(degrees)), s = std::sin(rad(degrees));
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}

float bounded(float v) {
    return std::isnan(v) ? 0.0f : std::clamp(v, -kMaxExtent, kMaxExtent);
}

// Scene data can hold anything, and Box2D aborts on a shape that is not finite, one so large that
// its mass or inertia overflows, or one so small beside its offset that a dynamic body's inertia
// about its centre of mass rounds to zero (a zero radius at offset 3 does). So every number is
// made finite and at most kMaxExtent, and no circle, box or capsule is smaller than kMinSize or
// a thousandth of its offset.
ShapeDef2D made_safe(ShapeDef2D d) {
    d.offset = {bounded(d.offset.x), bounded(d.offset.y)};
    if (!std::isfinite(d.angle)) d.angle = 0;
    const float least = std::max(kMinSize, d.offset.length() * kMinSizePerOffset);
    d.radius = std::max(bounded(d.radius), least);
    d.size = {std::max(bounded(d.size.x), 2 * least), std::max(bounded(d.size.y), 2 * least)};
    for (Vec2& p : d.points) p = {bounded(p.x), bounded(p.y)};
    return d;
}

// The "core" of a shape: points whose hull, grown by `radius`, is the shape (body frame).
struct Core {
    std::vector<Vec2> points;
    float radius = 0;
};

// A capsule along the longer side of `size` (of a safe definition): its two end centres and its
// radius.
void capsule_ends(const ShapeDef2D& d, Vec2& a, Vec2& b, float& r) {
    bool along_x = d.size.x >= d.size.y;
    r = std::min(d.size.x, d.size.y) * 0.5f;
    float half = std::max((along_x ? d.size.x : d.size.y) * 0.5f - r, 0.0f);
    Vec2 axis = rotate(along_x ? Vec2{1, 0} : Vec2{0, 1}, d.angle);
    a = d.offset - axis * half;
    b = d.offset + axis * half;
}

Core core_of(const ShapeDef2D& raw) {
    const ShapeDef2D d = made_safe(raw);
    Core c;
    switch (d.kind) {
    case ShapeKind2D::Circle:
        c.points = {d.offset};
        c.radius = d.radius;
        break;
    case ShapeKind2D::Box: {
        float hx = d.size.x * 0.5f, hy = d.size.y * 0.5f;
        for (Vec2 k : {Vec2{-hx, -hy}, Vec2{hx, -hy}, Vec2{hx, hy}, Vec2{-hx, hy}})
            c.points.push_back(d.offset + rotate(k, d.angle));
        break;
    }
    case ShapeKind2D::Capsule: {
        Vec2 a, b;
        capsule_ends(d, a, b, c.radius);
        c.points = {a, b};
        break;
    }
    case ShapeKind2D::Polygon:
        for (std::size_t i = 0; i < d.points.size() && i < kMaxPolygonPoints; ++i)
            c.points.push_back(d.offset + d.points[i]);
        break;
    }
    return c;
}

// The points without those Box2D would weld onto an earlier one (closer than its slop).
std::vector<Vec2> welded(const std::vector<Vec2>& in) {
    std::vector<Vec2> out;
    for (Vec2 p : in) {
        bool near = false;
        for (Vec2 q : out)
            near = near || (p - q).length_squared() < 4 * b2_linearSlop * b2_linearSlop;
        if (!near) out.push_back(p);
    }
    return out;
}

// True when the points span an area (some triple is not collinear).
bool spans_area(const std::vector<Vec2>& p) {
    for (std::size_t i = 1; i < p.size(); ++i)
        for (std::size_t j = i + 1; j < p.size(); ++j) {
            Vec2 u = p[i] - p[0], v = p[j] - p[0];
            if (std::fabs(u.x * v.y - u.y * v.x) > 1e-4f) return true;
        }
    return false;
}

// The core points placed on a body at `pos`, turned by `degrees`.
std::vector<Vec2> placed_points(const Core& c, Vec2 pos, float degrees) {
    std::vector<Vec2> out;
    for (Vec2 p : c.points) out.push_back(pos + rotate(p, degrees));
    return out;
}

Vec2 closest_on_segment(Vec2 a, Vec2 b, Vec2 p) {
    Vec2 ab = b - a;
    float l2 = ab.length_squared();
    float t = l2 > 0 ? std::clamp(dot(p - a, ab) / l2, 0.0f, 1.0f) : 0.0f;
    return a + ab * t;
}

float cross2(Vec2 o, Vec2 a, Vec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Convex hull, counter-clockwise (Andrew's monotone chain).
std::vector<Vec2> hull(std::vector<Vec2> p) {
    std::sort(p.begin(), p.end(),
              [](Vec2 a, Vec2 b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    if (p.size() < 3) return p;
    std::vector<Vec2> h(2 * p.size());
    std::size_t k = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        while (k >= 2 && cross2(h[k - 2], h[k - 1], p[i]) <= 0) --k;
        h[k++] = p[i];
    }
    for (std::size_t i = p.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && cross2(h[k - 2], h[k - 1], p[i - 1]) <= 0) --k;
        h[k++] = p[i - 1];
    }
    h.resize(k - 1);
    return h;
}

} // namespace

void shape_aabb(const ShapeDef2D& d, Vec2 position, float angle, Vec2& lo, Vec2& hi) {
    Core c = core_of(d);
    lo = hi = position;
    if (c.points.empty()) return;
    lo = {INFINITY, INFINITY};
    hi = {-INFINITY, -INFINITY};
    for (Vec2 w : placed_points(c, position, angle)) {
        lo = {std::min(lo.x, w.x - c.radius), std::min(lo.y, w.y - c.radius)};
        hi = {std::max(hi.x, w.x + c.radius), std::max(hi.y, w.y + c.radius)};
    }
}

Vec2 shape_closest_point(const ShapeDef2D& d, Vec2 position, float angle, Vec2 p) {
    Core c = core_of(d);
    std::vector<Vec2> w = placed_points(c, position, angle);
    if (w.empty()) return p;
    if (c.radius > 0) { // a circle or a capsule: a point or a segment grown by the radius
        Vec2 q = closest_on_segment(w.front(), w.back(), p);
        Vec2 off = p - q;
        return off.length() <= c.radius ? p : q + off.normalized() * c.radius;
    }
    std::vector<Vec2> h = hull(w);
    bool inside = h.size() >= 3;
    for (std::size_t i = 0; i < h.size() && inside; ++i)
        if (cross2(h[i], h[(i + 1) % h.size()], p) < 0) inside = false;
    if (inside) return p;
    Vec2 best = h.front();
    for (std::size_t i = 0; i < h.size(); ++i) {
        Vec2 q = closest_on_segment(h[i], h[(i + 1) % h.size()], p);
        if (distance(q, p) < distance(best, p)) best = q;
    }
    return best;
}

int circles_overlap_verdict(Vec2 a, float ra, Vec2 b, float rb) {
    // Box2D measures in float, and its test counts a gap below ten float epsilons as touching:
    // both blur the boundary by far less than this margin, which grows with the coordinates.
    const double dx = static_cast<double>(b.x) - a.x, dy = static_cast<double>(b.y) - a.y;
    const double reach = static_cast<double>(ra) + rb;
    const double size = std::fabs(a.x) + std::fabs(a.y) + std::fabs(b.x) + std::fabs(b.y) + reach;
    const double margin = 1e-3 + 1e-5 * size;
    const double d2 = dx * dx + dy * dy;
    if (d2 > (reach + margin) * (reach + margin)) return -1;
    if (reach > margin && d2 < (reach - margin) * (reach - margin)) return 1;
    return 0;
}

struct Space2D::Impl {
    struct Body {
        b2Body* body = nullptr;
        BodyDef2D def; // the settings last given
        std::vector<std::uint64_t> shapes;
    };
    struct Shape {
        std::uint64_t key = 0;
        std::uint64_t body = 0;
        b2Body* b2body = nullptr;
        ShapeDef2D def;
        std::uintptr_t user = 0; // the caller's value for this shape
        std::vector<b2Fixture*> fixtures;
        std::vector<int> still; // the fixtures' proxies in their layer's still tree (none on a
                                // dynamic body)
    };
    struct Touch {
        bool trigger = false;
        Vec2 point, normal;
        std::uintptr_t user_a = 0, user_b = 0; // valid in the step that found the pair only
    };
    using Key = std::pair<std::uint64_t, std::uint64_t>;

    b2World world{b2Vec2(0, 0)};
    std::unordered_map<std::uint64_t, Body> bodies;
    std::map<std::uint64_t, Shape> shapes;
    unsigned masks[32];
    using Touching = std::vector<std::pair<Key, Touch>>; // sorted by key
    Touching touching;                                   // the pairs of the last step
    Touching next;                                       // this step's, while it is found
    mutable std::vector<b2Fixture*> found;               // reused by the pair pass
    // The fixtures of kinematic and static bodies by layer: the partners kinematic shapes look
    // for, which Box2D makes no contact for. Apart from the dynamic ones, far fewer are searched;
    // and a shape searches only the layers its own collides with, so a crowd on a layer that
    // ignores itself (monsters among monsters) costs nothing to its members' searches.
    b2DynamicTree still_trees[32];
    int still_counts[32] = {}; // proxies in each tree
    float last_dt = 0;         // the length of the last step
    // One overlapping pair of fixtures: fa belongs to the lower shape key, fb to the higher.
    struct Candidate {
        Key key;
        const b2Fixture* fa = nullptr;
        const b2Fixture* fb = nullptr;
        const b2Contact* contact = nullptr; // Box2D's contact of the two (null when it has none)
    };
    mutable std::vector<Candidate> candidates; // reused by the pair pass
    std::vector<PairEvent2D> events;

    Impl() {
        world.SetAllowSleeping(false);
        filter.impl = this;
        world.SetContactFilter(&filter);
        for (unsigned& m : masks) m = ~0u;
    }

    // Each fixture's user data points at its shape (map nodes never move).
    static const Shape* shape_of(const b2Fixture* f) {
        return reinterpret_cast<const Shape*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
    }

    // Box2D's own contacts (which push dynamic bodies apart) follow the layer matrix too. Its
    // filter bits hold 16 layers only, so the matrix is asked here.
    struct LayerFilter final : b2ContactFilter {
        const Impl* impl = nullptr;
        bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
            return impl->layers_collide(shape_of(a)->def.layer, shape_of(b)->def.layer);
        }
    } filter;

    void build_fixtures(Shape& s) {
        b2Body* body = bodies.at(s.body).body;
        const ShapeDef2D& d = s.def;
        b2FixtureDef fd;
        fd.density = d.density;
        fd.friction = d.friction;
        fd.restitution = d.restitution;
        fd.isSensor = d.trigger;
        fd.userData.pointer = reinterpret_cast<uintptr_t>(&s);
        auto add = [&](const b2Shape& shape) {
            fd.shape = &shape;
            s.fixtures.push_back(body->CreateFixture(&fd));
        };
        auto add_circle = [&](Vec2 c, float r) {
            b2CircleShape shape;
            shape.m_p = to_b2(c);
            shape.m_radius = r;
            add(shape);
        };
        auto add_box = [&](Vec2 c, float hx, float hy, float degrees) {
            b2PolygonShape shape;
            shape.SetAsBox(hx, hy, to_b2(c), rad(degrees));
            add(shape);
        };
        switch (d.kind) {
        case ShapeKind2D::Circle:
            add_circle(d.offset, d.radius);
            break;
        case ShapeKind2D::Box:
            add_box(d.offset, d.size.x * 0.5f, d.size.y * 0.5f, d.angle);
            break;
        case ShapeKind2D::Capsule: {
            Vec2 a, b;
            float r;
            capsule_ends(d, a, b, r);
            float half = distance(a, b) * 0.5f;
            if (half < b2_linearSlop) {
                add_circle(d.offset, r);
                break;
            }
            float along = d.size.x >= d.size.y ? d.angle : d.angle + 90;
            add_box(d.offset, half, r, along);
            add_circle(a, r);
            add_circle(b, r);
            break;
        }
        case ShapeKind2D::Polygon: {
            if (d.points.size() > kMaxPolygonPoints)
                log_warning("2D polygon collider with " + std::to_string(d.points.size()) +
                            " points: only the first 8 are used");
            Core c = core_of(d);
            c.points = welded(c.points);
            if (c.points.size() < 3 || !spans_area(c.points)) {
                log_warning("2D polygon collider needs at least 3 points that span an area; it has "
                            "no shape");
                break;
            }
            std::vector<b2Vec2> pts;
            for (Vec2 p : c.points) pts.push_back(to_b2(p));
            b2PolygonShape shape;
            shape.Set(pts.data(), static_cast<int>(pts.size()));
            add(shape);
            break;
        }
        }
        enlist(s);
    }

    // Puts the shape's fixtures in the tree of still bodies' fixtures when its body is not
    // dynamic (after its fixtures were made or its body changed kind).
    void enlist(Shape& s) {
        delist(s);
        if (s.b2body->GetType() == b2_dynamicBody) return;
        const int layer = s.def.layer & 31;
        for (b2Fixture* f : s.fixtures)
            s.still.push_back(still_trees[layer].CreateProxy(f->GetAABB(0), f));
        still_counts[layer] += static_cast<int>(s.still.size());
    }

    void delist(Shape& s) {
        const int layer = s.def.layer & 31;
        for (int proxy : s.still) still_trees[layer].DestroyProxy(proxy);
        still_counts[layer] -= static_cast<int>(s.still.size());
        s.still.clear();
    }

    // Moves the shape's proxies to its fixtures' current boxes; `displacement` (the body's
    // motion over a step) stretches them ahead, so that a moving body is put back less often.
    void refresh(const Shape& s, b2Vec2 displacement = b2Vec2_zero) {
        for (std::size_t i = 0; i < s.still.size(); ++i)
            still_trees[s.def.layer & 31].MoveProxy(s.still[i], s.fixtures[i]->GetAABB(0),
                                                    displacement);
    }

    // The shapes on `body` (after it changed kind or moved).
    template <class F>
    void for_shapes_of(const Body& body, F&& f) {
        for (std::uint64_t k : body.shapes) f(shapes.at(k));
    }

    void destroy_fixtures(Shape& s) {
        delist(s);
        b2Body* body = bodies.at(s.body).body;
        for (b2Fixture* f : s.fixtures) body->DestroyFixture(f);
        s.fixtures.clear();
    }

    bool layers_collide(int a, int b) const { return (masks[a & 31] >> (b & 31)) & 1u; }

    // Contact point and normal (from a towards b) of two touching shapes.
    void contact_of(const b2Fixture* fa, const b2Fixture* fb, Touch& t) const {
        for (const b2ContactEdge* e = fa->GetBody()->GetContactList(); e; e = e->next) {
            const b2Contact* c = e->contact;
            bool ab = c->GetFixtureA() == fa && c->GetFixtureB() == fb;
            bool ba = c->GetFixtureA() == fb && c->GetFixtureB() == fa;
            if ((!ab && !ba) || !c->IsTouching() || c->GetManifold()->pointCount == 0) continue;
            b2WorldManifold wm;
            c->GetWorldManifold(&wm);
            t.point = from_b2(wm.points[0]);
            t.normal = ab ? from_b2(wm.normal) : -from_b2(wm.normal);
            return;
        }
        b2DistanceInput in;
        in.proxyA.Set(fa->GetShape(), 0);
        in.proxyB.Set(fb->GetShape(), 0);
        in.transformA = fa->GetBody()->GetTransform();
        in.transformB = fb->GetBody()->GetTransform();
        in.useRadii = false;
        b2SimplexCache cache;
        cache.count = 0;
        b2DistanceOutput out;
        b2Distance(&out, &cache, &in);
        t.point = (from_b2(out.pointA) + from_b2(out.pointB)) * 0.5f;
        Vec2 n = from_b2(out.pointB) - from_b2(out.pointA);
        if (n.length() < 1e-6f)
            n = from_b2(fb->GetBody()->GetWorldCenter()) - from_b2(fa->GetBody()->GetWorldCenter());
        t.normal = n.normalized();
    }

    // Box2D's overlap test on the current poses. Two circles away from the boundary are decided
    // by their centres alone, which gives the same answer at a fraction of the cost.
    static bool overlap_now(const b2Fixture* f, const b2Fixture* g) {
        if (f->GetType() == b2Shape::e_circle && g->GetType() == b2Shape::e_circle) {
            const auto* cf = static_cast<const b2CircleShape*>(f->GetShape());
            const auto* cg = static_cast<const b2CircleShape*>(g->GetShape());
            Vec2 pf = from_b2(b2Mul(f->GetBody()->GetTransform(), cf->m_p));
            Vec2 pg = from_b2(b2Mul(g->GetBody()->GetTransform(), cg->m_p));
            if (int v = circles_overlap_verdict(pf, cf->m_radius, pg, cg->m_radius)) return v > 0;
        }
        return b2TestOverlap(f->GetShape(), 0, g->GetShape(), 0, f->GetBody()->GetTransform(),
                             g->GetBody()->GetTransform());
    }

    // Contact point and normal (from a towards b) from Box2D's contact when it touches, else
    // from the distance between the shapes.
    void contact_point(const b2Fixture* fa, const b2Fixture* fb, const b2Contact* c,
                       Touch& t) const {
        if (c && c->IsTouching() && c->GetManifold()->pointCount > 0) {
            b2WorldManifold wm;
            c->GetWorldManifold(&wm);
            t.point = from_b2(wm.points[0]);
            t.normal = c->GetFixtureA() == fa ? from_b2(wm.normal) : -from_b2(wm.normal);
            return;
        }
        contact_of(fa, fb, t);
    }

    static bool is_trigger_pair(const Candidate& c) {
        return shape_of(c.fa)->def.trigger || shape_of(c.fb)->def.trigger;
    }

    // The pair as a touching entry (both shapes exist now: their user values are current).
    std::pair<Key, Touch> touch_of(const Candidate& c) const {
        const Shape& sa = *shape_of(c.fa);
        const Shape& sb = *shape_of(c.fb);
        Touch t;
        t.trigger = sa.def.trigger || sb.def.trigger;
        if (!t.trigger) contact_point(c.fa, c.fb, c.contact, t);
        t.user_a = sa.user;
        t.user_b = sb.user;
        return {c.key, t};
    }

    // Fills `found` with the fixtures whose boxes overlap `box`, in the tree's order.
    void fixtures_in(const b2AABB& box) const {
        struct Query final : b2QueryCallback {
            std::vector<b2Fixture*>* found;
            bool ReportFixture(b2Fixture* g) override {
                found->push_back(g);
                return true;
            }
        } q;
        q.found = &found;
        found.clear();
        world.QueryAABB(&q, box);
    }

    // The fixture pair the visiting shape finds first, walking its fixtures in order and the
    // tree's answer for each: the pair that decides the contact point when two shapes with
    // several fixtures overlap in more than one place.
    Candidate first_found(const Shape& visitor, const Shape& other) const {
        for (const b2Fixture* f : visitor.fixtures) {
            fixtures_in(f->GetAABB(0));
            for (const b2Fixture* g : found) {
                if (shape_of(g) != &other || !overlap_now(f, g)) continue;
                bool lower = visitor.key < other.key;
                return {std::minmax(visitor.key, other.key), lower ? f : g, lower ? g : f,
                        contact_between(f, g)};
            }
        }
        return {};
    }

    static const b2Contact* contact_between(const b2Fixture* f, const b2Fixture* g) {
        for (const b2ContactEdge* e = f->GetBody()->GetContactList(); e; e = e->next) {
            const b2Contact* c = e->contact;
            if ((c->GetFixtureA() == f && c->GetFixtureB() == g) ||
                (c->GetFixtureA() == g && c->GetFixtureB() == f))
                return c;
        }
        return nullptr;
    }

    // The pairs that touch on the final poses of the step, sorted by key. Box2D's contact list
    // already holds every fixture pair with a dynamic body whose boxes overlap; only kinematic
    // shapes look for their kinematic and static partners in the tree. A pair counts once,
    // whichever of its fixtures overlap; the point comes from the fixture pair the visiting
    // shape (the moving one, or the lower key of two moving ones) finds first.
    void find_touching(Touching& now) {
        candidates.clear();
        for (const b2Contact* c = world.GetContactList(); c; c = c->GetNext()) {
            const b2Fixture* f = c->GetFixtureA();
            const b2Fixture* g = c->GetFixtureB();
            const Shape& sf = *shape_of(f);
            const Shape& sg = *shape_of(g);
            if (!layers_collide(sf.def.layer, sg.def.layer) || !overlap_now(f, g)) continue;
            if (sf.key < sg.key)
                candidates.push_back({{sf.key, sg.key}, f, g, c});
            else
                candidates.push_back({{sg.key, sf.key}, g, f, c});
        }
        find_kinematic_pairs();
        std::sort(candidates.begin(), candidates.end(),
                  [](const Candidate& x, const Candidate& y) { return x.key < y.key; });
        now.clear();
        for (std::size_t i = 0; i < candidates.size();) {
            std::size_t j = i + 1;
            while (j < candidates.size() && candidates[j].key == candidates[i].key) ++j;
            // A trigger pair has no contact point, so any of its fixture pairs gives the same
            // entry; only a collision pair touching in several places looks for the first.
            if (j - i == 1 || is_trigger_pair(candidates[i])) {
                now.push_back(touch_of(candidates[i]));
            } else {
                const Shape& a = *shape_of(candidates[i].fa);
                const Shape& b = *shape_of(candidates[i].fb);
                bool a_visits = a.b2body->GetType() != b2_staticBody;
                Candidate first = a_visits ? first_found(a, b) : first_found(b, a);
                if (first.fa) now.push_back(touch_of(first));
            }
            i = j;
        }
    }

    // Kinematic-kinematic and kinematic-static pairs, which Box2D makes no contact for. The
    // kinematic shapes' proxies follow the step first; static ones follow each move at once.
    void find_kinematic_pairs() {
        for (const b2Body* body = world.GetBodyList(); body; body = body->GetNext())
            if (body->GetType() == b2_kinematicBody)
                for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
                    if (f == shape_of(f)->fixtures.front())
                        refresh(*shape_of(f), last_dt * body->GetLinearVelocity());
        for (const b2Body* body = world.GetBodyList(); body; body = body->GetNext()) {
            if (body->GetType() != b2_kinematicBody) continue;
            for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
                const Shape& s = *shape_of(f);
                still_in(f->GetAABB(0), s.def.layer);
                for (const b2Fixture* g : found) {
                    const b2Body* ob = g->GetBody();
                    if (ob == body) continue;
                    const Shape& os = *shape_of(g);
                    if (ob->GetType() == b2_kinematicBody && os.key < s.key) continue;
                    if (!layers_collide(s.def.layer, os.def.layer) || !overlap_now(f, g)) continue;
                    if (s.key < os.key)
                        candidates.push_back({{s.key, os.key}, f, g, nullptr});
                    else
                        candidates.push_back({{os.key, s.key}, g, f, nullptr});
                }
            }
        }
    }

    // Fills `found` with the fixtures of kinematic and static bodies whose boxes overlap `box`,
    // on the layers that `layer` collides with.
    void still_in(const b2AABB& box, int layer) const {
        struct Query {
            const b2DynamicTree* tree;
            std::vector<b2Fixture*>* found;
            bool QueryCallback(int proxy) {
                found->push_back(static_cast<b2Fixture*>(tree->GetUserData(proxy)));
                return true;
            }
        };
        found.clear();
        for (int other = 0; other < 32; ++other) {
            if (still_counts[other] == 0 || !layers_collide(layer, other)) continue;
            Query q{&still_trees[other], &found};
            still_trees[other].Query(&q, box);
        }
    }

    // This step's events from the pairs of the last step and of this one (`next`), which then
    // become the last step's.
    void make_events() {
        events.clear();
        auto emit = [&](const Key& k, PairPhase phase, const Touch& t, bool current) {
            PairEvent2D e;
            e.a = k.first;
            e.b = k.second;
            e.phase = phase;
            e.trigger = t.trigger;
            e.point = t.point;
            e.normal = t.normal;
            if (current) {
                e.user_a = t.user_a;
                e.user_b = t.user_b;
            }
            events.push_back(e);
        };
        auto p = touching.begin();
        auto n = next.begin();
        while (p != touching.end() || n != next.end()) {
            if (n == next.end() || (p != touching.end() && p->first < n->first)) {
                emit(p->first, PairPhase::Exit, p->second, false);
                ++p;
            } else if (p == touching.end() || n->first < p->first) {
                emit(n->first, PairPhase::Enter, n->second, true);
                ++n;
            } else {
                if (p->second.trigger == n->second.trigger) {
                    emit(n->first, PairPhase::Stay, n->second, true);
                } else {
                    emit(p->first, PairPhase::Exit, p->second, false);
                    emit(n->first, PairPhase::Enter, n->second, true);
                }
                ++p;
                ++n;
            }
        }
        touching.swap(next);
    }

    const Shape* shape(std::uint64_t key) const {
        auto it = shapes.find(key);
        return it == shapes.end() ? nullptr : &it->second;
    }

    // Shapes whose fixtures overlap `query` (in world coordinates), filtered and sorted.
    std::vector<std::uint64_t> overlap(const b2Shape& query, unsigned mask, bool triggers) const {
        b2AABB box;
        b2Transform id;
        id.SetIdentity();
        query.ComputeAABB(&box, id, 0);
        struct Query final : b2QueryCallback {
            std::vector<b2Fixture*> found;
            bool ReportFixture(b2Fixture* g) override {
                found.push_back(g);
                return true;
            }
        } q;
        world.QueryAABB(&q, box);
        std::set<std::uint64_t> out;
        for (const b2Fixture* g : q.found) {
            const Shape& s = *shape_of(g);
            std::uint64_t key = s.key;
            if (out.count(key) || !((mask >> (s.def.layer & 31)) & 1u) ||
                (s.def.trigger && !triggers))
                continue;
            if (b2TestOverlap(&query, 0, g->GetShape(), 0, id, g->GetBody()->GetTransform()))
                out.insert(key);
        }
        return {out.begin(), out.end()};
    }
};

Space2D::Space2D(Vec2 gravity) : impl_(std::make_unique<Impl>()) {
    set_gravity(gravity);
}
Space2D::~Space2D() = default;

void Space2D::set_gravity(Vec2 g) {
    impl_->world.SetGravity(to_b2(g));
}
Vec2 Space2D::gravity() const {
    return from_b2(impl_->world.GetGravity());
}

void Space2D::set_layer_masks(const unsigned (&masks)[32]) {
    if (std::equal(masks, masks + 32, impl_->masks)) return;
    std::copy(masks, masks + 32, impl_->masks);
    for (b2Body* b = impl_->world.GetBodyList(); b; b = b->GetNext())
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
}

void Space2D::set_body(std::uint64_t key, const BodyDef2D& def) {
    auto& b = impl_->bodies[key];
    if (b.body && b.def == def) return;
    b2BodyType type = def.body_type == BodyKind::Dynamic     ? b2_dynamicBody
                      : def.body_type == BodyKind::Kinematic ? b2_kinematicBody
                                                             : b2_staticBody;
    if (!b.body) {
        b2BodyDef bd;
        bd.type = type;
        bd.allowSleep = false;
        b.body = impl_->world.CreateBody(&bd);
    }
    if (b.body->GetType() != type) {
        b.body->SetType(type);
        impl_->for_shapes_of(b, [&](Impl::Shape& s) { impl_->enlist(s); });
    }
    b.body->SetGravityScale(def.gravity_scale);
    b.body->SetFixedRotation(def.fixed_rotation);
    b.body->SetLinearDamping(def.linear_damping);
    b.def = def;
}

bool Space2D::has_body(std::uint64_t key) const {
    return impl_->bodies.count(key) != 0;
}

void Space2D::remove_body(std::uint64_t key) {
    auto it = impl_->bodies.find(key);
    if (it == impl_->bodies.end()) return;
    for (std::uint64_t s : std::vector<std::uint64_t>(it->second.shapes)) remove_shape(s);
    impl_->world.DestroyBody(it->second.body);
    impl_->bodies.erase(it);
}

void Space2D::set_pose(std::uint64_t key, Vec2 p, float degrees) {
    Impl::Body& b = impl_->bodies.at(key);
    b.body->SetTransform(to_b2(p), rad(degrees));
    // Static shapes follow their moves here; kinematic ones all follow the step before the pair
    // pass searches the tree, so a move between steps needs nothing more.
    if (b.body->GetType() == b2_staticBody)
        impl_->for_shapes_of(b, [&](const Impl::Shape& s) { impl_->refresh(s); });
}
Vec2 Space2D::position(std::uint64_t key) const {
    return from_b2(impl_->bodies.at(key).body->GetPosition());
}
float Space2D::angle(std::uint64_t key) const {
    return impl_->bodies.at(key).body->GetAngle() * kRadToDeg;
}
void Space2D::pose(std::uint64_t key, Vec2& p, float& degrees) const {
    const b2Body* b = impl_->bodies.at(key).body;
    p = from_b2(b->GetPosition());
    degrees = b->GetAngle() * kRadToDeg;
}
Vec2 Space2D::velocity(std::uint64_t key) const {
    return from_b2(impl_->bodies.at(key).body->GetLinearVelocity());
}
void Space2D::set_velocity(std::uint64_t key, Vec2 v) {
    impl_->bodies.at(key).body->SetLinearVelocity(to_b2(v));
}
void Space2D::add_force(std::uint64_t key, Vec2 f) {
    impl_->bodies.at(key).body->ApplyForceToCenter(to_b2(f), true);
}

void Space2D::set_shape(std::uint64_t key, std::uint64_t body, const ShapeDef2D& given,
                        std::uintptr_t user) {
    const ShapeDef2D def = made_safe(given);
    auto it = impl_->shapes.find(key);
    if (it != impl_->shapes.end()) {
        it->second.user = user;
        if (it->second.body == body && it->second.def == def) return;
        remove_shape(key);
    }
    Impl::Shape& s = impl_->shapes[key];
    s.key = key;
    s.user = user;
    s.body = body;
    s.b2body = impl_->bodies.at(body).body;
    s.def = def;
    impl_->bodies.at(body).shapes.push_back(key);
    impl_->build_fixtures(s);
}

bool Space2D::has_shape(std::uint64_t key) const {
    return impl_->shapes.count(key) != 0;
}

void Space2D::remove_shape(std::uint64_t key) {
    auto it = impl_->shapes.find(key);
    if (it == impl_->shapes.end()) return;
    impl_->destroy_fixtures(it->second);
    auto& list = impl_->bodies.at(it->second.body).shapes;
    list.erase(std::remove(list.begin(), list.end(), key), list.end());
    impl_->shapes.erase(it);
}

void Space2D::step(float dt) {
    impl_->world.Step(dt, 8, 3);
    impl_->last_dt = dt;
    impl_->find_touching(impl_->next);
    impl_->make_events();
}

const std::vector<PairEvent2D>& Space2D::events() const {
    return impl_->events;
}

std::vector<std::uint64_t> Space2D::overlap_circle(Vec2 center, float radius, unsigned mask,
                                                   bool triggers) const {
    b2CircleShape c;
    c.m_p = to_b2(center);
    c.m_radius = std::max(radius, 0.0f);
    return impl_->overlap(c, mask, triggers);
}

std::vector<std::uint64_t> Space2D::overlap_box(Vec2 center, Vec2 size, float degrees,
                                                unsigned mask, bool triggers) const {
    b2PolygonShape box;
    box.SetAsBox(std::max(size.x * 0.5f, kMinSize), std::max(size.y * 0.5f, kMinSize),
                 to_b2(center), rad(degrees));
    return impl_->overlap(box, mask, triggers);
}

std::optional<RayHit2D> Space2D::raycast(Vec2 origin, Vec2 direction, float max_distance,
                                         unsigned mask,
                                         const std::function<bool(std::uint64_t)>& accept) const {
    // Box2D aborts on a segment that is not finite or has no length, also one whose end rounds
    // onto its start (a short ray far out): all of these hit nothing.
    const Vec2 end = origin + direction.normalized() * max_distance;
    const Vec2 segment = end - origin;
    if (!(max_distance > 0) || !std::isfinite(segment.x) || !std::isfinite(segment.y) ||
        !(segment.length_squared() > 0))
        return std::nullopt;
    struct Ray final : b2RayCastCallback {
        unsigned mask;
        const std::function<bool(std::uint64_t)>* accept;
        std::optional<RayHit2D> best;
        float best_fraction = 2;
        float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n,
                            float fraction) override {
            const auto& s = *Impl::shape_of(f);
            std::uint64_t key = s.key;
            if (s.def.trigger || !((mask >> (s.def.layer & 31)) & 1u)) return -1;
            if (*accept && !(*accept)(key)) return -1;
            if (fraction < best_fraction || (fraction == best_fraction && key < best->shape)) {
                best_fraction = fraction;
                best = RayHit2D{key, from_b2(p), from_b2(n), 0};
            }
            return fraction;
        }
    } ray;
    ray.mask = mask;
    ray.accept = &accept;
    impl_->world.RayCast(&ray, to_b2(origin), to_b2(end));
    if (ray.best) ray.best->distance = ray.best_fraction * max_distance;
    return ray.best;
}

Vec2 Space2D::closest_point(std::uint64_t key, Vec2 p) const {
    const Impl::Shape* s = impl_->shape(key);
    if (!s) return p;
    const b2Body* b = impl_->bodies.at(s->body).body;
    return shape_closest_point(s->def, from_b2(b->GetPosition()), b->GetAngle() * kRadToDeg, p);
}

void Space2D::shape_aabb(std::uint64_t key, Vec2& lo, Vec2& hi) const {
    const Impl::Shape* s = impl_->shape(key);
    lo = hi = Vec2{};
    if (!s) return;
    const b2Body* b = impl_->bodies.at(s->body).body;
    platform::shape_aabb(s->def, from_b2(b->GetPosition()), b->GetAngle() * kRadToDeg, lo, hi);
}

} // namespace platform
