#pragma once
// Writing a whole file so that readers never see half of it: the bytes go to a temporary file
// beside the target ("<name>.tmp-<pid>"), which is flushed and then renamed over the target.
// A failure removes the temporary and leaves any earlier file as it was.

#include <filesystem>
#include <string_view>

namespace platform {

/// Writes `bytes` to `path` through a temporary renamed over it; false when that failed.
bool replace_file(const std::filesystem::path& path, std::string_view bytes);

} // namespace platform
