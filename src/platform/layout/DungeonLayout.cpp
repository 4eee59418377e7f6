/*
 * Builds a level's rooms under one object. It collects the tile shapes, plans with a seeded random
 * source, then copies the chosen tiles as children and marks their doorways. The plan and the
 * built flag are stored only after the last room is placed; a failure on the way removes the
 * copies and is reported again with the scene and tile set.
 */
#include "platform/layout/DungeonLayout.h"

#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/layout/RoomTile.h"
#include "platform/layout/TileSetLibrary.h"
#include "platform/random/Random.h"

namespace platform {

namespace {

std::uint64_t draw_seed() {
    Random& shared = Random::shared();
    // Drawn in its own statement because the operands of | have no fixed order; this keeps the
    // first draw in the high half.
    const std::uint64_t high = shared.next_u32();
    return (high << 32) | shared.next_u32();
}

RoomTile& tile_of(Object& tile) {
    auto* t = tile.get_component<RoomTile>();
    if (t == nullptr) throw LayoutError("template '" + tile.name() + "' has no RoomTile");
    return *t;
}

} // namespace

void DungeonLayout::reflect(Visitor& v) {
    visit(v, "tile_set", tile_set);
    visit(v, "grade0_rooms", grade0_rooms);
    visit(v, "grade1_rooms", grade1_rooms);
    visit(v, "grade2_rooms", grade2_rooms);
    visit(v, "mutation_room", mutation_room);
    visit(v, "seed", seed);
    visit(v, "built_seed", built_seed);
    visit(v, "built", built);
}

void DungeonLayout::on_created() {
    if (!built) build();
}

void DungeonLayout::build() {
    world().destroy_children(object());
    // Reset before any work, so a failed build leaves an empty plan and built false.
    plan_ = {};
    built = false;
    const std::string where = world().scene_name() + ": tile set '" + tile_set + "'";
    try {
        std::vector<Object*> tiles = world().system<TileSetLibrary>().tiles(world(), tile_set);
        std::vector<TileShape> shapes;
        // Shapes are kept in the same order as tiles, so a planned room's shape index also finds
        // its template.
        for (Object* t : tiles) shapes.push_back(tile_of(*t).shape());
        RoomRequest request;
        request.combat[0] = grade0_rooms;
        request.combat[1] = grade1_rooms;
        request.combat[2] = grade2_rooms;
        request.mutation = mutation_room;
        // Stored before planning, so the seed is available even when the build fails.
        built_seed = seed != 0 ? seed : static_cast<std::int64_t>(draw_seed());
        Random random(static_cast<std::uint64_t>(built_seed));
        LayoutPlan plan = plan_layout(shapes, request, random);
        for (std::size_t i = 0; i < plan.rooms.size(); ++i) place(tiles, plan.rooms[i], i);
        plan_ = std::move(plan);
        built = true;
    } catch (const std::exception& e) {
        world().destroy_children(object());
        throw LayoutError(where + ": " + e.what());
    }
}

void DungeonLayout::place(const std::vector<Object*>& tiles, const PlacedRoom& room,
                          std::size_t index) {
    const Object& original = *tiles.at(room.shape);
    // The plan is flat: its y becomes local z, and the height comes from the template. A room at
    // (4, 6) with template height 1 goes to (4, 1, 6).
    const Vec3 local{room.position.x, original.local_position().y, room.position.y};
    Object& copy =
        world().instantiate(original, object().transform_point(local), object().rotation());
    copy.set_parent(&object(), true);
    RoomTile& tile = tile_of(copy);
    tile.room_index = static_cast<std::int32_t>(index);
    // A negative entry means that nothing joins at that doorway.
    for (std::size_t d = 0; d < room.joined.size(); ++d) tile.set_joined(d, room.joined[d] >= 0);
}

} // namespace platform
