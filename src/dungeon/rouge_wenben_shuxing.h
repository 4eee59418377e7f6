#pragma once
// One text row of a reward card: a label on the left and a value on the right.

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/Label.h"

namespace dungeon {

/// A reward card's text row.
class rouge_wenben_shuxing : public platform::Component {
    PLATFORM_COMPONENT(rouge_wenben_shuxing)
public:
    /// 0 the left text, 1 the right text (scene).
    std::vector<platform::Handle<platform::Label>> text;

    void reflect(platform::Visitor& v) override { platform::visit(v, "text", text); }

    /// Writes both texts.
    void text_zuoyou(const std::string& left, const std::string& right);
};

} // namespace dungeon
