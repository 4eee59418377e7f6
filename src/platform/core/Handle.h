#pragma once
// Generation-checked handles. Objects and components derive from Live; a Live takes a slot in
// one process-wide table (main thread only). A handle remembers the slot and its generation and
// reads empty as soon as the target is destroyed (at the destroy call, not at the end of the
// frame) or freed. A static singleton field is just a Handle, so a destroyed holder reads empty.

#include <cstdint>
#include <type_traits>

namespace platform {

/// Base of everything a handle can point at. Copying a Live gives the copy a new identity.
class Live {
public:
    Live();
    Live(const Live&);
    Live& operator=(const Live&) { return *this; }
    virtual ~Live();

    /// Slot in the handle table.
    std::uint32_t slot() const { return slot_; }
    /// Current generation of the slot; handles taken before a kill no longer match it.
    std::uint32_t generation() const;
    /// False once killed: handles read empty and lookups skip it.
    bool alive() const { return alive_; }

protected:
    /// Makes every existing handle read empty; the memory stays until the owner frees it.
    void kill();

private:
    std::uint32_t slot_;
    bool alive_ = true;
};

namespace detail {
/// One entry of the handle table: the Live in the slot and the slot's current generation.
struct HandleSlot {
    Live* target = nullptr;
    std::uint32_t generation = 1;
};
/// The first entry of the handle table (it moves when the table grows). Read inline by
/// HandleBase::live, which every handle look-up goes through.
extern const HandleSlot* handle_slots;
} // namespace detail

/// A type-erased handle: slot and generation of a Live.
class HandleBase {
public:
    HandleBase() = default;
    explicit HandleBase(const Live* target);
    /// The target while it is alive, else null.
    Live* live() const {
        if (generation_ == 0) return nullptr;
        const detail::HandleSlot& s = detail::handle_slots[slot_];
        return s.generation == generation_ ? s.target : nullptr;
    }
    /// Points the handle at `target` (null clears it).
    void reset(const Live* target = nullptr);
    /// True when both name the same target (both empty counts as equal).
    bool same_target(const HandleBase& o) const { return live() == o.live(); }
    std::uint32_t slot() const { return slot_; }
    std::uint32_t generation() const { return generation_; }

private:
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0; // 0 never matches a live slot
};

/// A handle to a T (an Object or a Component type). Empty once the target is gone.
template <class T>
class Handle : public HandleBase {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(const T* target) : HandleBase(target) {}
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    Handle(const Handle<U>& other) : HandleBase(other.get()) {}

    /// The target, or null when it was destroyed or never set.
    T* get() const { return static_cast<T*>(live()); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return live() != nullptr; }
    bool operator==(const Handle& o) const { return same_target(o); }
    bool operator==(std::nullptr_t) const { return live() == nullptr; }
};

} // namespace platform
