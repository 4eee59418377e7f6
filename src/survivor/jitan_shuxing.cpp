/*
 * Enlarges spells that stay inside a trigger. Each contact goes to chufa, which acts only on a
 * collider that is not listed and whose spell is not yet marked. The flag on the spell makes the
 * growth happen once; the list only spares the component look-up for a second.
 */
#include "survivor/jitan_shuxing.h"

#include <algorithm>

#include "platform/core/Object.h"
#include "platform/physics2d/Collider2D.h"
#include "survivor/mofa_shuxing.h"

namespace survivor {

namespace {

constexpr float kListed = 1; // seconds a handled collider stays listed

} // namespace

void jitan_shuxing::on_trigger_stay_2d(const platform::Contact& c) {
    if (auto* collider = dynamic_cast<platform::Collider2D*>(c.other_collider.get()))
        chufa(*collider);
}

void jitan_shuxing::chufa(platform::Collider2D& c) {
    platform::Handle<platform::Collider2D> handled = &c;
    if (std::find(beigongji_mubiao.begin(), beigongji_mubiao.end(), handled) !=
        beigongji_mubiao.end())
        return;
    mofa_shuxing* spell = c.object().get_component<mofa_shuxing>();
    if (spell == nullptr || spell->fangda_bool) return;
    spell->fangda_bool = true;
    spell->fangda_yuzhiti();
    start_routine(beigongji_mubiao_yanchi(handled));
}

platform::Routine jitan_shuxing::beigongji_mubiao_yanchi(platform::Handle<platform::Collider2D> c) {
    beigongji_mubiao.push_back(c);
    co_await platform::WaitSeconds{kListed};
    // Searched afresh after the wait, because the list may have changed and an old iterator would
    // be invalid.
    auto it = std::find(beigongji_mubiao.begin(), beigongji_mubiao.end(), c);
    if (it != beigongji_mubiao.end()) beigongji_mubiao.erase(it);
}

} // namespace survivor
