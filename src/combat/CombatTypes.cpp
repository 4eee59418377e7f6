/*
 * Adds each component type to the registry; the unit's entry, as returned by add, also goes to
 * register_operations, while the other five types get an entry only.
 */
#include "combat/CombatTypes.h"

#include "combat/guai_gongji_wuqi.h"
#include "combat/guaishuxing.h"
#include "combat/jiguang_shuxing.h"
#include "combat/lizi_shuxing.h"
#include "combat/zidan_shuxing.h"
#include "platform/core/TypeRegistry.h"
#include "survivor/guai_gongji_buff.h"

namespace combat {

void register_combat_types(platform::TypeRegistry& r) {
    guaishuxing::register_operations(r.add<guaishuxing>());
    r.add<guai_gongji_wuqi>();
    r.add<zidan_shuxing>();
    r.add<lizi_shuxing>();
    r.add<jiguang_shuxing>();
    r.add<survivor::guai_gongji_buff>();
}

} // namespace combat
