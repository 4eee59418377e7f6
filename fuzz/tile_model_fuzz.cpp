// Stored tile models: any bytes read as a model or give a ModelError naming the file.
#include "FuzzSupport.h"

#include "tilegen/StoredModel.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        Lorvane::LoadedModel model =
            Lorvane::ParseStoredModel(fuzz::as_text(data, size), "fuzzed.json");
        (void)Lorvane::StoredModelText(model); // what was read can be written again
    } catch (const Lorvane::ModelError&) {}
    return 0;
}
