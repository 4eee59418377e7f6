#pragma once
// A crystal that a monster drops at its death (tag "shuijing"). Its type is the monster's tier:
// types 0 to 5 give coins and experience when collected, higher types open a new-item offer,
// and types 10 and up show an elite picture of their own.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/anim/ClipPlayer.h"
#include "platform/core/Component.h"

namespace platform {
class Animator;
}

namespace survivor {

/// The crystal component.
class jinbi_shuxing : public platform::Component {
    PLATFORM_COMPONENT(jinbi_shuxing)
public:
    /// Highest type the magnet pulls and that pays coins and experience.
    static constexpr std::int32_t kPlainTypes = 5;

    /// State clips by type (scene data); the animator plays the state named like the clip.
    std::vector<platform::ClipEntry> m_clips;
    /// The animator, taken when a clip is played.
    platform::Handle<platform::Animator> animator;
    /// The crystal type (the dropping monster's tier).
    std::int32_t jinbi_leixing_ = 0;
    /// Pictures of the elite types 10 and above (scene data).
    std::vector<std::string> sprites;

    void reflect(platform::Visitor& v) override;
    /// Sorting order five steps behind a unit at the same height.
    void start() override;

    /// Sets the type and its look: the elite picture for types above 9 and the type's clip.
    void jinbi_leixing(std::int32_t t);
    /// Plays the state named like clip `n`.
    void donghua_leixing(std::int32_t n);
};

} // namespace survivor
