#pragma once
// Materials as data for the window to draw: a shader name and named colour, real and
// texture-scale properties. A material declares its properties when it is made (from content
// or code); writing or reading a property it does not declare does nothing and is logged once
// per material and name. Materials are Live, so tweens and handles see a destroyed one as gone.

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "platform/core/Handle.h"
#include "platform/math/Vec.h"

namespace platform {

/// A material: its shader and the values of its declared properties.
class Material final : public Live {
public:
    static const char* static_type_name() { return "Material"; }
    explicit Material(std::string name = "Material", std::string shader = "sprite");

    const std::string& name() const { return name_; }
    const std::string& shader() const { return shader_; }

    /// Declares a property with its starting value.
    void declare_color(const std::string& property, Color value) { colors_[property] = value; }
    void declare_float(const std::string& property, float value) { floats_[property] = value; }
    void declare_texture_scale(const std::string& property, Vec2 value) {
        scales_[property] = value;
    }

    bool has_color(std::string_view property) const {
        return colors_.find(property) != colors_.end();
    }
    bool has_float(std::string_view property) const {
        return floats_.find(property) != floats_.end();
    }

    /// The value, or white / 0 / (1, 1) (logged once) for an undeclared property.
    Color color(std::string_view property) const;
    float get_float(std::string_view property) const;
    Vec2 texture_scale(std::string_view property) const;
    /// Sets a declared property; an undeclared one is ignored (logged once).
    void set_color(std::string_view property, Color value);
    void set_float(std::string_view property, float value);
    void set_texture_scale(std::string_view property, Vec2 value);

    /// An independent copy (a per-renderer instance) named "<name> (Instance)".
    std::shared_ptr<Material> instance() const;

private:
    void unknown(std::string_view property) const;
    std::string name_;
    std::string shader_;
    std::map<std::string, Color, std::less<>> colors_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, Vec2, std::less<>> scales_;
    mutable std::set<std::string, std::less<>> warned_;
};

/// Shared materials by content path; renderers point at them until they make their own instance.
class MaterialLibrary {
public:
    static MaterialLibrary& global();
    /// The material registered under `path`, or a default sprite material (made once).
    std::shared_ptr<Material> get(const std::string& path);
    /// Registers a material under `path`.
    void add(const std::string& path, std::shared_ptr<Material> material) {
        materials_[path] = std::move(material);
    }
    void clear() { materials_.clear(); }

private:
    std::map<std::string, std::shared_ptr<Material>> materials_;
};

} // namespace platform
