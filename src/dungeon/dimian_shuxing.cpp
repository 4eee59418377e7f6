/*
 * Furnishes a room's floor with random pieces, spike traps and props. The room must be set before
 * chushihua runs, which places the three pieces first because their children join the floor's own
 * as trap candidates. The chosen candidates are turned into trap bases, and the prop swap comes
 * last, working on the floor's direct children only.
 */
#include "dungeon/dimian_shuxing.h"

#include <algorithm>

#include "data/Extensions.h"
#include "data/jingtougenzong.h"
#include "dungeon/WorldPieceSupport.h"
#include "dungeon/shengcheng_guai.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics3d/Collider3D.h"
#include "platform/random/Random.h"
#include "platform/render/Renderer.h"
#include "platform/ui/SlotList.h"

namespace dungeon {

const std::vector<int> dimian_shuxing::kPropCounts = {5, 5, 6, 6, 6, 6, 7, 7,  7,
                                                      8, 8, 8, 8, 8, 9, 9, 10, 11};

namespace {

// Index of the floor spike trap among the hub's general templates.
constexpr int kFloorTrap = 65;

// An index past the list and an empty handle both end in the same error, which names the floor and
// the index so the scene can be corrected.
platform::Object& anchor(const std::vector<platform::Handle<platform::Object>>& anchors,
                         std::size_t i, const platform::Object& floor) {
    platform::Object* a = i < anchors.size() ? anchors[i].get() : nullptr;
    if (a == nullptr)
        throw platform::SlotError("dimian_shuxing '" + floor.name() + "': no anchor " +
                                  std::to_string(i) + " in dimian_zhong");
    return *a;
}

// A chosen piece turns into a trap's base: its children go dark, its own mesh and colliders on.
void make_trap_base(platform::Object& piece) {
    for (platform::Object* c : piece.children()) c->set_active(false);
    if (auto* mesh = piece.get_component<platform::MeshRenderer>()) mesh->set_enabled(true);
    for (auto* c : piece.get_components<platform::Collider3D>()) c->set_enabled(true);
    for (auto* c : piece.get_components<platform::Collider2D>()) c->set_enabled(true);
}

} // namespace

void dimian_shuxing::reflect(platform::Visitor& v) {
    platform::visit(v, "dimian_zhong", dimian_zhong);
    platform::visit(v, "dangqian_shengchengguai", dangqian_shengchengguai);
}

void dimian_shuxing::chushihua() {
    const shengcheng_guai* room = dangqian_shengchengguai.get();
    if (room == nullptr)
        throw platform::SlotError("dimian_shuxing '" + object().name() + "': no room");
    // A start room, type 0, leaves before the hub is needed, so its floor stays as the scene made
    // it.
    if (room->fangjian_leixing == 0) return;
    data::jingtougenzong& hub = live_hub("dimian_shuxing");
    platform::World& w = world();
    platform::Object& middle = w.instantiate(random_template(hub.dimian_zhong, "dimian_zhong"),
                                             anchor(dimian_zhong, 0, object()));
    platform::Object& side1 = w.instantiate(random_template(hub.dimian_zuo, "dimian_zuo"),
                                            anchor(dimian_zhong, 1, object()));
    platform::Object& side2 = w.instantiate(random_template(hub.dimian_zuo, "dimian_zuo"),
                                            anchor(dimian_zhong, 2, object()));
    // The number of traps starts at 2, and its upper bound follows the current level.
    const std::int32_t t = platform::Random::shared().range(2, current_level(hub));
    const auto chosen = data::Extensions::List_next(trap_candidates(middle, side1, side2), t);
    platform::Object& trap = hub.template_at(hub.yibanyuzhiti, "yibanyuzhiti", kFloorTrap);
    for (const auto& h : chosen) {
        platform::Object* piece = h.get();
        if (piece == nullptr) continue;
        // Runs before place_trap, so it switches off only the children the piece already had.
        make_trap_base(*piece);
        place_trap(trap, *piece, dangqian_shengchengguai);
    }
    diban_zhizao();
}

// Collects the floor's direct children except the anchors, then the children of the three new
// pieces. The anchors must stay out, since a trap base has its children switched off and an anchor
// carries a whole new piece.
std::vector<platform::Handle<platform::Object>>
dimian_shuxing::trap_candidates(const platform::Object& middle, const platform::Object& side1,
                                const platform::Object& side2) const {
    std::vector<platform::Handle<platform::Object>> out;
    for (platform::Object* c : object().children()) {
        const bool is_anchor = std::any_of(dimian_zhong.begin(), dimian_zhong.end(),
                                           [&](const auto& a) { return a.get() == c; });
        if (!is_anchor) out.emplace_back(c);
    }
    for (const platform::Object* piece : {&middle, &side1, &side2})
        for (platform::Object* c : piece->children()) out.emplace_back(c);
    return out;
}

void dimian_shuxing::diban_zhizao() {
    platform::Random& random = platform::Random::shared();
    if (random.range(0, 3) != 0) return;
    const auto count = static_cast<int>(object().child_count());
    // Only children from index 3 on can be drawn, so the target is capped at how many there are.
    // With 8 children and a draw of 9, n is 5, exactly the children 3 to 7. Without the cap the
    // loop below, which refuses duplicates, would never end.
    const int n = std::min(data::Extensions::Random(kPropCounts), count - 3);
    if (n <= 0) return;
    std::vector<platform::Object*> chosen;
    // Unlike the floor edge's loop, the target was drawn once beforehand and stays fixed here.
    while (static_cast<int>(chosen.size()) < n) {
        platform::Object* c = &object().child(static_cast<std::size_t>(random.range(3, count)));
        if (std::find(chosen.begin(), chosen.end(), c) == chosen.end()) chosen.push_back(c);
    }
    data::jingtougenzong& hub = live_hub("dimian_shuxing");
    // The template is drawn inside the loop, so each swapped child gets its own random prop.
    for (std::size_t i = chosen.size(); i-- > 0;)
        swap_in_prop(random_template(hub.guai_ludi, "guai_ludi"), *chosen[i], object());
}

} // namespace dungeon
