#pragma once
// A reward card: it shows one skill record (a reward id of the skill table) as rows of
// attribute texts in five groups, with an icon, and its button takes the reward. The same card
// shows the character's attacks and skill on the hero tab.
//
// Groups of `gameObjects`: 0 description area (headings and explanations), 1 main rows,
// 2 slot and side rows, 3 chance rows, 4 extra rows.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

namespace dungeon {

/// A reward card.
class rouge_shuxing : public platform::Component {
    PLATFORM_COMPONENT(rouge_shuxing)
public:
    /// The attributes a card shows, by index (62 is listed five times, as the designers wrote
    /// the list; only membership counts).
    static const std::vector<std::int32_t>& shown_attributes();

    /// Card icons by index (scene).
    std::vector<platform::AssetRef> sprr;
    /// Images (not read).
    std::vector<platform::Handle<platform::Image>> sprites;
    /// The five row groups (scene).
    std::vector<platform::Handle<platform::Object>> gameObjects;
    /// 0 the button label, 1 the subtitle (scene).
    std::vector<platform::Handle<platform::Label>> text;
    /// The reward id shown.
    std::int32_t rouge_leixing = 0;

    void reflect(platform::Visitor& v) override;

    /// Shows reward `id`: its rows replace the old ones, the button reads "确定".
    void zhixing(int id);
    /// Shows the attack `zidan_leixing` with the rows of its buff `zidan_buff` added (0: none).
    void zhixing_wuqi(int zidan_leixing, int zidan_buff);
    /// Adds the rows of the record of skill `zidan_leixing` for the attributes in `rouge_int`.
    void _wuqi_buff(int zidan_leixing, const std::vector<std::int32_t>& rouge_int);
    /// The card's button: the reward is filed in the level's run record and applied to the
    /// player, and the battle controls come back (which resumes play).
    void onbutton();

    /// A real as the cards write it: up to seven significant digits, no trailing zeros.
    static std::string value_text(float v);

private:
    platform::Object& group(int g) const;
    void clear_groups();
    // A row naming attribute i with value v: its label, its value text, and the heading and
    // explanation of the label's row when it has one.
    void main_row(int g, int i, float v);
    // A row naming attribute i with value v, whose value is named by the label's row when it
    // has more cells.
    void named_row(int g, int i, float v);
    platform::Object& copy_text_template(int index, platform::Object& parent) const;
};

} // namespace dungeon
