/*
 * Looks up scene objects by index through handles; the throwing lookup is built on the one that
 * answers null.
 */
#include "platform/ui/SlotList.h"

namespace platform {

void SlotList::reflect(Visitor& v) {
    visit(v, "list_name", list_name);
    visit(v, "slots", slots);
}

Object* SlotList::find(int index) const {
    if (index < 0 || index >= size()) return nullptr;
    return slots[static_cast<std::size_t>(index)].get();
}

Object& SlotList::at(int index) const {
    if (Object* o = find(index)) return *o;
    std::string where = "slot list " + list_name + " on " + object().name() + ": ";
    // find() gives null for both causes, so the range is tested again here to choose the message.
    if (index < 0 || index >= size())
        throw SlotError(where + "no slot " + std::to_string(index) + " (the list holds " +
                        std::to_string(size()) + ")");
    throw SlotError(where + "slot " + std::to_string(index) + " is empty or destroyed");
}

} // namespace platform
