/*
 * Loads each picture on its first request and keeps the outcome, found or not, in a map by content
 * path. sprite only builds a path and goes through image, so both share the same entries.
 */
#include "window/Textures.h"

#include <SDL_image.h>

#include <filesystem>

#include "platform/log/Log.h"

namespace app::window {

Textures::Textures(SDL_Renderer* renderer, std::string content_dir)
    : renderer_(renderer), content_(std::move(content_dir)) {}

Textures::~Textures() {
    // Failed entries are null. The renderer must still exist here, as it owns the textures'
    // resources.
    for (auto& [path, t] : textures_)
        if (t) SDL_DestroyTexture(t);
}

SDL_Texture* Textures::image(const std::string& path) {
    auto it = textures_.find(path);
    // A null found here is an earlier failure, so the disk is not tried again.
    if (it != textures_.end()) return it->second;
    SDL_Texture* t = nullptr;
    std::string full = content_ + "/" + path;
    if (path.find("..") != std::string::npos) {
        platform::log_warning("window: picture path '" + path +
                              "' leaves the content folder; drawn as a shape");
    } else if (std::filesystem::is_regular_file(full)) {
        t = IMG_LoadTexture(renderer_, full.c_str());
        if (t)
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        else
            platform::log_warning("window: cannot read picture " + full + ": " + IMG_GetError());
    }
    textures_[path] = t;
    return t;
}

SDL_Texture* Textures::sprite(const std::string& name) {
    return name.empty() ? nullptr : image("sprites/" + name + ".png");
}

SDL_Point texture_size(SDL_Texture* t) {
    // Stays 0 x 0 for a null texture, so check before dividing by it.
    SDL_Point p{0, 0};
    if (t) SDL_QueryTexture(t, nullptr, nullptr, &p.x, &p.y);
    return p;
}

} // namespace app::window
