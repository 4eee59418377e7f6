#pragma once
// A room tile of a dungeon tile set: the component on the root of each tile template. It names
// what the tile is placed as (start, combat, mutation or exit room, and the grade of a combat
// room) and its doorways. The tile's footprint is the box collider on the same object (its
// centre and size in x and z), the box that the room's path graph and lookups read too.
// When DungeonLayout places a copy, it marks which doorways open into a neighbour: the objects
// listed under `open` stay shown there and those under `closed` (the wall piece that fills an
// unused doorway) are hidden, and the other way round for a doorway left unused.

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/layout/LayoutPlan.h"

namespace platform {

/// One doorway of a room tile.
struct TileDoorway {
    /// Side of the footprint: 0 east (+x), 1 north (+z), 2 west (-x), 3 south (-z).
    std::int32_t side = 0;
    /// Middle of the doorway along its side, from the footprint's centre.
    float offset = 0;
    /// Opening width (doorways join only when their widths match).
    float width = 4;
    /// Objects shown only while the doorway opens into a neighbour (door, doorway trigger).
    std::vector<Handle<Object>> open;
    /// Objects shown only while it does not (the wall piece that fills it).
    std::vector<Handle<Object>> closed;
    /// Set by the layout: the doorway opens into a neighbouring room.
    bool joined = false;

    void reflect(Visitor& v) {
        visit(v, "side", side);
        visit(v, "offset", offset);
        visit(v, "width", width);
        visit(v, "open", open);
        visit(v, "closed", closed);
        visit(v, "joined", joined);
    }
};

/// The description of a room tile, on the root of its template.
class RoomTile : public Component {
    PLATFORM_COMPONENT(RoomTile)
public:
    /// 0 start room, 1 combat room, 2 mutation room, 3 exit room.
    std::int32_t role = 1;
    /// Grade of a combat or mutation room: 0, 1 or 2.
    std::int32_t grade = 0;
    /// The doorways.
    std::vector<TileDoorway> doorways;
    /// Set by the layout: the room's index among the dungeon's rooms (-1 until placed).
    std::int32_t room_index = -1;

    void reflect(Visitor& v) override;

    /// The planner's view of this tile: role, grade, doorways and the footprint of the box
    /// collider on its object. Throws LayoutError when the object has no box collider.
    TileShape shape() const;
    /// Marks doorway `index` joined or not and shows its open or closed objects to match.
    void set_joined(std::size_t index, bool joined);
};

} // namespace platform
