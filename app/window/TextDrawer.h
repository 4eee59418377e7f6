#pragma once
// Text for the window through SDL2_ttf. A label's runs (rich-text colour and size) are laid out
// left to right, lines broken at '\n', and the block is centred in the label's rectangle.
// Fonts: the label's own font file (a content path) first, then DejaVu Sans, then the other
// fonts of the fallback list that are installed; each character is drawn with the first font
// of the list that has a glyph for it. Rendered text is cached per frame: a texture not used in
// a frame is dropped at its end.

#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "platform/ui/RichText.h"

namespace app::window {

/// Draws text runs.
class TextDrawer {
public:
    TextDrawer(SDL_Renderer* renderer, std::string content_dir);
    ~TextDrawer();
    TextDrawer(const TextDrawer&) = delete;
    TextDrawer& operator=(const TextDrawer&) = delete;

    /// Draws runs centred on `centre` (window pixels); `scale` turns run sizes into pixels,
    /// `alpha` multiplies the colours' alpha. `font` is the label's font path ("" default).
    void draw(const std::vector<platform::TextRun>& runs, const std::string& font,
              SDL_FPoint centre, float scale, float alpha);
    /// Drops the textures this frame did not use.
    void end_frame();
    /// True when at least one font could be opened.
    bool ready() const { return !fallbacks_.empty(); }

private:
    struct Piece {
        SDL_Texture* texture;
        int w, h;
    };
    TTF_Font* font(const std::string& path, int pixels);
    std::vector<std::string> font_list(const std::string& label_font) const;
    Piece piece(const std::string& font_path, int pixels, const std::string& text, SDL_Color c);

    SDL_Renderer* renderer_;
    std::string content_;
    std::vector<std::string> fallbacks_;
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
    struct Cached {
        Piece piece;
        bool used;
    };
    std::map<std::tuple<std::string, int, std::string, Uint32>, Cached> cache_;
};

} // namespace app::window
