#pragma once
// The floor of a room. When its room starts (and the room is not a start room) it dresses
// itself: a random middle piece and two random side pieces from the hub's lists go under its
// three anchors, a few of its pieces become floor spike traps (more in later levels), and one
// time in three a handful of its children are swapped for random props.
//
// Decision: the prop swap takes at most the floor's child count minus 3 children (the children
// from index 3 on are the only ones it draws), so a floor with few children swaps fewer
// instead of drawing for ever; with 3 children or fewer it swaps none.

#include <vector>

#include "platform/core/Component.h"

namespace dungeon {

class shengcheng_guai;

/// The room floor.
class dimian_shuxing : public platform::Component {
    PLATFORM_COMPONENT(dimian_shuxing)
public:
    /// Anchors: 0 the middle piece, 1 and 2 the side pieces (scene).
    std::vector<platform::Handle<platform::Object>> dimian_zhong;
    /// Its room (set by the room before chushihua).
    platform::Handle<dungeon::shengcheng_guai> dangqian_shengchengguai;

    /// Props a swap takes, drawn from this list.
    static const std::vector<int> kPropCounts;

    void reflect(platform::Visitor& v) override;
    /// Dresses the floor: pieces, floor traps, then the prop swap; nothing for a start room.
    void chushihua();
    /// The prop swap: one time in three, some children become random props.
    void diban_zhizao();

private:
    std::vector<platform::Handle<platform::Object>>
    trap_candidates(const platform::Object& middle, const platform::Object& side1,
                    const platform::Object& side2) const;
};

} // namespace dungeon
