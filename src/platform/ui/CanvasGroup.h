#pragma once
// Settings shared by a widget and everything below it: alpha multiplies down the tree; a group
// that is not interactable makes the buttons and sliders below it ignore the pointer (other
// components there still get their pointer hooks and can check interactable() themselves); a
// group that does not block input lets the pointer pass through its widgets to whatever lies
// underneath. ignore_parent_groups stops the walk at this group.

#include "platform/core/Component.h"

namespace platform {

class Object;

/// A group setting for a widget subtree.
class CanvasGroup : public Component {
    PLATFORM_COMPONENT(CanvasGroup)
public:
    float alpha = 1;
    bool interactable = true;
    bool blocks_input = true;
    bool ignore_parent_groups = false;

    void reflect(Visitor& v) override;

    /// The combined settings of the enabled groups at or above `o`.
    struct Effect {
        float alpha = 1;
        bool interactable = true;
        bool blocks_input = true;
    };
    static Effect effect_on(const Object& o);
};

} // namespace platform
