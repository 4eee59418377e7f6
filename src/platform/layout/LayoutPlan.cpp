/*
 * Builds a layout by growing it one room at a time from a start room at the origin. plan_layout
 * validates the tiles, turns the request into an ordered list of wanted rooms, checks that each
 * has a tile, then runs Planner passes until one places the whole list. Within a pass, place walks
 * back through the rooms already placed, hang_on pairs a free doorway with candidate tiles, and
 * join computes the position, tests for overlap and records the link on both rooms. The passes
 * share one random source whose state carries on between them, so a failed pass is followed by
 * different draws.
 */
#include "platform/layout/LayoutPlan.h"

#include <cmath>

#include "platform/random/Random.h"

namespace platform {

namespace {

// Lengths are compared within this much: tile sizes are authored in whole or half units.
constexpr float kEpsilon = 1e-3f;

struct Wanted {
    TileRole role;
    std::int32_t grade; // -1: any grade
};

// Sides are numbered a quarter turn apart, so adding 2 modulo 4 gives the facing one: East 0
// becomes West 2, South 3 becomes 5 % 4 = North 1.
DoorSide opposite(DoorSide side) {
    return static_cast<DoorSide>((static_cast<int>(side) + 2) % 4);
}

bool east_or_west(DoorSide side) {
    return side == DoorSide::East || side == DoorSide::West;
}

// Fisher-Yates from the back: each step swaps a drawn element into slot i - 1 and leaves it there.
// Lists of zero or one element draw nothing from the random source.
void shuffle(std::vector<std::size_t>& items, Random& random) {
    for (std::size_t i = items.size(); i > 1; --i) {
        const auto j = static_cast<std::size_t>(random.range(0, static_cast<std::int32_t>(i)));
        std::swap(items[i - 1], items[j]);
    }
}

// Shrinking each test by kEpsilon lets joined tiles share an edge: with a.max.x = 5 and b.min.x =
// 5, 5 < 4.999 is false, so they do not overlap.
bool overlaps(const Footprint& a, const Footprint& b) {
    return a.min.x < b.max.x - kEpsilon && b.min.x < a.max.x - kEpsilon &&
           a.min.y < b.max.y - kEpsilon && b.min.y < a.max.y - kEpsilon;
}

// The whole opening must lie on its side, not just its middle. On an east side with size.y = 10,
// offset 3 and width 4 reach 3 + 2 = 5 and fit; offset 3.5 reaches 5.5 and does not.
bool fits(const TileShape& shape, const DoorwayShape& door) {
    const float half_side = (east_or_west(door.side) ? shape.size.y : shape.size.x) * 0.5f;
    const int side = static_cast<int>(door.side);
    return side >= 0 && side < 4 && door.width > 0 &&
           std::abs(door.offset) + door.width * 0.5f <= half_side + kEpsilon;
}

void check_shapes(const std::vector<TileShape>& shapes) {
    for (const TileShape& s : shapes) {
        // Written as a negated "above 0" so that a NaN size is rejected too.
        if (!(s.size.x > 0 && s.size.y > 0))
            throw LayoutError("tile '" + s.name + "' has no footprint (size must be above 0)");
        if (s.grade < 0 || s.grade > 2)
            throw LayoutError("tile '" + s.name + "' has grade " + std::to_string(s.grade) +
                              " (0, 1 or 2)");
        for (std::size_t d = 0; d < s.doorways.size(); ++d)
            if (!fits(s, s.doorways[d]))
                throw LayoutError("tile '" + s.name + "': doorway " + std::to_string(d) +
                                  " does not lie on a side of its footprint");
    }
}

bool matches(const TileShape& s, const Wanted& w) {
    return s.role == w.role && (w.grade < 0 || s.grade == w.grade);
}

// With combat counts {2, 1, 0} and a mutation room, half is 3 / 2 = 1, giving start, grade 0,
// mutation, grade 0, grade 1, exit. An odd count leaves the larger part after the mutation room.
std::vector<Wanted> wanted_rooms(const RoomRequest& request) {
    std::vector<Wanted> combat;
    for (std::int32_t g = 0; g < 3; ++g)
        for (std::int32_t k = 0; k < request.combat[g]; ++k)
            combat.push_back({TileRole::Combat, g});
    std::vector<Wanted> out{{TileRole::Start, -1}};
    const std::size_t half = combat.size() / 2;
    out.insert(out.end(), combat.begin(), combat.begin() + static_cast<std::ptrdiff_t>(half));
    if (request.mutation) out.push_back({TileRole::Mutation, -1});
    out.insert(out.end(), combat.begin() + static_cast<std::ptrdiff_t>(half), combat.end());
    out.push_back({TileRole::Exit, -1});
    return out;
}

void check_request(const std::vector<TileShape>& shapes, const RoomRequest& request,
                   const std::vector<Wanted>& wanted) {
    for (std::int32_t g = 0; g < 3; ++g)
        if (request.combat[g] < 0)
            throw LayoutError("a negative count of grade-" + std::to_string(g) + " rooms");
    // Guarantees at least one matching tile per wanted room, which place_start relies on when it
    // takes the front of its list.
    for (const Wanted& w : wanted) {
        bool found = false;
        for (const TileShape& s : shapes) found = found || matches(s, w);
        if (!found) throw LayoutError("no tile for " + describe_room(w.role, w.grade));
    }
}

class Planner {
public:
    Planner(const std::vector<TileShape>& shapes, Random& random)
        : shapes_(shapes), random_(random) {}

    // One pass: the rooms placed before the first that found no place.
    LayoutPlan pass(const std::vector<Wanted>& wanted) {
        // The plan is a member reused by each pass, so rooms left from a failed one must go first.
        plan_.rooms.clear();
        place_start(wanted[0]);
        for (std::size_t i = 1; i < wanted.size(); ++i)
            if (!place(wanted[i])) break;
        return plan_;
    }

private:
    void place_start(const Wanted& w) {
        std::vector<std::size_t> starts;
        for (std::size_t s = 0; s < shapes_.size(); ++s)
            if (matches(shapes_[s], w)) starts.push_back(s);
        shuffle(starts, random_);
        add(starts.front(), w, {0, 0});
    }

    void add(std::size_t shape, const Wanted& w, Vec2 position) {
        PlacedRoom room;
        room.shape = shape;
        room.role = w.role;
        // Takes the tile's own grade, since the wanted grade may be -1 for any.
        room.grade = shapes_[shape].grade;
        room.position = position;
        room.joined.assign(shapes_[shape].doorways.size(), -1);
        plan_.rooms.push_back(room);
    }

    bool free_of_overlap(const TileShape& shape, Vec2 position) const {
        const Footprint f = footprint(shape, position);
        for (const PlacedRoom& r : plan_.rooms)
            if (overlaps(f, footprint(shapes_[r.shape], r.position))) return false;
        return true;
    }

    bool place(const Wanted& w) {
        // Goes from the newest room to the oldest. The decrement sits in the condition because an
        // unsigned index could never test below 0.
        for (std::size_t p = plan_.rooms.size(); p-- > 0;)
            if (hang_on(p, w)) return true;
        return false;
    }

    // Tries every free doorway of room `p` against every doorway of every tile for `w`.
    bool hang_on(std::size_t p, const Wanted& w) {
        // Refers to the shape list, not to plan_.rooms, so it stays valid when join adds a room
        // and the vector reallocates.
        const TileShape& parent = shapes_[plan_.rooms[p].shape];
        std::vector<std::size_t> doors;
        for (std::size_t d = 0; d < parent.doorways.size(); ++d)
            if (plan_.rooms[p].joined[d] < 0) doors.push_back(d);
        shuffle(doors, random_);
        for (std::size_t d : doors) {
            const DoorwayShape& door = parent.doorways[d];
            const Vec2 at = doorway_point(parent, door, plan_.rooms[p].position);
            std::vector<std::size_t> tiles;
            for (std::size_t s = 0; s < shapes_.size(); ++s)
                if (matches(shapes_[s], w)) tiles.push_back(s);
            shuffle(tiles, random_);
            for (std::size_t s : tiles)
                if (join(p, d, door, at, s, w)) return true;
        }
        return false;
    }

    bool join(std::size_t p, std::size_t d, const DoorwayShape& door, Vec2 at, std::size_t s,
              const Wanted& w) {
        const TileShape& tile = shapes_[s];
        std::vector<std::size_t> doors;
        // Only doorways that face the parent's and have the same width can join; tiles are never
        // rotated to make one fit.
        for (std::size_t k = 0; k < tile.doorways.size(); ++k)
            if (tile.doorways[k].side == opposite(door.side) &&
                std::abs(tile.doorways[k].width - door.width) <= kEpsilon)
                doors.push_back(k);
        shuffle(doors, random_);
        for (std::size_t k : doors) {
            // Solves for the tile origin that puts its doorway on the parent's. With the parent's
            // doorway at (5, 0) and a 10 by 10 tile centred on its origin, the west doorway is at
            // (-5, 0), so the tile goes to (10, 0) and spans x from 5 to 15.
            const Vec2 position = at - doorway_point(tile, tile.doorways[k], {0, 0});
            if (!free_of_overlap(tile, position)) continue;
            // Read before add, when the room count is still the index the new room will get.
            const auto index = static_cast<std::int32_t>(plan_.rooms.size());
            add(s, w, position);
            plan_.rooms.back().joined[k] = static_cast<std::int32_t>(p);
            plan_.rooms[p].joined[d] = index;
            return true;
        }
        return false;
    }

    const std::vector<TileShape>& shapes_;
    Random& random_;
    LayoutPlan plan_;
};

} // namespace

Footprint footprint(const TileShape& shape, Vec2 position) {
    const Vec2 c = position + shape.centre;
    const Vec2 half = shape.size * 0.5f;
    return {c - half, c + half};
}

// Also called with position {0, 0} to get a doorway's offset from the tile origin. The offset runs
// along the side, so it changes y for east and west and x for north and south.
Vec2 doorway_point(const TileShape& shape, const DoorwayShape& door, Vec2 position) {
    const Vec2 c = position + shape.centre;
    const Vec2 half = shape.size * 0.5f;
    switch (door.side) {
    case DoorSide::East:
        return {c.x + half.x, c.y + door.offset};
    case DoorSide::North:
        return {c.x + door.offset, c.y + half.y};
    case DoorSide::West:
        return {c.x - half.x, c.y + door.offset};
    case DoorSide::South:
        return {c.x + door.offset, c.y - half.y};
    }
    return c;
}

std::string describe_room(TileRole role, std::int32_t grade) {
    switch (role) {
    case TileRole::Start:
        return "the start room";
    case TileRole::Combat:
        return "a grade-" + std::to_string(grade) + " combat room";
    case TileRole::Mutation:
        return "the mutation room";
    case TileRole::Exit:
        return "the exit room";
    }
    return "a room of role " + std::to_string(static_cast<int>(role));
}

LayoutPlan plan_layout(const std::vector<TileShape>& shapes, const RoomRequest& request,
                       Random& random) {
    check_shapes(shapes);
    // Negative counts add no rooms here, so the list can be built before check_request rejects
    // them.
    const std::vector<Wanted> wanted = wanted_rooms(request);
    check_request(shapes, request, wanted);
    Planner planner(shapes, random);
    std::size_t furthest = 0;
    for (int attempt = 0; attempt < kPlanAttempts; ++attempt) {
        LayoutPlan plan = planner.pass(wanted);
        // A pass stops at its first failure, so equal sizes mean that every wanted room was
        // placed.
        if (plan.rooms.size() == wanted.size()) return plan;
        furthest = std::max(furthest, plan.rooms.size());
    }
    // A pass that placed n rooms failed on wanted[n], so the largest count indexes the room that
    // stopped the best pass. It is below wanted.size(), because a full pass has already returned.
    const Wanted& stuck = wanted[furthest];
    throw LayoutError("cannot place room " + std::to_string(furthest + 1) + " of " +
                      std::to_string(wanted.size()) + " (" +
                      describe_room(stuck.role, stuck.grade) + ") in " +
                      std::to_string(kPlanAttempts) +
                      " attempts: no free doorway takes one of its tiles without an overlap");
}

} // namespace platform
