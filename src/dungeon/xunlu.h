#pragma once
// The path-graph manager, kept across scene loads and used by both modes. It has no path
// finding of its own: it sets up the world's navigation facility (one navigation-mesh graph and
// one grid graph) and has it scan or update them. In the dungeon the mesh is rebuilt over the
// room tile the player walks into, so monsters path inside the current room; in the survivor
// mode the grid moves to the ground tile the player reaches. Its object also carries the follow
// cameras and the camera-limit box.
//
// Decisions:
// - The room mesh is rebuilt only when the room differs from the last one built: a destroyed
//   room reads as empty, so the first doorway of a new level always rebuilds.
// - The scan routine steps the facility's staged scan one report per frame, logging each
//   report, and then scans every graph at once; leaving the routine early (an error, the
//   object destroyed) drops the staged build with the routine's report sequence.

#include <cstdint>

#include "platform/camera/Camera.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Component.h"
#include "platform/math/Bounds.h"
#include "platform/nav/NavTypes.h"
#include "platform/physics3d/Collider3D.h"

namespace platform {
class GridGraph;
class Collider2D;
} // namespace platform

namespace dungeon {

class shengcheng_guai;

/// The path-graph manager.
class xunlu : public platform::Component {
    PLATFORM_COMPONENT(xunlu)
public:
    /// Cell size of a room mesh.
    static constexpr float kRoomCellSize = 0.25f;
    /// Character radius of a room mesh.
    static constexpr float kRoomCharacterRadius = 0.6f;
    /// Height of the centre of a room mesh's bounds.
    static constexpr float kRoomBoundsHeight = 1.0f;
    /// Survivor tile grid: nodes along x and along y, node size.
    static constexpr std::int32_t kTileGridWidth = 80;
    static constexpr std::int32_t kTileGridDepth = 160;
    static constexpr float kTileNodeSize = 1.0f;
    /// Game-time delay before a survivor tile's area is updated.
    static constexpr float kTileUpdateDelay = 0.5f;
    /// Game-time delay of the uncalled update routine.
    static constexpr float kUpdateDelay = 0.2f;

    /// The live manager.
    static platform::Handle<xunlu> jing;

    /// A second camera set by the scene; nothing here reads it.
    platform::Handle<platform::Camera> camera_fu;
    /// The camera-limit box (made by the dungeon start-up when missing).
    platform::Handle<platform::BoxCollider> box;
    /// The object of `box`.
    platform::Handle<platform::Object> box_game;
    /// The main follow camera; its impulse source serves the camera shake.
    platform::Handle<platform::VirtualCamera> cine;
    /// The second follow camera (the dungeon map view).
    platform::Handle<platform::VirtualCamera> cine_fu;
    /// The room whose mesh was built last.
    platform::Handle<dungeon::shengcheng_guai> shengcheng_dangqian;

    void reflect(platform::Visitor& v) override;
    /// Registers as `jing` or destroys its own object; the live one survives scene loads.
    void on_created() override;

    /// Builds the navigation mesh over the room tile `bounds` for room `shengcheng`, unless that
    /// room's mesh was the last built.
    void daor_xunlubiao(const platform::Collider3D& bounds, dungeon::shengcheng_guai& shengcheng);
    /// Moves the grid graph to the survivor ground tile `bounds` and updates its area 0.5 s of
    /// game time later.
    void chuangjian_tile(const platform::Bounds& bounds);
    /// Begins the scan routine.
    void xunlu_kaishi();
    /// Sets up `gg` as a survivor tile grid centred on the collider's bounds; returns it.
    platform::GridGraph& gridGraph_(platform::GridGraph& gg,
                                    const platform::Collider2D& collider2D);
    /// Stores `shengcheng` as the current room when it differs and looks up the graph named with
    /// its number (nothing further follows).
    void xunlu_tu(dungeon::shengcheng_guai& shengcheng);
    /// Routine: waits 0.2 s of game time, then updates the graphs within `bous`.
    platform::Routine shijian_2d(platform::NavBox bous);

    /// The scan routine: steps the staged scan, one logged report per frame, then scans fully.
    platform::Routine shijian();

private:
    platform::Routine shijian_2d_bou(platform::NavBox bous);
};

} // namespace dungeon
