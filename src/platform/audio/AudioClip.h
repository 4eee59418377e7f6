#pragma once
// Sound clips as content: content/sounds/<name>.json gives the clip's name, its length in
// seconds and the sound file the window plays (format in docs/architecture/clips.md). Headless
// runs need only the name and length. A bad file raises an AudioError naming the file.

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>

namespace platform {

/// One sound.
struct AudioClip {
    std::string name;
    float length = 0;
    std::string file; // the sound file beside the description, for the window
};

/// A sound description that could not be read.
class AudioError : public std::runtime_error {
public:
    AudioError(std::string file, const std::string& what)
        : std::runtime_error(file + ": " + what), file_(std::move(file)) {}
    const std::string& file() const { return file_; }

private:
    std::string file_;
};

/// Parses a sound description; `file` names it in errors.
AudioClip parse_audio_clip(std::string_view text, const std::string& file);

/// Sound clips by content path, loaded once.
class AudioClipLibrary {
public:
    static AudioClipLibrary& global();
    explicit AudioClipLibrary(std::string root);
    /// The clip at `path` (e.g. "sounds/hit.json"). Throws AudioError.
    std::shared_ptr<const AudioClip> get(const std::string& path);
    /// Registers an in-memory clip.
    std::shared_ptr<const AudioClip> add(const std::string& path, AudioClip clip);

private:
    std::string root_;
    std::unordered_map<std::string, std::shared_ptr<const AudioClip>> clips_;
};

} // namespace platform
