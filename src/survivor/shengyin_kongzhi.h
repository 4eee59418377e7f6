#pragma once
// The survivor sound object: plays one-shot sounds at a point at the stored sound volume.
// Clip roles: 0 a unit is hit, 1 a unit dies, 2 coins are gained. A kept singleton.

#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/math/Vec.h"

namespace survivor {

/// The survivor sound object.
class shengyin_kongzhi : public platform::Component {
    PLATFORM_COMPONENT(shengyin_kongzhi)
public:
    /// Clip of a unit being hit, of a death and of coins gained.
    static constexpr int kHit = 0, kDeath = 1, kCoins = 2;

    /// Audio source (scene data, not read by code).
    platform::Handle<platform::AudioSource> source;
    /// The live sound object.
    static platform::Handle<shengyin_kongzhi> jing;
    /// The clips (scene data).
    std::vector<platform::AssetRef> clipList;

    void reflect(platform::Visitor& v) override {
        platform::visit(v, "source", source);
        platform::visit(v, "clipList", clipList);
    }
    /// Registers as `jing` (or destroys its own object) and keeps the object.
    void on_created() override;
    /// Plays clip `yinyue_num` once at `weizhi` with the stored volume x `yinyue_daxiao`;
    /// platform::SlotError for an index outside the clips (no sound).
    void zidankaishi_shengyin_kongjian(platform::Vec3 weizhi, int yinyue_num, float yinyue_daxiao);
};

} // namespace survivor
