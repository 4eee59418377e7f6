/*
 * Turns one pointer sample per Input phase into hover, press, drag and click calls on widgets.
 * run() hit-tests the canvases, settles hover changes first, then compares the button state with
 * the previous frame's to pick a press, a drag or a release. The hovered and pressed objects are
 * kept as handles between frames, because a hook may destroy them.
 */
#include "platform/ui/InterfaceSystem.h"

#include <algorithm>
#include <functional>

#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/PointerTarget.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"

namespace platform {
namespace {

// A source that never has a pointer (until the window installs its own).
class NoPointer final : public PointerSource {
public:
    PointerSample next() override { return {{-1, -1}, false, false}; }
};

// PointerTarget is not a base of Component, so the dynamic_cast reaches it through the widget's
// actual type. One enabled component that answers true is enough.
bool is_target(const Object& o) {
    for (const auto& c : o.components()) {
        if (!c->enabled()) continue;
        if (auto* t = dynamic_cast<const PointerTarget*>(c.get()); t && t->takes_pointer_hits())
            return true;
    }
    return false;
}

bool takes_pointer(const Canvas& c) {
    if (!c.is_live() || !c.takes_pointer()) return false;
    auto* caster = c.object().get_component<GraphicRaycaster>();
    return !caster || caster->enabled();
}

// Overwrites best on each match while going depth-first, so the last match in drawing order wins.
// The descent does not depend on the parent being hit, so a child lying outside its parent's
// rectangle can still be found.
void walk(Object& o, Vec2 screen, Object*& best) {
    if (!o.active_self() || o.destroying()) return;
    if (!CanvasGroup::effect_on(o).blocks_input) return; // the whole subtree lets it through
    if (auto* rt = o.get_component<RectTransform>())
        if (is_target(o) && rt->contains_screen_point(screen)) best = &o;
    for (Object* c : o.children()) walk(*c, screen, best);
}

// Sends one hook to every live component of `o`, each inside the guard.
void send(Object* o, const char* what, void (Component::*hook)()) {
    if (!o) return;
    // Handles are collected before any hook runs, since a hook may add or remove components and
    // upset a direct loop. Each one is checked again just before its call, so a component that an
    // earlier hook destroyed or disabled is passed over.
    std::vector<Handle<Component>> list;
    for (const auto& c : o->components()) list.emplace_back(c.get());
    for (auto& h : list) {
        Component* c = h.get();
        if (!c || !c->is_live()) continue;
        World::guarded(o, what, [c, hook] { (c->*hook)(); });
    }
}

} // namespace

InterfaceSystem::InterfaceSystem() : source_(std::make_unique<NoPointer>()) {}

Object* InterfaceSystem::hovered() const {
    return hovered_.get();
}

ScriptedPointerSource& InterfaceSystem::script_pointer() {
    auto s = std::make_unique<ScriptedPointerSource>();
    ScriptedPointerSource& ref = *s;
    // Moving the unique_ptr leaves the source object where it is, so ref stays valid until another
    // source is installed.
    source_ = std::move(s);
    return ref;
}

Object* InterfaceSystem::hit_test(World& world, Vec2 screen) {
    const std::vector<Canvas*> all = world.find_all<Canvas>();
    std::vector<Canvas*> canvases;
    for (Canvas* c : all)
        if (takes_pointer(*c) && !c->object().parent()) canvases.push_back(c);
    for (Canvas* c : all) {
        // Canvases placed under other objects still count when no canvas lies above them.
        Object* p = c->object().parent();
        if (!p || !takes_pointer(*c)) continue;
        // A canvas below another one is already reached by the walk from the outer canvas.
        if (!p->get_component_in_parent<Canvas>()) canvases.push_back(c);
    }
    // The sort must be stable: on equal sort_order the canvases on root objects stay ahead of the
    // nested ones, and since the last hit wins below, a nested canvas takes the tie.
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        return a->sort_order < b->sort_order;
    });
    Object* best = nullptr;
    for (Canvas* c : canvases)
        if (Object* hit = hit_in_tree(c->object(), screen)) best = hit;
    return best;
}

Object* InterfaceSystem::hit_in_tree(Object& canvas_root, Vec2 screen) {
    Object* hit = nullptr;
    walk(canvas_root, screen, hit);
    return hit;
}

void InterfaceSystem::run(World& world, Phase phase, float) {
    if (phase != Phase::Input) return;
    sample_ = source_->next();
    Object* hit = sample_.present ? hit_test(world, sample_.position) : nullptr;

    if (hovered_.get() != hit) {
        Object* old = hovered_.get();
        // Stored before the hooks run, so hovered() called from an exit hook already gives the new
        // object.
        hovered_.reset(hit);
        if (old) // also when the old widget went inactive and so gets no hook
            for (Selectable* s : old->get_components<Selectable>())
                s->hovered_ = s->pressed_ = false;
        send(old, "pointer exit", &Component::on_pointer_exit);
        send(hit, "pointer enter", &Component::on_pointer_enter);
        hit = hovered_.get(); // an enter hook may have destroyed it
    }
    // A pointer that is not present counts as up. Leaving the window while pressed therefore takes
    // the release path with a null hit, which clears the press without a click.
    bool down = sample_.present && sample_.down;
    if (down && !was_down_)
        deliver_press(hit);
    else if (down && pressed_ && !(sample_.position == last_drag_))
        drag(*pressed_.get());
    else if (!down && was_down_)
        deliver_release(hit);
    was_down_ = down;
}

// The object is remembered even when nothing on it is interactable, because the click on release
// goes to its live components regardless. The drag call at the end makes a slider jump to the
// press point at once, without waiting for movement.
void InterfaceSystem::deliver_press(Object* hit) {
    pressed_.reset(hit);
    last_drag_ = sample_.position;
    if (!hit) return;
    for (Selectable* s : hit->get_components<Selectable>())
        if (s->is_interactable()) s->pressed_ = true;
    drag(*hit);
}

void InterfaceSystem::drag(Object& pressed) {
    // Recorded even when there is no slider, so run() calls again only after the position changes.
    last_drag_ = sample_.position;
    if (auto* s = pressed.get_component<Slider>())
        World::guarded(&pressed, "slider drag",
                       [s, this] { s->drag_to_screen_point(sample_.position); });
}

void InterfaceSystem::deliver_release(Object* hit) {
    // The handle is read and cleared before the click hooks run, so they see no press in progress.
    // If the pressed object is gone, p is null and no click is sent.
    Object* p = pressed_.get();
    pressed_.reset();
    if (p)
        for (Selectable* s : p->get_components<Selectable>()) s->pressed_ = false;
    if (hit && hit == p) send(hit, "pointer click", &Component::on_pointer_click);
}

} // namespace platform
