#pragma once
// The error a scene or template file gives when it cannot be read: a damaged file, an unknown
// component type, an unknown field, a value of the wrong type or a reference to nothing. The
// message names the file, the object (its path of names from the root) and the field.

#include <stdexcept>
#include <string>

namespace platform {

/// A scene file that cannot be loaded.
class SceneError : public std::runtime_error {
public:
    SceneError(std::string file, std::string object, std::string field, const std::string& message)
        : std::runtime_error(compose(file, object, field, message)), file_(std::move(file)),
          object_(std::move(object)), field_(std::move(field)) {}

    /// The file, as opened.
    const std::string& file() const { return file_; }
    /// The object's path of names ("Hub/Spawner"), or "" for a file-level error.
    const std::string& object() const { return object_; }
    /// "Component.field" (or an object member such as "position"), or "".
    const std::string& field() const { return field_; }

private:
    static std::string compose(const std::string& file, const std::string& object,
                               const std::string& field, const std::string& message) {
        std::string s = file;
        if (!object.empty()) s += ": object '" + object + "'";
        if (!field.empty()) s += ": field '" + field + "'";
        return s + ": " + message;
    }
    std::string file_, object_, field_;
};

} // namespace platform
