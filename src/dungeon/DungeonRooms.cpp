/*
 * Runs a dungeon level room by room and reports its progress, with an optional bot at the keys.
 * start() sets up the level through the hub's run controller and installs scripted input if the
 * bot is wanted and no source exists. Each update() compares the rooms with the snapshots in seen_
 * and logs the changes, then moves the player and strikes the nearest monster at intervals. The
 * bot picks a target in bot_target(), finds its way over the joined tiles in way_point(), and
 * steer() turns that into key presses.
 */
#include "dungeon/DungeonRooms.h"

#include <cmath>
#include <cstdio>

#include "combat/guaishuxing.h"
#include "data/jingtougenzong.h"
#include "dungeon/InputMover.h"
#include "dungeon/changjing_kaishi.h"
#include "dungeon/chuansongmen_shuxing.h"
#include "dungeon/shengcheng_guai.h"
#include "dungeon/xunlu.h"
#include "platform/anim/Animator.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/layout/DungeonLayout.h"
#include "platform/layout/RoomTile.h"
#include "platform/math/NumberText.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/ui/SlotList.h"

namespace dungeon {

namespace {

// This order is shared with the key arrays in steer(), press() and held_: towards +x, -x, +z, -z.
constexpr platform::Key kKeys[4] = {platform::Key::Right, platform::Key::Left, platform::Key::Up,
                                    platform::Key::Down};

// Height is ignored, so a target at another level counts as near when it is near on the ground
// plane.
float ground_distance(platform::Vec3 a, platform::Vec3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

std::string one_decimal(float v) {
    return platform::fixed_text(v, 1);
}

// Built by appending: GCC 12 warns falsely (-Wrestrict) on "literal" + std::string.
std::string point_text(platform::Vec3 p) {
    std::string out = "(";
    out += one_decimal(p.x);
    out += ", ";
    out += one_decimal(p.y);
    out += ", ";
    out += one_decimal(p.z);
    out += ")";
    return out;
}

data::jingtougenzong& live_hub() {
    data::jingtougenzong* hub = data::jingtougenzong::jing.get();
    if (hub == nullptr) throw platform::SlotError("DungeonRooms: no live dungeon hub");
    return *hub;
}

// Null stands for no hub, no player yet or a dead player, so update() skips steering, moving and
// attacking in all three cases.
combat::guaishuxing* live_player() {
    data::jingtougenzong* hub = data::jingtougenzong::jing.get();
    if (hub == nullptr || !hub->player) return nullptr;
    auto* p = hub->player->object().get_component<combat::guaishuxing>();
    return p != nullptr && !p->siwang_bool ? p : nullptr;
}

combat::guaishuxing* live_monster(const platform::Handle<platform::Object>& o) {
    if (!o) return nullptr;
    auto* u = o->get_component_in_children<combat::guaishuxing>();
    return u != nullptr && !u->siwang_bool ? u : nullptr;
}

// The room's name in the report: its tile's name in a generated layout, else its own.
std::string room_name(const shengcheng_guai& room) {
    const platform::Object* tile = room.object().parent();
    if (tile != nullptr && tile->get_component<platform::RoomTile>() != nullptr)
        return tile->name();
    return room.object().name();
}

// The first door's animator state, or "none".
std::string door_state(const shengcheng_guai& room) {
    // Looks at slots 0 to 3 of fangmen and passes over empty ones and doors without an animator;
    // the first animator found speaks for the room.
    for (int k = 0; k < 4 && k < static_cast<int>(room.fangmen.size()); ++k)
        if (const platform::Object* door = room.fangmen[static_cast<std::size_t>(k)].get())
            if (auto* a = door->get_component_in_children<platform::Animator>())
                return a->machine().current_state();
    return "none";
}

// Blockers whose colliders are solid now.
int solid_blockers(const shengcheng_guai& room) {
    int n = 0;
    for (std::size_t k = 5; k <= 8 && k < room.fangmen.size(); ++k)
        if (const platform::Object* b = room.fangmen[k].get())
            if (auto* c = b->get_component<platform::Collider2D>(); c && !c->is_trigger) ++n;
    return n;
}

} // namespace

void DungeonRooms::reflect(platform::Visitor& v) {
    platform::visit(v, "hud", hud);
    platform::visit(v, "hit", hit);
    platform::visit(v, "hit_interval", hit_interval);
    platform::visit(v, "reach", reach);
    platform::visit(v, "bot", bot);
    platform::visit(v, "frame_limit", frame_limit);
}

void DungeonRooms::say(const std::string& line) {
    const std::string text = "frame " + std::to_string(frame_) + ": " + line + "\n";
    printed_ += text;
    std::fputs(text.c_str(), stdout);
    std::fflush(stdout);
}

void DungeonRooms::start() {
    data::jingtougenzong& hub = live_hub();
    if (!hub.shezhi_cundang) hub.chushihua();
    changjing_kaishi* run = hub.changjing.get();
    if (run == nullptr) throw platform::SlotError("DungeonRooms: the hub has no run controller");
    run->guanka_guai();
    say("level " + std::to_string(hub.settings().guanka_int) + ": chapter " +
        std::to_string(run->daguanka) + ", sub-level " + std::to_string(run->xiaoguanka) +
        ", monster pool of " + std::to_string(run->guai_haoma.size()) + " ids");
    auto& inputs = world().system<platform::InputSystem>();
    if (bot && inputs.source() == nullptr) {
        input_ = std::make_shared<platform::ScriptedInput>();
        inputs.set_source(input_.get());
        say("the bot plays through the arrow keys");
    }
}

void DungeonRooms::on_destroyed() {
    if (!input_) return;
    auto& inputs = world().system<platform::InputSystem>();
    // Unhooks the bot's source if it is still the one installed; a source set by someone else is
    // left alone.
    if (inputs.source() == input_.get()) inputs.set_source(nullptr);
}

void DungeonRooms::update() {
    ++frame_;
    const platform::DungeonLayout* layout = world().find_first<platform::DungeonLayout>();
    if (layout != nullptr && !layout_reported_) report_layout(*layout);
    if (const changjing_kaishi* run = live_hub().changjing.get()) {
        // seen_ runs parallel to the controller's room list. It grows but does not shrink here, so
        // a room keeps its snapshot as long as its index stays the same.
        if (seen_.size() < run->shengcheng_guai.size()) seen_.resize(run->shengcheng_guai.size());
        for (std::size_t k = 0; k < run->shengcheng_guai.size(); ++k)
            if (shengcheng_guai* room = run->shengcheng_guai[k].get()) report(k, *room);
    }
    for (const auto* portal : world().find_all<chuansongmen_shuxing>())
        if (portal->guanbi && !portal_reported_) {
            portal_reported_ = true;
            say("the exit portal took the player");
        }
    combat::guaishuxing* player = live_player();
    if (player != nullptr) {
        if (!player_reported_) {
            player_reported_ = true;
            say("player " + player->object().name() + " made at " +
                point_text(player->object().position()));
        }
        if (const changjing_kaishi* run = live_hub().changjing.get())
            if (const shengcheng_guai* room = run->dangqian_shengcheng.get()) report_aggro(*room);
        if (input_) steer(*player);
        move_by_input(*player);
        attack(*player);
    }
    show_hud();
    // Ends a bot run once, either when the portal has taken the player or at the frame limit; a
    // limit of 0 or less means none. The empty key set releases whatever the bot still holds
    // before the quit.
    if (input_ && !finished_ && (portal_reported_ || (frame_limit > 0 && frame_ >= frame_limit))) {
        finished_ = true;
        press({});
        say(portal_reported_ ? "level done; the bot stops" : "frame limit reached; the bot stops");
        world().quit();
    }
}

// Logs the differences between the room and its snapshot s. The snapshot fields compared here must
// be overwritten after the tests that read them, or the change would be lost.
void DungeonRooms::report(std::size_t k, shengcheng_guai& room) {
    Seen& s = seen_[k];
    const std::string name = room_name(room);
    const std::size_t live = room.guaizong.size();
    // Uses the stored wave counter, not the room's current one, so the right wave is named even if
    // the next has begun in the same frame. The count is the size of guaizong, so a dead unit
    // still in the list counts as present.
    if (live == 0 && s.live > 0 && s.fighting == 1)
        say(name + " wave " + std::to_string(shengcheng_guai::kWaves - s.waves_left) +
            ": every monster down");
    if (room.chushihua && !s.ready) {
        s.ready = true;
        say(name + " ready: " + std::to_string(room.shengcheng_quyu.size()) +
            " spawn points, marker " + (room.dangqian ? room.dangqian->name() : "none"));
    }
    const changjing_kaishi* run = live_hub().changjing.get();
    const bool current = run != nullptr && run->dangqian_shengcheng.get() == &room;
    if (current && !s.current) say(name + " is the current room");
    s.current = current;
    if (room.wancheng_bool == 1 && s.fighting == 0) say(sealed_line(room));
    // chuguai_cishu counts down, so a value below the stored one means a wave has begun. If kWaves
    // is 3 and the counter drops from 3 to 2, this is wave 1. The landed total restarts with it.
    if (room.chuguai_cishu < s.waves_left && room.wancheng_bool == 1) {
        s.landed = 0;
        say(name + " wave " + std::to_string(shengcheng_guai::kWaves - room.chuguai_cishu) +
            " of 3 started" + (room.chuguai_zhong ? ": warnings up" : ""));
    }
    if (live > s.live) {
        // Adds the growth of the list since the last frame: sizes 0, 2, 5 bring landed to 2 and
        // then 5. The line waits until chuguai_zhong is off, so a wave that lands in steps is
        // summed up first.
        s.landed += live - s.live;
        if (!room.chuguai_zhong)
            say(name + " wave " + std::to_string(shengcheng_guai::kWaves - room.chuguai_cishu) +
                ": " + std::to_string(s.landed) + " monsters landed");
    }
    if (room.wancheng_bool == 2 && s.fighting != 2) say(cleared_line(room));
    s.live = live;
    s.fighting = room.wancheng_bool;
    s.waves_left = room.chuguai_cishu;
}

std::string DungeonRooms::sealed_line(const shengcheng_guai& room) const {
    std::string line = room_name(room) + " sealed: doors " + door_state(room) + ", " +
                       std::to_string(solid_blockers(room)) + " blockers solid, task " +
                       std::to_string(room.dangqian_renwu);
    const xunlu* paths = xunlu::jing.get();
    const data::jingtougenzong& hub = live_hub();
    // The camera part is added when the hub's confining volume is the very box of the path
    // manager, compared by address.
    if (paths != nullptr && paths->box && hub.jingtou_quyu &&
        hub.jingtou_quyu->volume.get() == paths->box.get())
        line += ", camera held in " + one_decimal(paths->box->size.x) + " x " +
                one_decimal(paths->box->size.z);
    return line;
}

std::string DungeonRooms::cleared_line(const shengcheng_guai& room) const {
    const data::jingtougenzong& hub = live_hub();
    const bool free = !hub.jingtou_quyu || !hub.jingtou_quyu->volume;
    return room_name(room) + " cleared: doors " + door_state(room) + ", " +
           std::to_string(solid_blockers(room)) + " blockers solid, marker " +
           (room.dangqian ? room.dangqian->name() : "none") + ", camera " +
           (free ? "free" : "held");
}

void DungeonRooms::report_aggro(const shengcheng_guai& room) {
    const changjing_kaishi* run = live_hub().changjing.get();
    if (run == nullptr) return;
    // The run controller restarts its aggro timer each time it turns a monster on the player.
    if (run->zidong_genzong0 != last_aggro_ && room.wancheng_bool == 1)
        say("auto-aggro: a monster of " + room_name(room) + " turns on the player");
    // Stored on each call, even while the room is not sealed, so a timer change from before the
    // fight is not reported late.
    last_aggro_ = run->zidong_genzong0;
}

void DungeonRooms::attack(combat::guaishuxing& player) {
    // With hit_interval at 30 a blow can fall on frames 30, 60 and 90. Zero or less turns attacks
    // off, and testing that first keeps the modulo from dividing by zero.
    if (hit_interval <= 0 || frame_ % hit_interval != 0) return;
    const changjing_kaishi* run = live_hub().changjing.get();
    const shengcheng_guai* room = run != nullptr ? run->dangqian_shengcheng.get() : nullptr;
    if (room == nullptr || room->wancheng_bool != 1) return;
    const platform::Vec3 at = player.object().position();
    combat::guaishuxing* nearest = nullptr;
    // Starting from reach makes it the cut-off as well: a monster exactly at that distance still
    // counts, one beyond it cannot be chosen.
    float best = reach;
    for (const auto& o : room->guaizong)
        if (combat::guaishuxing* m = live_monster(o)) {
            const float d = ground_distance(o->position(), at);
            if (d <= best) {
                best = d;
                nearest = m;
            }
        }
    if (nearest == nullptr) return;
    platform::Object& victim = nearest->object();
    nearest->beida(hit, &player.object(), victim.position(), 6, false);
}

platform::Vec3 DungeonRooms::bot_target(const combat::guaishuxing& player, float& stop_at) {
    const platform::Vec3 at = player.object().position();
    const changjing_kaishi* run = live_hub().changjing.get();
    const shengcheng_guai* room = run != nullptr ? run->dangqian_shengcheng.get() : nullptr;
    if (room != nullptr && room->wancheng_bool == 1) {
        // Stops well inside the range attack() uses: with reach at 2.5 the bot halts 1.5 from the
        // monster and can hit it without pushing up against it.
        stop_at = 0.6f * reach;
        const combat::guaishuxing* nearest = nullptr;
        float best = 1e9f;
        for (const auto& o : room->guaizong)
            if (const combat::guaishuxing* m = live_monster(o)) {
                const float d = ground_distance(o->position(), at);
                if (d < best) {
                    best = d;
                    nearest = m;
                }
            }
        if (nearest != nullptr) return nearest->object().position();
        stop_at = 1;
        return room->bounds_box ? room->bounds_box->bounds().center : at; // a wave is landing
    }
    // Outside a fight the bot travels. The stop distance has to stay below the 0.6 at which
    // way_point() switches to the far side of a doorway, or the bot would halt in front of it.
    stop_at = 0.5f;
    const platform::DungeonLayout* layout = world().find_first<platform::DungeonLayout>();
    if (layout == nullptr) return at;
    platform::Vec3 goal = at;
    const int to = goal_tile(*layout, goal);
    const int from = tile_at(*layout, at);
    // Entering another tile ends the crossing, so the next doorway is approached from its near
    // side again.
    if (from != tile_) crossing_ = false;
    tile_ = from;
    // In the goal's own tile the bot heads straight for it, and so it does when its own tile is
    // unknown. Without a goal tile, goal still equals at and the bot stands still.
    if (to < 0 || from < 0 || from == to) return goal;
    return way_point(*layout, from, to, at);
}

void DungeonRooms::report_layout(const platform::DungeonLayout& layout) {
    layout_reported_ = true;
    std::string line = "layout (seed " + std::to_string(layout.built_seed) + "):";
    const char* roles[] = {"start", "combat", "mutation", "exit"};
    for (platform::Object* tile : layout.object().children()) {
        const auto* t = tile->get_component<platform::RoomTile>();
        if (t == nullptr) continue;
        // A role outside 0 to 3 is printed as combat, which keeps the index inside roles.
        const int role = t->role >= 0 && t->role < 4 ? t->role : 1;
        line += " " + tile->name() + " (" + roles[role];
        if (role == 1 || role == 2) line += ", grade " + std::to_string(t->grade);
        line += ") at " + point_text(tile->position()) + ";";
    }
    // Drops the semicolon after the last tile.
    line.pop_back();
    say(line);
}

int DungeonRooms::tile_at(const platform::DungeonLayout& layout, platform::Vec3 p) const {
    int best = -1;
    float inset = -1;
    const std::vector<platform::Object*> tiles = layout.object().children();
    for (std::size_t k = 0; k < tiles.size(); ++k) {
        const auto* box = tiles[k]->get_component<platform::BoxCollider>();
        if (box == nullptr) continue;
        const platform::Bounds b = box->bounds();
        // Distance from the point to the nearest side of the footprint, negative outside. With
        // extents 10 by 6 and a point 4 and 1 off the centre this is min(6, 5) = 5. Where
        // footprints overlap, the tile in which the point lies deepest wins; -1 means no tile
        // holds it.
        const float in = std::min(b.extents.x - std::fabs(p.x - b.center.x),
                                  b.extents.z - std::fabs(p.z - b.center.z));
        if (in >= 0 && in > inset) {
            inset = in;
            best = static_cast<int>(k);
        }
    }
    return best;
}

int DungeonRooms::goal_tile(const platform::DungeonLayout& layout, platform::Vec3& goal) const {
    const std::vector<platform::Object*> tiles = layout.object().children();
    int exit = -1;
    for (std::size_t k = 0; k < tiles.size(); ++k) {
        const auto* room = tiles[k]->get_component_in_children<shengcheng_guai>();
        // The first tile in child order whose room has fangjian_leixing above 0 is the goal, not
        // the nearest one. The exit noted below is used when the loop finds no such room.
        if (room != nullptr && room->fangjian_leixing > 0) {
            goal = room->bounds_box ? room->bounds_box->bounds().center : tiles[k]->position();
            return static_cast<int>(k);
        }
        const auto* t = tiles[k]->get_component<platform::RoomTile>();
        if (t != nullptr && t->role == static_cast<int>(platform::TileRole::Exit))
            exit = static_cast<int>(k);
    }
    // goal is left untouched here, and bot_target() relies on that.
    if (exit < 0) return -1;
    const auto* portal =
        tiles[static_cast<std::size_t>(exit)]->get_component_in_children<chuansongmen_shuxing>();
    goal = portal != nullptr ? portal->object().position()
                             : tiles[static_cast<std::size_t>(exit)]->position();
    return exit;
}

platform::Vec3 DungeonRooms::way_point(const platform::DungeonLayout& layout, int from, int to,
                                       platform::Vec3 at) {
    const std::vector<platform::PlacedRoom>& rooms = layout.plan().rooms;
    const std::vector<platform::Object*> tiles = layout.object().children();
    // Plan and tiles are matched by index, so the shorter list bounds what can be looked up.
    const auto n = static_cast<int>(std::min(rooms.size(), tiles.size()));
    if (from >= n || to >= n) return at;
    // Breadth-first over the joined doorways, from the goal back, so each tile knows its next
    // step towards the goal.
    std::vector<int> next(static_cast<std::size_t>(n), -1);
    std::vector<int> queue = {to};
    // The goal points to itself, which marks it as visited. For a chain 0-1-2 with goal 2 the
    // search sets next[1] = 2 and next[0] = 1, so a bot in tile 0 heads for tile 1.
    next[static_cast<std::size_t>(to)] = to;
    for (std::size_t q = 0; q < queue.size(); ++q) {
        const int t = queue[q];
        for (int j : rooms[static_cast<std::size_t>(t)].joined)
            if (j >= 0 && j < n && next[static_cast<std::size_t>(j)] < 0) {
                next[static_cast<std::size_t>(j)] = t;
                queue.push_back(j);
            }
    }
    const int hop = next[static_cast<std::size_t>(from)];
    // No chain of joined doorways reaches the goal, so the bot is told to stay where it is.
    if (hop < 0) return at;
    const auto* tile = tiles[static_cast<std::size_t>(from)]->get_component<platform::RoomTile>();
    const auto* box = tiles[static_cast<std::size_t>(from)]->get_component<platform::BoxCollider>();
    const std::vector<std::int32_t>& joined = rooms[static_cast<std::size_t>(from)].joined;
    if (tile == nullptr || box == nullptr) return at;
    for (std::size_t d = 0; d < joined.size() && d < tile->doorways.size(); ++d) {
        // Entry d of joined belongs to doorway d of the tile; the wanted one leads to the next
        // tile on the way.
        if (joined[d] != hop) continue;
        const platform::Bounds b = box->bounds();
        const platform::TileDoorway& door = tile->doorways[d];
        // The doorway's middle on the footprint's side and the side's inward direction.
        static const float kOut[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
        const int side = door.side >= 0 && door.side < 4 ? door.side : 0;
        const float ox = kOut[side][0], oz = kOut[side][1];
        // The offset runs along the side, so it goes to z for an x side and to x for a z side.
        // Centre (10, 0), x extent 8, side 0 and offset 2 give the middle (18, 2), the near point
        // (15, 2) and the far point (21, 2).
        const platform::Vec3 mid{b.center.x + ox * b.extents.x + (oz != 0 ? door.offset : 0), at.y,
                                 b.center.z + oz * b.extents.z + (ox != 0 ? door.offset : 0)};
        const float depth = 3;
        const platform::Vec3 near_side{mid.x - ox * depth, at.y, mid.z - oz * depth};
        const platform::Vec3 far_side{mid.x + ox * depth, at.y, mid.z + oz * depth};
        // Latches once the near point is reached. Without it the bot would turn back to the near
        // point as soon as it had moved 0.6 away from it.
        if (!crossing_ && ground_distance(at, near_side) < 0.6f) crossing_ = true;
        return crossing_ ? far_side : near_side;
    }
    return at;
}

void DungeonRooms::steer(const combat::guaishuxing& player) {
    float stop_at = 0;
    const platform::Vec3 at = player.object().position();
    const platform::Vec3 to = bot_target(player, stop_at);
    const float dx = to.x - at.x, dz = to.z - at.z;
    std::array<bool, 4> keys{};
    if (std::hypot(dx, dz) > stop_at) {
        const float dead = 0.3f;
        // Each axis has its own dead band: dx 4 and dz 0.2 press Right alone, dx 4 and dz -2 press
        // Right and Down. More than 0.5 away, at least one axis exceeds 0.35, so with a stop
        // distance of 0.5 or more some key is down until arrival.
        keys = {dx > dead, dx<-dead, dz> dead, dz < -dead};
    }
    // Held against something for half a second: step aside for three quarters of one, to
    // either side by turns.
    const bool pressing = keys[0] || keys[1] || keys[2] || keys[3];
    // Counts frames in a row with a key wanted but less than 0.01 of movement. Arriving clears the
    // count, so standing at a target is not taken for being stuck.
    still_frames_ = pressing && ground_distance(at, last_at_) < 0.01f ? still_frames_ + 1 : 0;
    last_at_ = at;
    // The count goes on during a sidestep, so if that is blocked as well, 31 more still frames
    // flip the side and start a new 45-frame sidestep.
    if (still_frames_ > 30) {
        still_frames_ = 0;
        sidestep_frames_ = 45;
        sidestep_left_ = !sidestep_left_;
    }
    if (sidestep_frames_ > 0) {
        --sidestep_frames_;
        // The step goes across the main direction: Up or Down when the target lies mostly along x,
        // Left or Right otherwise. It replaces the wanted keys, so the bot stops pushing against
        // the obstacle.
        const bool along_x = std::fabs(dx) >= std::fabs(dz);
        keys = {};
        keys[along_x ? (sidestep_left_ ? 2 : 3) : (sidestep_left_ ? 1 : 0)] = true;
    }
    press(keys);
}

void DungeonRooms::press(const std::array<bool, 4>& keys) {
    if (!input_) return;
    for (std::size_t k = 0; k < 4; ++k) {
        // Pushes an event where the wanted state differs from held_, so a key held over many
        // frames gives one down and later one up.
        if (keys[k] == held_[k]) continue;
        input_->push(keys[k] ? platform::InputEvent::key_down(kKeys[k])
                             : platform::InputEvent::key_up(kKeys[k]));
        held_[k] = keys[k];
    }
}

bool DungeonRooms::all_cleared() const {
    const changjing_kaishi* run = live_hub().changjing.get();
    if (run == nullptr) return false;
    int cleared = 0;
    for (const auto& h : run->shengcheng_guai) {
        const shengcheng_guai* room = h.get();
        if (room == nullptr) continue;
        // One room with fangjian_leixing above 0 settles the answer. The count at the end keeps an
        // empty list, or one in which no room has been cleared, from passing as done.
        if (room->fangjian_leixing > 0) return false;
        if (room->wancheng_bool == 2) ++cleared;
    }
    return cleared > 0;
}

void DungeonRooms::show_hud() {
    platform::Label* label = hud.get();
    if (label == nullptr) return;
    std::string text;
    const changjing_kaishi* run = live_hub().changjing.get();
    const shengcheng_guai* room = run != nullptr ? run->dangqian_shengcheng.get() : nullptr;
    if (room == nullptr) {
        text = "no current room";
    } else if (room->wancheng_bool == 1) {
        text = "<color=#ff6a5a>" + room_name(*room) + " sealed</color>   wave " +
               std::to_string(shengcheng_guai::kWaves - room->chuguai_cishu) + " of 3   " +
               (room->chuguai_zhong ? std::string("monsters landing")
                                    : std::to_string(room->guaizong.size()) + " monsters left") +
               "   task " + std::to_string(room->dangqian_renwu);
    } else {
        // A current room that is not sealed shows as cleared in state 2 and as open otherwise.
        text = "<color=#5ae07a>" + room_name(*room) +
               (room->wancheng_bool == 2 ? " cleared" : " open") + "</color>";
    }
    if (all_cleared()) text += "   every combat room cleared";
    label->set_text(text);
}

} // namespace dungeon
