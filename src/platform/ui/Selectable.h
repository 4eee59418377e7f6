#pragma once
// What buttons and sliders share: the interactable flag, the colour block and the pointer
// state the interface system sets. A selectable is interactable when its own flag is on, every
// canvas group above it allows interaction, and it is live (enabled on an active object).

#include "platform/core/Component.h"
#include "platform/ui/PointerTarget.h"

namespace platform {

/// Tints of a selectable by state, times the multiplier; fades take fade_duration seconds.
struct ColorBlock {
    Color normal = Color::white();
    Color highlighted{0.96f, 0.96f, 0.96f, 1};
    Color pressed{0.78f, 0.78f, 0.78f, 1};
    Color selected{0.96f, 0.96f, 0.96f, 1};
    Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
    float color_multiplier = 1;
    float fade_duration = 0.1f;

    void reflect(Visitor& v);
};

/// Base of buttons and sliders.
class Selectable : public Component, public PointerTarget {
public:
    bool interactable = true;
    ColorBlock colors;

    void reflect(Visitor& v) override;
    bool takes_pointer_hits() const override { return true; }

    /// Own flag, canvas groups and liveness together.
    bool is_interactable() const;
    /// The tint for the current state (disabled, pressed, highlighted or normal).
    Color current_color() const;
    bool hovered() const { return hovered_; }
    bool pressed() const { return pressed_; }

    void on_pointer_enter() override { hovered_ = true; }
    void on_pointer_exit() override {
        hovered_ = false;
        pressed_ = false;
    }

private:
    friend class InterfaceSystem;
    bool hovered_ = false;
    bool pressed_ = false;
};

} // namespace platform
