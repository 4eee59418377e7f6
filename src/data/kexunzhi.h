#pragma once
// A scene singleton with only its static `jing`; nothing reads it. When created it becomes
// `jing` if none is live, otherwise it destroys its own object.

#include "data/Singleton.h"
#include "platform/core/Component.h"

namespace data {

/// Scene singleton without data.
class kexunzhi : public platform::Component {
    PLATFORM_COMPONENT(kexunzhi)
public:
    /// The live one.
    static inline platform::Handle<kexunzhi> jing;
    void on_created() override { become_singleton(*this, jing, false); }
};

} // namespace data
