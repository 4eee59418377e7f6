#pragma once
// An older level cell that scenes can still use: a level number with its text, a row of
// stars, and a lock. Its button opens the difficulty panel of the second battle screen for an
// open cell. Nothing in the game creates these cells.

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/Label.h"

namespace dungeon {

/// An older level cell.
class guanka_gezi : public platform::Component {
    PLATFORM_COMPONENT(guanka_gezi)
public:
    /// Sprite of a locked cell.
    platform::AssetRef spr1;
    /// Sprite of an open cell.
    platform::AssetRef spr2;
    /// The stars (scene).
    std::vector<platform::Handle<platform::Object>> star;
    /// Stars shown.
    std::int32_t star_int = 0;
    /// The cell's level.
    std::int32_t guanka_int = 1;
    /// Locked.
    bool kaisuo_kai = false;
    /// The lock object (scene).
    platform::Handle<platform::Object> kaisuo_ins;
    /// The stars object (scene).
    platform::Handle<platform::Object> xingxing_ins;
    /// The level text (scene).
    platform::Handle<platform::Label> text;

    void reflect(platform::Visitor& v) override;

    /// Sets the cell's level and writes it into the text.
    void guanka_num(int n);
    /// Shows star i exactly when i < n.
    void star_geshu(int n);
    /// Locks or opens the cell: the lock or the stars object shows, the image takes the locked
    /// or open sprite.
    void kaisuo(bool locked);
    /// The cell's button: nothing on a locked cell; otherwise the settings' current level :=
    /// the cell's level and the difficulty panel of the second battle screen opens.
    void guanka_nandu_xianshi();
};

} // namespace dungeon
