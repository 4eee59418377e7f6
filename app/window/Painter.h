#pragma once
// Drawing primitives over an SDL renderer, in window pixels: filled and textured quads,
// thick segments with colours per end, discs and pie slices. Everything goes through
// SDL_RenderGeometry with blending on, so rotated shapes and alpha work the same everywhere.

#include <SDL.h>

#include <array>

#include "platform/math/Vec.h"

namespace app::window {

/// An engine colour (0..1 per channel, clamped) as an SDL vertex colour.
SDL_Color to_sdl(platform::Color c);
/// Channel-wise product of two colours.
platform::Color tint(platform::Color a, platform::Color b);

/// Draws shapes on one renderer.
class Painter {
public:
    explicit Painter(SDL_Renderer* r) : renderer_(r) {}
    SDL_Renderer* renderer() const { return renderer_; }

    /// A quad through four corners in order (around the edge).
    void quad(const std::array<platform::Vec2, 4>& corners, platform::Color c);
    /// A textured quad; uv gives the texture coordinates of the four corners.
    void textured_quad(SDL_Texture* texture, const std::array<platform::Vec2, 4>& corners,
                       const std::array<platform::Vec2, 4>& uv, platform::Color c);
    /// An axis-aligned rectangle from (x0, y0) to (x1, y1).
    void rect(float x0, float y0, float x1, float y1, platform::Color c);
    /// A segment of width wa at a and wb at b, coloured ca to cb.
    void segment(platform::Vec2 a, platform::Vec2 b, float wa, float wb, platform::Color ca,
                 platform::Color cb);
    /// A filled disc.
    void disc(platform::Vec2 centre, float radius, platform::Color c);
    /// A pie slice from angle `from` to `to` (radians, counter-clockwise on screen from +x).
    void pie(platform::Vec2 centre, float radius, float from, float to, platform::Color c);
    /// A ring (circle outline) of the given thickness.
    void ring(platform::Vec2 centre, float radius, float thickness, platform::Color c);

private:
    SDL_Renderer* renderer_;
};

} // namespace app::window
