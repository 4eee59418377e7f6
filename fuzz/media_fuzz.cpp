// Clip files, sound descriptions, sprite sheets and the HTTP settings file: any bytes read or
// give the reader's own error naming the file. Whatever clip was read plays without fault.
#include "FuzzSupport.h"

#include "platform/anim/Clip.h"
#include "platform/anim/ClipPlayback.h"
#include "platform/audio/AudioClip.h"
#include "platform/http/HttpSettings.h"
#include "platform/render/SpriteSheet.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text = fuzz::as_text(data, size);
    try {
        auto clip =
            std::make_shared<const platform::Clip>(platform::parse_clip(text, "clips/f.json"));
        platform::ClipPlayback playback;
        playback.play(0, clip);
        platform::ClipStep step;
        for (float dt : {0.0f, 0.02f, 0.5f, 3.0f}) playback.advance(dt, step);
    } catch (const platform::ClipError&) {}
    try {
        (void)platform::parse_audio_clip(text, "sounds/f.json");
    } catch (const platform::AudioError&) {}
    try {
        (void)platform::parse_sprite_sheet(text, "fx/sheet", "sprites/fx/sheet.json");
    } catch (const platform::SpriteError&) {}
    try {
        (void)platform::parse_http_settings(text, "http.json");
    } catch (const platform::HttpSettingsError&) {}
    return 0;
}
