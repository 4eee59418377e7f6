// Scene and template files: any bytes load or give a SceneError. Frames are not stepped: the
// loader's work ends with the created and enabled hooks, and a start hook may reach the network.
#include "FuzzSupport.h"

#include "data/DataTypes.h"
#include "platform/core/SceneError.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzz::ScratchFolder folder("scene");
    static bool registered = [] {
        data::register_data_types(platform::TypeRegistry::global());
        return true;
    }();
    (void)registered;
    folder.write("fuzzed.json", fuzz::as_text(data, size));
    platform::LogCapture quiet; // hooks may log; the lines only slow the run
    platform::World world;
    world.set_scene_directory(folder.path().string());
    try {
        world.load_scene_now("fuzzed");
    } catch (const platform::SceneError&) {}
    try {
        world.load_templates("fuzzed");
    } catch (const platform::SceneError&) {}
    return 0;
}
