#pragma once
// The advert component of the survivor hub's object, over the world's advert service
// (platform/ads: the desktop stand-in for players, the scripted double in tests).
//
// Decisions:
// - The service is initialised once per created component; every frame the component asks
//   whether an interstitial and a rewarded video are available (the answers are not used).
// - The rewarded video's completion comes on the main thread, once per show. A completion with
//   true runs the survivor revive `fuhuo_zhixing` of the live `uimianban`; with false, or when
//   this component or the screens are gone by then, nothing happens.

#include <string>

#include "platform/core/Component.h"

namespace data {

/// Thin component over the advert service.
class guanggao : public platform::Component {
    PLATFORM_COMPONENT(guanggao)
public:
    void on_created() override;
    void update() override;

    /// Shows a plain banner at the bottom of the screen.
    void ShawBanner();
    /// Hides the banner.
    void HideBanner();
    /// Shows an interstitial advert.
    void ShowInterstitial();
    /// Shows a rewarded video whose completion calls CompleteMethod.
    void ShowRewardedVideo();
    /// Completion of the rewarded video: revives the survivor player when completed.
    void CompleteMethod(bool completed);
};

/// Advert account settings set by the scene; nothing reads them.
class guanggao_shuxing : public platform::Component {
    PLATFORM_COMPONENT(guanggao_shuxing)
public:
    std::string _gameId_a; // account id of one store
    std::string _gameId_b; // account id of the other store
    bool _testMode = true; // test adverts
    std::string _gameId;   // the id in use

    void reflect(platform::Visitor& v) override {
        platform::visit(v, "_gameId_a", _gameId_a);
        platform::visit(v, "_gameId_b", _gameId_b);
        platform::visit(v, "_testMode", _testMode);
        platform::visit(v, "_gameId", _gameId);
    }
};

} // namespace data
