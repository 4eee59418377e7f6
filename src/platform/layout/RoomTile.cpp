/*
 * Translates between a tile component and the planner's plain data: shape() reads the component
 * and its box collider into a TileShape, and set_joined() applies a doorway's outcome to the scene
 * objects listed for it.
 */
#include "platform/layout/RoomTile.h"

#include "platform/core/Object.h"
#include "platform/physics3d/Collider3D.h"

namespace platform {

void RoomTile::reflect(Visitor& v) {
    visit(v, "role", role);
    visit(v, "grade", grade);
    visit(v, "doorways", doorways);
    visit(v, "room_index", room_index);
}

TileShape RoomTile::shape() const {
    const auto* box = object().get_component<BoxCollider>();
    if (box == nullptr) throw LayoutError("tile '" + object().name() + "' has no box collider");
    // Role and side are plain integers, so both are range-checked before the casts to enums. The
    // grade is copied unchecked; plan_layout rejects a bad one.
    if (role < 0 || role > 3)
        throw LayoutError("tile '" + object().name() + "' has role " + std::to_string(role) +
                          " (0 start, 1 combat, 2 mutation, 3 exit)");
    TileShape s;
    s.name = object().name();
    s.role = static_cast<TileRole>(role);
    s.grade = grade;
    s.centre = {box->center.x, box->center.z};
    // The planner needs sizes above 0, so a negative collider size counts by its magnitude.
    s.size = {std::abs(box->size.x), std::abs(box->size.z)};
    for (const TileDoorway& d : doorways) {
        if (d.side < 0 || d.side > 3)
            throw LayoutError("tile '" + object().name() + "': doorway side " +
                              std::to_string(d.side) + " (0 east, 1 north, 2 west, 3 south)");
        s.doorways.push_back({static_cast<DoorSide>(d.side), d.offset, d.width});
    }
    return s;
}

void RoomTile::set_joined(std::size_t index, bool joined) {
    // at() throws std::out_of_range on a bad index, before anything has changed.
    TileDoorway& d = doorways.at(index);
    d.joined = joined;
    for (const Handle<Object>& o : d.open)
        if (Object* obj = o.get()) obj->set_active(joined);
    for (const Handle<Object>& o : d.closed)
        if (Object* obj = o.get()) obj->set_active(!joined);
}

} // namespace platform
