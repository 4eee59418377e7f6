#pragma once
// Registration of the audio module's component types, so that scene files can name them.

namespace platform {

class TypeRegistry;

/// Registers AudioSource, with its named operations. Safe to call more than once.
void register_audio_types(TypeRegistry& registry);

} // namespace platform
