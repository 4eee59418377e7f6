#pragma once
// Designer tables as the game holds them after reading, and checked cell reads.
//
// A table is a list of rows, each a list of cell texts (Table), or a list of rows of cells of
// sub-cell texts (Table3, cells split further on "#"). A row's index is its id; row 0 is the
// first line of the text, a heading included. Cells stay text: every operation that needs a
// number parses the cell when it reads it. The one exception is reals_at, the whole-row read
// of the hot paths: it keeps the parsed row beside a copy of its texts and parses again as soon
// as the texts differ, so a changed row never reads stale numbers.
//
// Decisions:
// - Each table remembers the file and the slot it was read from and the hub field it fills, so
//   every failed read raises a TableError naming the file, the slot, the field, the row and the
//   column. Tables are
//   trusted designer data and are not validated up front: a missing row or cell, or a cell that
//   must be a number but is empty or malformed, fails at the read that needs it (the engine's
//   guard around the calling hook writes the message to the debug log).
// - Numbers use the engine's locale-free parse (platform/math/Parse.h): decimal digits with a
//   point as the decimal separator; surrounding spaces are ignored, anything else is an error.

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace data {

/// A failed read of a designer table: a missing slot, row or cell, or a cell that is not the
/// number asked for. The message names the file, the slot, the field, the row and the column.
class TableError : public std::runtime_error {
public:
    /// `row` or `column` of -1 means the error concerns the whole table or the whole row.
    TableError(int slot, std::string field, int row, int column, const std::string& problem,
               std::string file = "");
    int slot() const { return slot_; }
    /// The table's file ("" when it was not read from one).
    const std::string& file() const { return file_; }
    const std::string& field() const { return field_; }
    int row() const { return row_; }
    int column() const { return column_; }

private:
    int slot_;
    std::string field_;
    int row_;
    int column_;
    std::string file_;
};

/// Two-level table: rows of cell texts.
struct Table {
    /// Table slot the rows were read from (-1 until a reader fills it from a slot).
    int slot = -1;
    /// File the rows were read from, for messages ("" until a reader fills it).
    std::string file;
    /// Hub field the table fills (for messages), e.g. "guai_shuxing_str".
    std::string field;
    /// The rows, in text order.
    std::vector<std::vector<std::string>> rows;

    std::size_t size() const { return rows.size(); }
    bool empty() const { return rows.empty(); }
    void clear() { rows.clear(); }

    /// The cells of row `row`; TableError when the table has no such row.
    const std::vector<std::string>& row_at(int row) const;
    /// Cell (row, column) as text; TableError when the row or the cell is missing.
    const std::string& text_at(int row, int column) const;
    /// Cell read as a decimal 32-bit integer; TableError when missing, empty or malformed.
    std::int32_t int_at(int row, int column) const;
    /// Cell read as a decimal 16-bit integer; TableError as int_at (and out of range).
    std::int16_t int16_at(int row, int column) const;
    /// Cell read as a 32-bit real; TableError when missing, empty or malformed.
    float real_at(int row, int column) const;
    /// Cell split on "#" as integers with the zeros dropped (gezi_split_int);
    /// TableError when a part does not convert.
    std::vector<std::int32_t> int_list_at(int row, int column) const;
    /// Cells `first` to `last` (exclusive) of row `row` read as reals into `out[0]` onwards, as
    /// real_at reads each in turn (the same TableError for the first cell that fails), but
    /// parsed once while the row's texts stay the same.
    void reals_at(int row, int first, int last, float* out) const;

    /// Raises the TableError for (row, column) with the given problem text.
    [[noreturn]] void fail(int row, int column, const std::string& problem) const;

private:
    /// A row read by reals_at: its texts then and the numbers they gave.
    struct ParsedRow {
        int first = 0, last = 0;
        std::vector<std::string> texts;
        std::vector<float> values;
    };
    mutable std::unordered_map<int, ParsedRow> parsed_;
};

/// Three-level table: rows of cells of sub-cell texts (cells split on "#").
struct Table3 {
    /// Table slot the rows were read from (-1 until a reader fills it from a slot).
    int slot = -1;
    /// File the rows were read from, for messages ("" until a reader fills it).
    std::string file;
    /// Hub field the table fills (for messages), e.g. "guaipaixu_peibiao_str1".
    std::string field;
    /// The rows, in text order.
    std::vector<std::vector<std::vector<std::string>>> rows;

    std::size_t size() const { return rows.size(); }
    bool empty() const { return rows.empty(); }
    void clear() { rows.clear(); }

    /// Sub-cells of cell (row, column); TableError when the row or the cell is missing.
    const std::vector<std::string>& cell_at(int row, int column) const;
    /// Sub-cell `part` of cell (row, column) read as a 32-bit integer; TableError on failure.
    std::int32_t int_at(int row, int column, int part) const;
};

} // namespace data
