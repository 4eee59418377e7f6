/*
 * Dresses a floor edge once at start: a random edge piece goes under the anchor, and on a rare
 * draw some distinct children are picked first and then swapped for props.
 */
#include "dungeon/dimian_bianyuan.h"

#include <algorithm>

#include "data/Extensions.h"
#include "data/jingtougenzong.h"
#include "dungeon/WorldPieceSupport.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/random/Random.h"
#include "platform/ui/SlotList.h"

namespace dungeon {

const std::vector<int> dimian_bianyuan::kPropCounts = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 3, 3};

namespace {

// Where the edge piece sits below its anchor.
constexpr platform::Vec3 kEdgePiecePosition{-30, 0, 4};

} // namespace

void dimian_bianyuan::reflect(platform::Visitor& v) {
    platform::visit(v, "gameObjects", gameObjects);
}

void dimian_bianyuan::start() {
    data::jingtougenzong& hub = live_hub("dimian_bianyuan");
    platform::Object* anchor = gameObjects.empty() ? nullptr : gameObjects[0].get();
    if (anchor == nullptr)
        throw platform::SlotError("dimian_bianyuan '" + object().name() + "': no gameObjects[0]");
    platform::Object& piece =
        world().instantiate(random_template(hub.dimian_bianyuan, "dimian_bianyuan"), *anchor);
    piece.set_local_position(kEdgePiecePosition);
    platform::Random& random = platform::Random::shared();
    if (random.range(0, 18) != 0) return;
    std::vector<platform::Object*> chosen;
    // The limit is drawn anew at each test, so small counts win more often than the list suggests.
    // With equally likely entries, the loop stops at one child in 10 of 15 cases, at two in 13 of
    // 15 of the rest, and at three for certain.
    while (static_cast<int>(chosen.size()) < data::Extensions::Random(kPropCounts)) {
        // The upper bound is exclusive, so indices 2 to 8 are drawn and the object needs at least
        // nine children. A child drawn twice is dropped and the loop draws again.
        platform::Object* c = &object().child(static_cast<std::size_t>(random.range(2, 9)));
        if (std::find(chosen.begin(), chosen.end(), c) == chosen.end()) chosen.push_back(c);
    }
    for (std::size_t i = chosen.size(); i-- > 0;) {
        platform::Object& prop = hub.template_at(hub.guai_ludi, "guai_ludi", random.range(0, 3));
        swap_in_prop(prop, *chosen[i], object());
    }
}

} // namespace dungeon
