#pragma once
// Clips as content: a name, a length in seconds, a loop flag and events at times that call
// named operations (with zero or one argument) on the components of the playing object.
// Clip files live under content/clips/ as JSON (format in docs/architecture/clips.md). A clip
// file may ask for the events that the clip-name rules derive (ClipNameEvents.h); the loader
// appends them, so the content build never writes those times by hand. Bad files raise a
// ClipError naming the file; nothing in a file can crash the program.

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/Arg.h"

namespace platform {

/// The shortest length a clip file may give (seconds). Shorter loops would fire thousands of
/// cycles a frame; a clip built in code may still be shorter, even 0 (it then plays once).
constexpr float kMinClipLength = 0.001f;

/// One event of a clip: at `time` seconds into the clip, call `function` with `arg`.
struct ClipEvent {
    float time = 0;
    std::string function;
    Arg arg;
};

/// A clip: its events are kept sorted by time (stable for equal times).
struct Clip {
    std::string name;
    float length = 1;
    bool loop = false;
    std::vector<ClipEvent> events;

    /// Sorts the events by time, keeping file order among equal times.
    void sort_events();
};

/// A clip file that could not be read or holds bad values.
class ClipError : public std::runtime_error {
public:
    ClipError(std::string file, const std::string& what)
        : std::runtime_error(file + ": " + what), file_(std::move(file)) {}
    const std::string& file() const { return file_; }

private:
    std::string file_;
};

/// Parses clip JSON `text`; `file` names the source in errors.
Clip parse_clip(std::string_view text, const std::string& file);

/// Clips by content path ("clips/walk.json"), loaded once and shared.
class ClipLibrary {
public:
    /// The program's library, rooted at the content folder of the settings in force at first use.
    static ClipLibrary& global();
    /// A library reading files below `root`.
    explicit ClipLibrary(std::string root);

    /// The clip at `path` (relative to the root), loading it on first use. Throws ClipError.
    std::shared_ptr<const Clip> get(const std::string& path);
    /// Registers an in-memory clip under `path` (tests and generated content).
    std::shared_ptr<const Clip> add(const std::string& path, Clip clip);
    /// Forgets every cached clip.
    void clear() { clips_.clear(); }
    const std::string& root() const { return root_; }

private:
    std::string root_;
    std::unordered_map<std::string, std::shared_ptr<const Clip>> clips_;
};

} // namespace platform
