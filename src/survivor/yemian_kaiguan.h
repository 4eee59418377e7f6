#pragma once
// The visible side of a survivor page or panel: the page's open and close clips call `dakai`
// and `guanbi` at their start, which show or hide the page's content object (the animator's own
// object stays active so that it keeps playing).

#include "platform/core/Component.h"

namespace survivor {

/// Shows and hides a page's content.
class yemian_kaiguan : public platform::Component {
    PLATFORM_COMPONENT(yemian_kaiguan)
public:
    /// The content shown while the page is open (scene data).
    platform::Handle<platform::Object> neirong;

    void reflect(platform::Visitor& v) override { platform::visit(v, "neirong", neirong); }
    /// Shows the content.
    void dakai();
    /// Hides the content.
    void guanbi();
};

} // namespace survivor
