#pragma once
// Internal to the core: how a failed hook, routine step or named call is reported.

#include <exception>
#include <string>
#include <string_view>

namespace platform {

class Object;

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
        report_error(object, std::string(type).append(type.empty() ? "" : ".").append(op), e.what());
    } catch (...) {
        report_error(object, std::string(type).append(type.empty() ? "" : ".").append(op),
                     "unknown exception");
    }
    return false;
}

}  // namespace platform
