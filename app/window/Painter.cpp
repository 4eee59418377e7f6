/*
 * Builds each shape as coloured triangles in window pixels and hands it to SDL_RenderGeometry in a
 * single call, so later calls draw over earlier ones. Colours stay floating point until to_sdl
 * clamps and rounds them to bytes. Rectangles go through quad and discs through pie, so those two
 * hold the shared rules.
 */
#include "window/Painter.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace app::window {

using platform::Color;
using platform::Vec2;

namespace {

// The negated test catches NaN as well as zero and below, so neither reaches lround. Values above
// 1 become 255, and 0.5 becomes 128.
Uint8 channel(float v) {
    if (!(v > 0)) return 0;
    return static_cast<Uint8>(std::lround(std::min(v, 1.0f) * 255.0f));
}

SDL_Vertex vertex(Vec2 p, SDL_Color c, Vec2 uv = {0, 0}) {
    return SDL_Vertex{SDL_FPoint{p.x, p.y}, c, SDL_FPoint{uv.x, uv.y}};
}

constexpr float kPi = 3.14159265358979f;

// Segments for a circle of this radius: smooth enough, never absurd.
int segments_for(float radius, float span) {
    // Aims at about 6 pixels of arc per segment: a full circle of radius 100 needs 105. The limits
    // keep tiny circles at 6 segments and large ones at 256.
    int n = static_cast<int>(std::ceil(std::clamp(radius, 4.0f, 400.0f) * span / 6.0f));
    return std::clamp(n, 6, 256);
}

} // namespace

SDL_Color to_sdl(Color c) {
    return SDL_Color{channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

// Multiplies channel by channel without clamping; white leaves a colour as it is.
Color tint(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

void Painter::quad(const std::array<Vec2, 4>& p, Color c) {
    SDL_Color k = to_sdl(c);
    if (k.a == 0) return;
    SDL_Vertex v[4] = {vertex(p[0], k), vertex(p[1], k), vertex(p[2], k), vertex(p[3], k)};
    // Two triangles share the diagonal from p[0] to p[2], so the corners must be given in order
    // around the shape.
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, nullptr, v, 4, idx, 6);
}

void Painter::textured_quad(SDL_Texture* t, const std::array<Vec2, 4>& p,
                            const std::array<Vec2, 4>& uv, Color c) {
    SDL_Color k = to_sdl(c);
    if (k.a == 0) return;
    SDL_Vertex v[4] = {vertex(p[0], k, uv[0]), vertex(p[1], k, uv[1]), vertex(p[2], k, uv[2]),
                       vertex(p[3], k, uv[3])};
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, t, v, 4, idx, 6);
}

void Painter::rect(float x0, float y0, float x1, float y1, Color c) {
    quad({Vec2{x0, y0}, Vec2{x1, y0}, Vec2{x1, y1}, Vec2{x0, y1}}, c);
}

void Painter::segment(Vec2 a, Vec2 b, float wa, float wb, Color ca, Color cb) {
    Vec2 d = b - a;
    float len = d.length();
    // Equal ends give no direction, and the next line would divide by zero.
    if (len <= 0) return;
    Vec2 n{-d.y / len, d.x / len};
    SDL_Color ka = to_sdl(ca), kb = to_sdl(cb);
    // Widths are full widths of at least one pixel. Half goes to each side of the line, so a width
    // of 4 reaches 2 pixels either way.
    wa = std::max(wa, 1.0f) * 0.5f;
    wb = std::max(wb, 1.0f) * 0.5f;
    SDL_Vertex v[4] = {vertex(a + n * wa, ka), vertex(b + n * wb, kb), vertex(b - n * wb, kb),
                       vertex(a - n * wa, ka)};
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, nullptr, v, 4, idx, 6);
}

void Painter::pie(Vec2 centre, float radius, float from, float to, Color c) {
    SDL_Color k = to_sdl(c);
    // Written as negated tests so that a NaN radius or angle also draws nothing.
    if (k.a == 0 || !(radius > 0) || !(to > from)) return;
    int n = segments_for(radius, to - from);
    std::vector<SDL_Vertex> v;
    std::vector<int> idx;
    v.push_back(vertex(centre, k));
    for (int i = 0; i <= n; ++i) {
        float a = from + (to - from) * static_cast<float>(i) / static_cast<float>(n);
        // Screen y grows downwards: counter-clockwise on screen means negative sin.
        v.push_back(vertex({centre.x + radius * std::cos(a), centre.y - radius * std::sin(a)}, k));
        // Vertex 0 is the centre and rim point i has index i + 1, so each triangle joins the
        // centre, the previous rim point and the new one.
        if (i > 0) idx.insert(idx.end(), {0, i, i + 1});
    }
    SDL_RenderGeometry(renderer_, nullptr, v.data(), static_cast<int>(v.size()), idx.data(),
                       static_cast<int>(idx.size()));
}

void Painter::disc(Vec2 centre, float radius, Color c) {
    pie(centre, radius, 0, 2 * kPi, c);
}

void Painter::ring(Vec2 centre, float radius, float thickness, Color c) {
    SDL_Color k = to_sdl(c);
    if (k.a == 0 || !(radius > 0)) return;
    // The radius is the outer edge and the thickness grows inwards; a thickness beyond the radius
    // fills the disc.
    float inner = std::max(radius - thickness, 0.0f);
    int n = segments_for(radius, 2 * kPi);
    std::vector<SDL_Vertex> v;
    std::vector<int> idx;
    for (int i = 0; i <= n; ++i) {
        float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(n);
        Vec2 dir{std::cos(a), -std::sin(a)};
        v.push_back(vertex(centre + dir * radius, k));
        v.push_back(vertex(centre + dir * inner, k));
        if (i > 0) {
            // Step i adds its outer point at 2i and its inner one at 2i + 1. Two triangles join
            // them to the previous pair: step 1 gives 0, 1, 2 and 1, 3, 2.
            int o = 2 * i;
            idx.insert(idx.end(), {o - 2, o - 1, o, o - 1, o + 1, o});
        }
    }
    SDL_RenderGeometry(renderer_, nullptr, v.data(), static_cast<int>(v.size()), idx.data(),
                       static_cast<int>(idx.size()));
}

} // namespace app::window
