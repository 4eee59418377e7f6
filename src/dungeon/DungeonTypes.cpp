/*
 * Fills one type registry with everything the dungeon scenes build on: the data types, the combat
 * types, then the dungeon's own components. Each add() makes a component type known to the
 * registry, and a chained op() ties a text name to one of its methods, so that the method can be
 * reached by name.
 */
#include "dungeon/DungeonTypes.h"

#include "combat/CombatTypes.h"
#include "combat/texie_shuxing.h"
#include "combat/wangge_lizi.h"
#include "data/DataTypes.h"
#include "dungeon/DungeonAttackShow.h"
#include "dungeon/DungeonFight.h"
#include "dungeon/DungeonLayoutView.h"
#include "dungeon/DungeonRooms.h"
#include "dungeon/DungeonScreenPreview.h"
#include "dungeon/DungeonTestRoom.h"
#include "dungeon/MeshTint.h"
#include "dungeon/ReviveButtons.h"
#include "dungeon/WorldPieceTypes.h"
#include "dungeon/changjing_kaishi.h"
#include "dungeon/guanka_gezi.h"
#include "dungeon/kaimen_shuxing.h"
#include "dungeon/rouge_shuxing.h"
#include "dungeon/rouge_wenben_shuxing.h"
#include "dungeon/shengcheng_guai.h"
#include "dungeon/xin_guanka_xze.h"
#include "dungeon/xunlu.h"
#include "platform/core/TypeRegistry.h"

namespace dungeon {

void register_dungeon_types(platform::TypeRegistry& r) {
    // The data and combat types go in through their own functions, so a caller needs only this one
    // call for all three groups.
    data::register_data_types(r);
    combat::register_combat_types(r);
    // The combat pieces that only the hub's fields name so far.
    r.add<combat::texie_shuxing>();
    r.add<combat::wangge_lizi>();
    // The operation names are plain strings, trailing underscore included. Renaming a method in
    // C++ does not change them, and whatever refers to an operation must use the exact text.
    r.add<shengcheng_guai>()
        .op("yaoshi_kaimen", &shengcheng_guai::yaoshi_kaimen)
        .op("chuguai_kaishi_", &shengcheng_guai::chuguai_kaishi_);
    r.add<changjing_kaishi>()
        .op("guanka_guai", &changjing_kaishi::guanka_guai)
        .op("chushihua_tubian", &changjing_kaishi::chushihua_tubian);
    r.add<xunlu>().op("xunlu_kaishi", &xunlu::xunlu_kaishi);
    r.add<kaimen_shuxing>();
    r.add<MeshTint>();
    r.add<DungeonTestRoom>();
    r.add<DungeonFight>();
    r.add<DungeonLayoutView>();
    // These types are listed in their own function, not here.
    register_world_piece_types(r);
    r.add<rouge_shuxing>().op("onbutton", &rouge_shuxing::onbutton);
    r.add<rouge_wenben_shuxing>();
    r.add<DungeonAttackShow>();
    r.add<DungeonRooms>();
    r.add<DungeonScreenPreview>();
    r.add<ReviveButtons>();
    r.add<xin_guanka_xze>().op("guanka_xze", &xin_guanka_xze::guanka_xze);
    r.add<guanka_gezi>()
        .op("guanka_num", &guanka_gezi::guanka_num)
        .op("star_geshu", &guanka_gezi::star_geshu)
        .op("kaisuo", &guanka_gezi::kaisuo)
        .op("guanka_nandu_xianshi", &guanka_gezi::guanka_nandu_xianshi);
}

} // namespace dungeon
