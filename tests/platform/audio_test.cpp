// Audio: sound descriptions, the mixer's exposed parameters, one-shots at a point, sources,
// and the record of what played.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

using namespace platform;

// Checks playback through the list of PlayRecords that AudioSystem keeps: play_at and AudioSource
// add records holding the volume and gain worked out for the sound. Clips are looked up by path in
// an AudioClipLibrary, and the AudioWorld fixture adds two clips to the global one so that its
// tests need no sound files. The gain combines the volume, the distance to the listener and the
// mixer's group gain, while stepping the World moves playing sources towards their end.
TEST(AudioClips, DescriptionsLoadAndBadOnesNameTheFile) {
    for (const auto& f :
         std::filesystem::directory_iterator(std::string(VANDREL_CONTENT_DIR) + "/sounds")) {
        if (f.path().extension() != ".json") continue; // recordings and their script
        AudioClipLibrary lib(VANDREL_CONTENT_DIR);
        auto c = lib.get("sounds/" + f.path().filename().string());
        EXPECT_GT(c->length, 0);
    }
    // Bad in different ways: not JSON, not an object, a missing name or length, a zero length, a
    // file that is not a string. The last number is too large even for a 64-bit real.
    const char* bad[] = {"",
                         "[]",
                         R"({"length":1})",
                         R"({"name":"a"})",
                         R"({"name":"a","length":0})",
                         R"({"name":"a","length":1,"file":3})",
                         R"({"name":"a","length":1e-50})", // 0 as a 32-bit real
                         R"({"name":"a","length":1e300})", // infinite as a 32-bit real
                         R"({"name":"a","length":1e400})"};
    for (const char* text : bad) {
        try {
            parse_audio_clip(text, "sounds/bad.json");
            ADD_FAILURE() << text;
        } catch (const AudioError& e) {
            // The parser is given text only, so the name in the error has to be the one passed
            // beside it.
            EXPECT_EQ(e.file(), "sounds/bad.json");
        }
    }
    AudioClipLibrary lib("/nonexistent");
    EXPECT_THROW(lib.get("sounds/x.json"), AudioError);
}

TEST(AudioMixerTest, ExposedParametersAreLinearGainsClamped) {
    AudioMixer m;
    // Starts at a value no gain can have, so the 1 below must have been written by get_float.
    float v = -1;
    EXPECT_TRUE(m.get_float("Music", v));
    EXPECT_FLOAT_EQ(v, 1);
    EXPECT_TRUE(m.set_float("Music", 0.25f));
    // Out of range is not a failure: the call succeeds and 3 is stored as 1, as the "sfx" gain
    // below shows.
    EXPECT_TRUE(m.set_float("SFX", 3));
    // A name that was not exposed is reported with false, and setting it does not create it.
    EXPECT_FALSE(m.set_float("Voice", 0.5f));
    EXPECT_FALSE(m.get_float("Voice", v));
    EXPECT_FLOAT_EQ(m.output_gain("mix"), 0.25f);
    EXPECT_FLOAT_EQ(m.output_gain("sfx"), 1);
    // NaN compares false with everything, so an ordinary clamp could let it through; it has to end
    // as silence.
    EXPECT_TRUE(m.set_float("SFX", NAN));
    EXPECT_FLOAT_EQ(m.output_gain("sfx"), 0);
    // Ties the parameter name to the group, so that setting "Master" reaches the parent of "sfx":
    // 0.5 x 0.5 = 0.25.
    m.expose("Master", "master");
    m.set_float("Master", 0.5f);
    m.set_float("SFX", 0.5f);
    EXPECT_FLOAT_EQ(m.output_gain("sfx"), 0.25f);    // child times parent
    EXPECT_FLOAT_EQ(m.output_gain("nowhere"), 0.5f); // unknown groups go to master
}

namespace {
struct AudioWorld : ::testing::Test {
    World world;
    // Initialised from world, so it must stay declared after it.
    AudioSystem& audio = world.system<AudioSystem>();
    void SetUp() override {
        // SetUp runs before each test of the fixture, so in one process the same paths are added
        // to the global library again.
        AudioClipLibrary::global().add("test/hit.json", {"hit", 0.5f, ""});
        AudioClipLibrary::global().add("test/music.json", {"music", 2, ""});
    }
};
} // namespace

TEST_F(AudioWorld, OneShotsAtAPointAreRecordedWithAttenuationAndGroupGain) {
    audio.play_at(AssetRef{"test/hit.json"}, {10, 0, 0}, 0.6f);
    ASSERT_EQ(audio.played().size(), 1u);
    EXPECT_EQ(audio.played()[0].clip, "hit");
    EXPECT_EQ(audio.played()[0].position, (Vec3{10, 0, 0}));
    EXPECT_FLOAT_EQ(audio.played()[0].gain, 0.6f); // no listener: no attenuation
    Object& cam = world.create_object("camera");
    audio.set_listener(&cam);
    audio.mixer().set_float("Music", 0.5f);
    audio.play_at(AssetRef{"test/hit.json"}, {4, 0, 0}, 2.0f); // clamped to 1
    EXPECT_FLOAT_EQ(audio.played()[1].volume, 1);
    EXPECT_FLOAT_EQ(audio.played()[1].gain, 0.25f * 0.5f); // min 1 / distance 4, times "mix"
    // Half a unit is nearer than the minimum distance of 1, so the gain stays at 1 instead of
    // rising to 1 / 0.5 = 2. The "Music" setting does not touch "sfx".
    audio.play_at(AssetRef{"test/hit.json"}, {0, 0, 0.5f}, 1, "sfx");
    EXPECT_FLOAT_EQ(audio.played()[2].gain, 1);
    // An empty reference and an unknown clip neither throw nor leave a record; the unknown one is
    // named in the log.
    LogCapture log;
    audio.play_at(AssetRef{}, {}, 1);
    audio.play_at(AssetRef{"test/none.json"}, {}, 1);
    EXPECT_EQ(audio.played().size(), 3u);
    EXPECT_TRUE(log.contains("test/none.json"));
}

TEST_F(AudioWorld, SourcesPlayStopAndFinishOnRealTime) {
    Object& hub = world.create_object("hub");
    auto& music = hub.add_component<AudioSource>();
    music.clip = {"test/music.json"};
    music.volume = 0.8f;
    music.output_group = "mix";
    music.play();
    EXPECT_TRUE(music.is_playing());
    ASSERT_EQ(audio.played().size(), 1u);
    EXPECT_EQ(audio.played()[0].kind, PlayRecord::Kind::Source);
    EXPECT_EQ(audio.played()[0].source, "hub");
    // Sources run on real time, so a time scale of 0 does not hold them. The clip lasts 2 seconds:
    // still playing after 1.5, over after 2.5.
    world.clock().set_time_scale(0);
    world.step(1.5f);
    EXPECT_TRUE(music.is_playing());
    world.step(1.0f);
    EXPECT_FALSE(music.is_playing()); // ended while paused
    music.loop = true;
    music.play();
    // Five seconds is more than two rounds of the 2-second clip.
    for (int i = 0; i < 5; ++i) world.step(1);
    EXPECT_TRUE(music.is_playing());
    music.stop();
    EXPECT_FALSE(music.is_playing());
    // A one-shot is scaled by the source's own volume, 0.8 x 0.5 = 0.4, and works although the
    // source was stopped.
    music.play_one_shot({"test/hit.json"}, 0.5f);
    EXPECT_EQ(audio.played().back().kind, PlayRecord::Kind::SourceOneShot);
    EXPECT_FLOAT_EQ(audio.played().back().volume, 0.4f);
}

TEST_F(AudioWorld, RuntimeSourceWithRolloffPlaysWhenEnabled) {
    Object& cam = world.create_object("camera");
    audio.set_listener(&cam);
    Object& o = world.create_object("bullet");
    o.set_position({60, 0, 0});
    // Switched off before the component is added, so that play_on_awake waits until the fields
    // below are set.
    o.set_active(false);
    auto& s = o.add_component<AudioSource>();
    s.clip = {"test/hit.json"};
    s.play_on_awake = true;
    s.spatial_blend = 1;
    s.min_distance = 45;
    s.max_distance = 75;
    s.output_group = "mix";
    EXPECT_TRUE(audio.played().empty());
    o.set_active(true);
    ASSERT_EQ(audio.played().size(), 1u);
    // The default rolloff is minimum distance over distance, here 45 / 60 = 0.75.
    EXPECT_FLOAT_EQ(audio.played()[0].gain, 45.0f / 60.0f);
    s.rolloff = Rolloff::Linear;
    s.play();
    EXPECT_FLOAT_EQ(audio.played()[1].gain, 0.5f); // half way from 45 to 75
    std::vector<std::string> heard;
    // The callback hears only what plays after it is set; the two earlier plays are not repeated
    // to it.
    audio.set_output([&](const PlayRecord& r) { heard.push_back(r.clip); });
    audio.play_at(AssetRef{"test/hit.json"}, {}, 1);
    EXPECT_EQ(heard, std::vector<std::string>{"hit"});
}
