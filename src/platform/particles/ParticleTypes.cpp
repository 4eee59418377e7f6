/*
 * Enters the particle component in a type registry, binding "stop" to the argument-free form that
 * keeps live particles.
 */
#include "platform/particles/ParticleTypes.h"

#include "platform/core/TypeRegistry.h"
#include "platform/particles/ParticleSystem.h"

namespace platform {

void register_particles_types(TypeRegistry& registry) {
    registry.add<ParticleSystem>()
        .op("play", &ParticleSystem::play)
        .op("stop", &ParticleSystem::stop_emitting);
}

} // namespace platform
