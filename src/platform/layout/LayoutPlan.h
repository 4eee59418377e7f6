#pragma once
// The planner of a dungeon layout: from the footprints and doorways of a set of room tiles it
// places a start room at the origin, the asked combat rooms (easiest grade first), an optional
// mutation room halfway along and an exit room last, each joined to an earlier room by a shared
// doorway (the two tiles abut there, their doorways on opposite sides and of one width), with no
// two footprints overlapping. Everything lies in the ground plane: a 2D point (u, v) is the
// world point (u, 0, v). The plan is plain data; DungeonLayout copies the tiles from it.
//
// Growth: each room hangs on a free doorway of the room placed just before it when one fits,
// else of the one before that, and so on back to the start, so a layout is mostly a path with
// an occasional branch. Doorways, tiles and their doorways are tried in an order drawn from
// the random source, so the same source state gives the same plan. A planning pass that finds
// no place for a room starts again from the start room, up to kPlanAttempts passes.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/math/Vec.h"

namespace platform {

class Random;

/// Side of a footprint a doorway opens on: east +x, north +z, west -x, south -z.
enum class DoorSide : std::int32_t { East = 0, North = 1, West = 2, South = 3 };

/// What a room tile is placed as.
enum class TileRole : std::int32_t { Start = 0, Combat = 1, Mutation = 2, Exit = 3 };

/// A doorway as the planner sees it.
struct DoorwayShape {
    DoorSide side = DoorSide::East;
    /// Position of the doorway's middle along its side, from the footprint's centre (along z on
    /// the east and west sides, along x on the north and south sides).
    float offset = 0;
    /// Opening width; two doorways join only when their widths match.
    float width = 0;
};

/// A room tile as the planner sees it: its role, grade, footprint and doorways.
struct TileShape {
    std::string name;
    TileRole role = TileRole::Combat;
    /// Grade of a combat or mutation room (0, 1 or 2).
    std::int32_t grade = 0;
    /// Footprint centre in the tile's own frame (x, z) and full size (x, z).
    Vec2 centre;
    Vec2 size;
    std::vector<DoorwayShape> doorways;
};

/// The rooms a level asks for besides its start and exit rooms.
struct RoomRequest {
    /// Combat rooms of grades 0, 1 and 2.
    std::int32_t combat[3] = {1, 0, 0};
    /// One mutation room, placed halfway along the combat rooms.
    bool mutation = false;
};

/// One placed room.
struct PlacedRoom {
    /// Index of its tile in the shapes given to the planner.
    std::size_t shape = 0;
    TileRole role = TileRole::Combat;
    std::int32_t grade = 0;
    /// Where the tile's origin goes, in the ground plane (x, z).
    Vec2 position;
    /// For each doorway of the tile: the index of the room it opens into, or -1 (walled up).
    std::vector<std::int32_t> joined;
};

/// A whole layout: the rooms in placement order (start first, exit last).
struct LayoutPlan {
    std::vector<PlacedRoom> rooms;
};

/// Footprint of a placed room in the ground plane.
struct Footprint {
    Vec2 min, max;
};

/// A tile set that cannot make the asked rooms, or a tile whose shape is unusable.
class LayoutError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Passes of the planner before it gives up.
constexpr int kPlanAttempts = 24;

/// Plans a layout (see the file comment). Throws LayoutError when a role or grade asked for
/// has no tile, when a tile's shape is unusable, or when no pass places every room.
LayoutPlan plan_layout(const std::vector<TileShape>& shapes, const RoomRequest& request,
                       Random& random);

/// The footprint of `shape` with its origin at `position`.
Footprint footprint(const TileShape& shape, Vec2 position);

/// The middle of a doorway of `shape` with its origin at `position`.
Vec2 doorway_point(const TileShape& shape, const DoorwayShape& door, Vec2 position);

/// A short description of a role and grade ("a grade-1 combat room", "the exit room").
std::string describe_room(TileRole role, std::int32_t grade);

} // namespace platform
