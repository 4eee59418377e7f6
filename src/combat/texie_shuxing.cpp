/*
 * Plays the hurt flash on the first animator and throws when the list or its first entry is empty.
 */
#include "combat/texie_shuxing.h"

#include <stdexcept>

#include "platform/core/Object.h"

namespace combat {

void texie_shuxing::jingtou_diaoxue() {
    if (animators.empty() || !animators[0])
        throw std::runtime_error("texie_shuxing '" + object().name() + "': no animator 0");
    animators[0]->play("texie_diaoxue", 0);
}

} // namespace combat
