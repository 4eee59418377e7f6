#pragma once
// Small helpers shared by the dungeon unit's source files: the live hub and the unit's engine
// components, each failing with an error that names what is missing (the engine's guard logs
// it and ends the calling hook).

#include <stdexcept>
#include <string>

#include "data/jingtougenzong.h"
#include "platform/core/Object.h"

namespace combat {

/// The live dungeon hub; an error when there is none.
inline data::jingtougenzong& unit_hub() {
    if (!data::jingtougenzong::jing) throw std::runtime_error("guaishuxing: no dungeon hub");
    return *data::jingtougenzong::jing;
}

/// The live component behind a handle, or an error naming the unit and the field.
template <class T>
T& need(const platform::Handle<T>& h, const platform::Object& owner, const char* field) {
    if (!h)
        throw std::runtime_error("guaishuxing '" + owner.name() + "': no " + field +
                                 " on the unit's object");
    return *h;
}

} // namespace combat
