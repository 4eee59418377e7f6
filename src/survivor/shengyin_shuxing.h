#pragma once
// Holder of the survivor scene's audio sources.

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"

namespace survivor {

/// Audio sources of the scene; no behaviour.
class shengyin_shuxing : public platform::Component {
    PLATFORM_COMPONENT(shengyin_shuxing)
public:
    platform::Handle<platform::AudioSource> chixu_shengyin, shengyin, shengyin1, shengyin2,
        shengyin3, shengyin4, shengyin5, shengyin6, shengyin7, shengyin8, shengyin9;

    void reflect(platform::Visitor& v) override;
};

} // namespace survivor
