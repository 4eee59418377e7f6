#pragma once
// A level entry of the survivor menu's level list, filled from the level entry "level#open":
// an open or closed picture, the level's four text rows, and a frame marking the choice. A
// closed level ignores clicks.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace survivor {

/// A level entry.
class guanka_mianban : public platform::Component {
    PLATFORM_COMPONENT(guanka_mianban)
public:
    /// 0 the picture, 1 the selection frame, 2 the text.
    std::vector<platform::Handle<platform::Object>> list;
    /// The level.
    std::int32_t guanka_int = 0;
    /// 0 the open picture, 1 the closed one.
    std::vector<platform::AssetRef> sprite;
    /// Open.
    bool kaiqi = false;

    void reflect(platform::Visitor& v) override;

    /// Fills the entry from `str` ("level#open"); std::runtime_error for a malformed one.
    void shengcheng(const std::string& str);
    /// Chooses this level when it is open; nothing when closed.
    void zhixing();
    /// Switches the frame off.
    void guanbi_biankuang();
};

} // namespace survivor
