#pragma once
// A post-processing volume and its profile. Only the vignette override is modelled: the
// renderer reads whether it is on and its parameters; parameters not overridden keep the
// renderer's defaults.

#include "platform/core/Component.h"

namespace platform {

/// The vignette override of a profile.
struct Vignette {
    bool active = true;
    bool intensity_overridden = false;
    float intensity = 0;
    bool smoothness_overridden = false;
    float smoothness = 0.2f;
    void reflect(Visitor& v) {
        visit(v, "active", active);
        visit(v, "intensity_overridden", intensity_overridden);
        visit(v, "intensity", intensity);
        visit(v, "smoothness_overridden", smoothness_overridden);
        visit(v, "smoothness", smoothness);
    }
};

/// The overrides of a volume.
struct PostProcessProfile {
    bool has_vignette = false;
    Vignette vignette;
    void reflect(Visitor& v) {
        visit(v, "has_vignette", has_vignette);
        visit(v, "vignette", vignette);
    }
    /// The vignette override, or null when the profile has none.
    Vignette* try_get_vignette() { return has_vignette ? &vignette : nullptr; }
    /// Adds a vignette override with no parameter overridden (active), or returns the one there.
    Vignette& add_vignette() {
        if (!has_vignette) {
            has_vignette = true;
            vignette = Vignette{};
        }
        return vignette;
    }
};

/// A volume holding a profile.
class PostProcessVolume final : public Component {
    PLATFORM_COMPONENT(PostProcessVolume)
public:
    PostProcessProfile profile;
    void reflect(Visitor& v) override { visit(v, "profile", profile); }
    /// True when the volume is live and its profile has an active vignette.
    bool vignette_on() const {
        return is_live() && profile.has_vignette && profile.vignette.active;
    }
};

} // namespace platform
