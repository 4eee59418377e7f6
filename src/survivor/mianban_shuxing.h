#pragma once
// An offer card of the level-up, item and altar offers: the offer's level or slot text, name,
// damage ratios, icons and stat lines; a click takes the offer.

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

namespace survivor {

/// An offer card.
class mianban_shuxing : public platform::Component {
    PLATFORM_COMPONENT(mianban_shuxing)
public:
    /// 0 parent of the stat lines, 1 the ratio group, 2 parent of the linked-passive icon,
    /// 3 parent of the own icon.
    std::vector<platform::Handle<platform::Object>> list_;
    /// 0 level, 1 to 3 ratios, 4 name.
    std::vector<platform::Handle<platform::Label>> text;
    /// Not used.
    std::vector<platform::Handle<platform::Image>> images;
    /// The offer id shown.
    std::int32_t leixing = 0;

    void reflect(platform::Visitor& v) override;

    /// Fills the card for offer `num`.
    void chuangjian(std::int32_t num);
    /// The card's click: altar and item ids go to the altar offer, the rest to the level-up.
    void zhixing();
};

} // namespace survivor
