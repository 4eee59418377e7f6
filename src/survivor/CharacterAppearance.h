#pragma once
// A sprite character's look: it feeds its animator the speed and a four-way orientation from
// the movement of a followed object (0 up, 2 left, 4 down, 6 right; a vertical movement wins
// over a horizontal one, no movement keeps the last), and after each frame's animation swaps
// the renderer's sprite for the same-named sprite of the sheet "Characters/<name>/spritesheet",
// or of "Characters/chara_01/spritesheet" when no sprite is stored under that name.
//
// Decisions:
// - A damaged sheet, or one naming a sprite twice, raises platform::SpriteError from the load
//   (the calling hook ends and the previous sheet stays).
// - A current sprite missing from the sheet raises platform::SlotError for that frame's swap.

#include <map>
#include <string>

#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/math/Vec.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/SpriteSheet.h"

namespace survivor {

/// The character appearance.
class CharacterAppearance : public platform::Component {
    PLATFORM_COMPONENT(CharacterAppearance)
public:
    /// Orientations given to the animator.
    static constexpr int kUp = 0, kLeft = 2, kDown = 4, kRight = 6;

    /// The last one created.
    static platform::Handle<CharacterAppearance> instance;
    /// The followed object (scene data).
    platform::Handle<platform::Object> tf;
    /// Movement of the last physics step.
    platform::Vec2 movement;
    /// Receives "speed" and "orientation" (scene data).
    platform::Handle<platform::Animator> animator;
    /// The renderer whose sprite is swapped (scene data).
    platform::Handle<platform::SpriteRenderer> spriteRenderer;
    /// The sheet to use (may change at run time).
    std::string SpriteSheetName;
    /// Position at the last physics step.
    platform::Vec2 previousPosition;
    /// The sheet loaded now, and its sprites by name.
    std::string LoadedSpriteSheetName;
    std::map<std::string, platform::Sprite> spriteSheet;

    void reflect(platform::Visitor& v) override;
    /// Registers as `instance`, notes the followed position, loads the sheet, resets the animator.
    void on_created() override;
    /// Movement since the last step, then the animator's values.
    void fixed_update() override;
    /// Reloads a changed sheet and swaps the sprite.
    void late_update() override;

    /// Loads the sheet named `SpriteSheetName`, or the fall-back sheet.
    void LoadSpriteSheet();
    /// "speed" and "orientation" from `movement`.
    void animationUpdate();
    /// The orientation after `movement`, starting from `current`.
    static int orientation(platform::Vec2 movement, int current);
};

} // namespace survivor
