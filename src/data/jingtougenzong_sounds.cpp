// The hub's sounds of combat: positional one-shots of launches, hits, deaths and areas, the
// monster sounds from the unit table, the audio slots with their 3D settings and the interface
// sound.
//
// Decisions:
// - A clip number outside the positional bank (or no bank in the scene) plays nothing and logs
//   an error naming the number; clip 0 is "no sound" and is silent without a log.

#include <string>

#include "data/jianzao_shuxing.h"
#include "data/jingtougenzong.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "survivor/shengyin_shuxing.h"

namespace data {

using platform::Object;
using platform::Vec3;

// Without a settings record the volume is 1, so sounds play at their own level.
float jingtougenzong::effects_volume() const {
    return shezhi_cundang ? shezhi_cundang->yinxiao : 1;
}

// The common path of the positional sounds in this file. `volume` is used as given, so a caller
// that wants the player's effects volume must multiply it in first.
void jingtougenzong::play_positional(Vec3 weizhi, std::int32_t clip, float volume) {
    // Tested before the bank, so that "no sound" stays quiet even in a scene without one.
    if (clip == 0) return;
    jianzao_shuxing* bank = jianzao_shuxing::jing.get();
    if (!bank || clip < 0 || clip >= static_cast<std::int32_t>(bank->hit_kaishi.size())) {
        platform::log_error("sound " + std::to_string(clip) +
                            " is not in the positional clip bank");
        return;
    }
    world().system<platform::AudioSystem>().play_at(
        bank->hit_kaishi[static_cast<std::size_t>(clip)], weizhi, volume, mix);
}

// `yinyue_daxiao` is a factor on the effects volume: 0.5 with an effects volume of 0.8 plays at
// 0.4.
void jingtougenzong::zidankaishihit_shengyin_kongjian(Vec3 weizhi, std::int32_t yinyue_num,
                                                      float yinyue_daxiao) {
    play_positional(weizhi, yinyue_num, effects_volume() * yinyue_daxiao);
}

void jingtougenzong::guaidie_shengyin_kongjian(Vec3 weizhi, std::int32_t yinyue_num,
                                               float yinyue_daxiao) {
    play_positional(weizhi, yinyue_num, effects_volume() * yinyue_daxiao);
}

void jingtougenzong::dulong_shengyin_kongjian(Vec3 weizhi, std::int32_t yinyue_num,
                                              float yinyue_daxiao) {
    play_positional(weizhi, yinyue_num, effects_volume() * yinyue_daxiao);
}

// Has a fixed clip and takes a fixed 0.8 of the effects volume; with that set to 0.5 the sound
// plays at 0.4.
void jingtougenzong::zidanfanwei_shengyin_kongjian(Vec3 weizhi) {
    play_positional(weizhi, kAreaSoundClip, 0.8f * effects_volume());
}

// `zidan_leixing` is used as a row number of the unit table, which gives both the clip (column 30)
// and its volume (column 31).
void jingtougenzong::guaikaishi_shengyin_kongjian(Vec3 weizhi, std::int32_t zidan_leixing) {
    const Table& units = tables.guai_shuxing_str;
    const std::int32_t clip = units.int16_at(zidan_leixing, 30);
    const float volume = units.real_at(zidan_leixing, 31);
    play_positional(weizhi, clip, volume); // the row's own volume, not the effects volume
}

// Counterpart of `guaikaishi_shengyin_kongjian` on columns 32 and 33. Here the row's volume is
// scaled by the effects volume, so the two sounds respond differently to the player's setting.
void jingtougenzong::guaihit_shengyin_kongjian(Vec3 weizhi, std::int32_t zidan_leixing) {
    const Table& units = tables.guai_shuxing_str;
    const std::int32_t clip = units.int16_at(zidan_leixing, 32);
    const float volume = units.real_at(zidan_leixing, 33);
    play_positional(weizhi, clip, volume * effects_volume());
}

// Prepares a short-lived object with a configured source in slot 8 but starts no sound itself. The
// object is already scheduled for destruction when it is returned, so the caller must not keep the
// pointer.
Object* jingtougenzong::jinbi_shengyin_kongjian(Vec3 weizhi) {
    Object& o = kong_game ? world().instantiate(*kong_game, weizhi, platform::Quat::identity())
                          : world().create_object("kong");
    // Needed for the bare object, which is created without a position; for the template copy it
    // repeats the position already given.
    o.set_position(weizhi);
    shengyin_zengjia(&o, 8, false);
    // The lifetime is the length of bank clip 5. It stays 0 when there is no bank, the bank has
    // five clips or fewer, or the clip does not load.
    float length = 0;
    if (jianzao_shuxing* bank = jianzao_shuxing::jing.get()) {
        if (bank->hit_kaishi.size() > 5)
            if (auto clip = platform::load_audio_clip(bank->hit_kaishi[5])) length = clip->length;
    }
    world().destroy(o, length);
    return &o;
}

// Returns the source in the numbered slot, creating it on first use. Later calls with the same
// number reuse that source but apply the 3D settings again, so changes made to those settings in
// between are lost. A null object gives null.
platform::AudioSource* jingtougenzong::shengyin_zengjia(Object* game, std::int32_t num,
                                                        bool kaibo) {
    if (!game) return nullptr;
    auto& slots = game->get_or_add_component<survivor::shengyin_shuxing>();
    platform::Handle<platform::AudioSource>* slot = &slots.shengyin;
    platform::Handle<platform::AudioSource>* numbered[] = {
        &slots.shengyin1, &slots.shengyin2, &slots.shengyin3, &slots.shengyin4, &slots.shengyin5,
        &slots.shengyin6, &slots.shengyin7, &slots.shengyin8, &slots.shengyin9};
    // Numbers 1 to 9 select the matching slot, shifted by one for the array. Any other number, 0
    // included, shares the unnumbered slot `shengyin`.
    if (num >= 1 && num <= 9) slot = numbered[num - 1];
    if (!*slot) *slot = &game->add_component<platform::AudioSource>();
    platform::AudioSource& source = **slot;
    shengyin_kongjian_kongzhi(source, kaibo);
    return &source;
}

void jingtougenzong::shengyin_kongjian_kongzhi(platform::AudioSource& audi, bool kaibo) {
    audi.rolloff = platform::Rolloff::Logarithmic;
    audi.spatial_blend = 1;
    audi.max_distance = 75;
    audi.min_distance = 45;
    // Sends the source through the same mixer group that `play_positional` uses.
    audi.output_group = mix;
    audi.play_on_awake = kaibo;
}

void jingtougenzong::ui_shengyin_kongzhi(std::int32_t yinyue_num) {
    jianzao_shuxing* bank = jianzao_shuxing::jing.get();
    platform::AudioSource* source = AudioSource_.get();
    // The clip list and the volume list are indexed by the same number, so it has to lie inside
    // both. The negative test comes first because the number is converted to an unsigned index
    // below.
    if (!bank || !source || yinyue_num < 0 ||
        yinyue_num >= static_cast<std::int32_t>(bank->ui_kongzhi_shengyin.size()) ||
        yinyue_num >= static_cast<std::int32_t>(shengyin__daxiao.size())) {
        platform::log_error("interface sound " + std::to_string(yinyue_num) +
                            " has no clip, volume or source");
        return;
    }
    const auto n = static_cast<std::size_t>(yinyue_num);
    source->play_one_shot(bank->ui_kongzhi_shengyin[n], shengyin__daxiao[n] * effects_volume());
}

} // namespace data
