/*
 * Passes advert requests on to the world's advert service and turns a completed rewarded video
 * into a revive. The service is looked up on each call and not stored, so the component keeps no
 * state of its own.
 */
#include "data/guanggao.h"

#include "platform/ads/AdvertSystem.h"
#include "platform/core/World.h"
#include "survivor/uimianban.h"

namespace data {

namespace {
platform::AdService& service(const platform::Component& c) {
    return c.world().system<platform::AdvertSystem>().service();
}
} // namespace

void guanggao::on_created() {
    service(*this).initialize();
}

void guanggao::update() {
    const platform::AdService& ads = service(*this);
    (void)ads.interstitial_available();
    (void)ads.rewarded_available();
}

void guanggao::ShawBanner() {
    service(*this).show_banner(platform::BannerPosition::Bottom);
}

void guanggao::HideBanner() {
    service(*this).hide_banner();
}

void guanggao::ShowInterstitial() {
    service(*this).show_interstitial();
}

void guanggao::ShowRewardedVideo() {
    // The callback holds a handle instead of this because the video can finish after the component
    // is destroyed; get() then gives null and the result is dropped.
    platform::Handle<guanggao> self(this);
    service(*this).show_rewarded([self](bool completed) {
        if (guanggao* g = self.get()) g->CompleteMethod(completed);
    });
}

void guanggao::CompleteMethod(bool completed) {
    if (!completed) return;
    if (survivor::uimianban* screens = survivor::uimianban::jing.get()) screens->fuhuo_zhixing();
}

} // namespace data
