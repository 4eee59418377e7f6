#pragma once
// Puts the world's advert service into the frame: in the Input phase it advances the service
// by the frame's real time, so completions arrive on the main thread at the start of a frame,
// also while the game is paused. The service is the desktop stand-in unless a test or the
// program sets another one. Game components reach it with world().system<AdvertSystem>().

#include <memory>

#include "platform/ads/AdService.h"
#include "platform/core/System.h"

namespace platform {

/// Owns and updates the world's advert service.
class AdvertSystem final : public System {
public:
    AdvertSystem();
    /// Replaces the service (e.g. with a ScriptedAdService in tests).
    void set_service(std::unique_ptr<AdService> service) { service_ = std::move(service); }
    /// The service in use.
    AdService& service() { return *service_; }

    void run(World& world, Phase phase, float dt) override;

private:
    std::unique_ptr<AdService> service_;
};

} // namespace platform
