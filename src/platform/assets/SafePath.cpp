/*
 * Rebuilds a slash-separated path part by part and gives up at the first part it refuses.
 */
#include "platform/assets/SafePath.h"

namespace platform {

std::optional<std::filesystem::path> safe_relative_path(std::string_view path) {
    if (path.empty() || path.front() == '/') return std::nullopt;
    if (path.find('\\') != std::string_view::npos || path.find('\0') != std::string_view::npos)
        return std::nullopt;
    std::filesystem::path out;
    std::size_t start = 0;
    // The `<=` lets the loop see the empty part after a trailing slash: for "a/" the second round
    // starts at 2, equal to the size, and refuses.
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        std::string_view part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return std::nullopt;
        out /= std::filesystem::path(part);
        start = end + 1;
    }
    return out;
}

} // namespace platform
