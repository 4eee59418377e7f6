#pragma once
// A component without fields or operations that the scene carries.

#include "platform/core/Component.h"

namespace data {

/// Empty scene component.
class guanggao_danyuan : public platform::Component {
    PLATFORM_COMPONENT(guanggao_danyuan)
};

} // namespace data
