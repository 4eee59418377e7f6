/*
 * Reads and writes tile maps as line-based text. The reader sends each line to Parser as a header
 * line or a row, collects the rows per layer, and builds the maps in Finish() once the size,
 * layout and origin are known. The writer goes the other way: it writes the cells to a buffer
 * first, giving symbols to tiles as it meets them, then puts the header and the legend in front.
 * Both share the symbol rule in UsableSymbol(), and problems in the text end in a TileMapTextError
 * with file and line.
 */
#include "platform/tilemap/TileMapText.h"

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

namespace platform {
namespace {

std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// Succeeds only when the whole word is a number within ±1000000000; `out` is left alone otherwise.
bool ParseInt(const std::string& s, std::int32_t& out) {
    try {
        std::size_t used = 0;
        long long v = std::stoll(s, &used);
        // std::stoll stops at the first character it cannot use, so "12x" gives 12 with used = 2
        // and is refused here.
        if (used != s.size() || v < -1000000000LL || v > 1000000000LL) return false;
        out = std::int32_t(v);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool ParseColour(const std::string& s, Color& out) {
    if (s.size() != 6) return false;
    unsigned v = 0;
    for (char c : s) {
        int d = (c >= '0' && c <= '9')   ? c - '0'
                : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                         : -1;
        if (d < 0) return false;
        // Shifts in one hex digit at a time: "ff8000" ends as 0xff8000, which splits into 255, 128
        // and 0, so red 1, green about 0.5 and blue 0.
        v = v * 16 + unsigned(d);
    }
    out = {float((v >> 16) & 255) / 255.0f, float((v >> 8) & 255) / 255.0f, float(v & 255) / 255.0f,
           1.0f};
    return true;
}

// '.' stands for an empty cell and '#' starts a comment line, so neither can name a tile; blanks
// would split a row into words.
bool UsableSymbol(char c) {
    return c > ' ' && c < 127 && c != '.' && c != '#';
}

/// A tile id the reader takes back: one word of printable characters.
bool UsableId(const std::string& id) {
    if (id.empty()) return false;
    for (char c : id)
        if (c <= ' ' || c == 127) return false;
    return true;
}

std::string Hex(Color c) {
    // Adding 0.5 rounds to the nearest step, so a channel read as 128 / 255 is written as 80
    // again. The mask keeps each channel to two digits, which is what `buf` has room for.
    auto ch = [](float f) { return int(f * 255.0f + 0.5f) & 255; };
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02x%02x%02x", ch(c.r), ch(c.g), ch(c.b));
    return buf;
}

// The reader's state while lines come in. It keeps a reference to the file name, so the caller's
// string must outlive it.
struct Parser {
    const std::string& file;
    TileMapDocument doc;
    std::map<char, TileRef> symbols;
    std::vector<std::vector<std::string>> rows; // per layer, top first
    bool headerSeen = false;

    [[noreturn]] void Fail(int line, const std::string& why) const {
        throw TileMapTextError(file, line, why);
    }

    void Header(int n, const std::vector<std::string>& w, const std::string& line) {
        const std::string& key = w[0];
        if (!headerSeen) {
            if (key != "tilemap" || w.size() != 2 || w[1] != "1")
                Fail(n, "expected \"tilemap 1\" first");
            headerSeen = true;
        } else if (key == "layout" && w.size() == 2) {
            if (w[1] == "rectangular")
                doc.layout = GridLayout::Rectangular;
            else if (w[1] == "hexagonal")
                doc.layout = GridLayout::Hexagonal;
            else
                Fail(n, "unknown layout '" + w[1] + "'");
        } else if (key == "origin" && w.size() == 3) {
            // The origin is the cell of the bottom left character. Like the layout it is used only
            // in Finish(), so its line may also follow the layers.
            if (!ParseInt(w[1], doc.origin.x) || !ParseInt(w[2], doc.origin.y))
                Fail(n, "bad origin");
        } else if (key == "tile" && w.size() == 4) {
            Tile(n, w);
        } else if (key == "layer" && w.size() == 2) {
            // Names and row lists grow together, so index l means the same layer in both.
            doc.layerNames.push_back(w[1]);
            rows.emplace_back();
        } else {
            Fail(n, "unexpected line '" + line + "'");
        }
    }

    void Tile(int n, const std::vector<std::string>& w) {
        // With the legend complete before any row, Row() can check each character as it arrives.
        if (!rows.empty()) Fail(n, "tiles must be listed before the first layer");
        if (w[1].size() != 1 || !UsableSymbol(w[1][0]))
            Fail(n, "a tile symbol is one character other than '.' and '#'");
        TileLegendEntry e;
        e.symbol = w[1][0];
        e.id = w[2];
        if (!ParseColour(w[3], e.color)) Fail(n, "bad colour '" + w[3] + "' (six hex digits)");
        if (symbols.count(e.symbol)) Fail(n, std::string("symbol '") + e.symbol + "' listed twice");
        symbols[e.symbol] = TilePalette::register_tile(e);
        doc.legend.push_back(e);
    }

    void Row(int n, const std::string& line) {
        if (rows.empty()) Fail(n, "a row before the first layer");
        // Finish() looks symbols up without checking again, so an unknown one has to stop here.
        for (char c : line)
            if (c != '.' && !symbols.count(c))
                Fail(n, std::string("unknown tile symbol '") + c + "'");
        // The first row of the first layer sets the width for all layers. If that layer has no
        // rows the test is skipped, but Finish() then refuses the text.
        if (!rows.front().empty() && line.size() != rows.front().front().size())
            Fail(n, "rows differ in width");
        rows.back().push_back(line);
    }

    // The order of the checks matters: front() needs a layer, and front().front() needs that layer
    // to have a row.
    void Finish() {
        if (!headerSeen) Fail(0, "empty file");
        if (rows.empty()) Fail(0, "no layer");
        doc.height = std::int32_t(rows.front().size());
        if (doc.height == 0) Fail(0, "layer '" + doc.layerNames.front() + "' has no rows");
        doc.width = std::int32_t(rows.front().front().size());
        // One grid for all layers of the text, so they stay aligned when it is moved. Its cell
        // size stays at the default of 1.
        auto grid = std::make_shared<Grid>();
        grid->layout = doc.layout;
        for (std::size_t l = 0; l < rows.size(); ++l) {
            if (std::int32_t(rows[l].size()) != doc.height)
                Fail(0, "layer '" + doc.layerNames[l] + "' has " + std::to_string(rows[l].size()) +
                            " rows, not " + std::to_string(doc.height));
            auto map = std::make_shared<TileMap>(grid);
            for (std::int32_t row = 0; row < doc.height; ++row) {
                // The text lists the top row first while y grows upwards: with origin y 5 and
                // height 3, row 0 goes to y 7 and row 2 to y 5.
                std::int32_t y = doc.origin.y + doc.height - 1 - row;
                const std::string& r = rows[l][std::size_t(row)];
                for (std::int32_t x = 0; x < doc.width; ++x)
                    if (r[std::size_t(x)] != '.')
                        map->set_tile({doc.origin.x + x, y, 0}, symbols[r[std::size_t(x)]]);
            }
            doc.layers.push_back(map);
        }
    }
};

} // namespace

namespace {

std::string ErrorText(const std::string& file, int line, const std::string& why) {
    std::ostringstream out;
    out << file;
    if (line > 0) out << ':' << line;
    out << ": " << why;
    return out.str();
}

} // namespace

TileMapTextError::TileMapTextError(const std::string& file, int line, const std::string& why)
    : std::runtime_error(ErrorText(file, line, why)), file_(file), line_(line) {}

TileMapDocument parse_tile_map_text(std::string_view text, const std::string& fileName) {
    Parser p{fileName, {}, {}, {}};
    std::istringstream in{std::string(text)};
    int n = 0;
    for (std::string line; std::getline(in, line);) {
        // Comments and blank lines count too, so reported numbers match the file.
        ++n;
        // std::getline leaves the carriage return of a CRLF ending, which would otherwise count as
        // a tile character.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> w = Words(line);
        if (w.empty()) continue;
        // Inside a layer, a line that is one word is a row of tiles.
        bool isRow = p.headerSeen && !p.rows.empty() && w.size() == 1 && w[0] == line;
        // A row with a blank before or after it differs from its only word, so it goes to Header()
        // and fails there as an unexpected line.
        if (isRow)
            p.Row(n, line);
        else
            p.Header(n, w, line);
    }
    p.Finish();
    return p.doc;
}

TileMapDocument read_tile_map_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw TileMapTextError(path.string(), 0, "cannot open the file");
    std::ostringstream all;
    all << in.rdbuf();
    return parse_tile_map_text(all.str(), path.string());
}

std::string write_tile_map_text(const std::vector<const TileMap*>& layers, const CellBox& box,
                                GridLayout layout) {
    // Keyed by address, since a tile's identity is its asset; `ids` catches two assets with the
    // same id.
    std::map<const Tile*, char> chosen;
    std::map<char, bool> used;
    std::map<std::string, const Tile*> ids;
    std::vector<TileLegendEntry> legend;
    // Gives a tile its symbol, adding it to the legend the first time it is met.
    auto symbolOf = [&](const TileRef& t) {
        auto it = chosen.find(t.get());
        if (it != chosen.end()) return it->second;
        TileLegendEntry e = TilePalette::legend(t);
        if (!UsableId(e.id))
            throw std::invalid_argument("the tile id '" + e.id +
                                        "' cannot be written in a map text (one word is needed)");
        // A tile met before has already returned above, so an id that is taken belongs to another
        // asset.
        if (!ids.emplace(e.id, t.get()).second)
            throw std::invalid_argument("two different tiles share the id '" + e.id + "'");
        // A tile keeps its own symbol if that is usable, free and not '?'. Otherwise it gets the
        // first free one from '!' on: if two tiles both want 'a', the second becomes '!'.
        if (!UsableSymbol(e.symbol) || e.symbol == '?' || used[e.symbol]) {
            e.symbol = 0;
            for (char c = '!'; c < 127 && !e.symbol; ++c)
                if (UsableSymbol(c) && !used[c]) e.symbol = c;
            // Of the 94 characters from '!' to '~', '.' and '#' are barred, so the 93rd distinct
            // tile ends here.
            if (!e.symbol)
                throw std::invalid_argument(
                    "more distinct tiles than a map text has symbols for (" +
                    std::to_string(legend.size()) + ")");
        }
        used[e.symbol] = true;
        chosen[t.get()] = e.symbol;
        legend.push_back(e);
        return e.symbol;
    };
    // The cells are written first because the legend is known only after all of them have been
    // visited, yet it must stand before the layers.
    std::ostringstream body;
    for (std::size_t l = 0; l < layers.size(); ++l) {
        body << "layer layer" << l << "\n";
        // Top row first, the reverse of the flip in Finish(), so cells return to the same y when
        // read.
        for (std::int32_t row = box.size.y - 1; row >= 0; --row) {
            for (std::int32_t x = 0; x < box.size.x; ++x) {
                // A null layer pointer is written as a layer of empty cells. Only cells at z 0 are
                // looked up.
                TileRef t = layers[l]
                                ? layers[l]->tile({box.position.x + x, box.position.y + row, 0})
                                : TileRef();
                body << (t ? symbolOf(t) : '.');
            }
            body << "\n";
        }
    }
    std::ostringstream out;
    out << "tilemap 1\nlayout " << (layout == GridLayout::Hexagonal ? "hexagonal" : "rectangular")
        << "\norigin " << box.position.x << " " << box.position.y << "\n";
    for (const TileLegendEntry& e : legend)
        out << "tile " << e.symbol << " " << e.id << " " << Hex(e.color) << "\n";
    out << body.str();
    return out.str();
}

} // namespace platform
