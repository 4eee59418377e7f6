#pragma once
// Calling a named operation on every receiver of an object: what clip events, end-of-clip
// events and the on-screen joystick do. Every component of the object whose registered type
// offers the name receives the call, enabled or not, in component order; each call runs inside
// the world's error guard, logged as "<Type>.<name> (<context>)" on the object. Components added
// by a receiver during the walk are reached too; once a receiver destroys the object the walk
// stops. A name with no receiver (or an empty name) does nothing. A button, which calls one
// receiver, uses TypeRegistry::call_on instead.

#include <string_view>

#include "platform/core/Arg.h"

namespace platform {

class Object;

/// Calls operation `name` on every component of `object` whose type offers it; `context` names
/// the caller in the error log ("clip event", "joystick"). Returns how many were called.
int call_named(Object& object, std::string_view name, const Arg& arg,
               std::string_view context = "named call");

} // namespace platform
