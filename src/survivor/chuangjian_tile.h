#pragma once
// The endless ground: whenever its object enters a ground tile's trigger, the eight
// neighbouring tiles are made where none exists yet and the path grid moves to the entered
// tile. Covered positions are compared exactly, as stored reals, and never forgotten.
//
// Decisions:
// - Besides the entered trigger's centre, the entered tile's own position counts as covered:
//   the first tile of a scene is placed by the scene, and without this a neighbour's growth
//   would make a second tile on top of it.
// - Trigger hooks reach a component only after its start, so a carrier made inside a tile (the
//   player's, made on the level's first tile) would never hear that tile's entry: when it starts
//   it enters the first tile trigger that its own collider already overlaps.

#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Vec.h"

namespace platform {
class Collider2D;
}

namespace survivor {

/// The endless ground.
class chuangjian_tile : public platform::Component {
    PLATFORM_COMPONENT(chuangjian_tile)
public:
    /// Every position already covered by a tile.
    std::vector<platform::Vec3> col_weizhi;
    /// The last trigger entered.
    platform::Handle<platform::Collider2D> dangqian_col;

    /// `weizhi` + neighbour offset `num` (0 to 7); `weizhi` for any other num.
    static platform::Vec3 chuangjian_weizhi(platform::Vec3 weizhi, int num);
    /// Enters the tile trigger that the own collider already overlaps, if any.
    void start() override;
    /// The growth step for the entered tile collider.
    void on_trigger_enter_2d(const platform::Contact& c) override;
    /// The growth step for tile collider `c`.
    void jinru(platform::Collider2D& c);

private:
    bool covered(platform::Vec3 p) const;
};

} // namespace survivor
