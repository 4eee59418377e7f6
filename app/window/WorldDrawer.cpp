/*
 * Paints a world as flat shapes, pictures and text in painter's order: what comes later covers
 * what came before. draw_world puts meshes down first, then the warning indicators, then sprites,
 * lines, trails and tile layers sorted by their order, and last particles and the labels outside a
 * canvas. The helpers share a Frame and work alike: they project world points through the View,
 * give up on a shape or a part of it when a point cannot be projected, and hand window pixels to
 * the Painter or TextDrawer.
 */
#include "window/WorldDrawer.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "platform/core/World.h"
#include "platform/fx/AreaIndicators.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tilemap/TileMapLayer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"
#include "window/Painter.h"
#include "window/TextDrawer.h"
#include "window/Textures.h"
#include "window/View.h"

namespace app::window {

using namespace platform;

namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.0f;
const Color kWarningEdge{1, 0.25f, 0.1f, 0.8f};
const Color kWarningFill{1, 0.25f, 0.1f, 0.35f};

// The references last for one draw_world() call, which the queued draws below depend on.
struct Frame {
    const World& world;
    const View& view;
    Painter& painter;
    Textures& textures;
    TextDrawer& text;
    float ui_scale;
};

// Projects four object-local corners; false when any lies behind the camera.
bool corners(const Frame& f, const Object& o, const std::array<Vec3, 4>& local,
             std::array<Vec2, 4>& out) {
    // There is no clipping: one corner that cannot be projected rejects the shape, with out partly
    // filled.
    for (std::size_t i = 0; i < 4; ++i)
        if (!f.view.to_window(o.transform_point(local[i]), out[i])) return false;
    return true;
}

// One picture (or shape) over the local rectangle [x0, x1] x [y0, y1] with texture part uv.
void sprite_cell(const Frame& f, const Object& o, SDL_Texture* tex, float x0, float y0, float x1,
                 float y1, Vec2 uv0, Vec2 uv1, Color c) {
    std::array<Vec2, 4> p;
    if (!corners(f, o, {Vec3{x0, y0, 0}, Vec3{x1, y0, 0}, Vec3{x1, y1, 0}, Vec3{x0, y1, 0}}, p))
        return;
    if (!tex) return f.painter.quad(p, c);
    // Texture v runs downwards, local y upwards.
    f.painter.textured_quad(
        tex, p, {Vec2{uv0.x, uv1.y}, Vec2{uv1.x, uv1.y}, Vec2{uv1.x, uv0.y}, Vec2{uv0.x, uv0.y}},
        c);
}

// A skinned mesh on a sprite's object stands for the sprite's body: it is not drawn itself, and
// its base colour (the units' hurt flash) turns the sprite toward that colour, the more the
// further it is from white (a white body leaves the sprite's own colour).
const SkinnedMeshRenderer* body_mesh(const Object& o) {
    const auto* m = o.get_component<SkinnedMeshRenderer>();
    return m && m->is_live() && o.get_component<SpriteRenderer>() ? m : nullptr;
}

Color sprite_tint(const SpriteRenderer& s) {
    const SkinnedMeshRenderer* m = body_mesh(s.object());
    auto mat = m ? m->shared_material() : nullptr;
    if (!mat || !mat->has_color("_BaseColor")) return s.color;
    const Color base = mat->color("_BaseColor");
    // A base colour of (1, 0.4, 0.4) has 0.4 as its smallest channel, so away is 0.6 and the
    // sprite moves 60% toward it; white gives 0.
    const float away = 1 - std::clamp(std::min({base.r, base.g, base.b}), 0.0f, 1.0f);
    Color c = lerp(s.color, base, away);
    // The sprite keeps its own transparency; the blend would have mixed in the body's.
    c.a = s.color.a;
    return c;
}

void draw_sprite(const Frame& f, const SpriteRenderer& s) {
    const Object& o = s.object();
    const Color colour = sprite_tint(s);
    SDL_Texture* tex = f.textures.sprite(s.sprite);
    SDL_Point px = texture_size(tex);
    // A picture kSpritePixelsPerUnit pixels wide covers one unit; a missing one counts as 1x1.
    Vec2 cell = tex ? Vec2{px.x / kSpritePixelsPerUnit, px.y / kSpritePixelsPerUnit} : Vec2{1, 1};
    Vec2 area = s.tiled ? s.size : cell;
    // Flipping swaps the ends of the texture range, which leaves the corners where they are.
    Vec2 uv0{s.flip_x ? 1.0f : 0.0f, s.flip_y ? 1.0f : 0.0f};
    Vec2 uv1{s.flip_x ? 0.0f : 1.0f, s.flip_y ? 0.0f : 1.0f};
    // Drawn as one piece when not tiled or when there is no picture to repeat; the size check also
    // keeps the divisions below from dividing by zero.
    if (!s.tiled || !tex || cell.x <= 0 || cell.y <= 0) {
        sprite_cell(f, o, tex, -area.x / 2, -area.y / 2, area.x / 2, area.y / 2, uv0, uv1, colour);
        return;
    }
    // A tiled sprite repeats its picture over `size`, the last row and column cut short.
    int nx = std::min(static_cast<int>(std::ceil(area.x / cell.x)), 256);
    int ny = std::min(static_cast<int>(std::ceil(area.y / cell.y)), 256);
    // An area 2.5 wide with cells 1 wide takes 3 columns. The last runs from 0.75 to 1.25, so
    // part.x is 0.5 and half the picture's width shows; flipped, its texture range goes from 1 to
    // 0.5. Columns and rows past 256 are not drawn.
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i) {
            float x0 = -area.x / 2 + static_cast<float>(i) * cell.x,
                  y0 = -area.y / 2 + static_cast<float>(j) * cell.y;
            float x1 = std::min(x0 + cell.x, area.x / 2), y1 = std::min(y0 + cell.y, area.y / 2);
            Vec2 part{(x1 - x0) / cell.x, (y1 - y0) / cell.y};
            Vec2 a{uv0.x, uv0.y},
                b{uv0.x + (uv1.x - uv0.x) * part.x, uv0.y + (uv1.y - uv0.y) * part.y};
            sprite_cell(f, o, tex, x0, y0, x1, y1, a, b, colour);
        }
}

void draw_tiles(const Frame& f, const TileMapLayer& layer, Color renderer_tint) {
    if (!layer.map) return;
    const TileMap& map = *layer.map;
    CellBox box = map.cell_bounds();
    // A box above 65,536 cells (more than 256x256x1) is skipped whole, not drawn in part.
    if (box.volume() > 65536) return;
    const Grid& g = *map.grid();
    Color layer_tint = tint(map.color(), renderer_tint);
    auto tiles = map.tiles_block(box);
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        if (!tiles[i]) continue;
        auto sx = static_cast<std::int64_t>(box.size.x), sy = static_cast<std::int64_t>(box.size.y);
        auto k = static_cast<std::int64_t>(i);
        // The block runs along x, then y, then z. In a box of 10x5x2, index 57 is x 57 % 10 = 7, y
        // (57 / 10) % 5 = 0 and z 57 / 50 = 1, added to the box's corner.
        Cell3 c{box.position.x + static_cast<int>(k % sx),
                box.position.y + static_cast<int>((k / sx) % sy),
                box.position.z + static_cast<int>(k / (sx * sy))};
        Vec3 centre = g.cell_to_local(c);
        Vec3 h{g.cell_size.x / 2, g.cell_size.y / 2, 0};
        std::array<Vec2, 4> p;
        if (!corners(f, layer.object(),
                     {centre + Vec3{-h.x, -h.y, 0}, centre + Vec3{h.x, -h.y, 0},
                      centre + Vec3{h.x, h.y, 0}, centre + Vec3{-h.x, h.y, 0}},
                     p))
            continue;
        // A tile is a flat rectangle in its own colour, tinted by the map's and the renderer's; no
        // picture is drawn for it.
        f.painter.quad(p, tint(tiles[i]->color(), layer_tint));
    }
}

// A polyline with widths and colours interpolated along it.
void draw_polyline(const Frame& f, const std::vector<Vec3>& points, float w0, float w1, Color c0,
                   Color c1) {
    // One point makes no segment, and would make the division by size() - 1 below divide by zero.
    if (points.size() < 2) return;
    std::vector<Vec2> p(points.size());
    std::vector<float> width(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (!f.view.to_window(points[i], p[i])) return;
        // t goes by index, not by distance: the second of 5 points has t 0.25, so a width from 2
        // to 1 is 1.75 there, times the pixels per unit at that point.
        float t = static_cast<float>(i) / static_cast<float>(points.size() - 1);
        width[i] = (w0 + (w1 - w0) * t) * f.view.pixels_per_unit(points[i]);
    }
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        float t0 = static_cast<float>(i) / static_cast<float>(points.size() - 1);
        float t1 = static_cast<float>(i + 1) / static_cast<float>(points.size() - 1);
        f.painter.segment(p[i], p[i + 1], width[i], width[i + 1], lerp(c0, c1, t0),
                          lerp(c0, c1, t1));
    }
}

void draw_line(const Frame& f, const LineRenderer& l) {
    std::vector<Vec3> pts = l.positions;
    if (!l.world_space)
        for (Vec3& p : pts) p = l.object().transform_point(p);
    draw_polyline(f, pts, l.start_width * l.width_multiplier, l.end_width * l.width_multiplier,
                  l.start_color, l.end_color);
}

// A trail from its object (start colour) back to its oldest point (end colour).
void draw_trail(const Frame& f, const TrailRenderer& t) {
    if (t.points().empty() || t.time <= 0) return;
    std::vector<Vec3> pts{t.object().position()};
    // Read backwards, as the newest point is stored last and joins the object.
    for (auto it = t.points().rbegin(); it != t.points().rend(); ++it) pts.push_back(it->position);
    draw_polyline(f, pts, t.width_multiplier, 0, t.start_color, t.end_color);
}

void draw_mesh(const Frame& f, const Renderer& r) {
    auto m = r.shared_material();
    // The mesh's own shape is not drawn: a 1x1 square on the object's local x-z plane stands for
    // it, grey when the material has no base colour.
    Color c =
        m && m->has_color("_BaseColor") ? m->color("_BaseColor") : Color{0.55f, 0.55f, 0.58f, 1};
    std::array<Vec2, 4> p;
    if (corners(f, r.object(),
                {Vec3{-0.5f, 0, -0.5f}, Vec3{0.5f, 0, -0.5f}, Vec3{0.5f, 0, 0.5f},
                 Vec3{-0.5f, 0, 0.5f}},
                p))
        f.painter.quad(p, c);
}

// The screen angle (radians, counter-clockwise from +x) of a ground heading in degrees about y.
bool screen_heading(const Frame& f, Vec3 at, float degrees, Vec2 from, float& angle) {
    // 0 degrees points along +z and 90 along +x. The angle is measured between two projected
    // points, so it follows the camera's view of the ground; the minus below is there because
    // window y runs down.
    Vec3 dir{std::sin(degrees * kDegToRad), 0, std::cos(degrees * kDegToRad)};
    Vec2 to;
    if (!f.view.to_window(at + dir, to)) return false;
    angle = std::atan2(-(to.y - from.y), to.x - from.x);
    return true;
}

void draw_circle_indicator(const Frame& f, const CircleIndicator& c) {
    const Object* part = c.circle.get() ? c.circle.get() : &c.object();
    Vec2 centre;
    if (!f.view.to_window(part->position(), centre)) return;
    // The scale is a diameter: 4 gives a radius of 2 units. The disc grows with fill_progress()
    // until it meets the ring at 1.
    float r = 0.5f * std::abs(part->lossy_scale().x) * f.view.pixels_per_unit(part->position());
    f.painter.ring(centre, r, 2, kWarningEdge);
    f.painter.disc(centre, r * c.fill_progress(), kWarningFill);
}

void draw_arc_indicator(const Frame& f, const ArcIndicator& a) {
    const Object& o = a.object();
    Vec2 centre;
    float heading = 0;
    if (!f.view.to_window(o.position(), centre) ||
        !screen_heading(f, o.position(), a.angle, centre, heading))
        return;
    float r = 0.5f * std::abs(o.lossy_scale().x) * f.view.pixels_per_unit(o.position());
    // Half the arc goes to either side of the heading: an arc of 90 covers 45 degrees each way.
    float half = std::clamp(a.arc, 0.0f, 360.0f) * 0.5f * kDegToRad;
    f.painter.pie(centre, r, heading - half, heading + half, kWarningFill);
    f.painter.pie(centre, r * a.fill_progress(), heading - half, heading + half, kWarningFill);
}

void draw_line_indicator(const Frame& f, const LineIndicator& l) {
    Vec3 at = l.object().position();
    Vec3 dir{std::sin(l.angle * kDegToRad), 0, std::cos(l.angle * kDegToRad)};
    Vec2 a, b, m;
    if (!f.view.to_window(at, a) || !f.view.to_window(at + dir * l.length(), b) ||
        !f.view.to_window(at + dir * (l.length() * l.fill_progress()), m))
        return;
    float w = l.width() * f.view.pixels_per_unit(at);
    f.painter.segment(a, b, w, w, kWarningFill, kWarningFill);
    if (l.fill_progress() > 0) f.painter.segment(a, m, w, w, kWarningEdge, kWarningEdge);
}

void draw_particles(const Frame& f, ParticleSystem& ps) {
    for (const Particle& p : ps.model().particles()) {
        Vec2 at;
        if (!f.view.to_window(p.position, at)) continue;
        // Used as alpha: age 1 of a lifetime of 4 leaves 0.75. A lifetime of 0 stays opaque
        // instead of dividing by zero.
        float life = p.lifetime > 0 ? std::clamp(1 - p.age / p.lifetime, 0.0f, 1.0f) : 1;
        float r = 0.5f * p.size * f.view.pixels_per_unit(p.position);
        // At least one pixel in radius, so distant particles do not vanish.
        f.painter.disc(at, std::max(r, 1.0f), Color{1, 0.9f, 0.6f, life});
    }
}

void draw_world_label(const Frame& f, const Label& l) {
    Vec2 at;
    if (!f.view.to_window(l.object().position(), at)) return;
    float scale = std::abs(l.object().lossy_scale().x) * f.ui_scale;
    f.text.draw(l.runs(), l.font.path, SDL_FPoint{at.x, at.y}, scale, 1);
}

} // namespace

void draw_world(const World& world, const View& view, Painter& painter, Textures& textures,
                TextDrawer& text, float ui_scale) {
    Frame f{world, view, painter, textures, text, ui_scale};
    for (auto* m : world.find_all<MeshRenderer>())
        if (m->is_live()) draw_mesh(f, *m);
    for (auto* m : world.find_all<SkinnedMeshRenderer>())
        if (m->is_live() && !body_mesh(m->object())) draw_mesh(f, *m);
    for (auto* c : world.find_all<CircleIndicator>())
        if (c->is_live()) draw_circle_indicator(f, *c);
    for (auto* a : world.find_all<ArcIndicator>())
        if (a->is_live()) draw_arc_indicator(f, *a);
    for (auto* l : world.find_all<LineIndicator>())
        if (l->is_live()) draw_line_indicator(f, *l);

    struct Item {
        int order;
        std::function<void()> draw;
    };
    // Drawing is put off so that the different kinds can be sorted together. The lambdas hold f by
    // reference and the components by pointer, and run before this function returns.
    std::vector<Item> items;
    for (Renderer* r : world.find_all<Renderer>()) {
        if (!r->is_live()) continue;
        if (auto* s = dynamic_cast<SpriteRenderer*>(r)) {
            if (!s->sprite.empty())
                items.push_back({s->sorting_order, [&f, s] { draw_sprite(f, *s); }});
        } else if (auto* l = dynamic_cast<LineRenderer*>(r)) {
            items.push_back({l->sorting_order, [&f, l] { draw_line(f, *l); }});
        } else if (auto* t = dynamic_cast<TrailRenderer*>(r)) {
            items.push_back({t->sorting_order, [&f, t] { draw_trail(f, *t); }});
        } else if (auto* tm = dynamic_cast<TilemapRenderer*>(r)) {
            for (auto* layer : tm->object().get_components<TileMapLayer>())
                if (layer->is_live())
                    items.push_back(
                        {tm->sorting_order, [&f, layer, tm] { draw_tiles(f, *layer, tm->color); }});
        }
    }
    // Layers without a TilemapRenderer get order 0 and a white tint; those with one are handled
    // above, and the test keeps them from being drawn twice.
    for (auto* layer : world.find_all<TileMapLayer>())
        if (layer->is_live() && !layer->object().get_component<TilemapRenderer>())
            items.push_back({0, [&f, layer] { draw_tiles(f, *layer, Color::white()); }});
    // Stable, so items of equal order keep the sequence they were queued in.
    std::stable_sort(items.begin(), items.end(),
                     [](const Item& a, const Item& b) { return a.order < b.order; });
    for (auto& i : items) i.draw();

    for (auto* ps : world.find_all<ParticleSystem>())
        if (ps->is_live()) draw_particles(f, *ps);
    for (auto* l : world.find_all<Label>())
        if (l->is_live() && !l->object().get_component_in_parent<Canvas>()) draw_world_label(f, *l);
}

} // namespace app::window
