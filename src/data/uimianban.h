#pragma once
// The survivor screens: this part holds the watch-advert operation and the revive that the
// rewarded advert's completion runs. The pages, panels, counters and the rest of the revive
// flow come with the rest of the screens.
//
// Decisions:
// - `kanguanggao` takes the advert component from the survivor hub's object; with no live hub
//   or no advert component there it raises platform::SlotError (the button call ends).
// - `fuhuo_zhixing` here resumes the game (time scale 1); the player's revival (health and
//   death flag) and the panel switch join it with the survivor unit and panels.

#include "platform/core/Component.h"

namespace data {

/// The survivor screens.
class uimianban : public platform::Component {
    PLATFORM_COMPONENT(uimianban)
public:
    /// The live screens.
    static platform::Handle<uimianban> jing;

    void on_created() override;

    /// Asks the advert component on the survivor hub's object for a rewarded video.
    void kanguanggao();
    /// Revives the survivor player.
    void fuhuo_zhixing();
};

} // namespace data
