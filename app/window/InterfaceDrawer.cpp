/*
 * Walks the world's canvases and turns their widgets into shapes, pictures and text in window
 * pixels. Each root canvas gets a TreeSpace, which holds the mapping from its canvas units to the
 * window, and draw_tree passes that same space down to every descendant. The widget functions
 * therefore work in canvas units and convert just before they call the painter or the text drawer,
 * whichever kind of canvas they are in. Joysticks bypass this and go straight through the
 * ScreenMap.
 */
#include "window/InterfaceDrawer.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/core/World.h"
#include "platform/input/OnScreenJoystick.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "window/Painter.h"
#include "window/TextDrawer.h"
#include "window/Textures.h"
#include "window/View.h"

namespace app::window {

using namespace platform;

namespace {

constexpr float kPi = 3.14159265358979f;
const Color kSliderFill{0.25f, 0.6f, 1, 1};
const Color kSliderHandle{1, 1, 1, 1};
const Color kStickRing{1, 1, 1, 0.6f};

// Where one tree draws: canvas units to window pixels, and window pixels per canvas unit.
struct TreeSpace {
    // Returns false when a point cannot be placed in the window; the drawing functions then leave
    // out the whole shape.
    std::function<bool(Vec2, Vec2&)> to_window;
    float pixels_per_unit = 1;
    bool takes_pointer = true; // a world canvas takes none
};

// Bundles references to the caller's drawing tools for the length of one draw_interface call.
struct Frame {
    Painter& painter;
    Textures& textures;
    TextDrawer& text;
};

// Multiplies rather than replaces, so a colour keeps its own transparency: 0.6 at a group alpha of
// 0.5 becomes 0.3.
Color with_alpha(Color c, float a) {
    return {c.r, c.g, c.b, c.a * a};
}

// The four window corners of a canvas-unit rectangle, counter-clockwise from the bottom-left.
bool rect_corners(const TreeSpace& s, Rect r, std::array<Vec2, 4>& p) {
    // The corner order must match the texture coordinates in draw_rect. On a false result p may be
    // only partly filled.
    return s.to_window(r.min, p[0]) && s.to_window({r.max.x, r.min.y}, p[1]) &&
           s.to_window(r.max, p[2]) && s.to_window({r.min.x, r.max.y}, p[3]);
}

void draw_rect(const Frame& f, const TreeSpace& s, Rect r, SDL_Texture* tex, Vec2 uv0, Vec2 uv1,
               Color c) {
    std::array<Vec2, 4> p;
    if (!rect_corners(s, r, p)) return;
    if (!tex) return f.painter.quad(p, c);
    // Texture v runs downwards while canvas y runs upwards, so the bottom corners take uv1.y and
    // the top ones uv0.y.
    f.painter.textured_quad(
        tex, p, {Vec2{uv0.x, uv1.y}, Vec2{uv1.x, uv1.y}, Vec2{uv1.x, uv0.y}, Vec2{uv0.x, uv0.y}},
        c);
}

void draw_image(const Frame& f, const TreeSpace& s, const Object& o, Rect r, float alpha) {
    auto* img = o.get_component<Image>();
    if (!img || !img->enabled()) return;
    Color c = img->color;
    if (auto* sel = o.get_component<Selectable>()) c = tint(c, sel->current_color());
    c = with_alpha(c, alpha);
    // With no sprite the texture is null, which draw_rect draws as a plain rectangle.
    SDL_Texture* tex = img->sprite.empty() ? nullptr : f.textures.image(img->sprite.path);
    float fill = img->fill_method == FillMethod::None ? 1 : img->fill_amount();
    if (fill <= 0) return;
    switch (img->fill_method) {
    // The rectangle and the texture range are cut by the same share, so the picture is cropped,
    // not squeezed. A width of 200 at fill 0.25 draws 50 units with u from 0 to 0.25.
    case FillMethod::Horizontal:
        r.max.x = r.min.x + r.size().x * fill;
        return draw_rect(f, s, r, tex, {0, 0}, {fill, 1}, c);
    case FillMethod::Vertical:
        r.max.y = r.min.y + r.size().y * fill;
        return draw_rect(f, s, r, tex, {0, 1 - fill}, {1, 1}, c); // the picture's lower part
    case FillMethod::Radial: {
        // Clockwise from the top, as a pie over the rectangle's inscribed circle.
        Vec2 centre;
        if (!s.to_window(r.center(), centre)) return;
        float radius = 0.5f * std::min(r.size().x, r.size().y) * s.pixels_per_unit;
        if (fill >= 1) return f.painter.disc(centre, radius, c);
        // Angles run counter-clockwise from the right, so the end stays at the top and the start
        // moves back as the fill grows. Fill 0.25 spans 0 to kPi / 2, the upper right quarter.
        f.painter.pie(centre, radius, kPi / 2 - fill * 2 * kPi, kPi / 2, c);
        return;
    }
    case FillMethod::None:
        return draw_rect(f, s, r, tex, {0, 0}, {1, 1}, c);
    }
}

void draw_slider(const Frame& f, const TreeSpace& s, const Slider& sl, Rect r, float alpha) {
    float t = sl.normalized_value();
    Rect filled = r;
    filled.max.x = r.min.x + r.size().x * t;
    // Tinting with white at this alpha changes only the opacity. The fill and the handle share the
    // result, so they fade together.
    Color tone = tint(sl.current_color(), {1, 1, 1, alpha});
    draw_rect(f, s, filled, nullptr, {0, 0}, {1, 1}, tint(kSliderFill, tone));
    // A slider the player cannot drag is a bar (health, experience, progress): no handle.
    if (!sl.interactable || !s.takes_pointer) return;
    // The handle is centred on the fill's end and sticks out a quarter of the height above and
    // below. A slider 20 units high gets a handle 12 wide and 30 high; the minimum of 4 is a
    // half-width, for thin sliders.
    float hw = std::max(r.size().y * 0.3f, 4.0f);
    float x = filled.max.x;
    draw_rect(f, s,
              Rect{{x - hw, r.min.y - r.size().y * 0.25f}, {x + hw, r.max.y + r.size().y * 0.25f}},
              nullptr, {0, 0}, {1, 1}, tint(kSliderHandle, tone));
}

// Only the centre is mapped to the window, so the text's size has to come from the space's scale
// and the widget's own.
void draw_label(const Frame& f, const TreeSpace& s, const Label& l, Rect r, float alpha,
                float scale) {
    Vec2 centre;
    if (!s.to_window(r.center(), centre)) return;
    f.text.draw(l.runs(), l.font.path, SDL_FPoint{centre.x, centre.y}, s.pixels_per_unit * scale,
                alpha);
}

void draw_widget(const Frame& f, const TreeSpace& s, const Object& o) {
    auto* rt = o.get_component<RectTransform>();
    // An object without a RectTransform draws nothing itself, but draw_tree still visits its
    // children.
    if (!rt) return;
    Rect r = rt->rect();
    float alpha = CanvasGroup::effect_on(o).alpha;
    draw_image(f, s, o, r, alpha);
    if (auto* sl = o.get_component<Slider>(); sl && sl->enabled()) draw_slider(f, s, *sl, r, alpha);
    if (auto* l = o.get_component<Label>(); l && l->enabled())
        draw_label(f, s, *l, r, alpha, std::abs(rt->total_scale().y));
}

void draw_tree(const Frame& f, const TreeSpace& s, const Object& o) {
    // Returning here drops the whole subtree, so testing each object's own flag is enough on the
    // way down.
    if (!o.active_self() || o.destroying()) return;
    draw_widget(f, s, o);
    for (Object* c : o.children()) draw_tree(f, s, *c);
}

// Root canvases (no canvas above them), in the pointer's order.
std::vector<Canvas*> root_canvases(const World& world) {
    std::vector<Canvas*> list;
    for (Canvas* c : world.find_all<Canvas>()) {
        Object* p = c->object().parent();
        // A nested canvas is drawn as part of the outer one's tree, so listing it too would draw
        // it twice. The search starts at the parent so that a canvas does not find itself.
        if (c->is_live() && (!p || !p->get_component_in_parent<Canvas>())) list.push_back(c);
    }
    std::stable_sort(list.begin(), list.end(), [](const Canvas* a, const Canvas* b) {
        return a->sort_order < b->sort_order;
    });
    return list;
}

TreeSpace world_space(const Canvas& c, const View& view) {
    const Object& o = c.object();
    Vec2 mid = c.rect().center();
    TreeSpace s;
    // The canvas rectangle's centre is moved to the object's origin: with a centre of (100, 50),
    // that canvas point becomes local (0, 0, 0). The lambda refers to the object and the view, so
    // both must outlive the space.
    s.to_window = [&o, &view, mid](Vec2 p, Vec2& out) {
        return view.to_window(o.transform_point(Vec3{p.x - mid.x, p.y - mid.y, 0}), out);
    };
    // One scale, measured at the object's position, serves the whole canvas for text and radial
    // fills.
    s.pixels_per_unit = std::abs(o.lossy_scale().x) * view.pixels_per_unit(o.position());
    s.takes_pointer = false;
    return s;
}

TreeSpace screen_space(const Canvas& c, const ScreenMap& map) {
    TreeSpace s;
    s.to_window = [&c, map](Vec2 p, Vec2& out) {
        out = map.to_window(c.canvas_to_screen(p));
        return true;
    };
    // Takes the x of canvas point (1, 0) as the scale, which counts on canvas x 0 lying at screen
    // x 0.
    s.pixels_per_unit = c.canvas_to_screen({1, 0}).x * map.window_per_screen;
    return s;
}

// A stick shows a ring for its reach unless its object has an image of its own, and a knob
// disc unless a knob widget (which the stick moves) shows it. A stick placed as a widget fades
// with the canvas groups above it, as its knob does (a hidden control group hides it).
void draw_stick(const Frame& f, const ScreenMap& map, const OnScreenJoystick& j) {
    const Object& o = j.object();
    const float alpha = CanvasGroup::effect_on(o).alpha;
    if (alpha <= 0) return;
    const Color ring = with_alpha(kStickRing, alpha);
    Vec2 centre = map.to_window(j.center);
    float r = j.radius * map.window_per_screen;
    if (!o.get_component<Image>()) f.painter.ring(centre, r, 3, ring);
    if (j.knob) return;
    Vec2 v = j.value();
    // The stick's y points up and window y down, hence the minus. At full deflection the knob's
    // centre lies on the ring.
    f.painter.disc(centre + Vec2{v.x, -v.y} * r, r * 0.35f, ring);
}

} // namespace

void draw_interface(const World& world, const View& view, const ScreenMap& map, Painter& painter,
                    Textures& textures, TextDrawer& text) {
    Frame f{painter, textures, text};
    auto canvases = root_canvases(world);
    // Both passes use the same sorted list, so sort_order decides only among canvases of the same
    // pass.
    for (Canvas* c : canvases)
        if (c->render_mode == RenderMode::World) draw_tree(f, world_space(*c, view), c->object());
    for (Canvas* c : canvases)
        if (c->render_mode != RenderMode::World) draw_tree(f, screen_space(*c, map), c->object());
    for (auto* j : world.find_all<OnScreenJoystick>())
        if (j->is_live()) draw_stick(f, map, *j);
}

} // namespace app::window
