/*
 * Makes audio sources known to the type registry, with starting and stopping callable by name.
 */
#include "platform/audio/AudioTypes.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/TypeRegistry.h"

namespace platform {

void register_audio_types(TypeRegistry& registry) {
    registry.add<AudioSource>().op("play", &AudioSource::play).op("stop", &AudioSource::stop);
}

} // namespace platform
