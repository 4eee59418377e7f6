/*
 * Brings a survivor level up as the menu would and logs what happens in it. prepare_survivor_level
 * acts only on level scene names: it loads the first scene, steps it into the menu, chooses the
 * level and leaves a SurvivorReport on an object that survives the load of the level, which main
 * does next. The report changes nothing in the game; on each update it compares the game's state
 * with what it remembers and prints the differences, then totals at the chosen frame. Without a
 * window it also owns the scripted keys that walk the player.
 */
#include "runs/SurvivorRun.h"
#include <charconv>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "data/zhuizong.h"
#include "platform/core/Object.h"
#include "platform/core/SceneError.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/nav/PathAgent.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/ui/Label.h"
#include "survivor/diren_shuxing.h"
#include "survivor/guanka_kaishi.h"
#include "survivor/mofa_shuxing.h"
#include "survivor/uimianban.h"

namespace app {

namespace {

constexpr const char* kFirstScene = "survivor";
constexpr const char* kLevelPrefix = "guanka";
constexpr float kFrame = 1.0f / 60.0f;
constexpr std::size_t kCountdownText = 11; // the screens' text of the altar countdown
// The key script, in frames of the level: still through the countdown, then laps of a square
// around the altar, then east.
constexpr int kWaitFrames = 330, kSideFrames = 90, kLapsUntil = 60 * 35;

bool is_level_scene(const std::string& scene) {
    const std::string prefix = kLevelPrefix;
    // The length test refuses the bare prefix, so the loop below sees at least one character:
    // "guanka12" passes, "guanka" and "guanka1b" do not.
    if (scene.size() <= prefix.size() || scene.compare(0, prefix.size(), prefix) != 0) return false;
    for (std::size_t i = prefix.size(); i < scene.size(); ++i)
        if (scene[i] < '0' || scene[i] > '9') return false;
    return true;
}

std::string point_text(platform::Vec2 p) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "(%.2f, %.2f)", static_cast<double>(p.x),
                  static_cast<double>(p.y));
    return buf;
}

float gap(platform::Vec2 a, platform::Vec2 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// The key presses of the headless walk, queued for the whole run.
void queue_walk(platform::ScriptedInput& input, std::int64_t frames) {
    using platform::InputEvent;
    using platform::Key;
    const Key lap[4] = {Key::Right, Key::Up, Key::Left, Key::Down};
    int f = kWaitFrames;
    // Sides start at frame 330 and take 90 frames each while they end by frame 2100. That makes 19
    // sides, four full laps and then right, up and left, and leaves f at 2040.
    for (int side = 0; f + kSideFrames <= kLapsUntil; ++side, f += kSideFrames) {
        input.at(f, InputEvent::key_down(lap[side % 4]));
        // Released on the last frame of the side: the first key goes down at 330 and up at 419,
        // and the next goes down at 420, so two keys are never held together.
        input.at(f + kSideFrames - 1, InputEvent::key_up(lap[side % 4]));
    }
    // This key is never released, so the walk goes on to the end of the run. A run of 2040 frames
    // or fewer does not get it.
    if (f < frames) input.at(f, InputEvent::key_down(Key::Right));
}

/// Follows a survivor level run and prints it.
class SurvivorReport : public platform::Component {
    PLATFORM_COMPONENT(SurvivorReport)
public:
    // The update number at which the summary is printed; a run that stops sooner, or a value of 0,
    // prints none.
    std::int64_t frames = 0;
    std::string scene;
    // Empty in a window. The input system is handed only the raw pointer, so this member is what
    // keeps the script alive.
    std::shared_ptr<platform::ScriptedInput> script;

    void update() override {
        ++seen_;
        watch();
        // Tested for equality, so the summary appears once even if updates go on afterwards.
        if (seen_ == frames) print_summary();
    }
    void on_destroyed() override {
        // Detaches the input system before the script can be freed with this component, or it
        // would be left with a dangling pointer.
        if (script) world().system<platform::InputSystem>().set_source(nullptr);
    }

private:
    std::int64_t seen_ = 0;
    // Negative until spawning has been seen to begin; the summary prints -1.00 if it never does.
    float spawning_at_ = -1;
    bool player_dead_ = false;
    // How many entries of the level's batch list have been announced.
    std::size_t batches_ = 0;
    std::string countdown_;
    std::string batch_tiers_;
    // Every monster seen alive, with its health when last seen.
    std::vector<std::pair<platform::Handle<survivor::diren_shuxing>, float>> monsters_;
    std::vector<platform::Handle<survivor::mofa_shuxing>> spells_;
    int monsters_made_ = 0, spells_made_ = 0, hits_ = 0, deaths_ = 0;
    // The huge start value lets the first distance measured become the minimum; the summary shows
    // 0 instead while no monster has been made.
    float nearest_spawn_ = 1e30f, farthest_spawn_ = 0;

    void say(const std::string& line) {
        char head[32];
        std::snprintf(head, sizeof head, "%.2f s: ", static_cast<double>(world().clock().now()));
        std::printf("%s%s\n", head, line.c_str());
    }

    void watch() {
        survivor::guanka_kaishi* level = survivor::guanka_kaishi::jing.get();
        data::zhuizong* hub = data::zhuizong::jing.get();
        // Until both the level and the hub exist there is nothing to compare, and the remembered
        // values stay as they are.
        if (level == nullptr || hub == nullptr) return;
        if (spawning_at_ < 0 && level->guankakaishi) {
            spawning_at_ = world().clock().now();
            say("the countdown is over: spawning begins");
        }
        // Catches up with the list, so two batches added between updates get a line each and none
        // is announced twice.
        for (; batches_ < level->pici_jilu.size(); ++batches_) {
            std::string tier = std::to_string(level->pici_jilu[batches_]);
            batch_tiers_ += (batch_tiers_.empty() ? "" : " ") + tier;
            say("batch of tier " + tier + " starts");
        }
        survivor::diren_shuxing* player = hub->play.get();
        // Speaks only on the change from alive to dead. The remembered flag follows the player on
        // the next line, so a death after a revive is announced again.
        if (player != nullptr && player->siwang_bool && !player_dead_) say("the player dies");
        player_dead_ = player != nullptr && player->siwang_bool;
        watch_countdown();
        // The monsters are measured from the hub's centre, not from the player, so this works
        // without a player too.
        watch_monsters(hub->shijie_zhongxin());
        watch_spells(player != nullptr);
        if (seen_ == kLapsUntil && player != nullptr) say("the laps end: " + crowd(*player));
    }

    // The countdown's screen text, each time it changes while shown.
    void watch_countdown() {
        survivor::uimianban* screens = survivor::uimianban::jing.get();
        // Index 11 needs a list of at least 12 entries.
        if (screens == nullptr || screens->textgui.size() <= kCountdownText) return;
        const platform::Label* label = screens->textgui[kCountdownText].get();
        // A hidden label leaves countdown_ untouched, so the same text shown again later is not
        // repeated in the log.
        if (label == nullptr || !label->object().active_in_hierarchy()) return;
        if (label->text == countdown_) return;
        countdown_ = label->text;
        say("countdown: \"" + countdown_ + "\"");
    }

    // "N monsters alive at a mean D from the player".
    std::string crowd(const survivor::diren_shuxing& player) {
        int alive = 0;
        float sum = 0;
        for (survivor::diren_shuxing* u : world().find_all<survivor::diren_shuxing>()) {
            // Units of this type with a nonzero guai_npc_shuxing are not counted as monsters, and
            // neither are dead ones.
            if (u->guai_npc_shuxing != 0 || u->siwang_bool) continue;
            ++alive;
            sum += gap(u->zhongxin(), player.zhongxin());
        }
        char buf[96];
        std::snprintf(buf, sizeof buf, "%d monsters alive at a mean %.2f from the player", alive,
                      static_cast<double>(alive > 0 ? sum / static_cast<float>(alive) : 0));
        return buf;
    }

    // New monsters: how far from the view centre they appear. Known ones: a health drop is a
    // hit taken, a death is counted once.
    void watch_monsters(platform::Vec3 centre) {
        // Known monsters are checked before new ones are added, so a new one is first compared on
        // the next update. A stored health of -1 marks a death already counted; the entry stays
        // while its handle is valid, which keeps the same unit from being counted as new.
        for (auto& [unit, health] : monsters_) {
            const survivor::diren_shuxing* u = unit.get();
            if (u == nullptr || health < 0) continue;
            // Compares with the previous update, so several blows within one frame count as one
            // hit. Health going 10, 7, 9, 8 gives two hits, because the rise to 9 is stored and
            // the next drop is measured from there. A killing blow that lowers health counts as a
            // hit as well as a death.
            if (u->dangqian_shengmingzhi < health) {
                if (hits_++ == 0) say("first monster hit");
            }
            health = u->dangqian_shengmingzhi;
            if (u->siwang_bool) {
                ++deaths_;
                health = -1;
            }
        }
        // Drops entries whose unit no longer exists. One that vanished without being seen dead
        // adds nothing to deaths_, so that total can differ from the level's own kill count.
        std::erase_if(monsters_, [](const auto& entry) { return !entry.first; });
        for (survivor::diren_shuxing* u : world().find_all<survivor::diren_shuxing>()) {
            if (u->guai_npc_shuxing != 0 || u->siwang_bool || seen(monsters_, u)) continue;
            monsters_.push_back({u, u->dangqian_shengmingzhi});
            ++monsters_made_;
            float d = gap(u->zhongxin(), {centre.x, centre.y});
            nearest_spawn_ = std::min(nearest_spawn_, d);
            farthest_spawn_ = std::max(farthest_spawn_, d);
        }
    }

    void watch_spells(bool has_player) {
        // Old handles are dropped first, which keeps the search for each spell short in a long
        // run.
        std::erase_if(spells_, [](const auto& s) { return !s; });
        for (survivor::mofa_shuxing* s : world().find_all<survivor::mofa_shuxing>()) {
            if (std::any_of(spells_.begin(), spells_.end(),
                            [s](const auto& h) { return h.get() == s; }))
                continue;
            spells_.push_back(s);
            // The counter rises whether or not there is a player. If the first spell appears
            // without one, the line is not printed for a later spell either.
            if (spells_made_++ == 0 && has_player)
                say("first spell cast, from " + point_text(s->zhongxin()));
        }
    }

    void print_summary() {
        survivor::guanka_kaishi* level = survivor::guanka_kaishi::jing.get();
        data::zhuizong* hub = data::zhuizong::jing.get();
        // The totals need the level's kill count and the hub's player, so without either only this
        // short line is printed.
        if (level == nullptr || hub == nullptr) {
            std::printf("survivor run: %s has no level controller or no hub\n", scene.c_str());
            return;
        }
        survivor::diren_shuxing* player = hub->play.get();
        platform::Vec2 at = player != nullptr ? player->zhongxin() : platform::Vec2{};
        int tiles = 0;
        // Only root objects are looked at; a tile placed under a parent would not count.
        for (platform::Object* r : world().roots()) tiles += r->name() == "GroundTile" ? 1 : 0;
        char line[512];
        // Cut at 511 characters if a long run has gathered very many batch tiers.
        std::snprintf(line, sizeof line,
                      "survivor run: %s, %.2f s; spawning from %.2f s; batches of tiers %s; "
                      "monsters made %d (%.1f to %.1f from the view centre), %s, died %d (kills "
                      "counted %d); spells cast %d, hits taken by monsters %d; ground tiles %d; "
                      "player at %s with health %.1f",
                      scene.c_str(), static_cast<double>(world().clock().now()),
                      static_cast<double>(spawning_at_),
                      batch_tiers_.empty() ? "none" : batch_tiers_.c_str(), monsters_made_,
                      static_cast<double>(monsters_made_ > 0 ? nearest_spawn_ : 0),
                      static_cast<double>(farthest_spawn_),
                      player != nullptr ? crowd(*player).c_str() : "no player", deaths_,
                      level->guai_siwangshu, spells_made_, hits_, tiles, point_text(at).c_str(),
                      static_cast<double>(player != nullptr ? player->dangqian_shengmingzhi : 0));
        std::printf("%s\n", line);
    }

    template <typename T>
    static bool seen(const std::vector<std::pair<platform::Handle<T>, float>>& list,
                     const T* item) {
        // Handles are compared by the object they lead to now, so an empty handle never matches a
        // live unit.
        return std::any_of(list.begin(), list.end(),
                           [item](const auto& h) { return h.first.get() == item; });
    }
};

} // namespace

bool prepare_survivor_level(platform::World& world, const Options& opt, bool windowed) {
    // True here means nothing to prepare, and main goes on with its normal load.
    if (!is_level_scene(opt.scene)) return true;
    try {
        world.load_scene_now(kFirstScene);
    } catch (const platform::SceneError& e) {
        std::fprintf(stderr, "vandrel: the level %s needs the first survivor scene: %s\n",
                     opt.scene.c_str(), e.what());
        return false;
    }
    world.step(kFrame); // the hub's start-up, which asks for the menu scene
    world.step(kFrame); // the menu scene loads
    // As the menu would: the level is chosen and the level page (counters, panel 0) opens.
    if (survivor::uimianban* screens = survivor::uimianban::jing.get()) {
        // Points at the digits inside opt.scene, past the six letters of the prefix: "guanka12"
        // gives level 12. A number too large for 32 bits leaves level at 0.
        const char* digits = opt.scene.c_str() + std::string(kLevelPrefix).size();
        std::int32_t level = 0;
        std::from_chars(digits, opt.scene.c_str() + opt.scene.size(), level);
        // The level is chosen first, so the page opened by the next call finds the choice made.
        screens->guanka_shuxing_(level);
        screens->zhuye_dakai_int(1);
    }
    // Created after the two menu steps, so the report's frame count does not include them; being
    // kept across loads, it is still there when main loads the level.
    platform::Object& holder = world.create_object("SurvivorReport");
    world.keep_across_loads(holder);
    auto& report = holder.add_component<SurvivorReport>();
    report.frames = opt.frames;
    report.scene = opt.scene;
    // In a window the keys come from the person playing. Otherwise the whole walk is queued before
    // the script becomes the input source.
    if (!windowed) {
        report.script = std::make_shared<platform::ScriptedInput>();
        queue_walk(*report.script, opt.frames);
        world.system<platform::InputSystem>().set_source(report.script.get());
    }
    return true;
}

} // namespace app
