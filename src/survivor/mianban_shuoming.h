#pragma once
// A description line of the survivor screens: a name on the left and a value on the right.

#include "platform/core/Component.h"
#include "platform/ui/Label.h"

namespace survivor {

/// A description line.
class mianban_shuoming : public platform::Component {
    PLATFORM_COMPONENT(mianban_shuoming)
public:
    /// The left and the right text (scene data).
    platform::Handle<platform::Label> text_zuo, text_you;

    void reflect(platform::Visitor& v) override {
        platform::visit(v, "text_zuo", text_zuo);
        platform::visit(v, "text_you", text_you);
    }
};

} // namespace survivor
