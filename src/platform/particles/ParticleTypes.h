#pragma once
// Registration of the particles module's component types, so that scene files can name them.

namespace platform {

class TypeRegistry;

/// Registers ParticleSystem, with its named operations. Safe to call more than once.
void register_particles_types(TypeRegistry& registry);

} // namespace platform
