/*
 * Scrolls a camera and starts two generators each time it has travelled one more step. start()
 * must run first, since it sets cameraStart and the chunk width that update() relies on. With
 * width 10 and overlap 2 the step is 8, so chunks start once the distance passes 0, 8, 16 and so
 * on.
 */
#include "tilegen/examples/Example4Movement.h"

#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "tilegen/LorvaneGenerator.h"
#include "tilegen/examples/ExampleInput.h"

namespace Lorvane {

void Example4Movement::reflect(platform::Visitor& v) {
    visit(v, "mainCamera", mainCamera);
    visit(v, "bottomSchematic", bottomSchematic);
    visit(v, "topSchematic", topSchematic);
    visit(v, "speed", speed);
    visit(v, "chunkWidth", chunkWidth);
    visit(v, "chunkOverlap", chunkOverlap);
    visit(v, "lastChunkLocation", lastChunkLocation);
    visit(v, "cameraStart", cameraStart);
}

void Example4Movement::start() {
    cameraStart = RequireSet(mainCamera, "Example4Movement", "mainCamera").position().x;
    for (LorvaneGenerator* g : {&RequireSet(bottomSchematic, "Example4Movement", "bottomSchematic"),
                                &RequireSet(topSchematic, "Example4Movement", "topSchematic")})
        g->boundsToFill.size = {chunkWidth, g->boundsToFill.size.y, 1};
}

void Example4Movement::update() {
    // All three references are resolved before the camera moves, so an unset one throws with
    // nothing changed.
    platform::Object& cam = RequireSet(mainCamera, "Example4Movement", "mainCamera");
    LorvaneGenerator& bottom = RequireSet(bottomSchematic, "Example4Movement", "bottomSchematic");
    LorvaneGenerator& top = RequireSet(topSchematic, "Example4Movement", "topSchematic");
    cam.translate(platform::Vec3{1, 0, 0} * (speed * world().clock().delta()));
    // One chunk at most per frame; after a long frame the following frames catch up.
    if (cam.position().x - cameraStart > float(lastChunkLocation)) {
        bottom.StartGeneration();
        top.StartGeneration();
        const std::int32_t step = chunkWidth - chunkOverlap;
        // Moved only after both generators have started, so the new position serves the next
        // chunk.
        for (LorvaneGenerator* g : {&bottom, &top})
            g->boundsToFill.position = {g->boundsToFill.position.x + step,
                                        g->boundsToFill.position.y, 0};
        lastChunkLocation += step;
    }
}

} // namespace Lorvane
