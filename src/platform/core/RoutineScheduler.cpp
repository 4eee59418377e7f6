/*
 * Runs coroutines in steps: a step resumes one to its next co_await, then arms the wait it left in
 * its promise, and resume_due steps it again once due() finds that wait over. Ending a routine
 * only marks its entry and lowers the owner's count; sweep() later destroys the frame, so a
 * routine can be ended while its own code is on the stack. clear() skips the marking and destroys
 * at once.
 */
#include "platform/core/RoutineScheduler.h"

#include <algorithm>

#include "platform/core/Clock.h"
#include "platform/core/Component.h"
#include "platform/core/CoreErrors.h"
#include "platform/core/Object.h"

namespace platform {
namespace {

// Scaled and real waits count as over this close to their end, so that a wait of 1 s stepped
// in frames of 1/60 s does not slip a frame on float rounding of the clock.
constexpr double kWaitSlack = 1e-5;

} // namespace

RoutineScheduler::~RoutineScheduler() {
    clear();
}

RoutineHandle RoutineScheduler::start(Component& owner, Routine::Handle h, const Clock& clock) {
    auto entry = std::make_unique<Entry>();
    entry->id = next_id_++;
    entry->h = h;
    entry->owner = &owner;
    // Entries live on the heap, so this reference holds even if the first step starts more
    // routines and entries_ reallocates.
    Entry& e = *entry;
    entries_.push_back(std::move(entry));
    ++owner.routine_count_;
    step(e, clock);
    return e.ended ? RoutineHandle{} : RoutineHandle{e.id};
}

void RoutineScheduler::step(Entry& e, const Clock& clock) {
    e.active = true;
    e.h.resume();
    e.active = false;
    if (e.ended) return; // stopped from inside itself
    auto& p = e.h.promise();
    if (p.error) {
        std::string what = "unknown exception";
        try {
            std::rethrow_exception(p.error);
        } catch (const std::exception& ex) {
            what = ex.what();
        } catch (...) {}
        report_error(&e.owner->object(), std::string(e.owner->type_name()) + ".routine", what);
        end(e);
        return;
    }
    if (e.h.done()) {
        end(e);
        return;
    }
    // Arm the wait it stopped on.
    RoutineWait& w = p.wait;
    // The frame bound applies to every kind of wait: armed in frame 10, a routine is not due
    // before frame 11, even with a wait of 0.
    w.frame = clock.frame() + 1;
    // A 1 s wait armed at scaled time 2.0 gets until 3.0 and is due from about 2.99999.
    if (w.kind == RoutineWait::Kind::Scaled) w.until = clock.precise_now() + w.seconds;
    if (w.kind == RoutineWait::Kind::Real) w.until = clock.real_now() + w.seconds;
}

bool RoutineScheduler::due(Entry& e, const Clock& clock) {
    RoutineWait& w = e.h.promise().wait;
    if (clock.frame() < w.frame) return false;
    switch (w.kind) {
    case RoutineWait::Kind::Scaled:
        return !(w.seconds > 0) || clock.precise_now() + kWaitSlack >= w.until; // NaN: next frame
    case RoutineWait::Kind::Real:
        return !(w.seconds > 0) || clock.real_now() + kWaitSlack >= w.until;
    case RoutineWait::Kind::Until: {
        bool done = false;
        // An empty predicate counts as true; when run_hook reports failure, the routine ends
        // instead of being asked again each frame.
        bool ok = run_hook(*e.owner, "routine wait", [&] { done = !w.done || w.done(); });
        if (!ok) {
            end(e);
            return false;
        }
        return done;
    }
    default:
        return true;
    }
}

void RoutineScheduler::resume_due(const Clock& clock) {
    // Routines started while resuming are appended and wait for a later frame.
    for (std::size_t i = 0, n = entries_.size(); i < n; ++i) {
        Entry& e = *entries_[i];
        if (e.ended || e.active) continue;
        // The predicate run by due() may itself stop this routine, so ended is checked again
        // before resuming.
        if (due(e, clock) && !e.ended) step(e, clock);
    }
    sweep();
}

void RoutineScheduler::end(Entry& e) {
    // This guard keeps the owner's count from dropping twice for one routine.
    if (e.ended) return;
    e.ended = true;
    --e.owner->routine_count_;
    sweeping_needed_ = true;
}

void RoutineScheduler::stop(RoutineHandle id) {
    if (!id) return;
    for (auto& e : entries_)
        if (e->id == id.id) {
            end(*e);
            return;
        }
}

void RoutineScheduler::stop_owner(Component& owner) {
    if (owner.routine_count_ == 0) return;
    for (auto& e : entries_)
        if (e->owner == &owner) end(*e);
}

void RoutineScheduler::sweep() {
    if (!sweeping_needed_) return;
    sweeping_needed_ = false;
    std::vector<std::unique_ptr<Entry>> kept;
    kept.reserve(entries_.size());
    // Move the survivors first: destroying a frame may run destructors that start routines.
    std::vector<Routine::Handle> dead;
    for (auto& e : entries_) {
        if (e->ended && !e->active)
            dead.push_back(e->h);
        else {
            // Still inside resume(): its frame must outlive this sweep, so the flag is raised
            // again for the next.
            if (e->ended) sweeping_needed_ = true;
            kept.push_back(std::move(e));
        }
    }
    entries_ = std::move(kept);
    for (auto h : dead) h.destroy();
}

void RoutineScheduler::clear() {
    auto all = std::move(entries_);
    entries_.clear();
    for (auto& e : all) {
        if (!e->ended) --e->owner->routine_count_;
        e->h.destroy();
    }
}

std::size_t RoutineScheduler::running() const {
    return std::count_if(entries_.begin(), entries_.end(), [](auto& e) { return !e->ended; });
}

} // namespace platform
