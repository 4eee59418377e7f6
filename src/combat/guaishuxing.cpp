/*
 * Sets a dungeon unit up and holds the small services its other code calls. On start the unit
 * finds its components, lets the hub configure it, and then takes its side, which settles weapons,
 * layers and map marker. Sizes come next: agent distances and range displays derive from the
 * capsule's bounds, so they follow the scaling step. The hub must be live throughout, since
 * templates, records and the carried life come from it. The remaining methods switch the range
 * ring, launch a ball, apply stored records or report the body's measures.
 */
#include "combat/guaishuxing.h"
#include "combat/UnitSupport.h"

#include <stdexcept>

#include "combat/guai_gongji_wuqi.h"
#include "data/jingtougenzong.h"
#include "platform/anim/Animator.h"
#include "platform/core/World.h"
#include "platform/math/NumberText.h"
#include "platform/nav/GroundSensor.h"
#include "platform/nav/PathAgent.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/Rigidbody2D.h"
#include "platform/physics3d/Collider3D.h"
#include "platform/render/Renderer.h"
#include "survivor/guai_gongji_buff.h"

namespace combat {

using data::jingtougenzong;
using platform::Object;
using platform::Vec3;

namespace {

/// A copy of general template `index`, placed at `at` under `parent` (when given).
Object& copy_general(int index, Object* parent, Vec3 at) {
    // The copy is made at a world position and then attached with the flag set. Callers that want
    // it at the parent's own origin pass no parent, attach it themselves with the flag cleared and
    // reset its local position.
    jingtougenzong& h = unit_hub();
    Object& t = h.template_at(h.yibanyuzhiti, "yibanyuzhiti", index);
    Object& copy = h.world().instantiate(t, at, platform::Quat::identity());
    if (parent) copy.set_parent(parent, true);
    return copy;
}

// Overwrites the speed of each entry, so a speed stored with the clip is lost; an empty list is
// left as it is.
void set_speeds(std::vector<platform::ClipEntry>& list, float speed) {
    for (auto& e : list) e.speed = speed;
}

} // namespace

void guai_gongji_wuqi::reflect(platform::Visitor& v) {
    using platform::visit;
    visit(v, "zhushou_fushou", zhushou_fushou);
    visit(v, "shuxing", shuxing);
    visit(v, "yuancheng_weizhi", yuancheng_weizhi);
    visit(v, "gongjiantou_weizhi", gongjiantou_weizhi);
    visit(v, "cap", cap);
}

// Shows the unit's stored state to a visitor, keyed by member name. Much of it is working state
// that start computes again, so a stored value for such a field lasts only until then. The record
// slots buff_Shujus and buff_Shujus_yidong, the material list and jiti_buff_shuju are not visited.
void guaishuxing::reflect(platform::Visitor& v) {
    using platform::visit;
    visit(v, "donghua_cast", donghua_cast);
    visit(v, "donghua_die", donghua_die);
    visit(v, "donghua_idle", donghua_idle);
    visit(v, "donghua_attack", donghua_attack);
    visit(v, "donghua_projectile", donghua_projectile);
    visit(v, "donghua_run", donghua_run);
    visit(v, "donghua_spawn", donghua_spawn);
    visit(v, "donghua_damage", donghua_damage);
    visit(v, "donghua_walk", donghua_walk);
    visit(v, "donghua_zalei", donghua_zalei);
    visit(v, "donghua_attack_zuo", donghua_attack_zuo);
    visit(v, "donghua_attack_you", donghua_attack_you);
    visit(v, "donghua_attack_pounce", donghua_attack_pounce);
    visit(v, "guai_leixing", guai_leixing);
    visit(v, "touxiang", touxiang);
    visit(v, "guai_yuancheng_jinzhan_leixing", guai_yuancheng_jinzhan_leixing);
    visit(v, "guai_npc_shuxing", guai_npc_shuxing);
    visit(v, "guai_dimian_fei", guai_dimian_fei);
    visit(v, "jineng_jinbi_chufa_int", jineng_jinbi_chufa_int);
    visit(v, "diaoshengming", diaoshengming);
    visit(v, "zhongzu", zhongzu);
    visit(v, "bingzhong", bingzhong);
    visit(v, "weiyima", weiyima);
    visit(v, "jinbi_jiangli", jinbi_jiangli);
    visit(v, "tubian_jiaotu_int", tubian_jiaotu_int);
    visit(v, "tubian_zihuichengxu", tubian_zihuichengxu);
    visit(v, "tubian_fuchouzhanshi", tubian_fuchouzhanshi);
    visit(v, "penhuo_lizi_yuzhiti_weizhi", penhuo_lizi_yuzhiti_weizhi);
    visit(v, "penhuo_lizi_yuzhiti_buff", penhuo_lizi_yuzhiti_buff);
    visit(v, "penhuo_lizi_yuzhiti_shuxing", penhuo_lizi_yuzhiti_shuxing);
    visit(v, "jinzhan_yuzhiti_weizhi", jinzhan_yuzhiti_weizhi);
    visit(v, "jinzhan_yuzhiti_buff", jinzhan_yuzhiti_buff);
    visit(v, "jinzhan_yuzhiti_shuxing", jinzhan_yuzhiti_shuxing);
    visit(v, "dulong_yuzhiti_weizhi_kaishi", dulong_yuzhiti_weizhi_kaishi);
    // The nine handles from here to seek are looked up again during start, which replaces a stored
    // handle even when the object has no such component.
    visit(v, "col", col);
    visit(v, "aipath", aipath);
    visit(v, "rig", rig);
    visit(v, "rvo", rvo);
    visit(v, "ani", ani);
    visit(v, "bofangqi", bofangqi);
    visit(v, "mover", mover);
    visit(v, "capp", capp);
    visit(v, "seek", seek);
    visit(v, "gongji_sudu_jiance0", gongji_sudu_jiance0);
    visit(v, "zhanli_yanchi0", zhanli_yanchi0);
    visit(v, "zhanli_yanchi", zhanli_yanchi);
    visit(v, "xunlu_sudu", xunlu_sudu);
    visit(v, "yidong_sudu", yidong_sudu);
    visit(v, "yidong_zengjiashu", yidong_zengjiashu);
    visit(v, "yidong_sudu_baifenbi", yidong_sudu_baifenbi);
    visit(v, "dangqian_shengmingzhi", dangqian_shengmingzhi);
    visit(v, "yuwanjia_juli", yuwanjia_juli);
    visit(v, "gongji_jinzhan_fanwei_max", gongji_jinzhan_fanwei_max);
    visit(v, "gongji_yuancheng_fanwei_max", gongji_yuancheng_fanwei_max);
    visit(v, "zhuizong_time0", zhuizong_time0);
    visit(v, "gongji_sudu_jiance", gongji_sudu_jiance);
    visit(v, "gongjisudu_baifenbi", gongjisudu_baifenbi);
    visit(v, "gongji_yuancheng_fanwei_min", gongji_yuancheng_fanwei_min);
    visit(v, "chongfeng_tisu_beishu", chongfeng_tisu_beishu);
    visit(v, "gongji_jinzhan_fanwei_min", gongji_jinzhan_fanwei_min);
    visit(v, "zhuizong_time", zhuizong_time);
    visit(v, "yuanshi_shanghai", yuanshi_shanghai);
    visit(v, "yuanshi_shengmingzhi", yuanshi_shengmingzhi);
    // Start sets this back to yuanshi_shanghai, so a stored value does not carry over.
    visit(v, "dangqian_shanghai", dangqian_shanghai);
    visit(v, "shanghai_baifenbi", shanghai_baifenbi);
    visit(v, "shanghai_zengjia", shanghai_zengjia);
    visit(v, "yuanshi_nengliang", yuanshi_nengliang);
    visit(v, "dangqian_nengliang", dangqian_nengliang);
    visit(v, "gongji_kaishi_yanchi_time0", gongji_kaishi_yanchi_time0);
    visit(v, "gongji_kaishi_yanchi_time", gongji_kaishi_yanchi_time);
    visit(v, "jineng_zhouqi0", jineng_zhouqi0);
    visit(v, "jineng_jiange0", jineng_jiange0);
    visit(v, "jineng_jiange", jineng_jiange);
    visit(v, "baoji_shanghai", baoji_shanghai);
    visit(v, "baoji_gailv", baoji_gailv);
    visit(v, "gongji_huixue", gongji_huixue);
    visit(v, "shengming_qiequ", shengming_qiequ);
    visit(v, "jineng_chufa_gailv", jineng_chufa_gailv);
    visit(v, "shanbi_lv", shanbi_lv);
    visit(v, "jineng_jiange0_jinji", jineng_jiange0_jinji);
    visit(v, "chuanci_jian_chixu", chuanci_jian_chixu);
    visit(v, "huiliqiu_chixu", huiliqiu_chixu);
    visit(v, "jianqi_chixu", jianqi_chixu);
    visit(v, "chongzhuang_chixu", chongzhuang_chixu);
    visit(v, "chuanci_jian_chixu0", chuanci_jian_chixu0);
    visit(v, "huiliqiu_chixu0", huiliqiu_chixu0);
    visit(v, "xuanzhuan_gongji1", xuanzhuan_gongji1);
    visit(v, "yishang", yishang);
    visit(v, "xinzhao_shu", xinzhao_shu);
    visit(v, "ziyou_shu", ziyou_shu);
    visit(v, "fantan_shu", fantan_shu);
    visit(v, "xuanyun_shu", xuanyun_shu);
    visit(v, "fanwei_shu", fanwei_shu);
    visit(v, "jitui_shu", jitui_shu);
    visit(v, "zhiliao_shu", zhiliao_shu);
    visit(v, "shiting_shu", shiting_shu);
    visit(v, "huzhao_shu", huzhao_shu);
    visit(v, "tuoqiao_shu", tuoqiao_shu);
    // Of these three, only yuanshi_daxiao_bili is an input to start; the other two are measured
    // there once the scale has been applied.
    visit(v, "yuanshi_daxiao", yuanshi_daxiao);
    visit(v, "yuanshi_daxiao_bili", yuanshi_daxiao_bili);
    visit(v, "yuanshi_daxiao_v3", yuanshi_daxiao_v3);
    visit(v, "meiyoukaigua_time", meiyoukaigua_time);
    visit(v, "meiyoukaigua_time0", meiyoukaigua_time0);
    visit(v, "zhongli", zhongli);
    visit(v, "tuituita_bool", tuituita_bool);
    visit(v, "xuanyun_bool", xuanyun_bool);
    visit(v, "chuifei_bool", chuifei_bool);
    visit(v, "meiyoukaigua_bool", meiyoukaigua_bool);
    visit(v, "zidongmiaozhun_bool", zidongmiaozhun_bool);
    visit(v, "jineng_chufa_list", jineng_chufa_list);
    visit(v, "yunshishu_leixing_buff", yunshishu_leixing_buff);
    visit(v, "fanjifengbao_shang", fanjifengbao_shang);
    visit(v, "chongfeng_jiasudu", chongfeng_jiasudu);
    visit(v, "pounce", pounce);
    visit(v, "yuancheng_kaishi_", yuancheng_kaishi_);
    visit(v, "penhuo_linshi", penhuo_linshi);
    visit(v, "fanji_fengbao0", fanji_fengbao0);
    visit(v, "fanji_fengbao1", fanji_fengbao1);
    visit(v, "chongzhuang", chongzhuang);
    visit(v, "buwawa_time0", buwawa_time0);
    visit(v, "buwawa_time", buwawa_time);
    // Start and the side assignment rebuild the weapon lists from the weapons found below the
    // unit; wuqilinshi_zero is not among those they touch.
    visit(v, "wuqilinshi", wuqilinshi);
    visit(v, "wuqilinshi_zero", wuqilinshi_zero);
    visit(v, "wuqi_quanbu", wuqi_quanbu);
    visit(v, "gongjiwuqi_zhu", gongjiwuqi_zhu);
    visit(v, "gongjiwuqi_you", gongjiwuqi_you);
    visit(v, "gongjiwuqi_zuo", gongjiwuqi_zuo);
    visit(v, "wuqi_lay", wuqi_lay);
    visit(v, "buff_Shujus_yidong_shuxing", buff_Shujus_yidong_shuxing);
    visit(v, "buff_Shujus_yidong_weizhi", buff_Shujus_yidong_weizhi);
    visit(v, "buff_Shujus_yidong_buff", buff_Shujus_yidong_buff);
    visit(v, "gongji_buff", gongji_buff);
    visit(v, "jinenglizi", jinenglizi);
    visit(v, "mubiao_tra", mubiao_tra);
    visit(v, "siwang_bool", siwang_bool);
    visit(v, "fangun_bool", fangun_bool);
    visit(v, "comb_int", comb_int);
    visit(v, "shoushang_cd0", shoushang_cd0);
    visit(v, "shoushang_cd", shoushang_cd);
    visit(v, "shanghaifendan_time0", shanghaifendan_time0);
    visit(v, "shanghaifendan_time", shanghaifendan_time);
    visit(v, "shanghaifendan_col", shanghaifendan_col);
    visit(v, "heisibing_time0", heisibing_time0);
    visit(v, "heisibing_time", heisibing_time);
    visit(v, "jixingbuding_time0", jixingbuding_time0);
    visit(v, "jixingbuding_time", jixingbuding_time);
    visit(v, "jixingbuding_bool", jixingbuding_bool);
    // A stored route survives start when it has at least one point; an empty one is replaced by
    // the unit's own position.
    visit(v, "path_lubiao_v3", path_lubiao_v3);
    visit(v, "path_lubiao_int", path_lubiao_int);
    visit(v, "path_meilu_bool", path_meilu_bool);
    // Holds the units the running swing has already hit; the weapon's contact hook reads it to
    // skip them and adds each new one.
    visit(v, "beigongji_mubiao", beigongji_mubiao);
    visit(v, "yuanshi_jiasudu", yuanshi_jiasudu);
    visit(v, "mubiao_quan", mubiao_quan);
    visit(v, "xunzhao_guai0", xunzhao_guai0);
    visit(v, "zidong_jineng_list", zidong_jineng_list);
    visit(v, "fangun_cd", fangun_cd);
    visit(v, "fangun_cd0", fangun_cd0);
    visit(v, "fangun_game", fangun_game);
    visit(v, "fangun_weizhi", fangun_weizhi);
    visit(v, "fangun_chuanqiang", fangun_chuanqiang);
    visit(v, "chongwu_game", chongwu_game);
    visit(v, "dangqian_shoufu", dangqian_shoufu);
    visit(v, "shoufu_shuliang", shoufu_shuliang);
    visit(v, "shoufu_juli", shoufu_juli);
    visit(v, "shoufu_juli_dangqian", shoufu_juli_dangqian);
    visit(v, "shoufu_time0", shoufu_time0);
    visit(v, "shoufu_time", shoufu_time);
    visit(v, "shoufu_shibai_time0", shoufu_shibai_time0);
    visit(v, "shoufu_cd0", shoufu_cd0);
    visit(v, "shoufu_cd", shoufu_cd);
    visit(v, "yunshishu_weizhi", yunshishu_weizhi);
    visit(v, "yunshishu_buff", yunshishu_buff);
    visit(v, "yunshishu_shuxing", yunshishu_shuxing);
    visit(v, "yunshishu_fangshi", yunshishu_fangshi);
    visit(v, "yunshishu_shuliang", yunshishu_shuliang);
    visit(v, "yunshishu_center", yunshishu_center);
    visit(v, "yunshishu_fanwei", yunshishu_fanwei);
    visit(v, "yunshishu_time0", yunshishu_time0);
    visit(v, "yunshishu_time", yunshishu_time);
    visit(v, "isGrounded", isGrounded);
    visit(v, "lastVelocity", lastVelocity);
    visit(v, "fukong_zhuangtai", fukong_zhuangtai);
    visit(v, "tuili_baocun", tuili_baocun);
    // A marker set here is destroyed and replaced by the side assignment, whereas the next three
    // objects are kept when set and copied from a template only when missing.
    visit(v, "xiaoditu_biaoshi", xiaoditu_biaoshi);
    visit(v, "shanxing_fanweigongji_jiance", shanxing_fanweigongji_jiance);
    visit(v, "gongji_fanwei_quanquan", gongji_fanwei_quanquan);
    visit(v, "quanquan", quanquan);
    visit(v, "zhiliao_buff", zhiliao_buff);
    visit(v, "xixue_buff", xixue_buff);
    visit(v, "miss_buff", miss_buff);
    visit(v, "xuanyun_buff", xuanyun_buff);
    visit(v, "shengming_gongxiang_buff", shengming_gongxiang_buff);
    visit(v, "jixingbuding", jixingbuding);
    visit(v, "jianglin_zhizhen_", jianglin_zhizhen_);
    visit(v, "xuetiao_", xuetiao_);
    visit(v, "zhiliao_", zhiliao_);
    visit(v, "baoji_", baoji_);
    visit(v, "pss_xuanyun", pss_xuanyun);
    visit(v, "pss_baozhu", pss_baozhu);
    visit(v, "pss_chongjibo", pss_chongjibo);
    visit(v, "pss_genzong", pss_genzong);
    visit(v, "pss_bugen", pss_bugen);
    visit(v, "pss_huanrao", pss_huanrao);
}

// The steps build on each other, and a required component that is missing raises an error that
// ends the hook there. Without a seeker, for example, the unit already has its side, weapons and
// clip speeds, but its avoidance limits and current life are never set.
void guaishuxing::start() {
    Object& o = object();
    // Gives both tables fifteen empty slots, so 0 to 14 are valid indices. This drops earlier
    // contents and therefore has to come before the calls below that may file records.
    buff_Shujus.assign(15, {});
    buff_Shujus_yidong.assign(15, {});
    // Materials are gathered before the side assignment and the range displays attach their
    // copies, so the list holds none of the materials of the copies made below.
    mat.clear();
    for (auto* r : o.get_components_in_children<platform::MeshRenderer>())
        mat.push_back(r->material());
    for (auto* r : o.get_components_in_children<platform::SkinnedMeshRenderer>())
        mat.push_back(r->material());
    // These lookups may come back empty. Components the unit cannot do without are checked through
    // need further down, at the point where they are first used.
    col = o.get_component<platform::Collider2D>();
    aipath = o.get_component<platform::PathAgent>();
    rig = o.get_component<platform::Rigidbody2D>();
    rvo = o.get_component<platform::AvoidanceAgent>();
    ani = o.get_component<platform::Animator>();
    bofangqi = o.get_component<platform::ClipPlayer>();
    mover = o.get_component<platform::GroundMover>();
    if (ani) ani->clear_controller();
    // zhongli stays stored: the dungeon's 2D bodies lie in the ground plane and get no gravity.
    unit_hub().guai_shuxing_peibiao(*this);
    // Applied after the hub has configured the unit and before anything is measured. A share of
    // 0.2 turns a scale of 1.5 into 1.8; because it multiplies the current scale, running it again
    // would enlarge the unit again.
    o.set_local_scale(o.local_scale() * (1 + yuanshi_daxiao_bili));
    // Has to precede the use of wuqilinshi, wuqi_lay and seek, which depend on what it fills. It
    // runs before capp is set and so looks the capsule up for itself.
    guai_npc_fenpei();
    need(col, o, "2D collider").is_trigger = false;
    capp = o.get_component<platform::CapsuleCollider>();
    platform::CapsuleCollider& cap = need(capp, o, "3D capsule");
    cap.is_trigger = false;
    platform::PathAgent& agent = need(aipath, o, "path agent");
    // The path agent is given more room than the body: a capsule radius of 0.5 makes an agent
    // radius of 0.65, while the height is taken over unchanged.
    agent.settings().radius = cap.radius * 1.3f;
    agent.settings().height = cap.height;
    dangqian_shanghai = yuanshi_shanghai;
    // Two equal points make a route that leads nowhere, so code that reads the route finds an
    // entry from the start.
    if (path_lubiao_v3.empty()) path_lubiao_v3 = {o.position(), o.position()};
    rouge_buff_fuzhi();
    // Joins the clock time and the position as text, so units started at the same moment differ by
    // where they stand; two at the same time and place would share the text.
    weiyima = platform::shortest_text(world().clock().now()) + platform::vector_text(o.position());
    shanxing_fanweigongji_jiance_();
    agent.settings().rotate = true;
    // The path agent is switched off for the player's unit, though its settings are still filled
    // in here and below.
    if (guai_npc_shuxing == kSidePlayer) {
        agent.set_enabled(false);
        agent.settings().slow_when_not_facing = false;
    }
    donghua_chushihua();
    // The main hand set is the active one at first. The weapon's contact hook ignores contacts
    // while this list is empty, and the side assignment ensures that the main set has at least one
    // weapon.
    wuqilinshi = gongjiwuqi_zhu;
    platform::Seeker& seeker = need(seek, o, "seeker");
    // Sets both graph bits, replacing the single bit (2 for a monster, 1 for player or pet) from
    // the side assignment. A later side assignment narrows the mask again.
    seeker.graph_mask = 3;
    seeker.smoothing = platform::PathSmoothing::Bezier;
    agent.settings().rotation_speed = 90;
    aipath_jinji_shezhi();
    platform::AvoidanceAgent& avoid = need(rvo, o, "avoidance agent");
    avoid.max_neighbours = 5;
    avoid.agent_time_horizon = 0.3f;
    avoid.obstacle_time_horizon = 1;
    yuanshi_daxiao = cap_fangxiang();
    jingtougenzong& h = unit_hub();
    float carried = h.cundang_at(h.settings().guanka_int).dangqian_shengmingzhi;
    // Life carried over from the current save slot is capped at the unit's full life: with 100
    // full, a carried 80 stays 80 and a carried 150 becomes 100.
    dangqian_shengmingzhi = carried <= yuanshi_shengmingzhi ? carried : yuanshi_shengmingzhi;
    yuanshi_daxiao_v3 = o.local_scale();
}

// Rebuilds everything that depends on the unit's side, starting from cleared lists so that a
// repeated call does not file a weapon twice. A side other than monster, player or pet still gets
// its weapon sets, but keeps its layers and masks and receives no new marker.
void guaishuxing::guai_npc_fenpei() {
    Object& o = object();
    jingtougenzong& h = unit_hub();
    mubiao_tra = nullptr;
    wuqi_quanbu.clear();
    gongjiwuqi_zhu.clear();
    gongjiwuqi_zuo.clear();
    gongjiwuqi_you.clear();
    // A weapon whose set number is not 0, 1 or 2 joins no hand set, yet it still gets an owner
    // here and its layer further down.
    for (auto* w : o.get_components_in_children<guai_gongji_wuqi>()) {
        wuqi_quanbu.push_back(w);
        if (w->zhushou_fushou == 0) gongjiwuqi_zhu.push_back(w);
        if (w->zhushou_fushou == 1) gongjiwuqi_zuo.push_back(w);
        if (w->zhushou_fushou == 2) gongjiwuqi_you.push_back(w);
        w->shuxing = this;
    }
    guai_gongji_wuqi* made = nullptr;
    // A unit without a main hand weapon fights with its body: a hit volume is built from its
    // capsule, a quarter larger and moved ahead by the forward vector. A radius of 0.4 becomes 0.5
    // and a height of 2 becomes 2.5.
    if (gongjiwuqi_zhu.empty()) {
        platform::CapsuleCollider& cap = need(platform::Handle<platform::CapsuleCollider>(
                                                  o.get_component<platform::CapsuleCollider>()),
                                              o, "3D capsule");
        Object& hit = world().instantiate(need(h.kong_game, h.object(), "kong_game"), o);
        auto& c = hit.add_component<platform::CapsuleCollider>();
        c.is_trigger = true;
        c.center = cap.center + hit.forward();
        c.radius = cap.radius * 1.25f;
        c.height = cap.height * 1.25f;
        c.direction = cap.direction;
        // Added after the capsule, because the weapon's start takes the capsule from its own
        // object and switches it off. It joins gongjiwuqi_zhu but not wuqi_quanbu, which was
        // filled earlier, so its layer is set separately below.
        made = &hit.add_component<guai_gongji_wuqi>();
        made->shuxing = this; // a hit volume without an owner could never hit
        gongjiwuqi_zhu.push_back(made);
    }
    seek = o.get_component<platform::Seeker>();
    const bool monster = guai_npc_shuxing == kSideMonster;
    if (monster || guai_npc_shuxing == kSidePlayer || guai_npc_shuxing == kSidePet) {
        if (seek) seek->graph_mask = monster ? 2 : 1;
        if (rvo && (guai_dimian_fei == 0 || guai_dimian_fei == 1)) {
            // Each side has one layer number for walkers and one for flyers, and the mask names
            // both layers of the unit's own side. A walking monster gets layer 1 and a mask with
            // bits 1 and 30; a flying pet gets layer 29 and bits 2 and 29. Other movement kinds
            // leave the agent unchanged.
            const int walking = monster ? 1 : 2, flying = monster ? 30 : 29;
            rvo->layer = guai_dimian_fei == 0 ? walking : flying;
            rvo->avoid_mask = (1 << walking) | (1 << flying);
        }
        o.set_layer(monster ? jingtougenzong::lay_int_guai : jingtougenzong::lay_int_play);
        wuqi_lay = monster ? jingtougenzong::lay_int_guai_wuqi : jingtougenzong::lay_int_play_wuqi;
        for (auto& w : wuqi_quanbu) {
            if (!w) continue;
            w->object().set_layer(wuqi_lay);
            if (w->gongjiantou_weizhi) w->gongjiantou_weizhi->set_layer(wuqi_lay);
        }
        if (made) made->object().set_layer(wuqi_lay);
    }
    // The old marker goes first, so a change of side does not leave two on the unit.
    if (xiaoditu_biaoshi) world().destroy(*xiaoditu_biaoshi);
    int marker = -1;
    if (guai_npc_shuxing == kSidePlayer) {
        // Only the player's side registers itself with the hub, and a later player unit replaces
        // the earlier one.
        h.player = this;
        marker = 64;
    } else if (monster) {
        marker = 63;
    } else if (guai_npc_shuxing == kSidePet) {
        marker = 81;
    }
    if (marker >= 0) xiaoditu_biaoshi = &copy_general(marker, &o, o.position());
}

void guaishuxing::rouge_buff_fuzhi() {
    // The holder's revert acts on survivor units only; a dungeon unit's holder holds nothing.
    buff_fuzhi();
}

// Applies the records of the first list to the unit itself, passing its own object for both object
// arguments. With no lists at all it does nothing.
void guaishuxing::buff_fuzhi() {
    jingtougenzong& h = unit_hub();
    if (jiti_buff_shuju.empty()) return;
    // Walks a copy of the list, so the loop stays valid if applying a record changes the stored
    // one; the records themselves are shared.
    for (const BuffRef& r : BuffList(jiti_buff_shuju[0]))
        h.buff_shuxing_fuzhi(&object(), &object(), r, Vec3{}, 0);
}

// Resets clip speeds to 1, then halves those of the cast and attack clips for monsters and pets.
// The order matters, since the second pass overwrites part of the first: a monster's run stays at
// 1 while its attack plays at 0.5.
void guaishuxing::donghua_chushihua() {
    for (auto* list :
         {&donghua_cast, &donghua_die, &donghua_idle, &donghua_attack, &donghua_projectile,
          &donghua_run, &donghua_spawn, &donghua_damage, &donghua_walk, &donghua_attack_zuo,
          &donghua_attack_you, &donghua_attack_pounce})
        set_speeds(*list, 1);
    if (guai_npc_shuxing == kSideMonster || guai_npc_shuxing == kSidePet)
        for (auto* list : {&donghua_cast, &donghua_attack, &donghua_projectile, &donghua_attack_zuo,
                           &donghua_attack_you, &donghua_attack_pounce})
            set_speeds(*list, 0.5f);
}

// Prepares the range displays, both inactive. Each is made only while its handle is empty, so a
// later call does not resize an existing one when the range has changed.
void guaishuxing::shanxing_fanweigongji_jiance_() {
    Object& o = object();
    const float now = world().clock().now();
    // Both time marks are set 100 behind the clock, so at time 5 they read -95 and look long past.
    chuanci_jian_chixu0 = huiliqiu_chixu0 = now - 100;
    // The reach is counted from the body's edge: a range of 6 and a half width of 0.5 give 6.5.
    const float reach = gongji_yuancheng_fanwei_max + cap_fangxiang();
    if (!shanxing_fanweigongji_jiance) {
        Object& m = copy_general(39, nullptr, o.position());
        m.set_parent(&o, false);
        m.set_local_position({});
        m.set_local_rotation(platform::Quat::identity());
        m.set_local_scale(m.local_scale() * reach);
        m.set_active(false);
        shanxing_fanweigongji_jiance = &m;
    }
    // The ring is for the player's side and is left without a parent. Its size is set through the
    // particle start size; a template without a particle system keeps its own size.
    if (guai_npc_shuxing == kSidePlayer && !gongji_fanwei_quanquan) {
        Object& ring = copy_general(42, nullptr, o.position());
        if (auto* ps = platform::main_particle_system(ring)) ps->main().start_size *= reach;
        ring.set_active(false);
        gongji_fanwei_quanquan = &ring;
    }
}

// The index goes back to 0 together with the new route, since an old index could lie past the end
// of a shorter one.
void guaishuxing::path_lubiao_huode(const std::vector<Vec3>& lubiao_) {
    path_lubiao_v3 = lubiao_;
    path_lubiao_int = 0;
}

// The ring is created on the first call, even one that switches it off, and reused afterwards. Its
// particle size is a fixed 1.5 and does not follow the attack range.
void guaishuxing::gongji_fanwei(bool kaiqi) {
    Object& o = object();
    if (!quanquan) {
        Object& q = copy_general(3, nullptr, o.position());
        q.set_parent(&o, false);
        q.set_local_position({});
        quanquan = &q;
    }
    if (auto* ps = platform::main_particle_system(*quanquan)) {
        ps->main().start_size = 1.5f;
        ps->play();
    }
    quanquan->set_active(kaiqi);
}

float guaishuxing::yidong_shuaxin() const {
    return yidong_sudu_baifenbi > 0.2f ? yidong_sudu_baifenbi : 0.2f;
}

// Launches one shot from weizhi at the centre of coll. Its damage is 0, so its effect rests on the
// single carried record and on type record 116. It uses wuqi_lay, so the side assignment must have
// run before.
void guaishuxing::xiaoqiu_shiluan(platform::Collider2D& coll, Vec3 weizhi, const BuffRef& buffshuju,
                                  std::int32_t yuzhiti_num) {
    jingtougenzong& h = unit_hub();
    Object& tpl = h.template_at(h.zidan_yuzhiti, "zidan_yuzhiti", yuzhiti_num);
    BuffRef type = h.buff_fuzhi_num(116, {});
    h.zidan_shanghai_dan(tpl, weizhi, 0, wuqi_lay, &object(), {}, &coll, coll.bounds().center,
                         BuffList{buffshuju}, type, yuanshi_jiasudu);
}

// Gives the body's half width from the capsule's bounds: direction 2 picks the z extent, other
// values pick x. A box 1 wide along the chosen axis gives 0.5. The lookup serves calls made before
// capp is set, and a unit without a capsule raises an error.
float guaishuxing::cap_fangxiang() const {
    const Object& o = object();
    platform::Handle<platform::CapsuleCollider> c =
        capp ? capp
             : platform::Handle<platform::CapsuleCollider>(
                   o.get_component<platform::CapsuleCollider>());
    const platform::CapsuleCollider& cap = need(c, o, "3D capsule");
    platform::Bounds b = cap.bounds();
    return cap.direction == 2 ? b.extents.z : b.extents.x;
}

// Derives the agent's distances from the half width, so larger units stop and slow down earlier:
// 0.5 gives 0.5, 1 and 1.5. The numbers are copied into the settings, so a change of size needs
// another call.
void guaishuxing::aipath_jinji_shezhi() {
    platform::PathAgent& a = need(aipath, object(), "path agent");
    const float e = cap_fangxiang();
    a.settings().end_reached_distance = e;
    a.settings().slow_down_distance = 2 * e;
    a.settings().next_waypoint_distance = 3 * e;
    a.settings().max_acceleration = 30;
    a.settings().close_mode = platform::CloseToDestination::Stop;
}

// Applies the records in slot n, each to the side it names. An index outside the table does
// nothing, which includes any call before start has sized it.
void guaishuxing::baoji_chufa(int n, Object* diren) {
    jingtougenzong& h = unit_hub();
    if (n < 0 || n >= static_cast<int>(buff_Shujus.size())) return;
    for (const BuffRef& r : BuffList(buff_Shujus[static_cast<std::size_t>(n)])) {
        // An empty record is passed over first, because reading an attribute from a record that
        // holds none raises an error.
        if (!r || r->empty()) continue;
        // Attribute 81 picks the receiver: 0 is this unit and 1 is diren, which is skipped when
        // null. Records with other values are not applied.
        const float side = r->attr(81);
        if (side == 0)
            h.buff_shuxing_fuzhi(&object(), r, Vec3{});
        else if (diren && side == 1)
            h.buff_shuxing_fuzhi(diren, r, Vec3{});
    }
}

// Measured on the 2D collider, unlike cap_fangxiang, which uses the 3D capsule. The handle is
// filled in start, so an earlier call fails unless a stored one is present.
Vec3 guaishuxing::body_centre() const {
    return need(col, object(), "2D collider").bounds().center;
}

// These are half sizes, so a collider 2 wide reports 1 on that axis.
Vec3 guaishuxing::body_extents() const {
    return need(col, object(), "2D collider").bounds().extents;
}

} // namespace combat
