#include "platform/core/NamedCall.h"

#include <exception>
#include <string>

#include "platform/core/Object.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"

namespace platform {

int call_named(Object& object, std::string_view name, const Arg& arg, std::string_view context) {
    if (name.empty()) return 0;
    const TypeRegistry& registry = TypeRegistry::global();
    int called = 0;
    // By index: a receiver may add components while we walk the list.
    for (std::size_t i = 0; i < object.components().size(); ++i) {
        Component* c = object.components()[i].get();
        if (!c || !c->alive()) continue;
        const TypeInfo* type = registry.find(*c);
        if (!type) continue;
        auto op = type->operations.find(name);
        if (op == type->operations.end()) continue;
        ++called;
        // The guard's message is only put together when the receiver failed.
        try {
            op->second(*c, arg);
        } catch (...) {
            std::exception_ptr error = std::current_exception();
            std::string what = std::string(c->type_name()) + "." + std::string(name) + " (" +
                               std::string(context) + ")";
            World::guarded(&object, what, [&] { std::rethrow_exception(error); });
        }
        if (!object.alive()) break;
    }
    return called;
}

} // namespace platform
