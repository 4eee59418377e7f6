/*
 * Adds the four navigation components to the type registry; PathAgent also gets the named
 * operation "stop", bound to its method.
 */
#include "platform/nav/NavRegistration.h"

#include "platform/core/TypeRegistry.h"
#include "platform/nav/GroundSensor.h"
#include "platform/nav/PathAgent.h"

namespace platform {

void register_nav_types(TypeRegistry& registry) {
    registry.add<PathAgent>().op("stop", &PathAgent::stop);
    registry.add<Seeker>();
    registry.add<AvoidanceAgent>();
    registry.add<GroundMover>();
}

} // namespace platform
