#pragma once
// A character button of the survivor menu: choosing it makes its unit kind the character of
// the next level and shows its sheet; its frame marks the choice.

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"

namespace survivor {

/// A character button.
class juese_xze : public platform::Component {
    PLATFORM_COMPONENT(juese_xze)
public:
    /// 0: the selection frame.
    std::vector<platform::Handle<platform::Object>> gameObjects;
    /// The character's unit kind.
    std::int32_t juese_leixing = 9;

    void reflect(platform::Visitor& v) override;

    /// Chooses this character (sheet shown) and switches the frame on.
    void zhixing();
    /// Switches the frame off.
    void guanbi_biankuang();
};

} // namespace survivor
