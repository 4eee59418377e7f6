/*
 * Adds the generator, the builder and the example scripts to a type registry, after the engine's
 * camera, tilemap and interface types that the scenes need. Generator and builder also get named
 * operations, each tying a text name to a member function.
 */
#include "tilegen/TilegenTypes.h"

#include "platform/camera/CameraTypes.h"
#include "platform/tilemap/TileMapTypes.h"
#include "platform/ui/UiTypes.h"
#include "tilegen/LorvaneBuilder.h"
#include "tilegen/LorvaneGenerator.h"
#include "tilegen/examples/Example2Movement.h"
#include "tilegen/examples/Example4Movement.h"
#include "tilegen/examples/Example5Generation.h"
#include "tilegen/examples/Example7Movement.h"
#include "tilegen/examples/Examples168Controller.h"

namespace Lorvane {

void register_tilegen_types(platform::TypeRegistry& registry) {
    platform::register_camera_types(registry);  // the example scenes place cameras
    platform::register_tilemap_types(registry); // the layers the generators read and fill
    platform::register_ui_types(registry);      // their line of keys
    // The operation names are plain strings, so renaming a method does not rename its operation;
    // whoever looks an operation up by name depends on the string.
    registry.add<LorvaneGenerator>()
        .op("StartGeneration", &LorvaneGenerator::StartGeneration)
        .op("StartGenerationWithSeed", &LorvaneGenerator::StartGenerationWithSeed)
        .op("ClearBounds", &LorvaneGenerator::ClearBounds);
    registry.add<LorvaneBuilder>()
        .op("Build", &LorvaneBuilder::Build)
        .op("CancelBuild", &LorvaneBuilder::CancelBuild)
        .op("SaveAndQuitBuild", &LorvaneBuilder::SaveAndQuitBuild);
    registry.add<Example2Movement>();
    registry.add<Example4Movement>();
    registry.add<Example5Generation>();
    registry.add<Example7Movement>();
    registry.add<Examples168Controller>();
}

} // namespace Lorvane
