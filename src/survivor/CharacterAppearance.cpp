/*
 * Drives a character's animator from the movement of a followed object and redraws its animation
 * with sprites from a chosen sheet. Each physics step turns the change in position into speed and
 * orientation. Late in the frame the renderer's current sprite is looked up by name in the loaded
 * sheet and replaced, after a reload if the sheet name has changed.
 */
#include "survivor/CharacterAppearance.h"

#include <cmath>

#include "platform/core/Object.h"
#include "platform/ui/SlotList.h"

namespace survivor {

platform::Handle<CharacterAppearance> CharacterAppearance::instance;

namespace {

const char* const kFallbackSheet = "chara_01";

std::string sheet_path(const std::string& name) {
    return "Characters/" + name + "/spritesheet";
}

platform::Vec2 planar(const platform::Handle<platform::Object>& o) {
    if (const platform::Object* p = o.get()) return {p->position().x, p->position().y};
    return {};
}

} // namespace

void CharacterAppearance::reflect(platform::Visitor& v) {
    platform::visit(v, "tf", tf);
    platform::visit(v, "animator", animator);
    platform::visit(v, "spriteRenderer", spriteRenderer);
    platform::visit(v, "SpriteSheetName", SpriteSheetName);
}

void CharacterAppearance::on_created() {
    instance = this;
    // Noted before the first physics step, so that step measures movement from here.
    previousPosition = planar(tf);
    LoadSpriteSheet();
    if (platform::Animator* a = animator.get()) {
        a->set_float("speed", 0);
        a->set_integer("orientation", kDown);
    }
}

void CharacterAppearance::LoadSpriteSheet() {
    std::map<std::string, platform::Sprite> sheet =
        platform::load_sprites(sheet_path(SpriteSheetName));
    if (sheet.empty()) sheet = platform::load_sprites(sheet_path(kFallbackSheet));
    // Reached only when loading did not throw. After a throw both the old sheet and its recorded
    // name stay, so late_update() tries the new name again next frame.
    spriteSheet = std::move(sheet);
    // Records the requested name even when the fall-back was loaded; otherwise late_update() would
    // reload every frame.
    LoadedSpriteSheetName = SpriteSheetName;
}

int CharacterAppearance::orientation(platform::Vec2 m, int current) {
    // Later tests override earlier ones: (1, -1) becomes kRight here and ends as kDown.
    if (m.x > 0) current = kRight;
    if (m.x < 0) current = kLeft;
    if (m.y > 0) current = kUp;
    if (m.y < 0) current = kDown;
    return current;
}

void CharacterAppearance::fixed_update() {
    platform::Vec2 now = planar(tf);
    movement = now - previousPosition;
    previousPosition = now;
    animationUpdate();
}

void CharacterAppearance::animationUpdate() {
    platform::Animator* a = animator.get();
    if (a == nullptr) return;
    // The sum of both axes per physics step, not a length per second: a movement of (3, 4) gives
    // 7.
    a->set_float("speed", std::fabs(movement.x) + std::fabs(movement.y));
    // The animator itself holds the last orientation, which is read back so that standing still
    // keeps it.
    a->set_integer("orientation", orientation(movement, a->machine().get_integer("orientation")));
}

void CharacterAppearance::late_update() {
    if (SpriteSheetName != LoadedSpriteSheetName) LoadSpriteSheet();
    platform::SpriteRenderer* r = spriteRenderer.get();
    if (r == nullptr || r->sprite.empty()) return;
    auto it = spriteSheet.find(r->sprite_name());
    if (it == spriteSheet.end())
        throw platform::SlotError("CharacterAppearance: sheet '" + LoadedSpriteSheetName +
                                  "' has no sprite '" + r->sprite_name() + "'");
    r->sprite = it->second.path;
}

} // namespace survivor
