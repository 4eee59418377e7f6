#pragma once
// Reflection of cell boxes: a box is stored as {"position": {"x", "y", "z"}, "size": {"x",
// "y", "z"}} (int32 members), through small records that point at the box's fields.

#include "platform/core/Reflect.h"
#include "platform/tilemap/Cell.h"

namespace Lorvane {

/// The fields of a Cell3 as a record.
struct Cell3Fields {
    platform::Cell3* cell;
    void reflect(platform::Visitor& v) {
        visit(v, "x", cell->x);
        visit(v, "y", cell->y);
        visit(v, "z", cell->z);
    }
};

/// The fields of a CellBox as a record.
struct CellBoxFields {
    platform::CellBox* box;
    void reflect(platform::Visitor& v) {
        Cell3Fields position{&box->position};
        Cell3Fields size{&box->size};
        visit(v, "position", position);
        visit(v, "size", size);
    }
};

/// Visits a box field as a nested record.
inline void VisitCellBox(platform::Visitor& v, std::string_view name, platform::CellBox& box) {
    CellBoxFields fields{&box};
    visit(v, name, fields);
}

} // namespace Lorvane
