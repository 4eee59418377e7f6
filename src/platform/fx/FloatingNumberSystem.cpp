/*
 * Records each spawn and keeps grouped numbers within their limit. on_spawn() logs the number and,
 * when it has a key, appends it to that group's handle list; group() reads the list and skips
 * handles whose number is gone.
 */
#include "platform/fx/FloatingNumberSystem.h"

#include <algorithm>

#include "platform/core/World.h"
#include "platform/fx/FloatingNumber.h"

namespace platform {

std::vector<FloatingNumber*> FloatingNumberSystem::group(const std::string& key) const {
    std::vector<FloatingNumber*> out;
    auto it = groups_.find(key);
    if (it == groups_.end()) return out;
    for (const auto& h : it->second)
        if (FloatingNumber* n = h.get()) out.push_back(n);
    return out;
}

void FloatingNumberSystem::on_spawn(FloatingNumber& number, std::int64_t frame) {
    Object* f = number.follow.get();
    records_.push_back({number.text(), number.value, number.object().position(), number.group_key,
                        f ? f->name() : std::string(), frame});
    if (number.group_key.empty()) return;
    auto& list = groups_[number.group_key];
    // Dead handles go first, or they would count towards the limit and push out live numbers.
    list.erase(std::remove_if(list.begin(), list.end(),
                              [](const Handle<FloatingNumber>& h) { return !h; }),
               list.end());
    int limit = number.group_limit < 1 ? 1 : number.group_limit;
    // Stops one short of the limit to leave room: with a limit of 3 and 3 live numbers, the oldest
    // is destroyed and the new one makes 3 again.
    while (static_cast<int>(list.size()) >= limit) {
        if (FloatingNumber* oldest = list.front().get()) number.world().destroy(oldest->object());
        list.erase(list.begin());
    }
    list.emplace_back(&number);
}

} // namespace platform
