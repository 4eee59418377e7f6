/*
 * Plays the dungeon by reading the world once per frame and turning what it finds into arrow keys
 * and clicks. The watchers run first: they compare the world with what was last seen, log the
 * changes and decide when the run is over. Then a screen that wants an answer goes before walking,
 * and walking goes to the fight in a sealed room or else along a planned route to the next goal.
 * Input leaves through one BotHands object, which also supplies the recorded script. Frame numbers
 * passed in must rise, since waits and attack spacing are measured by them.
 */
#include "dungeon/bot/DungeonBot.h"

#include <cmath>
#include <cstdio>
#include <deque>

#include "combat/guaishuxing.h"
#include "data/jingtougenzong.h"
#include "dungeon/changjing_kaishi.h"
#include "dungeon/chuansongmen_shuxing.h"
#include "dungeon/shengcheng_guai.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/layout/DungeonLayout.h"
#include "platform/layout/RoomTile.h"
#include "platform/math/NumberText.h"
#include "platform/physics3d/Collider3D.h"
#include "platform/ui/Button.h"
#include "platform/ui/InterfaceSystem.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

namespace dungeon {

namespace {

// How close the bot walks to a monster, and the reach at which it presses attack.
constexpr float kCloseIn = 1.2f;
// Larger than kCloseIn, so the bot already strikes during the last steps of its approach: at
// distance 2.0 it does both.
constexpr float kAttackReach = 2.5f;
// Frames between two presses of the attack button.
constexpr std::int64_t kAttackEvery = 12;
// How far before and after a doorway the bot aims, so that it walks through it square.
constexpr float kDoorwayDepth = 1.5f;

float ground_distance(platform::Vec3 a, platform::Vec3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

std::string ground_text(platform::Vec3 p) {
    std::string out = "(";
    out += platform::fixed_text(p.x, 1);
    out += ", ";
    out += platform::fixed_text(p.z, 1);
    out += ")";
    return out;
}

// The live player's object, or null.
platform::Object* player_object() {
    data::jingtougenzong* hub = data::jingtougenzong::jing.get();
    if (hub == nullptr || !hub->player) return nullptr;
    return &hub->player->object();
}

bool player_alive(const platform::Object& player) {
    const auto* unit = player.get_component<combat::guaishuxing>();
    // An object without a combat::guaishuxing counts as alive, so only a set siwang_bool stops the
    // bot from walking.
    return unit == nullptr || !unit->siwang_bool;
}

shengcheng_guai* current_room() {
    data::jingtougenzong* hub = data::jingtougenzong::jing.get();
    if (hub == nullptr || !hub->changjing) return nullptr;
    return hub->changjing->dangqian_shengcheng.get();
}

// A monster the bot can see: alive, not the player.
const platform::Object* live_monster(const platform::Handle<platform::Object>& o) {
    // The handle is tested before use because a list entry may no longer refer to an object.
    if (!o || !o->active_in_hierarchy()) return nullptr;
    const auto* unit = o->get_component_in_children<combat::guaishuxing>();
    // The object returned is the one carrying the unit, which can be a child of the list entry, so
    // distances are measured to the unit itself.
    return unit != nullptr && !unit->siwang_bool ? &unit->object() : nullptr;
}

// A room by its tile's name and its place in the dungeon ("Hall 2").
std::string room_name(const shengcheng_guai& room) {
    // The tile component sits on the room's object or on an ancestor, so the search climbs;
    // without a tile the object's own name is used.
    for (const platform::Object* o = &room.object(); o != nullptr; o = o->parent())
        if (const auto* tile = o->get_component<platform::RoomTile>())
            return o->name() + " " + std::to_string(tile->room_index);
    return room.object().name();
}

std::size_t live_count(const shengcheng_guai& room) {
    std::size_t n = 0;
    for (const auto& o : room.guaizong)
        if (live_monster(o) != nullptr) ++n;
    return n;
}

// One placed room of the dungeon as the bot reads it off the floor plan.
struct PlacedRoom {
    const platform::Object* tile = nullptr;
    const platform::RoomTile* shape = nullptr;
    platform::Bounds box;
    const shengcheng_guai* room = nullptr;
};

// Children without a tile or box are skipped, and the rest keep their child order. Positions in
// this list serve as room indices across frames in route_goal_ and route_from_, so that order must
// stay the same while a scene lives. The pointers are borrowed from the world, and the list is
// built anew for each use.
std::vector<PlacedRoom> placed_rooms(const platform::World& world) {
    std::vector<PlacedRoom> out;
    const auto* layout = world.find_first<platform::DungeonLayout>();
    if (layout == nullptr) return out;
    for (const platform::Object* child : layout->object().children()) {
        const auto* shape = child->get_component<platform::RoomTile>();
        const auto* box = child->get_component<platform::BoxCollider>();
        if (shape == nullptr || box == nullptr) continue;
        out.push_back(
            {child, shape, box->bounds(), child->get_component_in_children<shengcheng_guai>()});
    }
    return out;
}

// The middle of a doorway on the ground and the way out of its room through it.
void doorway_point(const PlacedRoom& r, const platform::TileDoorway& d, platform::Vec3& at,
                   platform::Vec3& out) {
    const platform::Vec3 c = r.box.center, e = r.box.extents;
    // Sides 0 to 3 face +x, +z, -x and -z, and the offset runs along the wall from the box centre.
    // A box centred on (10, 0, 20) with extents of 5, side 0 and offset 2 gives the point (15, 0,
    // 22) and the way out (1, 0, 0).
    switch (d.side) {
    case 0:
        at = {c.x + e.x, 0, c.z + d.offset};
        out = {1, 0, 0};
        break;
    case 1:
        at = {c.x + d.offset, 0, c.z + e.z};
        out = {0, 0, 1};
        break;
    case 2:
        at = {c.x - e.x, 0, c.z + d.offset};
        out = {-1, 0, 0};
        break;
    default:
        at = {c.x + d.offset, 0, c.z - e.z};
        out = {0, 0, -1};
        break;
    }
}

// Height is ignored and the edges count as inside, so a point on a shared wall lies in both rooms;
// room_at() then takes the first.
bool inside(const platform::Bounds& b, platform::Vec3 p) {
    return std::fabs(p.x - b.center.x) <= b.extents.x && std::fabs(p.z - b.center.z) <= b.extents.z;
}

std::size_t room_at(const std::vector<PlacedRoom>& rooms, platform::Vec3 p) {
    for (std::size_t k = 0; k < rooms.size(); ++k)
        if (inside(rooms[k].box, p)) return k;
    // The largest index stands for no room, for instance when the player is in a gap between two
    // boxes.
    return static_cast<std::size_t>(-1);
}

// The button of that name when it is shown and would take a click.
const platform::Object* shown_button(const platform::World& world, const std::string& name) {
    const platform::Object* o = world.find(name);
    if (o == nullptr || !o->active_in_hierarchy()) return nullptr;
    const auto* b = o->get_component<platform::Button>();
    const auto* rt = o->get_component<platform::RectTransform>();
    // This does not check whether something covers the button; click() does that with a hit test.
    if (b == nullptr || rt == nullptr || !b->interactable || !b->enabled()) return nullptr;
    return o;
}

// The texts shown on a panel, in drawing order, joined by " | ".
std::string shown_texts(const platform::Object& panel) {
    std::string out;
    for (const auto* label : panel.get_components_in_children<platform::Label>())
        if (label->object().active_in_hierarchy() && !label->text.empty())
            out += (out.empty() ? "" : " | ") + label->text;
    return out;
}

// The middle of a widget in screen pixels.
platform::Vec2 widget_middle(const platform::Object& o) {
    // The RectTransform is used without a test, so pass only objects that came from
    // shown_button().
    const auto* rt = o.get_component<platform::RectTransform>();
    const platform::Rect r = rt->rect();
    return rt->interface_to_screen({(r.min.x + r.max.x) / 2, (r.min.y + r.max.y) / 2});
}

} // namespace

// hands_ is built from the member world_, so world_ has to stay declared before it in the class.
DungeonBot::DungeonBot(platform::World& world, BotGoal goal)
    : world_(world), goal_(goal), hands_(world) {}

DungeonBot::~DungeonBot() = default;

void DungeonBot::say(const std::string& line) {
    const std::string text = "bot frame " + std::to_string(frame_) + ": " + line + "\n";
    log_ += text;
    if (echo_) std::fputs(text.c_str(), stdout);
}

void DungeonBot::finish(const std::string& why) {
    // The arrows are released first, because frame() returns early once finished_ is set and would
    // not release them later.
    press(false, false, false, false);
    finished_ = true;
    say(why);
}

void DungeonBot::frame(std::int64_t number) {
    frame_ = number;
    if (finished_) return;
    if (log_.empty()) say(goal_ == BotGoal::Win ? "the bot plays to win" : "the bot plays to lose");
    watch_scene();
    watch_screens();
    watch_player();
    watch_rooms();
    // A second test is needed because watch_rooms() may have just ended the run, and no further
    // input should follow.
    if (finished_) return;
    // busy_until_ is a frame number, not a countdown. A click at frame 100 sets it to 104, so
    // frames 101 to 103 only watch and frame 104 may act again.
    if (frame_ < busy_until_) return;
    if (answer_screens()) return;
    walk();
}

void DungeonBot::watch_scene() {
    if (world_.scene_name() == scene_seen_) return;
    scene_seen_ = world_.scene_name();
    say("scene " + scene_seen_ + " loaded");
    // The waypoints and room indices belong to the scene just left; clearing them makes
    // goal_room_point() plan afresh.
    route_.clear();
    route_goal_ = route_from_ = static_cast<std::size_t>(-1);
}

void DungeonBot::watch_screens() {
    std::string shown;
    for (const char* root : {"ScreenRoot", "OverlayRoot"})
        if (const platform::Object* r = world_.find(root))
            for (const platform::Object* c : r->children())
                if (c->active_in_hierarchy() && c->child_count() > 0)
                    shown += (shown.empty() ? "" : " + ") + c->name();
    if (shown == screens_seen_) return;
    screens_seen_ = shown;
    say("the screen shows " + (shown.empty() ? std::string("nothing") : shown));
}

void DungeonBot::watch_player() {
    const platform::Object* p = player_object();
    // 0 means no player object, 1 alive and 2 down; only a change between them is logged.
    const int now = p == nullptr ? 0 : player_alive(*p) ? 1 : 2;
    if (now == player_seen_) return;
    if (now == 1) say("the player stands at " + ground_text(p->position()));
    // fallen_ outlasts a spell without a player object, so a player that falls, vanishes and comes
    // back still counts as standing up again.
    if (now == 1 && fallen_) {
        say("the player stands up again");
        up_again_at_ = frame_;
        fallen_ = false;
    }
    if (now == 2) {
        say("the player falls at " + ground_text(p->position()));
        fallen_ = true;
    }
    if (now == 0) say("the player is gone");
    player_seen_ = now;
}

void DungeonBot::watch_rooms() {
    const shengcheng_guai* room = current_room();
    if (room != nullptr) {
        const std::string name = room_name(*room);
        const std::size_t live = live_count(*room);
        if (name != room_seen_) say("the player is in " + name);
        // A new room is reported even when its state number equals that of the room before, hence
        // the name test.
        if (room->wancheng_bool != room_state_seen_ || name != room_seen_) {
            if (room->wancheng_bool == 1) say(name + " seals its doors");
            if (room->wancheng_bool == 2) say(name + " opens its doors: cleared");
        }
        if (live > live_seen_) say(std::to_string(live - live_seen_) + " monsters land");
        if (live == 0 && live_seen_ > 0) say("every monster in sight is down");
        room_seen_ = name;
        room_state_seen_ = room->wancheng_bool;
        live_seen_ = live;
    }
    // The marks stay at -1 until their event happens, which keeps both endings off. The wait of
    // 120 frames is the 2 s of the message at 60 frames per second.
    if (goal_ == BotGoal::Lose && up_again_at_ >= 0 && frame_ - up_again_at_ >= 120)
        finish("the player has stood for 2 s after the revive; the bot stops");
    if (victory_at_ >= 0 && frame_ - victory_at_ >= 30) finish("victory taken; the bot stops");
}

bool DungeonBot::answer_screens() {
    // The order of the tests is the priority when several buttons are shown at once. The half
    // revive comes first and is tried once, only when playing to lose.
    if (goal_ == BotGoal::Lose && revives_ == 0 && click_first({"btn_revive_half"})) {
        ++revives_;
        return true;
    }
    if (const platform::Object* claim = shown_button(world_, "btn_claim")) {
        // The panel is read before the click, and only the first time. victory_at_ also keeps the
        // first frame, so repeated clicks do not put off the end of the run.
        if (victory_at_ < 0) say("the victory panel reads " + panel_text("Screen7Victory"));
        click(*claim);
        if (victory_at_ < 0) victory_at_ = frame_;
        return true;
    }
    // The choice rotates with the picks made: Card15, Card16, Card17, then Card15 again. Picks of
    // Card71 or Card70 below advance the same counter.
    const std::string card = "Card" + std::to_string(15 + picks_ % 3);
    if (shown_button(world_, card) != nullptr) {
        ++picks_;
        return click_first({card});
    }
    if (click_first({"Card71", "Card70"})) {
        ++picks_;
        return true;
    }
    return click_first({"btn_settings_close", "btn_hero_go", "btn_level_go", "btn_start"});
}

std::string DungeonBot::panel_text(const std::string& name) const {
    const platform::Object* panel = world_.find(name);
    return panel != nullptr ? shown_texts(*panel) : std::string("nothing");
}

bool DungeonBot::click_first(const std::vector<std::string>& names) {
    // The first name with a shown button wins, so callers list names in order of preference.
    for (const std::string& name : names)
        if (const platform::Object* b = shown_button(world_, name)) {
            click(*b);
            return true;
        }
    return false;
}

void DungeonBot::click(const platform::Object& button) {
    const platform::Vec2 at = widget_middle(button);
    const platform::Object* top = platform::InterfaceSystem::hit_test(world_, at);
    // The topmost widget may be the button or something inside it, such as its label. If anything
    // else is on top, the bot logs it and waits 30 frames before trying again, which also keeps
    // the log from filling with the same line.
    if (!platform::is_within(top, button)) {
        say("cannot reach " + button.name() + ": " + (top ? top->name() : "nothing") +
            " lies over it");
        busy_until_ = frame_ + 30;
        return;
    }
    // The arrows are let go so that the player does not keep walking during the frames in which
    // the bot only watches.
    press(false, false, false, false);
    say("clicks " + button.name());
    point_and_click(at);
    busy_until_ = frame_ + 4;
}

void DungeonBot::point_and_click(platform::Vec2 at) {
    hands_.click(frame_, at);
}

std::string DungeonBot::input_script(float window_per_screen, float height) const {
    return hands_.given().window_script("The dungeon bot's input, frame by frame.",
                                        window_per_screen, height);
}

void DungeonBot::walk() {
    platform::Object* player = player_object();
    if (player == nullptr || !player_alive(*player)) {
        press(false, false, false, false);
        return;
    }
    const platform::Vec3 at = player->position();
    const shengcheng_guai* room = current_room();
    // State 1 is a sealed room, where the bot must stay and fight. With no live monster in sight
    // it goes to the middle of the room and waits there for more.
    if (room != nullptr && room->wancheng_bool == 1) {
        if (fight(at)) return;
        if (room->bounds_box) walk_to(at, room->bounds_box->bounds().center, 1);
        return;
    }
    platform::Vec3 to;
    if (!goal_room_point(at, to)) {
        press(false, false, false, false);
        return;
    }
    walk_to(at, to, 0.5f);
}

bool DungeonBot::fight(const platform::Vec3& at) {
    // The room is used without a null test; walk() calls this only after finding one.
    const shengcheng_guai* room = current_room();
    const platform::Object* nearest = nullptr;
    float best = 1e9f;
    for (const auto& o : room->guaizong)
        if (const platform::Object* m = live_monster(o)) {
            const float d = ground_distance(m->position(), at);
            if (d < best) {
                best = d;
                nearest = m;
            }
        }
    if (nearest == nullptr) return false;
    // Playing to lose it walks up to the monsters all the same but never strikes.
    if (goal_ == BotGoal::Win && best <= kAttackReach && frame_ - last_attack_ >= kAttackEvery) {
        if (const platform::Object* attack = shown_button(world_, "btn_attack")) {
            last_attack_ = frame_;
            point_and_click(widget_middle(*attack));
        }
    }
    walk_to(at, nearest->position(), kCloseIn);
    return true;
}

bool DungeonBot::goal_room_point(const platform::Vec3& at, platform::Vec3& out) {
    const std::vector<PlacedRoom> rooms = placed_rooms(world_);
    std::size_t goal = static_cast<std::size_t>(-1);
    // The first match in child order is the goal: a combat room (role 1 or 2) not yet cleared, or,
    // when playing to win, the room with role 3. Playing to lose never heads for role 3.
    for (std::size_t k = 0; k < rooms.size() && goal == static_cast<std::size_t>(-1); ++k) {
        const int role = rooms[k].shape->role;
        const bool combat = role == 1 || role == 2;
        if (combat && rooms[k].room != nullptr && rooms[k].room->wancheng_bool != 2) goal = k;
        if (goal_ == BotGoal::Win && role == 3) goal = k;
    }
    if (goal == static_cast<std::size_t>(-1)) return false;
    const std::size_t from = room_at(rooms, at);
    // Outside every box there is no room to plan from, but a route already under way is kept, so
    // crossing a gap does not stop the bot.
    if (from == static_cast<std::size_t>(-1) && route_.empty()) return false;
    // A new plan is made when the goal changes or the player enters another known room. Being
    // between rooms alone does not trigger one.
    if (goal != route_goal_ || (from != route_from_ && from != static_cast<std::size_t>(-1))) {
        route_ = route_to(from, goal);
        route_goal_ = goal;
        route_from_ = from;
        if (from != static_cast<std::size_t>(-1) && from != goal)
            say("walks from " + rooms[from].tile->name() + " " +
                std::to_string(rooms[from].shape->room_index) + " toward " +
                rooms[goal].tile->name() + " " + std::to_string(rooms[goal].shape->room_index));
        if (rooms[goal].shape->role == 3) {
            if (const auto* portal = world_.find_first<chuansongmen_shuxing>()) {
                route_.push_back({portal->object().position(), 0.3f});
                if (from == goal) say("walks into the exit portal");
            }
        } else {
            route_.push_back({rooms[goal].box.center, 1.0f});
        }
    }
    // Several waypoints can be dropped in one frame. Once none is left the bot stands still until
    // the goal or its room changes.
    while (!route_.empty() && ground_distance(route_.front().at, at) < route_.front().stop)
        route_.erase(route_.begin());
    if (route_.empty()) return false;
    out = route_.front().at;
    return true;
}

std::vector<DungeonBot::Waypoint> DungeonBot::route_to(std::size_t from, std::size_t to) const {
    const std::vector<PlacedRoom> rooms = placed_rooms(world_);
    std::vector<Waypoint> out;
    // This also covers the no-room index, which is larger than any list size. An empty result is
    // valid: the caller adds the final point itself.
    if (from >= rooms.size() || to >= rooms.size() || from == to) return out;
    // Breadth-first over the joined doorways: the way back to `from` from each room reached.
    struct Step {
        std::size_t prev = static_cast<std::size_t>(-1);
        platform::Vec3 door, outward;
    };
    // step[b] stores the room b was reached from, with the door and its direction as seen from
    // that room. Rooms are marked when queued, so each is queued once and the path found crosses
    // the fewest doorways.
    std::vector<Step> step(rooms.size());
    std::vector<bool> seen(rooms.size(), false);
    std::deque<std::size_t> open{from};
    seen[from] = true;
    while (!open.empty() && !seen[to]) {
        const std::size_t a = open.front();
        open.pop_front();
        for (const auto& da : rooms[a].shape->doorways) {
            if (!da.joined) continue;
            platform::Vec3 pa, na;
            doorway_point(rooms[a], da, pa, na);
            for (std::size_t b = 0; b < rooms.size(); ++b) {
                if (seen[b]) continue;
                for (const auto& db : rooms[b].shape->doorways) {
                    platform::Vec3 pb, nb;
                    doorway_point(rooms[b], db, pb, nb);
                    // Two rooms connect when both doorways are joined and their middles lie within
                    // 0.5 of each other on the ground.
                    if (!db.joined || ground_distance(pa, pb) > 0.5f) continue;
                    seen[b] = true;
                    step[b] = {a, pa, na};
                    open.push_back(b);
                    break;
                }
            }
        }
    }
    if (!seen[to]) return out;
    // The walk runs back from the goal and inserts at the front, so the point beyond the door goes
    // in first and the one before it ends up ahead. A door at (15, 0, 22) facing +x gives (13.5,
    // 0, 22), then (16.5, 0, 22).
    for (std::size_t k = to; k != from; k = step[k].prev) {
        const Step& s = step[k];
        out.insert(out.begin(), {s.door + s.outward * kDoorwayDepth, 0.6f});
        out.insert(out.begin(), {s.door - s.outward * kDoorwayDepth, 0.6f});
    }
    return out;
}

void DungeonBot::walk_to(const platform::Vec3& at, const platform::Vec3& to, float stop) {
    const float dx = to.x - at.x, dz = to.z - at.z;
    bool keys[4] = {false, false, false, false};
    if (std::hypot(dx, dz) > stop) {
        // Each axis has its own dead zone, so dx = 3 with dz = 0.1 holds only right, while dz = 2
        // adds up. With a stop of 0.5 or more, at least one axis exceeds 0.25 outside it, so some
        // key is held.
        const float dead = 0.25f;
        keys[0] = dx > dead;
        keys[1] = dx < -dead;
        keys[2] = dz > dead;
        keys[3] = dz < -dead;
    }
    // Held against something for half a second: step aside for a third of one.
    const bool pressing = keys[0] || keys[1] || keys[2] || keys[3];
    still_ = pressing && ground_distance(at, last_at_) < 0.01f ? still_ + 1 : 0;
    last_at_ = at;
    // The 31st blocked frame in a row starts the sidestep, which then runs for 20 frames, this one
    // included.
    if (still_ > 30) {
        still_ = 0;
        sidestep_ = 20;
    }
    if (sidestep_ > 0) {
        --sidestep_;
        // The step goes across the longer axis of the way: up when the target lies mainly along x,
        // otherwise right.
        const bool along_x = std::fabs(dx) >= std::fabs(dz);
        press(!along_x, false, along_x, false);
        return;
    }
    press(keys[0], keys[1], keys[2], keys[3]);
}

void DungeonBot::press(bool right, bool left, bool up, bool down) {
    // The order right, left, up, down must match the indices of keys in walk_to().
    const bool want[4] = {right, left, up, down};
    hands_.hold_arrows(frame_, want);
}

} // namespace dungeon
