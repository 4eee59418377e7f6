/*
 * Starts with a desktop service in place, so service() works before set_service, and advances it
 * in the Input phase alone.
 */
#include "platform/ads/AdvertSystem.h"

#include "platform/ads/DesktopAdService.h"
#include "platform/core/World.h"

namespace platform {

AdvertSystem::AdvertSystem() : service_(std::make_unique<DesktopAdService>()) {}

void AdvertSystem::run(World& world, Phase phase, float) {
    if (phase != Phase::Input) return;
    service_->update(world.clock().real_delta());
}

} // namespace platform
