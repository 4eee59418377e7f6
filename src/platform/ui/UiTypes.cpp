/*
 * Enters the interface components in the type registry and attaches the operations that can be
 * invoked on some of them by name.
 */
#include "platform/ui/UiTypes.h"

#include "platform/core/TypeRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/SlotList.h"
#include "platform/ui/StackLayout.h"
#include "platform/ui/TooltipTrigger.h"

namespace platform {
namespace {
void click(Button& b) {
    b.click();
}
} // namespace

void register_ui_types(TypeRegistry& r) {
    r.add<Canvas>();
    r.add<RectTransform>();
    r.add<Label>().op("set_text", &Label::set_text);
    r.add<Image>().op("set_fill_amount", &Image::set_fill_amount);
    // The cast is unchecked, so the component passed in must be a Button. The argument is ignored.
    r.add<Button>().operations["click"] = [](Component& c, const Arg&) {
        click(static_cast<Button&>(c));
    };
    // Binds the setter meant for code: invoking it skips the interactable check and does not fire
    // on_value_changed.
    r.add<Slider>().op("set_value", &Slider::set_value);
    r.add<CanvasGroup>();
    r.add<TooltipTrigger>();
    r.add<SlotList>();
    r.add<GraphicRaycaster>();
    r.add<StackLayout>();
}

} // namespace platform
