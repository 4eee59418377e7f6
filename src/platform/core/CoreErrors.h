#pragma once
// Internal to the core: how a failed hook, routine step or named call is reported.

#include <exception>
#include <string>
#include <string_view>

namespace platform {

class Object;
class Component;

/// Writes "error in <operation> on '<object name>': <what>" to the debug log.
void report_error(const Object* object, std::string_view operation, std::string_view what);

/// Runs `fn` and reports any exception it throws as "<type>.<what_op>"; false when it threw.
/// The inline form of World::guarded for the per-frame paths: no std::function is built and
/// the operation's name is only put together when something failed.
template <class F>
bool run_guarded(const Object* object, std::string_view type, std::string_view op, F&& fn) {
    try {
        fn();
        return true;
    } catch (const std::exception& e) {
        report_error(object, std::string(type).append(type.empty() ? "" : ".").append(op),
                     e.what());
    } catch (...) {
        report_error(object, std::string(type).append(type.empty() ? "" : ".").append(op),
                     "unknown exception");
    }
    return false;
}

/// Writes "error in <component type>.<op> on '<its object's name>': <what>" to the debug log.
void report_hook_error(const Component& c, std::string_view op, std::string_view what);

/// Runs a hook (or routine step) of `c` inside the guard. The component's type name and object
/// are read only when the hook failed: the frame's passes call this for every component, and
/// reading the type name (a virtual call and a strlen) for each call cost about a fifth of a
/// frame of 500 clip players.
template <class F>
bool run_hook(const Component& c, std::string_view op, F&& fn) {
    try {
        fn();
        return true;
    } catch (const std::exception& e) {
        report_hook_error(c, op, e.what());
    } catch (...) {
        report_hook_error(c, op, "unknown exception");
    }
    return false;
}

} // namespace platform
