#pragma once
// Component types by name, for scene files, and the named operations each type offers to
// buttons, sliders, clip events and tools. Each library registers its types in one function
// (called by the executables and tests), so nothing depends on static initialisation order.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>

#include "platform/core/Arg.h"
#include "platform/core/Component.h"

namespace platform {

class Object;

/// A named operation: receives the component and the (possibly empty) argument.
using Operation = std::function<void(Component&, const Arg&)>;

/// One registered component type.
struct TypeInfo {
    std::string name;
    std::function<std::unique_ptr<Component>()> create;
    std::map<std::string, Operation, std::less<>> operations;

    /// Adds a named operation taking no argument (any argument is ignored).
    template <class T>
    TypeInfo& op(std::string op_name, void (T::*fn)()) {
        operations[std::move(op_name)] = [fn](Component& c, const Arg&) {
            (static_cast<T&>(c).*fn)();
        };
        return *this;
    }
    /// Adds a named operation taking one argument, converted from the Arg given.
    template <class T, class A>
    TypeInfo& op(std::string op_name, void (T::*fn)(A)) {
        operations[std::move(op_name)] = [fn](Component& c, const Arg& a) {
            (static_cast<T&>(c).*fn)(arg_as<std::remove_cvref_t<A>>(a));
        };
        return *this;
    }

    /// Converts an argument to the operation's parameter type (numbers convert to each other;
    /// a missing argument gives the type's default value).
    template <class A>
    static A arg_as(const Arg& a);
};

/// All component types known to the program.
class TypeRegistry {
public:
    /// The program's registry.
    static TypeRegistry& global();

    /// Registers T under its type name (again returns the same entry).
    template <class T>
    TypeInfo& add() {
        TypeInfo& info = types_[T::static_type_name()];
        info.name = T::static_type_name();
        info.create = [] { return std::make_unique<T>(); };
        by_name_text_.clear(); // a type looked up before and not found may exist now
        return info;
    }
    /// The type of that name, or null.
    const TypeInfo* find(std::string_view name) const;
    /// The type of `c`, as find(c.type_name()) gives it. The answer is kept by the address of
    /// the type's name text, so clip events and buttons do not measure and compare names on
    /// every call. Main thread only (like every use of the registry).
    const TypeInfo* find(const Component& c) const;
    /// Calls the named operation of `c`'s type; returns false (doing nothing) when there is none.
    /// The operation runs inside the error guard (a failure is logged with the object's name).
    bool call(Component& c, std::string_view op_name, const Arg& arg = {}) const;
    /// Calls the named operation on the first component of `object` (in component order,
    /// enabled or not) whose type offers it; false (doing nothing) when none does or the
    /// object is destroyed. This is what a button or clip event naming an object does.
    bool call_on(Object& object, std::string_view op_name, const Arg& arg = {}) const;
    /// True when the type named `type_name` offers `op_name`.
    bool has_operation(std::string_view type_name, std::string_view op_name) const;
    /// Every registered type, by name.
    const std::map<std::string, TypeInfo, std::less<>>& types() const { return types_; }

private:
    std::map<std::string, TypeInfo, std::less<>> types_;
    mutable std::unordered_map<const char*, const TypeInfo*>
        by_name_text_; // find(Component) answers
};

template <class A>
A TypeInfo::arg_as(const Arg& a) {
    if constexpr (std::is_same_v<A, std::string>) {
        return a.kind == Arg::Kind::String ? a.s : std::string();
    } else if constexpr (std::is_same_v<A, Vec2>) {
        return a.kind == Arg::Kind::Vec2 ? a.v : Vec2{};
    } else if constexpr (std::is_same_v<A, bool>) {
        switch (a.kind) {
        case Arg::Kind::Bool:
            return a.b;
        case Arg::Kind::Int:
            return a.i != 0;
        case Arg::Kind::Float:
            return a.f != 0;
        default:
            return false;
        }
    } else {
        static_assert(std::is_arithmetic_v<A>,
                      "named operations take int, float, bool, text or Vec2");
        switch (a.kind) {
        case Arg::Kind::Int:
            return static_cast<A>(a.i);
        case Arg::Kind::Float:
            return static_cast<A>(a.f);
        case Arg::Kind::Bool:
            return static_cast<A>(a.b ? 1 : 0);
        default:
            return A{};
        }
    }
}

} // namespace platform
