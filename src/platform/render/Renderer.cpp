/*
 * Resolves which material a renderer slot shows, and updates line and trail points. A slot with no
 * current material falls back to the library by content path; material() replaces that with an
 * owned copy, which later calls return.
 */
#include "platform/render/Renderer.h"

#include "platform/core/Object.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/SpriteRenderer.h"

namespace platform {

Renderer::Renderer(const Renderer& other)
    : Component(other), materials(other.materials), sorting_order(other.sorting_order) {
    // Ownership is dropped but the pointer kept, so the copy shows the same look and clones it
    // before its first write.
    for (const Slot& s : other.slots_) slots_.push_back({s.current, false});
}

std::size_t Renderer::material_count() const {
    return std::max<std::size_t>(1, std::max(materials.size(), slots_.size()));
}

void Renderer::fit_slots(std::size_t i) const {
    if (slots_.size() <= i) slots_.resize(i + 1);
}

std::shared_ptr<Material> Renderer::shared_material(std::size_t i) const {
    fit_slots(i);
    if (slots_[i].current) return slots_[i].current;
    std::string path = i < materials.size() ? materials[i].path : std::string();
    return MaterialLibrary::global().get(path);
}

std::shared_ptr<Material> Renderer::material(std::size_t i) {
    fit_slots(i);
    // This reference survives the shared_material() call below because the slot already exists, so
    // fit_slots() there does not resize the vector.
    Slot& s = slots_[i];
    if (!s.owned) {
        s.current = shared_material(i)->instance();
        s.owned = true;
    }
    return s.current;
}

void Renderer::set_material(std::shared_ptr<Material> m, std::size_t i) {
    fit_slots(i);
    slots_[i] = {std::move(m), false};
}

bool Renderer::has_instance(std::size_t i) const {
    return i < slots_.size() && slots_[i].owned;
}

std::string SpriteRenderer::sprite_name() const {
    auto slash = sprite.find_last_of('/');
    return slash == std::string::npos ? sprite : sprite.substr(slash + 1);
}

void LineRenderer::set_position(std::size_t i, Vec3 p) {
    if (positions.size() <= i) positions.resize(i + 1);
    positions[i] = p;
}

void TrailRenderer::late_update() {
    double now = world().clock().precise_now();
    // With time 0.5, a point born at 10.0 goes at 10.5. With time 0 all points go.
    std::erase_if(points_, [&](const Point& p) { return now - p.born >= time; });
    if (emitting && time > 0) points_.push_back({object().position(), now});
}

} // namespace platform
