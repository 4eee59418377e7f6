#pragma once
// A component without fields or operations that the scene carries.

#include "platform/core/Component.h"

namespace data {

/// Empty scene component.
class huishouzhan : public platform::Component {
    PLATFORM_COMPONENT(huishouzhan)
};

} // namespace data
