#pragma once
// Example script: a camera scrolling right while two generators fill the level ahead of it
// in chunks of `chunkWidth` columns, each overlapping the one before by `chunkOverlap`.

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace Lorvane {

class LorvaneGenerator;

/// Chunked generation behind a scrolling camera.
class Example4Movement : public platform::Component {
    PLATFORM_COMPONENT(Example4Movement)
public:
    platform::Handle<platform::Object> mainCamera;
    platform::Handle<LorvaneGenerator> bottomSchematic;
    platform::Handle<LorvaneGenerator> topSchematic;
    float speed = 2.0f;
    std::int32_t chunkWidth = 10;
    std::int32_t chunkOverlap = 2;
    std::int32_t lastChunkLocation = 0;
    float cameraStart = 0.0f;

    void reflect(platform::Visitor& v) override;
    /// Notes the camera's start and sizes both areas to one chunk.
    void start() override;
    /// Scrolls, and generates the next chunk once the camera has passed the last one.
    void update() override;
};

} // namespace Lorvane
