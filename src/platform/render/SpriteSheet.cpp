/*
 * Turns a sheet's JSON text into a map of sprites by name, checking the input strictly.
 * load_sprites reads the text and passes it to parse_sprite_sheet, which has read_sprite check the
 * entries one at a time. The first bad entry throws, so a caller gets a whole sheet or none of it.
 */
#include "platform/render/SpriteSheet.h"

#include <nlohmann/json.hpp>

#include "platform/assets/TextAsset.h"
#include "platform/settings/Settings.h"

namespace platform {
namespace {

using nlohmann::json;

Sprite read_sprite(const json& e, std::size_t index, const std::string& folder,
                   const std::string& file) {
    const std::string where = "sprites[" + std::to_string(index) + "]";
    if (!e.is_object()) throw SpriteError(file, where + " must be a record");
    Sprite s;
    auto name = e.find("name");
    if (name == e.end() || !name->is_string() || name->get<std::string>().empty())
        throw SpriteError(file, where + ".name must be a non-empty text");
    s.name = name->get<std::string>();
    s.path = folder.empty() ? s.name : folder + "/" + s.name;
    // A sprite without a rect is accepted and keeps the zero rectangle.
    if (auto rect = e.find("rect"); rect != e.end()) {
        bool ok = rect->is_array() && rect->size() == 4;
        // The loop stops at the first bad number. The upper limit, 1048576, keeps the values
        // within int for the conversions below.
        for (std::size_t i = 0; ok && i < 4; ++i)
            ok = (*rect)[i].is_number_integer() && (*rect)[i].get<long long>() >= 0 &&
                 (*rect)[i].get<long long>() <= 1 << 20;
        if (!ok)
            throw SpriteError(
                file, where + ".rect must be four whole numbers from 0 (x, y, width, height)");
        s.x = (*rect)[0].get<int>();
        s.y = (*rect)[1].get<int>();
        s.width = (*rect)[2].get<int>();
        s.height = (*rect)[3].get<int>();
    }
    return s;
}

} // namespace

std::map<std::string, Sprite>
parse_sprite_sheet(std::string_view text, const std::string& sheet_path, const std::string& file) {
    // The false argument turns off parse exceptions; malformed text comes back as a discarded
    // value and is reported as a SpriteError.
    json j = json::parse(text.begin(), text.end(), nullptr, false);
    if (j.is_discarded() || !j.is_object()) throw SpriteError(file, "not a JSON object");
    auto list = j.find("sprites");
    if (list == j.end() || !list->is_array()) throw SpriteError(file, "\"sprites\" must be a list");
    if (auto image = j.find("image"); image != j.end() && !image->is_string())
        throw SpriteError(file, "\"image\" must be a text");
    auto slash = sheet_path.find_last_of('/');
    // Sheet "Characters/chara_01/spritesheet" gives folder "Characters/chara_01"; a sheet path
    // with no slash gives an empty folder, and its sprites' paths are then just their names.
    const std::string folder = slash == std::string::npos ? "" : sheet_path.substr(0, slash);
    std::map<std::string, Sprite> out;
    for (std::size_t i = 0; i < list->size(); ++i) {
        Sprite s = read_sprite((*list)[i], i, folder, file);
        if (out.count(s.name))
            throw SpriteError(file, "the sprite name '" + s.name + "' is used twice");
        // The key is copied from s.name before the sprite is moved into the map's value.
        out.emplace(s.name, std::move(s));
    }
    return out;
}

std::map<std::string, Sprite> load_sprites(const std::string& sheet_path,
                                           const std::filesystem::path& content_dir) {
    AssetRef ref{"sprites/" + sheet_path + ".json"};
    std::string text;
    try {
        text = read_text_asset(ref, content_dir);
    } catch (const AssetError& e) {
        // Only an absent sheet becomes an empty result; other asset errors are rethrown as
        // SpriteError, using the asset path when the error names no file.
        if (e.kind() == AssetErrorKind::Missing) return {};
        throw SpriteError(e.file().empty() ? ref.path : e.file().string(), e.what());
    }
    return parse_sprite_sheet(text, sheet_path, (content_dir / ref.path).string());
}

std::map<std::string, Sprite> load_sprites(const std::string& sheet_path) {
    return load_sprites(sheet_path, current_settings().content_dir);
}

} // namespace platform
