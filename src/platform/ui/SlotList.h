#pragma once
// A list of widgets (or any scene objects) that screens address by fixed index, set by the
// scene. at() of a missing index or of a destroyed entry raises a SlotError that names the list
// and the index, so the calling hook ends with a clear log line; find() answers null instead.

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {

/// A missing slot; what() names the object, the list and the index.
class SlotError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Scene objects by index.
class SlotList : public Component {
    PLATFORM_COMPONENT(SlotList)
public:
    std::string list_name = "slots";
    std::vector<Handle<Object>> slots;

    void reflect(Visitor& v) override;

    /// The object at `index`; throws SlotError when out of range or destroyed.
    Object& at(int index) const;
    /// The object at `index`, or null.
    Object* find(int index) const;
    int size() const { return static_cast<int>(slots.size()); }
};

} // namespace platform
