#include "dungeon/DungeonTypes.h"

#include "data/DataTypes.h"
#include "dungeon/changjing_kaishi.h"
#include "dungeon/shengcheng_guai.h"
#include "dungeon/xunlu.h"
#include "platform/core/TypeRegistry.h"
#include "platform/nav/NavRegistration.h"

namespace dungeon {

void register_dungeon_types(platform::TypeRegistry& r) {
    data::register_data_types(r);
    platform::register_nav_types(r);
    r.add<shengcheng_guai>();
    r.add<changjing_kaishi>();
    r.add<xunlu>().op("xunlu_kaishi", &xunlu::xunlu_kaishi);
}

} // namespace dungeon
