/*
 * Gives checked access to a record's attributes: both accessors test the index first and leave
 * through one shared error that names the record, the index and the list's size.
 */
#include "combat/buff_shuju.h"

#include "platform/math/NumberText.h"
#include "platform/ui/SlotList.h"

namespace combat {

namespace {
[[noreturn]] void missing_attribute(const buff_shuju& r, int i) {
    throw platform::SlotError("buff_shuju " + std::to_string(r.zidan_num) + ".jiti: no attribute " +
                              std::to_string(i) + " (the record holds " +
                              std::to_string(r.jiti->size()) + ")");
}
} // namespace

float buff_shuju::attr(int i) const {
    // A negative i would pass the size test and wrap to a huge index in the cast below, so the
    // sign is tested first.
    if (i < 0 || i >= static_cast<int>(jiti->size())) missing_attribute(*this, i);
    return (*jiti)[static_cast<std::size_t>(i)];
}

void buff_shuju::set_attr(int i, float value) {
    if (i < 0 || i >= static_cast<int>(jiti->size())) missing_attribute(*this, i);
    (*jiti)[static_cast<std::size_t>(i)] = value;
}

std::string plain_number_text(float value) {
    return platform::shortest_text(value);
}

} // namespace combat
