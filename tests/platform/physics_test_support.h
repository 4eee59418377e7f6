#pragma once
// A component that writes every trigger and contact hook it receives to a list, for the
// 2D and 3D physics tests: "<hook> <other object's name or -> <point> <normal>".

#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/World.h"

namespace physics_test {

class Hits : public platform::Component {
    PLATFORM_COMPONENT(Hits)
public:
    std::vector<std::string> seen;
    std::vector<platform::Contact> contacts;
    std::vector<std::string>* sink = nullptr; // also written here when set (outlives the object)

    void note(const char* hook, const platform::Contact& c) {
        seen.push_back(std::string(hook) + " " + (c.other_object ? c.other_object->name() : "-"));
        if (sink) sink->push_back(seen.back());
        contacts.push_back(c);
    }
    void on_trigger_enter_2d(const platform::Contact& c) override { note("enter2d", c); }
    void on_trigger_stay_2d(const platform::Contact& c) override { note("stay2d", c); }
    void on_trigger_exit_2d(const platform::Contact& c) override { note("exit2d", c); }
    void on_collision_enter_2d(const platform::Contact& c) override { note("hit2d", c); }
    void on_collision_stay_2d(const platform::Contact& c) override { note("hitstay2d", c); }
    void on_collision_exit_2d(const platform::Contact& c) override { note("hitexit2d", c); }
    void on_trigger_enter(const platform::Contact& c) override { note("enter", c); }
    void on_trigger_stay(const platform::Contact& c) override { note("stay", c); }
    void on_trigger_exit(const platform::Contact& c) override { note("exit", c); }
    /// Entries recorded since the last take, then forgets them.
    std::vector<std::string> take() {
        auto out = seen;
        seen.clear();
        contacts.clear();
        return out;
    }
};

using Seen = std::vector<std::string>;

} // namespace physics_test
