#pragma once
// The dungeon screen controller: this part holds the widget slots `gezi` and the text slots
// `text_ui` that the language switch and the save button use, with the translation
// operations, the tab and screen switching and the settings panel that the dungeon start-up
// uses. Its own start, the overlays, the pause and the action buttons come with the rest of
// the controller.
//
// Decisions:
// - `gezi` are object handles and `text_ui` label handles, filled by the scene. Every access
//   is checked (SlotAccess.h): a missing slot or an object without the component asked for
//   raises platform::SlotError, which ends the calling operation.
// - The language options sit in `gezi` 57 to 63: the six languages in 58 to 63 and a seventh
//   option in 57 that repeats the language of slot 58 (the untick walks 62 down to 57, the
//   start-up restore 63 down to 58, so every slot from 57 to 63 carries an option).

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/Label.h"

namespace data {

class jingtougenzong;

/// The dungeon screen controller.
class jiemian_kongzhi : public platform::Component {
    PLATFORM_COMPONENT(jiemian_kongzhi)
public:
    /// The live controller.
    static platform::Handle<jiemian_kongzhi> jing;

    /// Widget slots (scene).
    std::vector<platform::Handle<platform::Object>> gezi;
    /// Text slots (scene).
    std::vector<platform::Handle<platform::Label>> text_ui;

    void reflect(platform::Visitor& v) override;
    void on_created() override;

    /// Hides the tick of the language options in `gezi` 62 down to 57.
    void fanyi_quxiaogou();
    /// Start-up restore: for `gezi` 63 down to 58, unticks the option and chooses it when its
    /// language is the stored one.
    void fanyi_dagouquxiao();
    /// Writes the fixed labels of the dungeon screens from the current translation table.
    void fanyi_peibiao();
    /// The settings panel's save button: saves the dungeon settings record.
    void shezhi_cundang();

    // ---- Screen switching and the settings panel (jiemian_kongzhi_screens.cpp) ----------
    /// Menu tab n: hides tabs 1 and up of slot 0, shows tab n and tab 0; the hero view closes.
    void zhuye(int n);
    /// Screen n: unless `keep`, hides screens 1 and up of slot 8; shows screen n and the last
    /// child of slot 8.
    void zhuye_qiehuan(int n, bool keep);
    /// Hero view: open raises the map follow camera to priority 20 and hides tab 0 and slot 1;
    /// closed lowers it to 1.
    void hero_dakai(bool open);
    /// Back to the main menu: the live player goes, screen 1 and tab 0 show, and the main follow
    /// camera moves to the map follow camera.
    void zhujiemian();
    /// Fills the settings panel: the auto-attack marks (slots 42, 43), the music and effect
    /// bars (slots 44, 45) and, in build kind 2, slot 68 hidden.
    void shezhi_chushihua();
    // ---- end of screen switching ------------------------------------------------------

    /// Widget slot `index`; SlotError when missing.
    platform::Object& gezi_at(int index) const;
    /// Text slot `index`; SlotError when missing.
    platform::Label& text_at(int index) const;

private:
    jingtougenzong& hub() const;
};

} // namespace data
