#pragma once
// The dungeon object of a level scene. The scene names a tile set and how many rooms it wants;
// when the object is created (inside the scene load) the layout reads the set's room tiles,
// plans a layout (LayoutPlan.h) and copies the tiles as its children in plan order: the start
// room first (at this object's origin), then the combat rooms from the easiest grade up with the
// mutation room halfway, and the exit room last. Each copy's RoomTile gets its room index and
// its doorways marked joined or walled up. The children are the placed room tiles and nothing
// else, so a child's box collider finds the tile that holds a point.
//
// The plan's random source is seeded from the engine's shared source (two draws) unless `seed`
// is set, so each run of a level differs and the same shared seed gives the same layout.
// A tile set that cannot make the asked rooms stops the build with a LayoutError naming the
// scene and the tile set; the children are then left empty.

#include <cstdint>
#include <string>

#include "platform/core/Component.h"
#include "platform/layout/LayoutPlan.h"

namespace platform {

/// The generated layout of a level's rooms.
class DungeonLayout : public Component {
    PLATFORM_COMPONENT(DungeonLayout)
public:
    /// The tile set: a template file under the scene directory, by name (scene).
    std::string tile_set;
    /// Combat rooms of grades 0, 1 and 2 (scene).
    std::int32_t grade0_rooms = 1;
    std::int32_t grade1_rooms = 0;
    std::int32_t grade2_rooms = 0;
    /// One mutation room (scene).
    bool mutation_room = false;
    /// A fixed seed for the plan; 0 draws one from the engine's shared source (scene).
    std::int64_t seed = 0;
    /// The seed the last build used (so a run can report and replay its layout).
    std::int64_t built_seed = 0;
    /// The layout is built (a copy of a built layout keeps its children and builds nothing).
    bool built = false;

    void reflect(Visitor& v) override;
    /// Builds the layout unless it is built already.
    void on_created() override;

    /// Destroys the children and builds the layout again from the fields. Throws LayoutError
    /// (naming the scene and the tile set) when the set cannot make the rooms or cannot be read.
    void build();
    /// The plan of the last build (empty before one).
    const LayoutPlan& plan() const { return plan_; }

private:
    void place(const std::vector<Object*>& tiles, const PlacedRoom& room, std::size_t index);

    LayoutPlan plan_;
};

} // namespace platform
