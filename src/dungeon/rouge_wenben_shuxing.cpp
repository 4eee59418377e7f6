/*
 * Writes a row's two texts; text must hold the left label first and the right second.
 */
#include "dungeon/rouge_wenben_shuxing.h"

#include "data/SlotAccess.h"

namespace dungeon {

void rouge_wenben_shuxing::text_zuoyou(const std::string& left, const std::string& right) {
    data::slot_at(text, 0, "rouge_wenben_shuxing", "text").set_text(left);
    data::slot_at(text, 1, "rouge_wenben_shuxing", "text").set_text(right);
}

} // namespace dungeon
