#pragma once
// Checks for relative paths taken from data (asset paths, save keys) before they are joined to
// a root folder, so that no data can name a file outside that folder. A path is refused when
// it is empty, absolute, has an empty, "." or ".." part, or holds a backslash or a NUL byte.
// The check is on the text alone; links inside a root folder are the root owner's business.

#include <filesystem>
#include <optional>
#include <string_view>

namespace platform {

/// The path as a relative filesystem path, or none when it is refused (see above).
std::optional<std::filesystem::path> safe_relative_path(std::string_view path);

} // namespace platform
