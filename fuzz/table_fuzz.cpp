// Designer tables: both readers take any text, and every checked cell read and compound split
// gives a value or a TableError / ConversionError, never anything else.
#include "FuzzSupport.h"

#include "data/CompoundText.h"
#include "data/Table.h"
#include "data/TableSet.h"
#include "platform/math/MathUtil.h"

namespace {

// Reads the cells of the first rows and columns (and one past their ends) in every checked form.
void read_cells(const data::Table& t) {
    for (int row = 0; row < static_cast<int>(t.size()) && row < 12; ++row) {
        int columns = static_cast<int>(t.rows[row].size());
        for (int column = -1; column <= columns && column < 12; ++column) {
            try {
                (void)t.text_at(row, column);
                (void)t.int_at(row, column);
            } catch (const data::TableError&) {}
            try {
                (void)t.int16_at(row, column);
            } catch (const data::TableError&) {}
            try {
                (void)t.real_at(row, column);
            } catch (const data::TableError&) {}
            try {
                (void)t.int_list_at(row, column);
            } catch (const data::TableError&) {}
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text = fuzz::as_text(data, size);
    data::Table two;
    two.field = "fuzzed";
    data::TableSet::Gettext(text, two);
    read_cells(two);
    data::Table3 three;
    data::TableSet::Gettext_zhongji(text, three);
    // The compound cell forms, on the first line of the text.
    std::string_view line = text.substr(0, std::min<std::size_t>(text.find('\n'), 4096));
    (void)data::gezi_split(line);
    (void)data::zhongkuohao(line);
    (void)data::xiaokuohao(line);
    (void)data::textyanse(line);
    (void)data::text_gui_fangda(line, 2);
    try {
        (void)data::gezi_split_quling(line);
    } catch (const platform::ConversionError&) {}
    try {
        (void)data::gezi_split_int(line);
    } catch (const platform::ConversionError&) {}
    try {
        (void)data::gezi_split_weizhi(line);
    } catch (const platform::ConversionError&) {}
    try {
        (void)data::beibao_gezi_weizhi(line);
    } catch (const platform::ConversionError&) {}
    try {
        (void)data::gezi_split_quling(line, "#");
    } catch (const platform::ConversionError&) {}
    return 0;
}
