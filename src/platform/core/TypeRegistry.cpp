/*
 * Finds component types by name and runs their named operations on components. Both call() and
 * call_on() look types up through the component overload of find(), which asks the name map once
 * per text address and then answers from by_name_text_, until add() empties that cache. call_on()
 * only chooses the component; call() runs the operation and turns an exception into a log entry.
 */
#include "platform/core/TypeRegistry.h"

#include "platform/core/CoreErrors.h"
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

const TypeInfo* TypeRegistry::find(const Component& c) const {
    const char* name = c.type_name();
    auto it = by_name_text_.find(name);
    if (it != by_name_text_.end()) return it->second;
    const TypeInfo* info = find(std::string_view(name));
    // A null answer is kept too, so an unregistered type costs one map lookup until add() clears
    // the cache. The kept pointers stay good because std::map does not move its entries when
    // others are added.
    by_name_text_.emplace(name, info);
    return info;
}

bool TypeRegistry::has_operation(std::string_view type_name, std::string_view op_name) const {
    const TypeInfo* info = find(type_name);
    return info && info->operations.find(op_name) != info->operations.end();
}

bool TypeRegistry::call(Component& c, std::string_view op_name, const Arg& arg) const {
    const TypeInfo* info = find(c);
    if (!info) return false;
    auto it = info->operations.find(op_name);
    if (it == info->operations.end()) return false;
    const Operation& op = it->second;
    const Object* where = c.alive() ? &c.object() : nullptr;
    // The operation's name for the log is only put together when the call failed.
    auto name = [&] { return std::string(c.type_name()).append(".").append(op_name); };
    try {
        op(c, arg);
    } catch (const std::exception& e) {
        report_error(where, name(), e.what());
    } catch (...) {
        report_error(where, name(), "unknown exception");
    }
    // True means the operation was found and run, even if it threw.
    return true;
}

bool TypeRegistry::call_on(Object& object, std::string_view op_name, const Arg& arg) const {
    if (!object.alive()) return false;
    const auto& comps = object.components();
    for (std::size_t i = 0; i < comps.size(); ++i) {
        Component& c = *comps[i];
        if (!c.alive()) continue;
        const TypeInfo* info = find(c);
        if (info && info->operations.find(op_name) != info->operations.end())
            return call(c, op_name, arg);
    }
    return false;
}

} // namespace platform
