/*
 * Looks up and writes named material values, and hands out shared materials by path. Reads and
 * writes search the map for their kind of value; a miss goes to unknown(), which logs, and a read
 * then returns a neutral default. Declaring is the way a name enters a map, so a mistyped name in
 * a setter cannot create a property. The library fills itself lazily through get().
 */
#include "platform/render/Material.h"

#include "platform/log/Log.h"

namespace platform {

Material::Material(std::string name, std::string shader)
    : name_(std::move(name)), shader_(std::move(shader)) {}

void Material::unknown(std::string_view property) const {
    // insert() reports true for a new name, so repeated misses stay quiet. The set is shared by
    // colours, floats and scales: a name missed as a colour is not logged again when missed as a
    // float.
    if (warned_.insert(std::string(property)).second)
        log_warning("material \"" + name_ + "\" has no property \"" + std::string(property) + "\"");
}

Color Material::color(std::string_view property) const {
    auto it = colors_.find(property);
    if (it != colors_.end()) return it->second;
    unknown(property);
    return Color::white();
}

float Material::get_float(std::string_view property) const {
    auto it = floats_.find(property);
    if (it != floats_.end()) return it->second;
    unknown(property);
    return 0;
}

Vec2 Material::texture_scale(std::string_view property) const {
    auto it = scales_.find(property);
    if (it != scales_.end()) return it->second;
    unknown(property);
    return {1, 1};
}

void Material::set_color(std::string_view property, Color value) {
    auto it = colors_.find(property);
    if (it != colors_.end())
        it->second = value;
    else
        unknown(property);
}

void Material::set_float(std::string_view property, float value) {
    auto it = floats_.find(property);
    if (it != floats_.end())
        it->second = value;
    else
        unknown(property);
}

void Material::set_texture_scale(std::string_view property, Vec2 value) {
    auto it = scales_.find(property);
    if (it != scales_.end())
        it->second = value;
    else
        unknown(property);
}

std::shared_ptr<Material> Material::instance() const {
    auto copy = std::make_shared<Material>(*this); // Live's copy gives the copy its own identity
    copy->name_ = name_ + " (Instance)";
    // The copy starts with an empty warning set, so it logs a missing property again under its own
    // name.
    copy->warned_.clear();
    return copy;
}

MaterialLibrary& MaterialLibrary::global() {
    static MaterialLibrary library;
    return library;
}

std::shared_ptr<Material> MaterialLibrary::get(const std::string& path) {
    auto it = materials_.find(path);
    if (it != materials_.end()) return it->second;
    auto m = std::make_shared<Material>(path.empty() ? "Default" : path, "sprite");
    // Our sprite shader's parameters, so every default material takes the game's writes.
    m->declare_color("_BaseColor", Color::white());
    m->declare_color("_Color", Color::white());
    m->declare_color("_OuterOutlineColor", Color::white());
    for (const char* f : {"_StrongTintFade", "_FullGlowDissolveFade", "_FullDistortionFade",
                          "_OuterOutlineFade", "_FillProgress", "_Arc", "_Angle", "_Progress"})
        m->declare_float(f, 0);
    m->declare_texture_scale("_MainTex", {1, 1});
    m->declare_texture_scale("_Noise", {1, 1});
    // Storing the default makes later calls for this path return the same object, which is what
    // lets renderers share it.
    materials_[path] = m;
    return m;
}

} // namespace platform
