/*
 * Gives a crystal its type, picture, animation and drawing order. jinbi_leixing stores the type
 * that the magnet and the collector read, picks the elite picture where one applies, and ends in
 * donghua_leixing, which the collector also calls directly at pick-up. The drawing order is set
 * once in start from the height at that moment, so later movement does not change it.
 */
#include "survivor/jinbi_shuxing.h"

#include <cmath>
#include <string>

#include "platform/anim/Animator.h"
#include "platform/core/Object.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/SlotList.h"

namespace survivor {

namespace {

constexpr std::int32_t kEliteFrom = 10; // first type with an elite picture
constexpr std::int32_t kEliteClip = 12; // the clip every elite type plays
constexpr int kBehind = 5;              // sorting steps behind a unit at the same height

} // namespace

void jinbi_shuxing::reflect(platform::Visitor& v) {
    platform::visit(v, "m_clips", m_clips);
    platform::visit(v, "jinbi_leixing_", jinbi_leixing_);
    platform::visit(v, "sprites", sprites);
}

void jinbi_shuxing::start() {
    // The cast drops the fraction towards zero: y = 3.7 gives -3 - 5 = -8, and y = -2.5 gives 2 -
    // 5 = -3, so lower crystals draw in front.
    auto order = -static_cast<std::int32_t>(object().position().y) - kBehind;
    for (auto* s : object().get_components_in_children<platform::SpriteRenderer>(false))
        s->sorting_order = order;
}

void jinbi_shuxing::jinbi_leixing(std::int32_t t) {
    // The real type is kept even for elites, which share one clip. Type 11 stays 11 here, takes
    // sprites[1] and plays clip 12.
    jinbi_leixing_ = t;
    std::int32_t clip = t;
    if (t >= kEliteFrom) {
        std::size_t i = static_cast<std::size_t>(t - kEliteFrom);
        if (i >= sprites.size())
            throw platform::SlotError("crystal '" + object().name() + "'.sprites[" +
                                      std::to_string(i) + "]: no elite picture (the list holds " +
                                      std::to_string(sprites.size()) + ")");
        if (auto* r = object().get_component<platform::SpriteRenderer>()) r->sprite = sprites[i];
        clip = kEliteClip;
    }
    donghua_leixing(clip);
}

void jinbi_shuxing::donghua_leixing(std::int32_t n) {
    animator = object().get_component<platform::Animator>();
    platform::Animator* a = animator.get();
    if (a == nullptr) return; // a crystal without states shows its picture only
    // The range is checked only once an animator is found, so a crystal without one accepts any
    // number.
    if (n < 0 || n >= static_cast<std::int32_t>(m_clips.size()))
        throw platform::SlotError("crystal '" + object().name() + "'.m_clips[" + std::to_string(n) +
                                  "]: no clip (the list holds " + std::to_string(m_clips.size()) +
                                  ")");
    a->play(m_clips[static_cast<std::size_t>(n)].name());
}

} // namespace survivor
