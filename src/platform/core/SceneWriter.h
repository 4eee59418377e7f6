#pragma once
// Writing objects in the scene file format (docs/architecture/scene-format.md), so that a tool
// can store templates or scenes it changed and a test can check a load against a save. Every
// reflected field is written; object members only when they differ from their defaults.
// References get local ids ("o1", "c2"...) where they point at a written object or component;
// a reference to anything outside what is written is written as null, with a warning naming
// the field. Reals are written in their shortest form that reads back to the same float.

#include <string>
#include <vector>

namespace platform {

class LayerMatrix;
class Object;

/// What to write: scene roots, template roots and optionally the layer matrix.
struct SceneContent {
    std::vector<const Object*> objects;
    std::vector<const Object*> templates;
    const LayerMatrix* layers = nullptr;
};

/// The scene file text for `content`.
std::string write_scene(const SceneContent& content);

/// Writes the scene file text to `path` through a temporary file renamed over it, so a failed
/// write leaves the old file. Throws SceneError naming the file when it cannot be written.
void save_scene_file(const std::string& path, const SceneContent& content);

} // namespace platform
