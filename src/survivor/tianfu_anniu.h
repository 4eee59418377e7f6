#pragma once
// A talent button of the survivor menu: shows a talent's level over its maximum, its price,
// its progress and one stat line, and buys the next level with coins. The maximum and the price
// come from the talent's skill row (attributes 87 and 88); the level from its entry
// "id#maximum#level" at position id - 851 of the settings record's talent list.
//
// Decisions:
// - A talent list without the button's entry, or an entry that is not three "#"-parts with a
//   numeric level, raises std::runtime_error (from the entry reader) and ends the call.
// - A purchase changes the entry in memory only; the settings record reaches the file at the
//   next settings save.
// - The revive and reroll talents (874, 875) give charges, not stats: when their rows show no
//   stat, their line names the charge with the screens' own label (text rows 71 and 4) and
//   "+1", the charges each level adds.

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"

namespace survivor {

class mianban_shuoming;

/// A talent button.
class tianfu_anniu : public platform::Component {
    PLATFORM_COMPONENT(tianfu_anniu)
public:
    /// Level / maximum; price.
    platform::Handle<platform::Label> jindutiao, jinbishu;
    /// The object carrying the description line (a `mianban_shuoming`).
    platform::Handle<platform::Object> tran;
    /// The talent id.
    std::int32_t leixing = 0;
    /// Not used.
    platform::Handle<platform::Image> image;
    /// Progress.
    platform::Handle<platform::Slider> sli;

    void reflect(platform::Visitor& v) override;

    /// Fills the button for talent `num`.
    void shengcheng(std::int32_t num);
    /// The buy button: one level more for the talent's price, up to its maximum.
    void zengjia();

private:
    void show(std::int32_t level, float most, float price);
    void charge_line(const mianban_shuoming& line) const;
};

} // namespace survivor
