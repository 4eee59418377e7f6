#pragma once
// Renderers as data for the window to draw; headless they only store their state, so tests
// read back what would be drawn. Material rules (pinned by tests/platform/render_*):
// - A renderer points at shared materials (by content path, MaterialLibrary) until code asks
//   for material(i): that call makes the renderer's own instance of slot i, once, and later
//   calls return the same instance. shared_material(i) never copies, so renderers stay shared
//   until one of them is written through material().
// - set_material(i, m) points slot i at `m` (shared, not owned): the next material(i) makes an
//   instance of it.
// - A copied renderer points at the original's current materials and makes its own instance
//   on its first material() call, so writes never leak between copies.
// - Property writes through set_color / set_float go to the instance; an undeclared property
//   is ignored and logged once (Material.h).

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/render/Material.h"

namespace platform {

/// Base of every renderer: material slots and a sorting order.
class Renderer : public Component {
public:
    static const char* static_type_name() { return "Renderer"; }
    /// Content paths of the shared materials, one per slot.
    std::vector<AssetRef> materials;
    /// Draw order among 2D renderers: higher draws on top.
    std::int32_t sorting_order = 0;

    void reflect(Visitor& v) override {
        visit(v, "materials", materials);
        visit(v, "sorting_order", sorting_order);
    }

    /// Number of material slots (at least 1).
    std::size_t material_count() const;
    /// Slot i's current material without making an instance.
    std::shared_ptr<Material> shared_material(std::size_t i = 0) const;
    /// Slot i's own instance, made on the first call.
    std::shared_ptr<Material> material(std::size_t i = 0);
    /// Points slot i at `m` (no instance until the next material(i)).
    void set_material(std::shared_ptr<Material> m, std::size_t i = 0);
    /// Writes a property of slot 0's instance.
    void set_color(const std::string& property, Color c) { material()->set_color(property, c); }
    void set_float(const std::string& property, float v) { material()->set_float(property, v); }
    /// True once slot i has its own instance.
    bool has_instance(std::size_t i = 0) const;

protected:
    Renderer() = default;
    Renderer(const Renderer& other);

private:
    struct Slot {
        std::shared_ptr<Material> current; // null: the library's material for the path
        bool owned = false;
    };
    void fit_slots(std::size_t i) const;
    mutable std::vector<Slot> slots_;
};

/// A mesh drawn with materials (floors, walls, props, units).
class MeshRenderer : public Renderer {
    PLATFORM_COMPONENT(MeshRenderer)
public:
    AssetRef mesh;
    void reflect(Visitor& v) override {
        Renderer::reflect(v);
        visit(v, "mesh", mesh);
    }
};

/// A skinned mesh (animated units); headless it is a mesh renderer with a root bone name.
class SkinnedMeshRenderer : public Renderer {
    PLATFORM_COMPONENT(SkinnedMeshRenderer)
public:
    AssetRef mesh;
    std::string root_bone;
    void reflect(Visitor& v) override {
        Renderer::reflect(v);
        visit(v, "mesh", mesh);
        visit(v, "root_bone", root_bone);
    }
};

} // namespace platform
