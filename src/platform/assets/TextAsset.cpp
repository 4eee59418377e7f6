/*
 * Reads a content file into a string in stages, each with its own error kind: the path is checked
 * as text, the file is looked up and opened, and the bytes are tested as UTF-8. The first stage
 * that fails throws, so a caller gets either the whole text or an AssetError.
 */
#include "platform/assets/TextAsset.h"

#include <fstream>
#include <iterator>

#include "platform/assets/SafePath.h"
#include "platform/settings/Settings.h"

namespace platform {
namespace fs = std::filesystem;

AssetError::AssetError(AssetErrorKind kind, const std::string& asset_path, const fs::path& file,
                       const std::string& why)
    : std::runtime_error("text asset \"" + asset_path + "\"" +
                         (file.empty() ? "" : " (" + file.string() + ")") + ": " + why),
      kind_(kind), asset_path_(asset_path), file_(file) {}

bool is_valid_utf8(std::string_view s) {
    std::size_t i = 0, n = s.size();
    while (i < n) {
        auto c = static_cast<unsigned char>(s[i]);
        int extra;
        std::uint32_t cp;
        if (c < 0x80) {
            ++i;
            continue;
        }
        // The lead byte gives the sequence length and the top bits of the code point. C0 and C1
        // could only begin overlong forms and F5 upwards would pass U+10FFFF, so they fail here
        // along with stray continuation bytes. For C3 A9, cp starts as 3 and becomes (3 << 6) |
        // 0x29 = 0xE9.
        if (c >= 0xC2 && c <= 0xDF)
            extra = 1, cp = c & 0x1F;
        else if (c >= 0xE0 && c <= 0xEF)
            extra = 2, cp = c & 0x0F;
        else if (c >= 0xF0 && c <= 0xF4)
            extra = 3, cp = c & 0x07;
        else
            return false;
        if (i + static_cast<std::size_t>(extra) >= n) return false; // cut short
        for (int k = 1; k <= extra; ++k) {
            auto cc = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            if ((cc & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Two-byte forms need no test here, since the smallest lead byte, C2, already gives at
        // least 0x80.
        if ((extra == 2 && cp < 0x800) || (extra == 3 && cp < 0x10000)) return false; // overlong
        if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) return false;
        i += static_cast<std::size_t>(extra) + 1;
    }
    return true;
}

std::string read_text_asset(const AssetRef& ref, const fs::path& content_dir) {
    auto rel = safe_relative_path(ref.path);
    if (!rel)
        throw AssetError(AssetErrorKind::Refused, ref.path, {},
                         "the path must be relative and stay inside the content folder");
    fs::path file = content_dir / *rel;
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) {
        // A folder or other special file exists without being a regular file, which separates
        // Unreadable from Missing.
        if (fs::exists(file, ec))
            throw AssetError(AssetErrorKind::Unreadable, ref.path, file, "not a regular file");
        throw AssetError(AssetErrorKind::Missing, ref.path, file, "the file does not exist");
    }
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw AssetError(AssetErrorKind::Unreadable, ref.path, file, "the file cannot be opened");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        throw AssetError(AssetErrorKind::Unreadable, ref.path, file, "the file cannot be read");
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test.
    if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
    if (!is_valid_utf8(text))
        throw AssetError(AssetErrorKind::BadEncoding, ref.path, file,
                         "the text is not valid UTF-8");
    return text;
}

std::string read_text_asset(const AssetRef& ref) {
    return read_text_asset(ref, current_settings().content_dir);
}

} // namespace platform
