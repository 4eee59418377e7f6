/*
 * Resolves a stored link to its target, component and operation anew for each event and forwards
 * the chosen argument through the type registry. Since nothing found is kept between calls,
 * components added or removed since the last event are taken into account.
 */
#include "platform/ui/OperationBinding.h"

#include "platform/core/Object.h"
#include "platform/core/TypeRegistry.h"

namespace platform {

void OperationBinding::reflect(Visitor& v) {
    visit(v, "target", target);
    visit(v, "component", component);
    visit(v, "operation", operation);
    visit(v, "argument_kind", argument_kind);
    visit(v, "int_argument", int_argument);
    visit(v, "float_argument", float_argument);
    visit(v, "bool_argument", bool_argument);
    visit(v, "string_argument", string_argument);
}

bool OperationBinding::invoke(const Arg& event_value) const {
    Object* t = target.get();
    if (!t || operation.empty()) return false;
    Arg arg = event_value;
    // Kinds outside 1 to 4 leave the event's own value in place.
    switch (argument_kind) {
    case 1:
        arg = Arg::of(int_argument);
        break;
    case 2:
        arg = Arg::of(float_argument);
        break;
    case 3:
        arg = Arg::of(bool_argument);
        break;
    case 4:
        arg = Arg::of(string_argument);
        break;
    default:
        break;
    }
    // Both calls run inside the error guard.
    const TypeRegistry& reg = TypeRegistry::global();
    if (component.empty()) return reg.call_on(*t, operation, arg);
    // The first alive component with a matching type name settles the result, even if the registry
    // cannot make the call; later ones of the same type are not tried.
    for (const auto& c : t->components())
        if (c->alive() && component == c->type_name()) return reg.call(*c, operation, arg);
    return false;
}

void invoke_all(const std::vector<OperationBinding>& bindings, const Arg& event_value) {
    // Copy first: an operation may change or destroy the widget that holds the list.
    std::vector<OperationBinding> list = bindings;
    // Results are dropped, so a binding without a receiver does not stop those after it.
    for (const OperationBinding& b : list) b.invoke(event_value);
}

} // namespace platform
