/*
 * Keeps the process-wide slot table that lets handles notice a dead target. A Live takes a slot
 * when constructed or copied and gives it back when destroyed; kill and the destructor both raise
 * the slot's generation, so handles holding the older number stop matching.
 */
#include "platform/core/Handle.h"

#include <vector>

namespace platform {

namespace detail {
const HandleSlot* handle_slots = nullptr;
} // namespace detail

namespace {

using Slot = detail::HandleSlot;

// Slot 0 is reserved so that a default handle (slot 0, generation 0) never resolves.
std::vector<Slot>& slots() {
    static std::vector<Slot> table(1);
    return table;
}
std::vector<std::uint32_t>& free_slots() {
    static std::vector<std::uint32_t> list;
    return list;
}

std::uint32_t take_slot(Live* target) {
    auto& table = slots();
    auto& free = free_slots();
    std::uint32_t index;
    if (!free.empty()) {
        index = free.back();
        free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(table.size());
        table.push_back({});
        // push_back may move the entries, and HandleBase::live reads through this pointer, so it
        // must be refreshed after each growth.
        detail::handle_slots = table.data();
    }
    table[index].target = target;
    return index;
}

} // namespace

Live::Live() : slot_(take_slot(this)) {}
Live::Live(const Live&) : slot_(take_slot(this)) {}

Live::~Live() {
    Slot& s = slots()[slot_];
    s.target = nullptr;
    // The generation survives reuse of the slot: killed and then freed, it goes from 1 to 3, and
    // the next Live there starts at 3.
    ++s.generation;
    free_slots().push_back(slot_);
}

std::uint32_t Live::generation() const {
    return slots()[slot_].generation;
}

void Live::kill() {
    if (!alive_) return;
    alive_ = false;
    ++slots()[slot_].generation;
}

HandleBase::HandleBase(const Live* target) {
    reset(target);
}

void HandleBase::reset(const Live* target) {
    if (target && target->alive()) {
        slot_ = target->slot();
        generation_ = target->generation();
    } else {
        slot_ = 0;
        generation_ = 0;
    }
}

} // namespace platform
