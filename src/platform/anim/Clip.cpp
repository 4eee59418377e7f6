/*
 * Turns clip JSON into a Clip and caches clips by path. parse_clip checks field by field and
 * throws at the first bad one, so a caller gets a complete clip or none. The length is read before
 * the events because their times are checked against it. Events written in the file go in first,
 * then those derived by a rule, and one sort at the end orders them together. ClipLibrary shares
 * each result as const, so a clip must be sorted before it is stored.
 */
#include "platform/anim/Clip.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/anim/ClipNameEvents.h"
#include "platform/math/NumberText.h"
#include "platform/settings/Settings.h"

namespace platform {
namespace {

using nlohmann::json;

// A number as the 32-bit real the clip keeps: one beyond that range would turn infinite.
float finite_number(const json& j, const std::string& file, const std::string& what) {
    if (!j.is_number()) throw ClipError(file, what + " must be a number");
    double d = j.get<double>();
    // Below 2^128 - 2^103 a double rounds to a finite 32-bit real (at most FLT_MAX).
    if (!(std::fabs(d) < 0x1.ffffffp127))
        throw ClipError(file, what + " must be a finite number in the 32-bit real range");
    return static_cast<float>(d);
}

Arg parse_arg(const json& j, const std::string& file, const std::string& where) {
    if (j.is_boolean()) return Arg::of(j.get<bool>());
    // Integers are tested before numbers in general, because is_number() accepts both: 3 becomes
    // an integer argument, while 3.0 goes on to the real case below.
    if (j.is_number_integer()) {
        auto v = j.get<long long>();
        if (v < INT32_MIN || v > INT32_MAX) throw ClipError(file, where + ": arg is out of range");
        return Arg::of(static_cast<std::int32_t>(v));
    }
    if (j.is_number()) return Arg::of(finite_number(j, file, where + ": arg"));
    if (j.is_string()) return Arg::of(j.get<std::string>());
    throw ClipError(file, where + ": arg must be a number, truth value or text");
}

void append_events(Clip& clip, std::vector<ClipEvent> events) {
    for (auto& e : events) clip.events.push_back(std::move(e));
}

} // namespace

void Clip::sort_events() {
    std::stable_sort(events.begin(), events.end(),
                     [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
}

Clip parse_clip(std::string_view text, const std::string& file) {
    // The last argument turns parse exceptions off. Bad text yields a discarded value instead,
    // which lets the error be a ClipError that names the file.
    json j = json::parse(text.begin(), text.end(), nullptr, false);
    if (j.is_discarded()) throw ClipError(file, "not valid JSON");
    if (!j.is_object()) throw ClipError(file, "a clip file must hold one JSON object");
    Clip clip;
    if (!j.contains("name") || !j["name"].is_string() || j["name"].get<std::string>().empty())
        throw ClipError(file, "\"name\" must be a non-empty text");
    clip.name = j["name"].get<std::string>();
    if (!j.contains("length")) throw ClipError(file, "\"length\" is missing");
    clip.length = finite_number(j["length"], file, "\"length\"");
    // Checked as the 32-bit real kept, so a length that rounds to 0 is refused too.
    if (!(clip.length >= kMinClipLength))
        throw ClipError(file, "\"length\" must be at least " + shortest_text(kMinClipLength) +
                                  " seconds");
    if (j.contains("loop")) {
        if (!j["loop"].is_boolean()) throw ClipError(file, "\"loop\" must be true or false");
        clip.loop = j["loop"].get<bool>();
    }
    if (j.contains("events")) {
        const json& list = j["events"];
        if (!list.is_array()) throw ClipError(file, "\"events\" must be a list");
        for (std::size_t i = 0; i < list.size(); ++i) {
            const json& e = list[i];
            std::string where = "event " + std::to_string(i);
            if (!e.is_object()) throw ClipError(file, where + " must be an object");
            ClipEvent ev;
            if (!e.contains("time")) throw ClipError(file, where + ": \"time\" is missing");
            ev.time = finite_number(e["time"], file, where + ": \"time\"");
            // Both ends are allowed: in a clip of 2 seconds, times 0 and 2 pass and 2.1 is
            // refused.
            if (ev.time < 0 || ev.time > clip.length)
                throw ClipError(file, where + ": \"time\" must lie between 0 and the length");
            if (!e.contains("function") || !e["function"].is_string() ||
                e["function"].get<std::string>().empty())
                throw ClipError(file, where + ": \"function\" must be a non-empty text");
            ev.function = e["function"].get<std::string>();
            if (e.contains("arg")) ev.arg = parse_arg(e["arg"], file, where);
            clip.events.push_back(std::move(ev));
        }
    }
    if (j.contains("events_from_name")) {
        const json& rule = j["events_from_name"];
        // A rule that is not text is turned into an empty one, so it ends in the same error as an
        // unknown rule name.
        std::string r = rule.is_string() ? rule.get<std::string>() : std::string();
        if (r == "attack") {
            try {
                append_events(clip, attack_events_from_name(clip.name, clip.length));
            } catch (const std::invalid_argument& e) {
                // The attack rule throws when the clip name holds no '@'. It does not know the
                // file, so the error is rethrown here as a ClipError.
                throw ClipError(file, e.what());
            }
        } else if (r == "cast") {
            // This rule uses only the length, so the clip name needs no '@'.
            append_events(clip, cast_events(clip.length));
        } else {
            throw ClipError(file, "\"events_from_name\" must be \"attack\" or \"cast\"");
        }
    }
    // The sort is stable and derived events were appended last, so at equal times the file's own
    // event stays ahead of the derived one.
    clip.sort_events();
    return clip;
}

ClipLibrary& ClipLibrary::global() {
    static ClipLibrary library(current_settings().content_dir.string());
    return library;
}

ClipLibrary::ClipLibrary(std::string root) : root_(std::move(root)) {}

std::shared_ptr<const Clip> ClipLibrary::get(const std::string& path) {
    auto it = clips_.find(path);
    if (it != clips_.end()) return it->second;
    // The full path serves for opening and for errors, while the cache key is the path as given.
    // Two spellings of the same file are therefore loaded and cached separately.
    std::string full = root_ + "/" + path;
    std::ifstream in(full, std::ios::binary);
    if (!in) throw ClipError(full, "cannot open the clip file");
    std::stringstream buffer;
    buffer << in.rdbuf();
    // A parse error leaves here before anything is cached, so the next get reads the file again.
    auto clip = std::make_shared<const Clip>(parse_clip(buffer.str(), full));
    clips_[path] = clip;
    return clip;
}

std::shared_ptr<const Clip> ClipLibrary::add(const std::string& path, Clip clip) {
    clip.sort_events();
    auto shared = std::make_shared<const Clip>(std::move(clip));
    // Replaces an earlier clip under this path. Whoever already holds the old pointer keeps the
    // old clip.
    clips_[path] = shared;
    return shared;
}

} // namespace platform
