// Saves: any bytes in a save file load, or count as damaged and are moved aside, through both
// stores (plain and encrypted) and into the game's own save records. The input's first byte
// picks the store; the rest is the file.
#include "FuzzSupport.h"

#include "data/cundang.h"
#include "data/shezhi_cundang.h"
#include "platform/log/Log.h"
#include "platform/save/RecordFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::ScratchFolder folder("save");
    if (size == 0) return 0;
    platform::LogCapture quiet; // damaged files are logged
    platform::SaveSettings settings;
    settings.encryption =
        data[0] & 1 ? platform::SaveEncryption::Aes : platform::SaveEncryption::None;
    settings.password = "fuzz";
    settings.directory = folder.path();
    std::string_view bytes = fuzz::as_text(data + 1, size - 1);
    folder.clear();
    folder.write("vandrel_/cundang3", bytes);
    folder.write("vandrel_/shezhi_", bytes);
    try {
        (void)platform::load_raw("vandrel_/cundang3", settings);
    } catch (const platform::SaveError&) {}
    data::cundang run;
    data::shezhi_cundang meta;
    platform::load_record("vandrel_/cundang3", run, settings);
    platform::load_record("vandrel_/shezhi_", meta, settings);
    return 0;
}
