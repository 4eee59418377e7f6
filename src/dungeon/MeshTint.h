#pragma once
// Gives the mesh renderers of its object and of the objects below it a base colour of their
// own when created, so that scene data can tell floors, walls and the units of each side apart
// without a material file per colour.

#include "platform/core/Component.h"
#include "platform/math/Vec.h"

namespace dungeon {

/// A base colour for the meshes at and below its object.
class MeshTint : public platform::Component {
    PLATFORM_COMPONENT(MeshTint)
public:
    /// The colour written into "_BaseColor".
    platform::Color color = platform::Color::white();

    void reflect(platform::Visitor& v) override { platform::visit(v, "color", color); }
    void on_created() override;
};

} // namespace dungeon
