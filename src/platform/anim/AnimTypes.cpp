/*
 * Binds operation names to methods; Animator uses its one-text wrappers, since play itself also
 * takes a layer.
 */
#include "platform/anim/AnimTypes.h"

#include "platform/anim/Animator.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/core/TypeRegistry.h"

namespace platform {

void register_anim_types(TypeRegistry& registry) {
    registry.add<ClipPlayer>().op("stop", &ClipPlayer::stop);
    registry.add<Animator>()
        .op("play", &Animator::play_named)
        .op("set_trigger", &Animator::trigger_named);
}

} // namespace platform
