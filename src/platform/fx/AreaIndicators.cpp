/*
 * Exposes the indicators' fields to visitors and manages the child lines of a scatter indicator.
 * Visitors receive the raw stored fields, since clamping is left to the accessors. add_lines()
 * fills the handle list that line_indicators() reads back.
 */
#include "platform/fx/AreaIndicators.h"

#include "platform/core/World.h"

namespace platform {

void CircleIndicator::reflect(Visitor& v) {
    visit(v, "circle", circle);
    visit(v, "fill_progress", fill_);
}

void ArcIndicator::reflect(Visitor& v) {
    visit(v, "angle", angle);
    visit(v, "arc", arc);
    visit(v, "fill_progress", fill_);
    visit(v, "masked_renderers", masked_renderers);
}

void LineIndicator::reflect(Visitor& v) {
    visit(v, "angle", angle);
    visit(v, "length", length_);
    visit(v, "width", width_);
    visit(v, "fill_progress", fill_);
    visit(v, "body", body);
    visit(v, "head", head);
}

void ScatterLineIndicator::reflect(Visitor& v) {
    visit(v, "arc", arc);
    visit(v, "length", length_);
    visit(v, "width", width_);
    visit(v, "fill_progress", fill_);
    visit(v, "line_template", line_template);
    visit(v, "lines", lines);
}

void ScatterLineIndicator::add_lines(int n) {
    World& w = world();
    for (int i = 0; i < n; ++i) {
        Object* line = nullptr;
        if (Object* t = line_template.get())
            line = &w.instantiate(*t, object());
        else
            line = &w.create_object("line", &object());
        auto* li = line->get_component<LineIndicator>();
        // A template that carries no LineIndicator gets one here, just as the plain object does.
        if (!li) li = &line->add_component<LineIndicator>();
        lines.emplace_back(li);
    }
}

std::vector<LineIndicator*> ScatterLineIndicator::line_indicators() const {
    std::vector<LineIndicator*> out;
    // A destroyed line keeps its slot in lines but is skipped here, so positions can differ: with
    // the second of three gone, the third comes back at index 1.
    for (const auto& h : lines)
        if (LineIndicator* l = h.get()) out.push_back(l);
    return out;
}

} // namespace platform
