#pragma once
// The singleton rule of the hubs and of the small scene singletons: when created, the first
// copy becomes the static holder; a later copy destroys its own object while the holder is
// live (a destroyed holder reads empty, so a later copy takes over).

#include "platform/core/Handle.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"

namespace data {

/// Registers `self` in `holder` or destroys its object. With `keep`, the holder's object then
/// survives scene loads (a destroyed copy has nothing left to keep). Returns true when `self`
/// became the holder.
template <class T>
bool become_singleton(T& self, platform::Handle<T>& holder, bool keep) {
    bool first = !holder;
    if (first)
        holder = &self;
    else
        self.world().destroy(self.object());
    if (keep && first) self.world().keep_across_loads(self.object());
    return first;
}

} // namespace data
