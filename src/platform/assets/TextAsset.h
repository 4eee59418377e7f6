#pragma once
// Text assets: UTF-8 files under the content folder, named by an AssetRef path such as
// "tables/units.tsv". Decisions:
// - The path must be relative and stay inside the content folder (see SafePath.h); a path
//   with "..", an absolute path or an empty path is refused with kind Refused.
// - The text is returned as stored, except that a leading UTF-8 byte order mark is dropped.
// - Text that is not valid UTF-8 is refused with kind BadEncoding (outside data never reaches
//   the game as garbage).
// - Every error is an AssetError naming the asset path and the file.
// - Nothing is cached: each call reads the file; modules keep their own caches.

#include <filesystem>
#include <stdexcept>
#include <string>

#include "platform/core/Reflect.h"

namespace platform {

/// Why a text asset could not be read.
enum class AssetErrorKind { Refused, Missing, Unreadable, BadEncoding };

/// A text asset that cannot be read.
class AssetError : public std::runtime_error {
public:
    AssetError(AssetErrorKind kind, const std::string& asset_path,
               const std::filesystem::path& file, const std::string& why);
    AssetErrorKind kind() const { return kind_; }
    /// The path as the data gave it.
    const std::string& asset_path() const { return asset_path_; }
    /// The file it names (empty when the path was refused).
    const std::filesystem::path& file() const { return file_; }

private:
    AssetErrorKind kind_;
    std::string asset_path_;
    std::filesystem::path file_;
};

/// The text of the asset under `content_dir`.
std::string read_text_asset(const AssetRef& ref, const std::filesystem::path& content_dir);
/// The text of the asset under the current settings' content folder.
std::string read_text_asset(const AssetRef& ref);
/// True when `bytes` is valid UTF-8 (no overlong forms, surrogates or values above U+10FFFF).
bool is_valid_utf8(std::string_view bytes);

} // namespace platform
