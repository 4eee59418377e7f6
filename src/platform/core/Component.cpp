/*
 * Implements what a component does to its own state: the liveness test, the enabled switch, and
 * starting or stopping routines. Hook runs, the start queue and the routine scheduler belong to
 * the world and are reached through the owning object, so on no object set_enabled changes just
 * the flag and the stop calls do nothing.
 */
#include "platform/core/Component.h"

#include "platform/core/CoreErrors.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/core/WorldImpl.h"
#include "platform/log/Log.h"

namespace platform {

// A copy keeps the field values (the derived copy constructor) and the enabled flag; it sits on
// no object and has run no hook yet.
Component::Component(const Component& other) : Live(other), enabled_(other.enabled_) {}

Component::~Component() = default;

bool Component::is_live() const {
    return alive() && !removed_ && enabled_ && object_ && object_->active_in_hierarchy_;
}

void Component::set_enabled(bool on) {
    if (enabled_ == on) return;
    bool was = is_live();
    enabled_ = on;
    // On an inactive object both readings are false, so the flag changes without any hook.
    bool now = is_live();
    if (!object_) return;
    if (!was && now) {
        object_->world().impl_->bring_up(*this);
        // The two flags keep a component from being queued twice, for example when it is switched
        // off and on again before its start.
        if (!started_ && !start_queued_) {
            start_queued_ = true;
            queued_frame_ = object_->world().clock().frame();
            object_->world().impl_->pending_starts.push_back(this);
        }
    } else if (was && !now) {
        run_hook(*this, "on_disabled", [&] { on_disabled(); });
    }
}

RoutineHandle Component::start_routine(Routine routine) {
    Routine::Handle h = routine.release();
    if (!h) return {};
    if (!object_ || !object_->active_in_hierarchy() || removed_ || !alive()) {
        log_warning(std::string("start_routine: ") + type_name() + " on '" +
                    (object_ ? object_->name() : std::string("no object")) +
                    "' is not on an active object; the routine does not run");
        // The handle was released from the routine above, so this path must destroy it or the
        // coroutine would leak.
        h.destroy();
        return {};
    }
    World& w = object_->world();
    return w.impl_->routines.start(*this, h, w.clock());
}

void Component::stop_routine(RoutineHandle handle) {
    if (object_) object_->world().impl_->routines.stop(handle);
}

void Component::stop_all_routines() {
    if (object_) object_->world().impl_->routines.stop_owner(*this);
}

} // namespace platform
