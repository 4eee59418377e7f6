#pragma once
// Components shared by the core tests: a recorder that writes every hook it receives to a
// journal, so a test can read the exact order of events.

#include <string>
#include <vector>

#include "platform/core/World.h"

namespace core_test {

/// The events of one test, in order: "<label>:<hook>".
inline std::vector<std::string>& journal() {
    static std::vector<std::string> j;
    return j;
}

/// Writes its hooks to the journal under its label.
class Recorder : public platform::Component {
    PLATFORM_COMPONENT(Recorder)
public:
    std::string label = "r";
    int updates = 0;
    int fixed_updates = 0;
    float seen_delta = -1;
    platform::Handle<platform::Object> target;            // a reference to remap on copies
    platform::Handle<Recorder> peer;                      // a component reference
    std::vector<platform::Handle<platform::Object>> list; // references inside a list

    void reflect(platform::Visitor& v) override {
        visit(v, "label", label);
        visit(v, "target", target);
        visit(v, "peer", peer);
        visit(v, "list", list);
    }
    void note(const char* hook) { journal().push_back(label + ":" + hook); }
    void on_created() override { note("created"); }
    void on_enabled() override { note("enabled"); }
    void on_disabled() override { note("disabled"); }
    void start() override { note("start"); }
    void update() override {
        ++updates;
        seen_delta = world().clock().delta();
        note("update");
    }
    void fixed_update() override { ++fixed_updates; }
    void late_update() override { note("late"); }
    void on_destroyed() override { note("destroyed"); }
};

/// Journal entries that contain `fragment`.
inline std::vector<std::string> entries_with(const std::string& fragment) {
    std::vector<std::string> out;
    for (auto& e : journal())
        if (e.find(fragment) != std::string::npos) out.push_back(e);
    return out;
}

} // namespace core_test
