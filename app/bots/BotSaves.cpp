/*
 * Ties a uniquely named temporary folder to the life of one object.
 */
#include "bots/BotSaves.h"

#include <stdlib.h>

#include <cerrno>
#include <string>
#include <system_error>

namespace app {

BotSaves::BotSaves() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vandrel-bot-XXXXXX").string();
    // mkdtemp replaces the six X characters in place, so pattern then holds the real path.
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::filesystem::filesystem_error("cannot make a save folder for the bot", pattern,
                                                std::error_code(errno, std::generic_category()));
    path_ = pattern;
}

BotSaves::~BotSaves() {
    // A failed removal lands in ec and is ignored, not thrown from the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

} // namespace app
