#pragma once
// Line and trail renderers as data. A line holds its points, widths and colours. A trail
// records where its object was, once per frame in its late update while it emits, and drops
// points older than `time` seconds (scaled time); time 0 keeps no points. clear() empties it.

#include <vector>

#include "platform/render/Renderer.h"

namespace platform {

/// A polyline through `positions`.
class LineRenderer : public Renderer {
    PLATFORM_COMPONENT(LineRenderer)
public:
    std::vector<Vec3> positions;
    float start_width = 1;
    float end_width = 1;
    float width_multiplier = 1;
    Color start_color = Color::white();
    Color end_color = Color::white();
    bool world_space = true;

    void reflect(Visitor& v) override {
        Renderer::reflect(v);
        visit(v, "positions", positions);
        visit(v, "start_width", start_width);
        visit(v, "end_width", end_width);
        visit(v, "width_multiplier", width_multiplier);
        visit(v, "start_color", start_color);
        visit(v, "end_color", end_color);
        visit(v, "world_space", world_space);
    }
    /// Sets point i, growing the list when needed.
    void set_position(std::size_t i, Vec3 p);
    std::size_t position_count() const { return positions.size(); }
};

/// A fading trail behind a moving object.
class TrailRenderer : public Renderer {
    PLATFORM_COMPONENT(TrailRenderer)
public:
    float time = 0.5f;
    float width_multiplier = 1;
    Color start_color = Color::white();
    Color end_color = Color::white();
    bool emitting = true;

    void reflect(Visitor& v) override {
        Renderer::reflect(v);
        visit(v, "time", time);
        visit(v, "width_multiplier", width_multiplier);
        visit(v, "start_color", start_color);
        visit(v, "end_color", end_color);
        visit(v, "emitting", emitting);
    }
    struct Point {
        Vec3 position;
        double born = 0; // scaled time
    };
    const std::vector<Point>& points() const { return points_; }
    void clear() { points_.clear(); }
    void late_update() override;

private:
    std::vector<Point> points_;
};

} // namespace platform
