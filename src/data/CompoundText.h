#pragma once
// Compound values: several numbers packed into one text, joined by "#" (a few by "&"), as table
// cells and saved entries hold them; the counter-to-level rule; and the rich-text wrappers of
// the text widgets. These are operations of the mode hubs without state; both hubs call these.
//
// Decisions:
// - Every split keeps empty parts, so every part of a converting split must be a number: an
//   empty text or an empty part fails with platform::ParseError (a ConversionError). Callers
//   that read a table cell use Table::int_list_at, which turns the failure into a TableError
//   naming the slot, row and column.
// - A split on an empty separator text gives the whole text as its only part.
// - Integers parse as decimal int32 ("0.5" is not an integer and fails); reals as float32.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Vec.h"

namespace data {

/// Every part of `s` split on "#".
std::vector<std::string> gezi_split(std::string_view s);
/// Every part of `s` split on the whole text `sep`.
std::vector<std::string> gezi_split(std::string_view s, std::string_view sep);
/// The parts of `s` split on "#" whose value as a real is not 0 (kept as the part's text).
std::vector<std::string> gezi_split_quling(std::string_view s);
/// The integer values, other than 0, of the parts of `s` split on the whole text `sep`.
std::vector<std::int32_t> gezi_split_quling(std::string_view s, std::string_view sep);
/// The integer values, other than 0, of the parts of `s` split on "#".
std::vector<std::int32_t> gezi_split_int(std::string_view s);
/// The integer values of every part of `s` split on "&", zeros included.
std::vector<std::int32_t> gezi_split_weizhi(std::string_view s);
/// (x, y, z) = the first three integers of `s` split on "&", as reals; ConversionError when
/// the text has fewer than three parts.
platform::Vec3 beibao_gezi_weizhi(std::string_view s);

/// The level that a counter x reaches: the first i in 0..99 with x <= i(i+1)/2, or 4950 when
/// x exceeds 4950.
std::int32_t lianxu_shuzhi(float x);

/// "[" + s + "]".
std::string zhongkuohao(std::string_view s);
/// "(" + s + ")".
std::string xiaokuohao(std::string_view s);
/// s in green: <color="green">s</color>.
std::string textyanse(std::string_view s);
/// s at k percent size: <size=k%>s</size>.
std::string text_gui_fangda(std::string_view s, int k);

} // namespace data
