#pragma once
// A ranking cell with a text list, created empty; nothing reads it.

#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/Label.h"

namespace data {

/// Ranking cell.
class rank_gezi : public platform::Component {
    PLATFORM_COMPONENT(rank_gezi)
public:
    /// Text widgets (created empty).
    std::vector<platform::Handle<platform::Label>> wenben_list;
    void reflect(platform::Visitor& v) override { platform::visit(v, "wenben_list", wenben_list); }
};

} // namespace data
