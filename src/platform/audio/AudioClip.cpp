/*
 * Turns JSON sound descriptions into clips and keeps them by content path. A lookup goes to the
 * map first and reads and parses the file only on a miss. Clips are shared as const objects, so
 * every holder of a path's entry sees the same unchanging data.
 */
#include "platform/audio/AudioClip.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/settings/Settings.h"

namespace platform {

AudioClip parse_audio_clip(std::string_view text, const std::string& file) {
    using nlohmann::json;
    // The last argument turns parse exceptions off; malformed text comes back as a discarded
    // value, which the next line reports as an AudioError.
    json j = json::parse(text.begin(), text.end(), nullptr, false);
    if (j.is_discarded() || !j.is_object()) throw AudioError(file, "not a JSON object");
    AudioClip c;
    if (!j.contains("name") || !j["name"].is_string() || j["name"].get<std::string>().empty())
        throw AudioError(file, "\"name\" must be a non-empty text");
    c.name = j["name"].get<std::string>();
    if (!j.contains("length") || !j["length"].is_number())
        throw AudioError(file, "\"length\" must be a number");
    double len = j["length"].get<double>();
    // Below 2^128 - 2^103 a double rounds to a finite 32-bit real; the check after the
    // conversion refuses a length that rounds to 0.
    if (!(std::fabs(len) < 0x1.ffffffp127))
        throw AudioError(file, "\"length\" must be a finite number in the 32-bit real range");
    c.length = static_cast<float>(len);
    if (!(c.length > 0)) throw AudioError(file, "\"length\" must be above 0");
    if (j.contains("file")) {
        if (!j["file"].is_string()) throw AudioError(file, "\"file\" must be a text");
        c.file = j["file"].get<std::string>();
    }
    return c;
}

AudioClipLibrary& AudioClipLibrary::global() {
    // Built on the first call, so the root is the content folder set at that moment; later
    // settings changes do not move it.
    static AudioClipLibrary library(current_settings().content_dir.string());
    return library;
}

AudioClipLibrary::AudioClipLibrary(std::string root) : root_(std::move(root)) {}

std::shared_ptr<const AudioClip> AudioClipLibrary::get(const std::string& path) {
    auto it = clips_.find(path);
    if (it != clips_.end()) return it->second;
    std::string full = root_ + "/" + path;
    std::ifstream in(full, std::ios::binary);
    if (!in) throw AudioError(full, "cannot open the sound description");
    std::stringstream buffer;
    buffer << in.rdbuf();
    auto clip = std::make_shared<const AudioClip>(parse_audio_clip(buffer.str(), full));
    // Reached only when parsing succeeded, so a failed load leaves no entry and the next call
    // tries the file again.
    clips_[path] = clip;
    return clip;
}

std::shared_ptr<const AudioClip> AudioClipLibrary::add(const std::string& path, AudioClip clip) {
    auto shared = std::make_shared<const AudioClip>(std::move(clip));
    // Replaces any earlier entry, while those who already hold the old clip keep it alive. A later
    // get() of this path returns the new clip without reading a file.
    clips_[path] = shared;
    return shared;
}

} // namespace platform
