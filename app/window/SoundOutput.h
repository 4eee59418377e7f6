#pragma once
// Plays the world's sounds through SDL2_mixer, reading only what the audio layer decided:
// - one-shots (a source's play_one_shot and play_at) start on a free channel as the audio
//   system records them, at the gain it computed (volume, distance, mixer group);
// - sources are followed every frame: a source that starts gets a channel (looping when it
//   loops), its channel's volume follows volume x distance x its group's gain (so the "Music"
//   and "SFX" parameters act at once), and the channel stops when the source stops or goes.
// The sound file is the clip's `file`, beside its description in content/sounds/. A clip with
// no file plays a short tone of its own pitch (from its name) when it is a one-shot or a
// non-looping source; a looping clip with no file stays silent. Without an audio device the
// output stays off and the game runs the same.

#include <SDL_mixer.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"

namespace platform {
class World;
}

namespace app::window {

/// The mixer output of one world.
class SoundOutput {
public:
    /// Opens the audio device; stays silent when it cannot.
    explicit SoundOutput(std::string content_dir);
    ~SoundOutput();
    SoundOutput(const SoundOutput&) = delete;
    SoundOutput& operator=(const SoundOutput&) = delete;
    /// Takes the world's audio records from now on.
    void attach(platform::World& world);
    /// Follows the sources after a frame.
    void after_frame(platform::World& world);
    bool open() const { return open_; }
    /// Channels started so far (one-shots and sources).
    int started() const { return started_; }

private:
    struct Sound {
        Mix_Chunk* chunk = nullptr;
        std::vector<Sint16> samples; // a made tone's samples, owned here
    };
    void on_record(const platform::PlayRecord& r);
    Mix_Chunk* chunk_for(const platform::AudioClip& clip, bool looping);
    Mix_Chunk* tone(const platform::AudioClip& clip);
    int play(Mix_Chunk* c, float gain, bool loop);

    std::string content_;
    bool open_ = false;
    int frequency_ = 44100;
    int channels_ = 2;
    int started_ = 0;
    std::map<std::string, std::unique_ptr<Sound>> sounds_;
    struct Followed {
        platform::Handle<platform::AudioSource> source;
        int channel = -1;
    };
    std::vector<Followed> followed_;
    std::vector<std::string> started_sources_; // source object names recorded this frame
};

} // namespace app::window
