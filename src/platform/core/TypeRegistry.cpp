#include "platform/core/TypeRegistry.h"

#include "platform/core/Object.h"
#include "platform/core/World.h"

namespace platform {

TypeRegistry& TypeRegistry::global() {
    static TypeRegistry registry;
    return registry;
}

const TypeInfo* TypeRegistry::find(std::string_view name) const {
    auto it = types_.find(name);
    return it == types_.end() ? nullptr : &it->second;
}

bool TypeRegistry::has_operation(std::string_view type_name, std::string_view op_name) const {
    const TypeInfo* info = find(type_name);
    return info && info->operations.find(op_name) != info->operations.end();
}

bool TypeRegistry::call(Component& c, std::string_view op_name, const Arg& arg) const {
    const TypeInfo* info = find(c.type_name());
    if (!info) return false;
    auto it = info->operations.find(op_name);
    if (it == info->operations.end()) return false;
    const Operation& op = it->second;
    World::guarded(c.alive() ? &c.object() : nullptr, std::string(c.type_name()) + "." + std::string(op_name),
                   [&] { op(c, arg); });
    return true;
}

bool TypeRegistry::call_on(Object& object, std::string_view op_name, const Arg& arg) const {
    if (!object.alive()) return false;
    const auto& comps = object.components();
    for (std::size_t i = 0; i < comps.size(); ++i) {
        Component& c = *comps[i];
        if (!c.alive()) continue;
        if (has_operation(c.type_name(), op_name)) return call(c, op_name, arg);
    }
    return false;
}

}  // namespace platform
