#pragma once
// The bar widget that every health, progress and volume bar uses: a slider `ima` and an image
// `tupian`, taken when it starts.
//
// Decisions:
// - Start: `ima` := the first slider on the object or below it (inactive ones included);
//   `tupian` := the image on the object itself.
// - xianshi: when show is false or there is no slider, only the object's active flag is set to
//   show; otherwise the object is activated and the slider gets current / maximum.
//   xianshi_tupian does the same with the image's fill, and its "no slider" test reads "no
//   image". Nothing is clamped here: the engine's slider and fill clamp to 0..1 and read NaN
//   or infinity (a maximum of 0) as 0.

#include "platform/core/Component.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"

namespace data {

/// A bar widget.
class xuetiao_shuxing : public platform::Component {
    PLATFORM_COMPONENT(xuetiao_shuxing)
public:
    /// The bar's slider (taken at start).
    platform::Handle<platform::Slider> ima;
    /// The bar's image (taken at start).
    platform::Handle<platform::Image> tupian;

    void reflect(platform::Visitor& v) override {
        platform::visit(v, "ima", ima);
        platform::visit(v, "tupian", tupian);
    }
    void start() override;

    /// Shows or hides the bar and sets the slider to current / maximum.
    void xianshi(bool show, float current, float maximum);
    /// Shows or hides the bar and sets the image fill to current / maximum.
    void xianshi_tupian(bool show, float current, float maximum);
};

} // namespace data
