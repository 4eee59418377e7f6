/*
 * Turns what the audio layer decided into mixer channels. One-shot records are played as they
 * arrive in the callback that attach sets, while Source records only leave an object name, which
 * after_frame uses to tell a restarted source from one still running. Both routes get their chunk
 * from chunk_for, which loads or makes it once and keeps it in sounds_, and start it through play.
 * after_frame belongs once after each world step, because it clears the names at its end.
 */
#include "window/SoundOutput.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>

#include "platform/core/World.h"
#include "platform/log/Log.h"

namespace app::window {

using namespace platform;

namespace {

constexpr int kChannels = 32;
constexpr float kToneSeconds = 0.15f;

// A gain 0..1 as a mixer volume (NaN and below 0 are silent).
int mix_volume(float gain) {
    // Written as a negation because NaN fails every comparison and so lands here too.
    if (!(gain > 0)) return 0;
    // A gain of 0.5 gives 64 of the mixer's 128, and gains above 1 stay at 128.
    return static_cast<int>(std::lround(std::min(gain, 1.0f) * MIX_MAX_VOLUME));
}

// Runs `open` with standard error sent to a temporary file, so that the sound library's own
// lines (ALSA prints eight when there is no device) do not reach the player, and returns its
// result. What was written is passed on when the device opened after all.
bool quietly(const std::function<bool()>& open) {
    std::fflush(stderr);
    // Keeps the real standard error reachable while descriptor 2 points at the temporary file.
    int saved = ::dup(2);
    std::FILE* held = std::tmpfile();
    // When the redirection cannot be set up, the device is still opened, just with its messages
    // showing.
    if (saved < 0 || !held || ::dup2(::fileno(held), 2) < 0) {
        if (held) std::fclose(held);
        if (saved >= 0) ::close(saved);
        return open();
    }
    bool ok = open();
    // Must come before descriptor 2 is restored, or text still buffered would go to the real
    // standard error instead of the file.
    std::fflush(stderr);
    ::dup2(saved, 2);
    ::close(saved);
    if (ok) {
        // Descriptor 2 shared its file position with `held`, so reading would otherwise begin at
        // the end of what was written.
        std::rewind(held);
        char buf[512];
        for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, held)) > 0;)
            std::fwrite(buf, 1, n, stderr);
    }
    std::fclose(held);
    return ok;
}

} // namespace

SoundOutput::SoundOutput(std::string content_dir) : content_(std::move(content_dir)) {
    if (!quietly([] { return Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) == 0; })) {
        log_warning(std::string("window: no sound output (no usable audio device): ") +
                    Mix_GetError());
        return;
    }
    Uint16 format = 0;
    // The device may settle on other values than those asked for, and tone() builds its samples
    // from the rate and channel count read here.
    Mix_QuerySpec(&frequency_, &format, &channels_);
    Mix_AllocateChannels(kChannels);
    // tone() writes Sint16 samples straight in the device's format, so another format would play
    // them as noise.
    open_ = format == AUDIO_S16SYS;
    if (!open_) {
        log_warning("window: the sound device does not take 16-bit samples; sound is off");
        // Closed here because the destructor returns early when open_ is false.
        Mix_CloseAudio();
    }
}

SoundOutput::~SoundOutput() {
    if (!open_) return;
    // Channels stop first, since they read from the chunks freed next. For a tone, Mix_FreeChunk
    // releases only the chunk itself; the samples go with their Sound.
    Mix_HaltChannel(-1);
    for (auto& [name, s] : sounds_)
        if (s->chunk) Mix_FreeChunk(s->chunk);
    Mix_CloseAudio();
}

void SoundOutput::attach(World& world) {
    // The callback holds `this`, so this object must outlive the audio system's use of it.
    world.system<AudioSystem>().set_output([this](const PlayRecord& r) { on_record(r); });
}

// Makes a fading sine for a clip without a file and stores it under "tone:" plus the clip's name.
// A hash remainder of 12 gives 440 Hz, one octave above the base.
Mix_Chunk* SoundOutput::tone(const AudioClip& clip) {
    auto sound = std::make_unique<Sound>();
    float seconds = std::min(clip.length, kToneSeconds);
    // A clip of 1 s is cut to 0.15 s, which at 44100 Hz is 6615 frames, or 13230 samples in
    // stereo.
    auto frames = static_cast<std::size_t>(seconds * static_cast<float>(frequency_));
    // A pitch from the name: one of two octaves of semitones above A3.
    float pitch =
        220.0f *
        std::pow(2.0f, static_cast<float>(std::hash<std::string>{}(clip.name) % 24) / 12.0f);
    sound->samples.resize(frames * static_cast<std::size_t>(channels_));
    for (std::size_t i = 0; i < frames; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(frequency_);
        // Falls in a straight line from 1 towards 0, so the tone does not end in a click.
        float envelope = 1 - static_cast<float>(i) / static_cast<float>(frames);
        auto v = static_cast<Sint16>(std::sin(2 * 3.14159265f * pitch * t) * envelope * 9000);
        for (int c = 0; c < channels_; ++c)
            sound->samples[i * static_cast<std::size_t>(channels_) + static_cast<std::size_t>(c)] =
                v;
    }
    // The chunk points at the vector's memory without copying it, so the samples must not be
    // resized afterwards and stay in the same Sound as the chunk.
    sound->chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(sound->samples.data()),
                                     static_cast<Uint32>(sound->samples.size() * sizeof(Sint16)));
    Mix_Chunk* c = sound->chunk;
    sounds_["tone:" + clip.name] = std::move(sound);
    return c;
}

Mix_Chunk* SoundOutput::chunk_for(const AudioClip& clip, bool looping) {
    if (clip.file.empty()) {
        if (looping) return nullptr;
        auto it = sounds_.find("tone:" + clip.name);
        return it != sounds_.end() ? it->second->chunk : tone(clip);
    }
    std::string path = content_ + "/sounds/" + clip.file;
    auto it = sounds_.find(path);
    // May be null: a file that failed earlier is remembered, so it is neither read nor warned
    // about again.
    if (it != sounds_.end()) return it->second->chunk;
    auto sound = std::make_unique<Sound>();
    if (clip.file.find("..") == std::string::npos && std::filesystem::is_regular_file(path))
        sound->chunk = Mix_LoadWAV(path.c_str());
    if (!sound->chunk) log_warning("window: cannot play sound file " + path);
    Mix_Chunk* c = sound->chunk;
    sounds_[path] = std::move(sound);
    return c;
}

int SoundOutput::play(Mix_Chunk* c, float gain, bool loop) {
    if (!c) return -1;
    // Takes the first free channel; when all 32 are busy the call fails and the sound is dropped.
    int ch = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    if (ch < 0) return -1;
    // A channel keeps the volume of its previous sound, so it is set at every start.
    Mix_Volume(ch, mix_volume(gain));
    ++started_;
    return ch;
}

void SoundOutput::on_record(const PlayRecord& r) {
    if (r.kind == PlayRecord::Kind::Source) {
        started_sources_.push_back(r.source);
        return;
    }
    if (!open_) return;
    std::shared_ptr<const AudioClip> clip;
    try {
        clip = AudioClipLibrary::global().get("sounds/" + r.clip + ".json");
    } catch (const AudioError&) {
        // Without a usable description the clip's name alone still yields a tone, because the
        // empty file sends chunk_for to tone().
        clip = std::make_shared<AudioClip>(AudioClip{r.clip, kToneSeconds, ""});
    }
    play(chunk_for(*clip, false), r.gain, false);
}

void SoundOutput::after_frame(World& world) {
    auto& audio = world.system<AudioSystem>();
    float real = world.clock().real_delta();
    // Channels of sources that stopped or went.
    std::erase_if(followed_, [](Followed& f) {
        AudioSource* s = f.source.get();
        bool keep = s && s->is_playing() && s->is_live();
        // The -1 of a silent source must not get through, as Mix_HaltChannel takes it to mean all
        // channels.
        if (!keep && f.channel >= 0) Mix_HaltChannel(f.channel);
        return !keep;
    });
    for (AudioSource* s : world.find_all<AudioSource>()) {
        if (!s->is_playing()) continue;
        auto it = std::find_if(followed_.begin(), followed_.end(),
                               [s](const Followed& f) { return f.source.get() == s; });
        // Object names can be shared, so the source's time must also lie within the last real
        // delta: at 0.016 s per frame, a time of 0.016 passes and 2.0 does not.
        bool restarted =
            s->time() <= real + 1e-4f && std::find(started_sources_.begin(), started_sources_.end(),
                                                   s->object().name()) != started_sources_.end();
        if (it != followed_.end() && !restarted) {
            if (it->channel >= 0)
                Mix_Volume(
                    it->channel,
                    mix_volume(s->volume *
                               audio.attenuation(s->object().position(), s->spatial_blend,
                                                 s->rolloff, s->min_distance, s->max_distance) *
                               audio.mixer().output_gain(s->output_group)));
            continue;
        }
        if (it != followed_.end() && it->channel >= 0) Mix_HaltChannel(it->channel);
        if (it != followed_.end()) followed_.erase(it);
        int ch = -1;
        if (open_)
            if (auto clip = load_audio_clip(s->clip)) {
                float gain = s->volume * audio.mixer().output_gain(s->output_group);
                ch = play(chunk_for(*clip, s->loop), gain, s->loop);
            }
        // Stored even when ch is -1, so a source that got no channel is not tried again each
        // frame.
        followed_.push_back({Handle<AudioSource>(s), ch});
    }
    started_sources_.clear();
}

} // namespace app::window
