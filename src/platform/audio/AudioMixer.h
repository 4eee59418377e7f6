#pragma once
// Our mixer over the sound output: named groups in a tree ("master" at the root, "mix" for
// music and positional sounds and "sfx" for effects below it) and exposed parameters that set
// a group's gain. Exposed parameters are linear gains in 0..1 (values outside are clamped, NaN
// reads as 0): "Music" drives "mix" and "SFX" drives "sfx". A group's output gain is its own
// gain times its parents'. An unknown group routes to "master".

#include <map>
#include <string>
#include <string_view>

namespace platform {

/// Groups and exposed gain parameters.
class AudioMixer {
public:
    AudioMixer();
    /// Adds (or moves) a group under `parent`.
    void add_group(const std::string& name, const std::string& parent = "master");
    /// Exposes a parameter that sets `group`'s gain.
    void expose(const std::string& parameter, const std::string& group);
    /// Sets an exposed parameter; false (nothing changes) for an unknown name.
    bool set_float(std::string_view parameter, float value);
    /// Reads an exposed parameter; false for an unknown name.
    bool get_float(std::string_view parameter, float& value) const;
    /// The gain a sound routed to `group` gets.
    float output_gain(std::string_view group) const;
    bool has_group(std::string_view group) const { return groups_.find(group) != groups_.end(); }

private:
    struct Group {
        std::string parent;
        float gain = 1;
    };
    std::map<std::string, Group, std::less<>> groups_;
    std::map<std::string, std::string, std::less<>> exposed_; // parameter -> group
};

} // namespace platform
