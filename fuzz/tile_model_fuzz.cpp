// Stored tile models: any bytes read as a model or give a ModelError naming the file, and a
// model that was read writes a text that reads back.
#include "FuzzSupport.h"

#include <cstdlib>

#include "tilegen/StoredModel.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string written;
    try {
        written = Lorvane::StoredModelText(
            Lorvane::ParseStoredModel(fuzz::as_text(data, size), "fuzzed.json"));
    } catch (const Lorvane::ModelError&) {
        return 0;
    }
    try {
        (void)Lorvane::ParseStoredModel(written, "written.json");
    } catch (const Lorvane::ModelError&) {
        std::abort(); // the writer wrote what its reader refuses
    }
    return 0;
}
