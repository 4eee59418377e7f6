/*
 * Replaces a file in one step: a failed write shows in `ok`, a failed rename in `ec`, and both end
 * in the same cleanup.
 */
#include "platform/assets/FileReplace.h"

#include <unistd.h>

#include <fstream>
#include <string>
#include <system_error>

namespace platform {

bool replace_file(const std::filesystem::path& path, std::string_view bytes) {
    std::filesystem::path temp = path;
    // The temporary sits in the target's own folder because a rename cannot cross file systems.
    temp += ".tmp-" + std::to_string(::getpid());
    bool ok = false;
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (out) {
            out.write(bytes.data(), std::streamsize(bytes.size()));
            ok = bool(out.flush());
        }
    }
    std::error_code ec;
    if (ok) std::filesystem::rename(temp, path, ec);
    if (!ok || ec) {
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

} // namespace platform
