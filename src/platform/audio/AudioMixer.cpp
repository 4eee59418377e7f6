/*
 * Keeps groups and exposed parameters in two maps joined by group name. The name is resolved on
 * each call, so a parameter may be exposed before its group is added.
 */
#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace platform {

AudioMixer::AudioMixer() {
    groups_["master"] = {"", 1};
    add_group("mix");
    add_group("sfx");
    expose("Music", "mix");
    expose("SFX", "sfx");
}

void AudioMixer::add_group(const std::string& name, const std::string& parent) {
    if (name == "master") return;
    // Only the parent is assigned, so moving an existing group keeps its gain.
    groups_[name].parent = has_group(parent) ? parent : "master";
}

void AudioMixer::expose(const std::string& parameter, const std::string& group) {
    exposed_[parameter] = group;
}

bool AudioMixer::set_float(std::string_view parameter, float value) {
    auto it = exposed_.find(parameter);
    if (it == exposed_.end()) return false;
    auto g = groups_.find(it->second);
    if (g == groups_.end()) return false;
    // NaN is tested first because the comparisons inside clamp would let it through.
    g->second.gain = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
    return true;
}

bool AudioMixer::get_float(std::string_view parameter, float& value) const {
    auto it = exposed_.find(parameter);
    if (it == exposed_.end()) return false;
    auto g = groups_.find(it->second);
    if (g == groups_.end()) return false;
    value = g->second.gain;
    return true;
}

float AudioMixer::output_gain(std::string_view group) const {
    auto it = groups_.find(group);
    if (it == groups_.end()) it = groups_.find("master");
    float gain = 1;
    // Multiplies gains up to the root: 0.5 under a master of 0.8 gives 0.4. The depth limit ends
    // the walk when parents form a loop.
    for (int depth = 0; it != groups_.end() && depth < 32; ++depth) {
        gain *= it->second.gain;
        if (it->second.parent.empty()) break;
        it = groups_.find(it->second.parent);
    }
    return gain;
}

} // namespace platform
