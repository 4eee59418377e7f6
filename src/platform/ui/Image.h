#pragma once
// An image widget: a sprite tinted by a colour, optionally drawn only in part (a fill).
// The fill amount is always read clamped to 0..1, and NaN or infinity reads as 0, whatever the
// scene file or the code wrote (a bar showing current / maximum with maximum 0 shows empty).
// Images are pointer targets unless raycast_target is off.

#include "platform/core/Component.h"
#include "platform/ui/PointerTarget.h"

namespace platform {

/// How much of the image a fill shows, and from where.
enum class FillMethod { None = 0, Horizontal = 1, Vertical = 2, Radial = 3 };

/// A sprite widget.
class Image : public Component, public PointerTarget {
    PLATFORM_COMPONENT(Image)
public:
    AssetRef sprite;
    Color color = Color::white();
    FillMethod fill_method = FillMethod::None;
    bool raycast_target = true;

    void reflect(Visitor& v) override;
    bool takes_pointer_hits() const override { return raycast_target; }

    /// The fill amount, clamped to 0..1 (NaN and infinities read 0).
    float fill_amount() const { return sanitize(fill_amount_); }
    /// Sets the fill amount (stored clamped).
    void set_fill_amount(float f) { fill_amount_ = sanitize(f); }
    /// The clamp rule of fills (images and area indicators): NaN and infinities give 0, then 0..1.
    static float sanitize(float f);

private:
    float fill_amount_ = 1;
};

} // namespace platform
