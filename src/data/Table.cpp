/*
 * Reads cells out of tables and turns each failure into a TableError that says where it happened.
 * Number reads of a Table go through parse_cell, which fetches the text with text_at and so gets
 * the row and cell checks first. Table3 shares those checks but handles its sub-cells itself.
 * reals_at adds a cache per row on top of real_at, which stays the source of its values and
 * errors.
 */
#include "data/Table.h"

#include <algorithm>

#include "data/CompoundText.h"
#include "platform/math/Parse.h"

namespace data {

namespace {

// Leaves out what is unknown: an empty file or field and a row or column of -1 add nothing. Slot
// 3, field "f", row 2 and column -1 give "table slot 3 (f), row 2".
std::string place_text(const std::string& file, int slot, const std::string& field, int row,
                       int column) {
    std::string s = file.empty() ? "" : "table file " + file + ", ";
    s += "table slot " + std::to_string(slot);
    if (!field.empty()) s += " (" + field + ")";
    if (row >= 0) s += ", row " + std::to_string(row);
    if (column >= 0) s += ", column " + std::to_string(column);
    return s;
}

// Row `row` of a table's rows; TableError when there is no such row.
template <class T>
const auto& checked_row(const T& table, int row) {
    // The sign is tested before the cast, which would turn -1 into a huge index.
    if (row < 0 || static_cast<std::size_t>(row) >= table.rows.size())
        throw TableError(table.slot, table.field, row, -1,
                         "no row " + std::to_string(row) + " (the table has " +
                             std::to_string(table.rows.size()) + " rows)",
                         table.file);
    return table.rows[static_cast<std::size_t>(row)];
}

// Cell `column` of row `row`; TableError when the row has no such cell.
template <class T>
const auto& checked_cell(const T& table, int row, int column) {
    // The row is checked first, so a missing row is reported with column -1 and not as a missing
    // cell.
    const auto& cells = checked_row(table, row);
    if (column < 0 || static_cast<std::size_t>(column) >= cells.size())
        throw TableError(table.slot, table.field, row, column,
                         "no cell " + std::to_string(column) + " (the row has " +
                             std::to_string(cells.size()) + " cells)",
                         table.file);
    return cells[static_cast<std::size_t>(column)];
}

// Runs a parse of one cell and turns its conversion error into a TableError for that cell.
template <class F>
auto parse_cell(const Table& t, int row, int column, const char* what, F parse) {
    // Read outside the try because a missing cell already raises its own TableError; only the
    // conversion needs translating.
    const std::string& text = t.text_at(row, column);
    try {
        return parse(text);
    } catch (const platform::ConversionError&) {
        // fail never returns, so this branch needs no value to match the parse result.
        t.fail(row, column, "cell \"" + text + "\" is not " + what);
    }
}

} // namespace

// The base class is initialised before the members, so place_text still reads field and file
// intact before they are moved from.
TableError::TableError(int slot, std::string field, int row, int column, const std::string& problem,
                       std::string file)
    : std::runtime_error(place_text(file, slot, field, row, column) + ": " + problem), slot_(slot),
      field_(std::move(field)), row_(row), column_(column), file_(std::move(file)) {}

void Table::fail(int row, int column, const std::string& problem) const {
    throw TableError(slot, field, row, column, problem, file);
}

const std::vector<std::string>& Table::row_at(int row) const {
    return checked_row(*this, row);
}

const std::string& Table::text_at(int row, int column) const {
    return checked_cell(*this, row, column);
}

std::int32_t Table::int_at(int row, int column) const {
    return parse_cell(*this, row, column, "an integer",
                      [](const std::string& s) { return platform::parse_int32(s); });
}

std::int16_t Table::int16_at(int row, int column) const {
    return parse_cell(*this, row, column, "a 16-bit integer",
                      [](const std::string& s) { return platform::parse_int16(s); });
}

float Table::real_at(int row, int column) const {
    return parse_cell(*this, row, column, "a number",
                      [](const std::string& s) { return platform::parse_real(s); });
}

std::vector<std::int32_t> Table::int_list_at(int row, int column) const {
    return parse_cell(*this, row, column, "a list of integers joined by \"#\"",
                      [](const std::string& s) { return gezi_split_int(s); });
}

// Although const, it updates parsed_, so simultaneous calls on one table need outside locking. The
// caller provides room for last - first floats: first 2 and last 5 put cells 2, 3 and 4 into
// out[0] to out[2].
void Table::reals_at(int row, int first, int last, float* out) const {
    // Tested against rows, not parsed_, because clear() leaves cached entries behind. An empty
    // range on a missing row reads nothing and raises nothing.
    if (row < 0 || static_cast<std::size_t>(row) >= rows.size()) { // fails as real_at does
        for (int c = first; c < last; ++c) *out++ = real_at(row, c);
        return;
    }
    const std::vector<std::string>& texts = rows[static_cast<std::size_t>(row)];
    auto it = parsed_.find(row);
    // One entry is kept per row, so alternating between two ranges of a row parses each time. The
    // whole row's texts are compared, so a change outside the range also causes a new parse.
    if (it == parsed_.end() || it->second.first != first || it->second.last != last ||
        it->second.texts != texts) {
        // Built aside and stored only when complete: if real_at throws on a bad cell, the earlier
        // entry and the caller's out stay untouched.
        ParsedRow fresh{first, last, {}, {}};
        for (int c = first; c < last; ++c) fresh.values.push_back(real_at(row, c));
        fresh.texts = texts;
        it = parsed_.insert_or_assign(row, std::move(fresh)).first;
    }
    std::copy(it->second.values.begin(), it->second.values.end(), out);
}

const std::vector<std::string>& Table3::cell_at(int row, int column) const {
    return checked_cell(*this, row, column);
}

std::int32_t Table3::int_at(int row, int column, int part) const {
    // A missing row or cell fails here, before the part is looked at.
    const auto& parts = cell_at(row, column);
    // TableError has no place for a part number, so the part is named in the problem text.
    if (part < 0 || static_cast<std::size_t>(part) >= parts.size())
        throw TableError(slot, field, row, column,
                         "no sub-cell " + std::to_string(part) + " (the cell has " +
                             std::to_string(parts.size()) + ")",
                         file);
    try {
        return platform::parse_int32(parts[static_cast<std::size_t>(part)]);
    } catch (const platform::ConversionError&) {
        throw TableError(slot, field, row, column,
                         "sub-cell " + std::to_string(part) + " \"" +
                             parts[static_cast<std::size_t>(part)] + "\" is not an integer",
                         file);
    }
}

} // namespace data
