/*
 * Composes save paths by plain joining: level 3 gives key "cundang3", which save_key_path turns
 * into "vandrel_/cundang3.bytes".
 */
#include "data/SaveFiles.h"

namespace data {

std::string save_key_path(std::string_view key) {
    std::string path(kSaveFolder);
    path += key;
    path += kSaveSuffix;
    return path;
}

std::string cundang_key(int level) {
    return "cundang" + std::to_string(level);
}

platform::SaveSettings wenjian_shezhi() {
    return platform::game_save_settings();
}

} // namespace data
