#pragma once
// Sprite and tile-map renderers as data (see Renderer.h for materials).

#include <string>

#include "platform/render/Renderer.h"

namespace platform {

/// A sprite: which picture, its tint, flips, draw order and (for tiled strips) size.
class SpriteRenderer : public Renderer {
    PLATFORM_COMPONENT(SpriteRenderer)
public:
    std::string sprite; // sprite name ("" draws nothing), e.g. "Characters/chara_01/spritesheet_3"
    Color color = Color::white();
    bool flip_x = false;
    bool flip_y = false;
    bool tiled = false; // draw the sprite repeated over `size`
    Vec2 size{1, 1};

    void reflect(Visitor& v) override {
        Renderer::reflect(v);
        visit(v, "sprite", sprite);
        visit(v, "color", color);
        visit(v, "flip_x", flip_x);
        visit(v, "flip_y", flip_y);
        visit(v, "tiled", tiled);
        visit(v, "size", size);
    }
    /// The sprite's own name: the last part of its path.
    std::string sprite_name() const;
};

/// A tile map's renderer: draw order, material and tint.
class TilemapRenderer : public Renderer {
    PLATFORM_COMPONENT(TilemapRenderer)
public:
    Color color = Color::white();
    void reflect(Visitor& v) override {
        Renderer::reflect(v);
        visit(v, "color", color);
    }
};

} // namespace platform
