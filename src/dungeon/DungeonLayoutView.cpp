/*
 * Prints a generated dungeon layout and frames it with the follow camera. start() readies the hub,
 * stores the level, writes the room report, and works out a centre and a half height from the
 * rooms' box colliders. The centre becomes this object's own position, which late_update() gives
 * the virtual camera as its follow target together with the half height. The first late_update()
 * also dresses floors and walls that still look bare, so the level has to be in the hub's settings
 * by then.
 */
#include "dungeon/DungeonLayoutView.h"

#include <algorithm>
#include <cstdio>

#include "data/jingtougenzong.h"
#include "dungeon/dimian_shuxing.h"
#include "dungeon/shengcheng_guai.h"
#include "dungeon/weiqiang_shuxing.h"
#include "dungeon/xunlu.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/layout/DungeonLayout.h"
#include "platform/layout/RoomTile.h"
#include "platform/math/NumberText.h"
#include "platform/physics3d/Collider3D.h"
#include "platform/ui/SlotList.h"

namespace dungeon {

namespace {

// The view's width over its height (the window's usual shape).
constexpr float kAspect = 16.0f / 9.0f;

// Throws when the world has no layout, so callers can use the reference without a null check.
platform::DungeonLayout& layout_of(const platform::World& world) {
    auto* layout = world.find_first<platform::DungeonLayout>();
    if (layout == nullptr) throw platform::SlotError("DungeonLayoutView: no dungeon layout");
    return *layout;
}

std::string room_line(std::size_t index, const platform::Object& tile) {
    const auto* t = tile.get_component<platform::RoomTile>();
    std::string line = "room " + std::to_string(index) + ": " + tile.name();
    if (t == nullptr) return line;
    line += " (" + platform::describe_room(static_cast<platform::TileRole>(t->role), t->grade) +
            ") at " + platform::fixed_text(tile.position().x, 0) + ", " +
            platform::fixed_text(tile.position().z, 0) + ", doorways";
    int open = 0;
    for (const platform::TileDoorway& d : t->doorways)
        if (d.joined) {
            // Sides 0, 1, 2, 3 read as E, N, W, S, and the mask keeps the index inside the string.
            // Joined doorways on sides 0 and 2 give " E, W": open is 0 for the first letter, which
            // gets a space, and above 0 for later ones, which get a comma.
            line += (open++ ? ", " : " ") +
                    std::string("ENWS").substr(static_cast<std::size_t>(d.side & 3), 1);
        }
    return open ? line : line + " none";
}

} // namespace

void DungeonLayoutView::reflect(platform::Visitor& v) {
    platform::visit(v, "level", level);
    platform::visit(v, "margin", margin);
    platform::visit(v, "focus", focus);
    platform::visit(v, "hud", hud);
}

void DungeonLayoutView::say(const std::string& line) {
    printed_ += line + "\n";
    std::fputs((line + "\n").c_str(), stdout);
    std::fflush(stdout);
}

void DungeonLayoutView::start() {
    data::jingtougenzong* hub = data::jingtougenzong::jing.get();
    if (hub == nullptr) throw platform::SlotError("DungeonLayoutView: no live dungeon hub");
    hub->chushihua();
    // Written after chushihua(), so it replaces whatever value that call leaves in the settings.
    hub->settings().guanka_int = level;
    report();
    frame_camera();
}

void DungeonLayoutView::report() {
    const platform::DungeonLayout& layout = layout_of(world());
    const platform::Object& dungeon = layout.object();
    say("layout of tile set '" + layout.tile_set + "', seed " + std::to_string(layout.built_seed) +
        ": " + std::to_string(dungeon.child_count()) + " rooms");
    for (std::size_t i = 0; i < dungeon.child_count(); ++i) say(room_line(i, dungeon.child(i)));
    if (platform::Label* label = hud.get())
        label->set_text("<color=#ffcc33>Level " + std::to_string(level) + "</color>  " +
                        std::to_string(dungeon.child_count()) + " rooms from tile set '" +
                        layout.tile_set + "', seed " + std::to_string(layout.built_seed) +
                        "\n<size=70%>blue: start   white to red: combat grades 0 to 2   "
                        "violet: mutation room   green: exit with the portal</size>");
}

void DungeonLayoutView::frame_camera() {
    const platform::Object& dungeon = layout_of(world()).object();
    if (dungeon.child_count() == 0) return;
    // The box starts inside out, so the first collider found sets both corners.
    platform::Vec3 lo{1e9f, 0, 1e9f}, hi{-1e9f, 0, -1e9f};
    for (std::size_t i = 0; i < dungeon.child_count(); ++i) {
        // The sign is tested before the cast, because -1 turned into size_t would be a huge index.
        if (focus >= 0 && static_cast<std::size_t>(focus) != i) continue;
        if (const auto* box = dungeon.child(i).get_component<platform::BoxCollider>()) {
            const platform::Bounds b = box->bounds();
            lo = {std::min(lo.x, b.min().x), 0, std::min(lo.z, b.min().z)};
            hi = {std::max(hi.x, b.max().x), 0, std::max(hi.z, b.max().z)};
        }
    }
    // The box is still inside out when focus is past the last room or no chosen tile has a
    // collider. Position and half_height_ then keep their earlier values.
    if (lo.x > hi.x) return; // no such room
    object().set_position((lo + hi) * 0.5f);
    // The half height must cover the depth and also the width once divided by the aspect. A layout
    // 64 wide and 30 deep needs max(15, 32 / (16/9) = 18), and a margin of 4 makes it 22.
    half_height_ = std::max((hi.z - lo.z) * 0.5f, (hi.x - lo.x) * 0.5f / kAspect) + margin;
}

void DungeonLayoutView::late_update() {
    // Applied again each frame, so a manager or camera that turns up later is still picked up.
    if (xunlu* manager = xunlu::jing.get())
        if (platform::VirtualCamera* cine = manager->cine.get()) {
            cine->follow = &object();
            cine->orthographic_size = half_height_;
        }
    if (!dressed_) dress_rooms();
}

void DungeonLayoutView::dress_rooms() {
    dressed_ = true;
    for (shengcheng_guai* room : world().find_all<shengcheng_guai>()) {
        // Slots 10 and 11 are read below, so a shorter list means there is nothing here to dress.
        if (room->fangmen.size() < 12) continue;
        platform::Object* floors = room->fangmen[10].get();
        platform::Object* walls = room->fangmen[11].get();
        if (floors != nullptr)
            for (dimian_shuxing* f : floors->get_components_in_children<dimian_shuxing>()) {
                platform::Object* middle =
                    f->dimian_zhong.empty() ? nullptr : f->dimian_zhong[0].get();
                // Children under the first middle slot are taken as the sign that this floor is
                // done; dressing it again could double its pieces. An empty list or slot counts as
                // not dressed.
                if (middle != nullptr && middle->child_count() > 0) continue; // dressed already
                f->dangqian_shengchengguai = room;
                f->chushihua();
            }
        if (walls != nullptr)
            for (weiqiang_shuxing* w : walls->get_components_in_children<weiqiang_shuxing>()) {
                platform::Object* lamp = w->diandeng.empty() ? nullptr : w->diandeng[0].get();
                if (lamp != nullptr && lamp->child_count() > 0) continue;
                // The owning room is assigned before chushihua() runs, in the same order as for
                // the floors above.
                w->dangqian_shengchengguai = room;
                w->chushihua();
            }
    }
}

} // namespace dungeon
