#pragma once
// The audio-clip bank of the dungeon hub: eleven clip lists set by the scene (content paths of
// sound descriptions). Only `hit_kaishi` (positional sounds by clip number) and
// `ui_kongzhi_shengyin` (interface sounds 0 to 26) are read. A scene singleton, not kept: the
// first copy becomes `jing`, a later one destroys its own object.

#include <vector>

#include "platform/core/Component.h"

namespace data {

/// The clip bank.
class jianzao_shuxing : public platform::Component {
    PLATFORM_COMPONENT(jianzao_shuxing)
public:
    // Clip lists, content paths of sound descriptions (scene).
    std::vector<platform::AssetRef> gongji_kaishi;
    std::vector<platform::AssetRef> hit_kaishi;
    std::vector<platform::AssetRef> zhong_gongji_kaishi;
    std::vector<platform::AssetRef> punch_kaishi;
    std::vector<platform::AssetRef> baoji_kaishi;
    std::vector<platform::AssetRef> da_hit_kaishi;
    std::vector<platform::AssetRef> lizi_kaishi;
    std::vector<platform::AssetRef> lizi_jieshu;
    std::vector<platform::AssetRef> lizi_hitkaishi;
    std::vector<platform::AssetRef> lizi_hitjieshu;
    std::vector<platform::AssetRef> ui_kongzhi_shengyin;
    /// The live bank.
    static platform::Handle<jianzao_shuxing> jing;

    void reflect(platform::Visitor& v) override;
    void on_created() override;
};

} // namespace data
