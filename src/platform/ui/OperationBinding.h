#pragma once
// A scene-data link from a widget event (a button click, a slider change) to a named operation
// of a component on some object. The component is found on the target object by its type name
// (empty: the first component whose type offers the operation) and called through the
// TypeRegistry inside the error guard. A missing or destroyed target, an unknown type or an
// unknown operation does nothing. Disabled components and inactive objects still receive the
// call, as a scene binding names them directly.
//
// The argument: a binding may fix one (argument_kind 1 int, 2 real, 3 truth value, 4 text);
// with none fixed, a slider passes its new value as a real and a button passes nothing.

#include <string>
#include <vector>

#include "platform/core/Arg.h"
#include "platform/core/Handle.h"
#include "platform/core/Reflect.h"

namespace platform {

class Object;

/// One link from a widget event to a named operation.
struct OperationBinding {
    Handle<Object> target;
    std::string component; // type name, or empty for the first type that has the operation
    std::string operation;
    std::int32_t argument_kind = 0; // 0 none, 1 int, 2 real, 3 truth value, 4 text
    std::int32_t int_argument = 0;
    float float_argument = 0;
    bool bool_argument = false;
    std::string string_argument;

    void reflect(Visitor& v);
    /// Calls the operation; `event_value` is used when no argument is fixed. Returns true when a
    /// receiver was found and called (even if it threw).
    bool invoke(const Arg& event_value = {}) const;
};

/// Calls every binding in order.
void invoke_all(const std::vector<OperationBinding>& bindings, const Arg& event_value = {});

} // namespace platform
