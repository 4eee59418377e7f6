#pragma once
// Sprite sheets as content: content/sprites/<sheet path>.json lists the sprites cut from one
// picture (format in docs/architecture/clips.md). Code that loads "every sprite under a path"
// (a character's sheet, with a fall-back sheet when its own is missing) gets them by name.
// Decisions:
// - A sprite's path, as a SpriteRenderer names it, is the sheet's folder plus the sprite's
//   name: sheet "Characters/chara_01/spritesheet" with sprite "spritesheet_3" gives
//   "Characters/chara_01/spritesheet_3" (so SpriteRenderer::sprite_name() reads the name back).
// - A missing sheet is no error: load_sprites gives an empty list, as loading everything under a
//   path with nothing there does, and the caller falls back. A sheet that exists but cannot be
//   read, or holds a bad entry or a name twice, raises a SpriteError naming the file.
// - Sheets are read on every call; callers keep what they loaded.

#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

namespace platform {

/// One sprite of a sheet: its name, its path for a SpriteRenderer and its pixel rectangle.
struct Sprite {
    std::string name;
    std::string path;
    int x = 0, y = 0, width = 0, height = 0;
};

/// A sprite sheet that could not be read.
class SpriteError : public std::runtime_error {
public:
    SpriteError(std::string file, const std::string& what)
        : std::runtime_error(file + ": " + what), file_(std::move(file)) {}
    const std::string& file() const { return file_; }

private:
    std::string file_;
};

/// Parses a sheet's text; `sheet_path` gives the sprites' paths, `file` names it in errors.
std::map<std::string, Sprite>
parse_sprite_sheet(std::string_view text, const std::string& sheet_path, const std::string& file);
/// Every sprite of the sheet at `sheet_path` (below <content>/sprites/, without ".json"), by
/// name; empty when there is no such sheet. Throws SpriteError for a damaged one.
std::map<std::string, Sprite> load_sprites(const std::string& sheet_path,
                                           const std::filesystem::path& content_dir);
/// The same under the current settings' content folder.
std::map<std::string, Sprite> load_sprites(const std::string& sheet_path);

} // namespace platform
