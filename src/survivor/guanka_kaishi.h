#pragma once
// The survivor level controller: one per level scene. It fixes the level's settings, creates
// the player and the hidden level unit, turns the saved talents into records, prepares the
// experience thresholds and the monster tiers, and, once the player's countdown has set
// `guankakaishi`, sends the monster batches: one every 120 s, each spawning groups just outside
// the view for 240 s, with at most 200 monsters alive (the oldest gives way).
//
// Decisions:
// - After the eighth batch the schedule keeps sending batches of tier 8 and its elite tier 17
//   every 120 s (the counter stays 8), so the arena never empties for good.
// - `guanka_jiesuo_int` starts from the next level's open flag (true from level 5 on); when the
//   level clock passes the 600 s mark with the flag false, the next level's entry is rewritten
//   in place as "n#1" and the settings are saved once.
// - At the cap the oldest listed monster leaves the live list and the alive count and its object
//   is destroyed 0.7 s later, with no crystal and no kill.
// - The kill counter's shake draws from the controller's own seeded sequence, not the shared
//   one: an interface effect does not change what the level spawns, drops or offers.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/math/Vec.h"
#include "platform/random/Random.h"
#include "survivor/mofa_shuju.h"

namespace platform {
class BoxCollider2D;
class CanvasGroup;
class Collider2D;
class Object;
} // namespace platform

namespace survivor {

class diren_shuxing;

/// The survivor level controller.
class guanka_kaishi : public platform::Component {
    PLATFORM_COMPONENT(guanka_kaishi)
public:
    /// Number of monster tiers.
    static constexpr int kTiers = 25;
    /// Number of experience thresholds.
    static constexpr int kThresholds = 198;
    /// Most monsters alive at once.
    static constexpr int kMaxAlive = 200;
    /// Batches of the schedule before it repeats the last one.
    static constexpr int kBatches = 8;
    /// Index of the hidden level unit among the hub's general templates.
    static constexpr int kLevelUnit = 12;
    /// Seconds after death before a removed monster's object goes.
    static constexpr float kDeathDelay = 0.7f;

    /// Level settings.
    struct guanka_shezhi {
        float guanka_shijian = 600;
        std::int32_t buff = 0;
        std::vector<std::int32_t> jitan_leixing;
        float jinbi_zengfu = 1.0f;
    };

    /// This level's settings (set at start).
    guanka_shezhi guankashezhi_shuxing;
    /// The area the follow camera is confined to (scene data).
    platform::Handle<platform::BoxCollider2D> jingtoufanwei;
    /// The spawn-edge box (scene data).
    platform::Handle<platform::BoxCollider2D> chuguaibianyuan;
    /// The controller of the current level scene.
    static platform::Handle<guanka_kaishi> jing;
    /// The player's spawn point (scene data).
    platform::Handle<platform::Object> chusheng_dian;
    /// Batches started so far.
    std::int32_t guai_dengji = 0;
    /// The monster templates by tier.
    std::vector<std::vector<platform::Handle<platform::Object>>> guai;
    /// Batch period and batch clock, seconds.
    float guai_pici_time = 120;
    float guai_pici_time0 = 130;
    /// One monster template per tier.
    std::vector<platform::Handle<platform::Object>> xiaoguai;
    /// The hidden level unit.
    platform::Handle<diren_shuxing> direnziji;
    /// Experience within the current player level, and the player level of this run.
    std::int32_t dangqian_jingyanzhi = 0;
    std::int32_t dangqian_dengji = 0;
    /// Experience thresholds.
    std::vector<std::int64_t> jingyanzhi_paixu;
    /// Kill count; alive count.
    std::int32_t guai_siwangshu = 0;
    std::int32_t guai_zongshu_ = 0;
    /// Reroll and revive charges of this run.
    std::int32_t shuaxinjihui = 0;
    std::int32_t fuhuojihui = 0;
    /// Monsters made by the batches and still alive, oldest first.
    std::vector<platform::Handle<diren_shuxing>> guai_yuzhiti_zongshu;
    /// Level time mark and level clock, seconds.
    float guanka_wancheng = 600;
    float guanka_wancheng0 = 0;
    /// The time mark has opened the next level (or it was open already).
    bool guanka_jiesuo_int = false;
    /// The monster buff record of this level.
    std::shared_ptr<mofa_shuju> guaishuju;
    /// Talent records, applied by the player when it starts.
    std::vector<std::shared_ptr<mofa_shuju>> mofashuju;
    /// Spawning has begun (set by the player's countdown).
    bool guankakaishi = false;
    /// Laser-chain altars and following altars of this run.
    std::vector<platform::Handle<diren_shuxing>> gensui_jiguang, gensui_jitan;
    /// The level's on-screen controls, hidden while a combat panel is open (scene data).
    platform::Handle<platform::CanvasGroup> group;
    /// Level-up offers: the spell and passive pools (ids not yet taken), the spell and passive
    /// upgrades now available, the free spell and passive slots, the ids taken and in force
    /// that are cast (and the prerequisites upgrades test), and two lists never filled.
    std::vector<std::int32_t> rouge_mofa_shengcheng_int, rouge_beidong_shengcheng_int,
        rouge_newmofa_shengji_int, rouge_newbeidong_shengji_int;
    std::int32_t rouge_mofa_int = 5;
    std::int32_t rouge_beidong_int = 5;
    std::vector<std::int32_t> rouge_zhixing_int, rouge_mofa_shengji_int, rouge_beidong_shengji_int;
    /// Never filled or read.
    std::vector<std::int32_t> jitan_zhixing_int;

    void reflect(platform::Visitor& v) override;
    /// Registers as `jing` or destroys its own object.
    void on_created() override;
    /// The level start-up.
    void start() override;
    /// Clocks and the batch schedule.
    void update() override;

    /// The settings of level `num`.
    static guanka_shezhi guankashezhi(std::int32_t num);
    /// Batch pace of tier `dengji` at batch clock `clock` with period `period`.
    static float jiezou(std::int32_t dengji, float clock, float period);
    /// Makes the player of the stored character at `weizhi`.
    platform::Object& chuangjian_juese(platform::Vec3 weizhi);
    /// Starts one batch of tier `dengji`; TableError or SlotError fails the batch.
    void chuguai_shuju(std::int32_t dengji);
    /// The batch routine.
    platform::Routine guai_yuzhiti_yanchi(std::int32_t dengji,
                                          platform::Handle<platform::Object> guai,
                                          std::int32_t chusheng_weizhi, std::int32_t gongji_dian,
                                          std::int32_t shu_liang, float cd, float tuanti_jiange);
    /// Stops batch routine `yanchi` after 2 x `guai_pici_time` seconds.
    platform::Routine yanchi_guanbi(platform::RoutineHandle yanchi);
    /// The charge texts; clears the icon rows of taken spells and passives.
    void chushihua();
    /// Counts one kill (a monster death that drops a crystal).
    void guai_siwangshu_();
    /// The on-screen joystick's output: the input object's move direction.
    void fangxiang(platform::Vec2 weizhi);
    /// Opens the next level once the level clock passes the time mark.
    void guanka_jiesuo_();

    /// Starts of batches so far, by tier, oldest first (the summary of a run).
    std::vector<std::int32_t> pici_jilu;

private:
    /// The kill counter's shakes draw from their own sequence, so that the text's shake leaves
    /// the game's shared random sequence (spawns, drops, offers) as it would be without it.
    platform::Random shake_random_{0x6b696c6cu};
    void spawn_one(const platform::Object& g, std::int32_t dengji, std::int32_t gongji_dian,
                   platform::Vec2 o);
};

} // namespace survivor
