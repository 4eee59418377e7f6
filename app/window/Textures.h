#pragma once
// Pictures for the window, loaded once with SDL2_image and kept until the window closes:
// interface images by content path (an Image's sprite, e.g. "sprites/bar.png") and sprite
// renderers' sprites by name (content/sprites/<name>.png). A picture that is missing or cannot
// be read is remembered as missing, logged once, and the caller draws a coloured shape instead.

#include <SDL.h>

#include <map>
#include <string>

namespace app::window {

/// Textures by content path.
class Textures {
public:
    Textures(SDL_Renderer* renderer, std::string content_dir);
    ~Textures();
    Textures(const Textures&) = delete;
    Textures& operator=(const Textures&) = delete;
    /// The texture of a file under the content folder, or null when there is none.
    SDL_Texture* image(const std::string& path);
    /// The texture of a sprite renderer's sprite name, or null.
    SDL_Texture* sprite(const std::string& name);

private:
    SDL_Renderer* renderer_;
    std::string content_;
    std::map<std::string, SDL_Texture*> textures_;
};

/// A texture's size in pixels.
SDL_Point texture_size(SDL_Texture* t);

} // namespace app::window
