#pragma once
// Checked reads of the screens' indexed widget lists (`gezi`, `text_ui`, `Textgui`...): a
// missing index or a destroyed entry raises platform::SlotError naming the owner, the list and
// the index, so the calling hook ends with a clear log line (nothing reads outside a list).

#include <string>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/ui/SlotList.h"

namespace data {

/// Entry `index` of `list` (a list of handles) of `owner`; SlotError when missing or empty.
template <class T>
T& slot_at(const std::vector<platform::Handle<T>>& list, int index, const char* owner,
           const char* list_name) {
    T* found = index >= 0 && index < static_cast<int>(list.size())
                   ? list[static_cast<std::size_t>(index)].get()
                   : nullptr;
    if (found == nullptr)
        throw platform::SlotError(std::string(owner) + "." + list_name + "[" +
                                  std::to_string(index) + "]: no live entry (the list holds " +
                                  std::to_string(list.size()) + ")");
    return *found;
}

/// Entry `index` of a list of values of `owner`; SlotError when the index is outside it.
template <class T>
const T& slot_value(const std::vector<T>& list, int index, const char* owner,
                    const char* list_name) {
    if (index < 0 || index >= static_cast<int>(list.size()))
        throw platform::SlotError(std::string(owner) + "." + list_name + "[" +
                                  std::to_string(index) + "]: no entry (the list holds " +
                                  std::to_string(list.size()) + ")");
    return list[static_cast<std::size_t>(index)];
}

} // namespace data
