#pragma once
// The second in-battle screen: this part holds the widget slots `gezi` and the text slots
// `Textgui` that the hub's `fanyi` relabels, and the interface camera `UICamera` of the screen
// conversions. The rest of the screen comes with its own code.

#include <vector>

#include "platform/camera/Camera.h"
#include "platform/core/Component.h"
#include "platform/ui/Label.h"

namespace data {

/// The second in-battle screen.
class ui_kongzhi : public platform::Component {
    PLATFORM_COMPONENT(ui_kongzhi)
public:
    /// The live screen.
    static inline platform::Handle<ui_kongzhi> jing;

    /// Widget slots (scene); 43 to 46 carry a skill-description panel.
    std::vector<platform::Handle<platform::Object>> gezi;
    /// Text slots (scene).
    std::vector<platform::Handle<platform::Label>> Textgui;
    /// The interface camera (none for a screen-overlay canvas).
    platform::Handle<platform::Camera> UICamera;

    void reflect(platform::Visitor& v) override {
        platform::visit(v, "gezi", gezi);
        platform::visit(v, "Textgui", Textgui);
        platform::visit(v, "UICamera", UICamera);
    }
    /// Becomes `jing` when none is live.
    void on_created() override {
        if (!jing) jing = this;
    }
};

/// A skill-description panel: a left, a right and a description label (scene).
class mianban_jineng_shuoming : public platform::Component {
    PLATFORM_COMPONENT(mianban_jineng_shuoming)
public:
    platform::Handle<platform::Label> text_zuo;      // left text
    platform::Handle<platform::Label> text_you;      // right text
    platform::Handle<platform::Label> text_shuoming; // description

    void reflect(platform::Visitor& v) override {
        platform::visit(v, "text_zuo", text_zuo);
        platform::visit(v, "text_you", text_you);
        platform::visit(v, "text_shuoming", text_shuoming);
    }
};

} // namespace data
