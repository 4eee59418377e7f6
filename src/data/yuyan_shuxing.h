#pragma once
// One language option of the dungeon settings page: a button (bound by the scene to
// `zhixing`) with a tick mark in entry 0 of `list`.

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"

namespace data {

/// A language option.
class yuyan_shuxing : public platform::Component {
    PLATFORM_COMPONENT(yuyan_shuxing)
public:
    /// The language index this option selects (scene).
    std::int32_t leixing = 0;
    /// Entry 0 is the tick mark (scene).
    std::vector<platform::Handle<platform::Object>> list;

    void reflect(platform::Visitor& v) override {
        platform::visit(v, "leixing", leixing);
        platform::visit(v, "list", list);
    }

    /// Chooses this option: unticks all options, switches to its language, shows its tick.
    void zhixing();
    /// Hides this option's tick mark.
    void quxiao_gou();
};

} // namespace data
