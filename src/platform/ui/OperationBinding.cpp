#include "platform/ui/OperationBinding.h"

#include "platform/core/Object.h"
#include "platform/core/TypeRegistry.h"

namespace platform {
namespace {

Component* receiver(const Object& target, const std::string& type, const std::string& op) {
    const TypeRegistry& reg = TypeRegistry::global();
    for (const auto& c : target.components()) {
        if (!c->alive()) continue;
        if (!type.empty() && type != c->type_name()) continue;
        const TypeInfo* info = reg.find(c->type_name());
        if (info && info->operations.count(op)) return c.get();
        if (!type.empty()) return nullptr;  // the named type lacks the operation
    }
    return nullptr;
}

}  // namespace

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
    Component* c = receiver(*t, component, operation);
    if (!c) return false;
    Arg arg = event_value;
    switch (argument_kind) {
        case 1: arg = Arg::of(int_argument); break;
        case 2: arg = Arg::of(float_argument); break;
        case 3: arg = Arg::of(bool_argument); break;
        case 4: arg = Arg::of(string_argument); break;
        default: break;
    }
    TypeRegistry::global().call(*c, operation, arg);  // runs inside the error guard
    return true;
}

void invoke_all(const std::vector<OperationBinding>& bindings, const Arg& event_value) {
    // Copy first: an operation may change or destroy the widget that holds the list.
    std::vector<OperationBinding> list = bindings;
    for (const OperationBinding& b : list) b.invoke(event_value);
}

}  // namespace platform
