/*
 * Lays out rich-text runs by cutting them into pieces of one font, size and colour, each rendered
 * to a texture. draw measures all lines first and copies the pieces afterwards, because centring
 * needs the final widths and heights. font and piece keep opened fonts and rendered textures
 * between calls. end_frame belongs once after all the draws of a frame, as it drops each texture
 * not drawn since its last call.
 */
#include "window/TextDrawer.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "platform/log/Log.h"
#include "window/Painter.h"

namespace app::window {

namespace {

// The interface font and the fallbacks tried for characters it lacks, when installed.
const char* const kFontFiles[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed.ttf",
    "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
    "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
    "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf",
};

// Decodes one UTF-8 character at `i`, moving `i` past it (a bad byte reads as U+FFFD).
Uint32 next_char(const std::string& s, std::size_t& i) {
    auto b = static_cast<unsigned char>(s[i]);
    // The leading bits of the first byte give the length: 0xC3 >> 5 is 6, so two bytes. A byte
    // that cannot start a character gives 0.
    int n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    if (n == 0 || i + n > s.size()) {
        // Moves one byte only, so the caller's loop still advances and decoding resumes at the
        // very next byte.
        ++i;
        return 0xFFFD;
    }
    // The mask strips the length bits from the first byte, and each further byte adds six bits.
    // For C3 A9, 0xC3 & 0x1F is 3, and (3 << 6) | 0x29 is 0xE9.
    Uint32 c = n == 1 ? b : b & (0x7F >> n);
    for (int k = 1; k < n; ++k) c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    i += n;
    return c;
}

// Makes the colour a single number that can be ordered inside the cache key; opaque red becomes
// 0xFF0000FF.
Uint32 pack(SDL_Color c) {
    return (Uint32(c.r) << 24) | (Uint32(c.g) << 16) | (Uint32(c.b) << 8) | c.a;
}

} // namespace

TextDrawer::TextDrawer(SDL_Renderer* renderer, std::string content_dir)
    : renderer_(renderer), content_(std::move(content_dir)) {
    for (const char* f : kFontFiles)
        if (std::filesystem::is_regular_file(f)) fallbacks_.emplace_back(f);
    if (fallbacks_.empty())
        platform::log_warning("window: no interface font found (install fonts-dejavu-core)");
}

// Has to run while the renderer and SDL_ttf are still up, since both the textures and the fonts
// depend on them.
TextDrawer::~TextDrawer() {
    for (auto& [k, c] : cache_) SDL_DestroyTexture(c.piece.texture);
    for (auto& [k, f] : fonts_)
        if (f) TTF_CloseFont(f);
}

// Returns the font opened at this size, or null. A failure is stored as well, so it is logged once
// rather than at every character.
TTF_Font* TextDrawer::font(const std::string& path, int pixels) {
    auto key = std::make_pair(path, pixels);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    if (fonts_.size() >= 64) { // resizing the window asks for new sizes: keep the set small
        // Closes all fonts, including those handed out earlier, so callers must ask again for each
        // use and not hold on to the pointer. Textures already rendered are not affected.
        for (auto& [k, open] : fonts_)
            if (open) TTF_CloseFont(open);
        fonts_.clear();
    }
    TTF_Font* f = TTF_OpenFont(path.c_str(), pixels);
    if (!f) platform::log_warning("window: cannot open font " + path + ": " + TTF_GetError());
    fonts_[key] = f;
    return f;
}

std::vector<std::string> TextDrawer::font_list(const std::string& label_font) const {
    std::vector<std::string> list;
    // A label font with ".." in its path, or one that is not there, is passed over and the
    // fallbacks serve alone.
    if (!label_font.empty() && label_font.find("..") == std::string::npos) {
        std::string full = content_ + "/" + label_font;
        if (std::filesystem::is_regular_file(full)) list.push_back(full);
    }
    list.insert(list.end(), fallbacks_.begin(), fallbacks_.end());
    return list;
}

TextDrawer::Piece TextDrawer::piece(const std::string& font_path, int pixels,
                                    const std::string& text, SDL_Color c) {
    auto key = std::make_tuple(font_path, pixels, text, pack(c));
    auto it = cache_.find(key);
    if (it != cache_.end()) {
        // Marks the texture as needed, which carries it through the next end_frame.
        it->second.used = true;
        return it->second.piece;
    }
    Piece p{nullptr, 0, 0};
    if (TTF_Font* f = font(font_path, pixels)) {
        // Rendered opaque; the colour's alpha is applied to the whole texture below.
        if (SDL_Surface* s =
                TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{c.r, c.g, c.b, 255})) {
            p = {SDL_CreateTextureFromSurface(renderer_, s), s->w, s->h};
            SDL_FreeSurface(s);
            if (p.texture) {
                SDL_SetTextureBlendMode(p.texture, SDL_BLENDMODE_BLEND);
                SDL_SetTextureAlphaMod(p.texture, c.a);
            }
        }
    }
    // Failures are not kept, so the same text is tried again the next time it is drawn.
    if (p.texture) cache_[key] = {p, true};
    return p;
}

void TextDrawer::draw(const std::vector<platform::TextRun>& runs, const std::string& label_font,
                      SDL_FPoint centre, float scale, float alpha) {
    auto fonts = font_list(label_font);
    if (fonts.empty()) return;
    // Split the runs into pieces of one font each, and into lines.
    struct Placed {
        Piece piece;
        int line;
    };
    std::vector<Placed> placed;
    // There is at least one line from the start, and the last entry is the line being filled.
    std::vector<int> line_w(1, 0), line_h(1, 0);
    for (const auto& run : runs) {
        // A run of size 14 at scale 1.5 asks for 21 pixels; the lower limit keeps tiny scales from
        // asking for size 0.
        int px = std::clamp(static_cast<int>(std::lround(run.size * scale)), 1, 1000);
        platform::Color rc = run.color;
        rc.a *= alpha;
        SDL_Color col = to_sdl(rc);
        std::string chunk;
        std::size_t chunk_font = 0;
        // Renders the collected characters and widens the current line by the result. The chunk is
        // emptied even if rendering failed, so its text cannot leak into the next piece.
        auto flush = [&] {
            if (chunk.empty()) return;
            Piece p = piece(fonts[chunk_font], px, chunk, col);
            if (p.texture) {
                placed.push_back({p, static_cast<int>(line_w.size()) - 1});
                line_w.back() += p.w;
                line_h.back() = std::max(line_h.back(), p.h);
            }
            chunk.clear();
        };
        for (std::size_t i = 0; i < run.text.size();) {
            std::size_t start = i;
            Uint32 ch = next_char(run.text, i);
            if (ch == '\n') {
                flush();
                // A blank line has no piece to give it a height, so it takes the run's pixel size.
                // After a final '\n' the last line keeps height 0.
                if (line_h.back() == 0) line_h.back() = px;
                line_w.push_back(0);
                line_h.push_back(0);
                continue;
            }
            // Stays 0 when no font has the character, so the first font draws its own mark for a
            // missing glyph.
            std::size_t pick = 0;
            for (std::size_t k = 0; k < fonts.size(); ++k) {
                TTF_Font* f = font(fonts[k], px);
                if (f && TTF_GlyphIsProvided32(f, ch)) {
                    pick = k;
                    break;
                }
            }
            // Must come before chunk_font changes, because flush renders with the font the
            // collected characters were chosen for.
            if (pick != chunk_font) flush();
            chunk_font = pick;
            chunk.append(run.text, start, i - start);
        }
        // The next run may differ in size or colour, so it needs a new piece, though it continues
        // on the same line.
        flush();
    }
    int total_h = 0;
    for (int h : line_h) total_h += h;
    // Pieces are copied pixel for pixel at whole-pixel places: at a fractional place the
    // renderer's nearest sampling drops or doubles columns of small text.
    float y = std::round(centre.y - static_cast<float>(total_h) * 0.5f);
    // Runs through `placed` once across all lines, which works because pieces were added in line
    // order.
    std::size_t at = 0;
    for (std::size_t line = 0; line < line_w.size(); ++line) {
        float x = std::round(centre.x - static_cast<float>(line_w[line]) * 0.5f);
        for (; at < placed.size() && placed[at].line == static_cast<int>(line); ++at) {
            const Piece& p = placed[at].piece;
            // Pieces of one line share the line's bottom.
            SDL_FRect dst{x, y + static_cast<float>(line_h[line] - p.h), static_cast<float>(p.w),
                          static_cast<float>(p.h)};
            SDL_RenderCopyF(renderer_, p.texture, nullptr, &dst);
            x += static_cast<float>(p.w);
        }
        y += static_cast<float>(line_h[line]);
    }
}

void TextDrawer::end_frame() {
    for (auto it = cache_.begin(); it != cache_.end();) {
        if (!it->second.used) {
            SDL_DestroyTexture(it->second.piece.texture);
            it = cache_.erase(it);
        } else {
            // Cleared for the coming frame, in which piece() must set it again for the texture to
            // stay.
            it->second.used = false;
            ++it;
        }
    }
}

} // namespace app::window
