/*
 * Turns a LoadedModel into JSON text and back, refusing input whose parts do not fit together. The
 * Stored structs mirror the model, and their reflect methods serve both reading and writing, so
 * each key is spelt in one place. Saving runs MembersOf and then the JSON writer; loading fills a
 * StoredFile and hands its members to CheckMembers, which runs the tile, weight and connectivity
 * checks and builds the model. A visitor goes through the same members without the format number.
 * Both ways of loading add to the shared platform palette only after the last check.
 */
#include "tilegen/StoredModel.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/assets/FileReplace.h"
#include "platform/assets/TextAsset.h"
#include "platform/json/Json.h"
#include "platform/tilemap/TilePalette.h"
#include "tilegen/Base64.h"

namespace Lorvane {
namespace {

// The error texts below spell these limits out as digits, so a change here needs a change there.
// They also bound the arithmetic: 4096 tiles and radius 10 give 4100 * 21 * 21 = 1808100 for
// dim1multi, which fits in 32 bits.
constexpr std::int32_t kMaxTiles = 4096;
constexpr std::int32_t kMaxRadius = 10;
constexpr std::int32_t kMaxLayers = 64;

struct StoredSides {
    bool top = false, bottom = false, left = false, right = false;
    void reflect(platform::Visitor& v) {
        visit(v, "top", top);
        visit(v, "bottom", bottom);
        visit(v, "left", left);
        visit(v, "right", right);
    }
    bool operator==(const StoredSides&) const = default;
    static StoredSides From(const DirectionalBools& d) {
        return {d.top, d.bottom, d.left, d.right};
    }
    DirectionalBools To() const { return {top, bottom, left, right}; }
};

struct StoredWeights {
    std::string weights;
    std::vector<float> biases;
    std::int32_t dim1multi = 0, dim2multi = 0, dim3multi = 0, epochsTrained = 0,
                 neightborhoodRadius = 0;
    StoredSides acknowledgeBounds;
    void reflect(platform::Visitor& v) {
        visit(v, "weights", weights);
        visit(v, "biases", biases);
        visit(v, "dim1multi", dim1multi);
        visit(v, "dim2multi", dim2multi);
        visit(v, "dim3multi", dim3multi);
        visit(v, "epochsTrained", epochsTrained);
        // This spelling is the key in stored files, distinct from the neighborhoodRadius of
        // StoredMembers; CheckMembers requires the two values to agree.
        visit(v, "neightborhoodRadius", neightborhoodRadius);
        visit(v, "acknowledgeBounds", acknowledgeBounds);
    }
    /// Bit for bit, so that NaN biases compare equal to themselves.
    bool operator==(const StoredWeights& o) const {
        // The size test comes before memcmp so that it cannot read past the shorter array, and an
        // empty array skips it because data() may then be null. A change from 0.0 to -0.0 counts
        // as a difference.
        return weights == o.weights && biases.size() == o.biases.size() &&
               (biases.empty() ||
                std::memcmp(biases.data(), o.biases.data(), biases.size() * sizeof(float)) == 0) &&
               dim1multi == o.dim1multi && dim2multi == o.dim2multi && dim3multi == o.dim3multi &&
               epochsTrained == o.epochsTrained && neightborhoodRadius == o.neightborhoodRadius &&
               acknowledgeBounds == o.acknowledgeBounds;
    }
};

struct StoredConnectivity {
    std::int32_t con = 0, uniqueCount = 0;
    std::string tables[8]; // in the order of the names below
    StoredSides enforceBorderConnectivity;
    std::string borders[4]; // top, bottom, left, right
    void reflect(platform::Visitor& v) {
        // names[i] has to stand for the same direction as order[i] in TableOf. Two tables of equal
        // length put in each other's place would pass the size checks.
        static const char* names[] = {"topConnectivity",        "bottomConnectivity",
                                      "leftConnectivity",       "rightConnectivity",
                                      "topLeftConnectivity",    "topRightConnectivity",
                                      "bottomLeftConnectivity", "bottomRightConnectivity"};
        static const char* borderNames[] = {"topBorderConnectivity", "bottomBorderConnectivity",
                                            "leftBorderConnectivity", "rightBorderConnectivity"};
        visit(v, "con", con);
        visit(v, "uniqueCount", uniqueCount);
        for (int i = 0; i < 8; ++i) visit(v, names[i], tables[i]);
        visit(v, "enforceBorderConnectivity", enforceBorderConnectivity);
        for (int i = 0; i < 4; ++i) visit(v, borderNames[i], borders[i]);
    }
    bool operator==(const StoredConnectivity&) const = default;
};

struct StoredLegend {
    std::string id, symbol;
    platform::Color color;
    void reflect(platform::Visitor& v) {
        visit(v, "id", id);
        visit(v, "symbol", symbol);
        visit(v, "color", color);
    }
    bool operator==(const StoredLegend&) const = default;
};

/// The members of a model as they are stored (in a model file after `format`, and among the
/// fields of a generator component in scene files).
struct StoredMembers {
    std::int32_t layerCount = 0;
    std::vector<std::vector<std::string>> tiles;
    StoredWeights weights;
    StoredConnectivity connectivity;
    std::int32_t neighborhoodRadius = 0;
    std::string layout;
    std::vector<StoredLegend> legend;
    void reflect(platform::Visitor& v) {
        visit(v, "layerCount", layerCount);
        visit(v, "tiles", tiles);
        visit(v, "weights", weights);
        visit(v, "connectivity", connectivity);
        visit(v, "neighborhoodRadius", neighborhoodRadius);
        visit(v, "layout", layout);
        visit(v, "legend", legend);
    }
    bool operator==(const StoredMembers&) const = default;
};

struct StoredFile {
    // Starts at 0, which ParseStoredModel refuses, so a text is accepted only if it sets 1 itself.
    std::int32_t format = 0;
    StoredMembers members;
    void reflect(platform::Visitor& v) {
        visit(v, "format", format);
        // Called directly instead of through visit, so the members lie beside format and not in an
        // object of their own.
        members.reflect(v);
    }
};

// Writes one character per entry, with a nonzero byte as '1': {1, 0, 2} becomes "101".
// Checker::Table reads it back as 1, 0, 1.
std::string Bits(const std::vector<std::uint8_t>& table) {
    std::string s(table.size(), '0');
    for (std::size_t i = 0; i < table.size(); ++i) s[i] = table[i] ? '1' : '0';
    return s;
}

std::vector<std::uint8_t>& TableOf(CSPConnectivity& c, int i) {
    static const Direction order[] = {
        Direction::Top,     Direction::Bottom,   Direction::Left,       Direction::Right,
        Direction::TopLeft, Direction::TopRight, Direction::BottomLeft, Direction::BottomRight};
    return const_cast<std::vector<std::uint8_t>&>(c.Table(order[i]));
}

std::vector<std::uint8_t>* BorderOf(CSPConnectivity& c, int i) {
    std::vector<std::uint8_t>* b[] = {&c.topBorderConnectivity, &c.bottomBorderConnectivity,
                                      &c.leftBorderConnectivity, &c.rightBorderConnectivity};
    return b[i];
}

struct Checker {
    const std::string& file;
    [[noreturn]] void Fail(const std::string& why) const { throw ModelError(file, why); }
    // The text in why is put together before the test runs, even when ok is true, so its
    // expressions must be valid in both cases.
    void Expect(bool ok, const std::string& why) const {
        if (!ok) Fail(why);
    }
    std::vector<std::uint8_t> Table(const std::string& bits, std::size_t size,
                                    const std::string& name) const {
        // Tested first so that the loop can index bits up to size. A table of size 0 accepts only
        // an empty text.
        Expect(bits.size() == size, name + " holds " + std::to_string(bits.size()) +
                                        " entries, not " + std::to_string(size));
        std::vector<std::uint8_t> out(size);
        for (std::size_t i = 0; i < size; ++i) {
            Expect(bits[i] == '0' || bits[i] == '1',
                   name + " holds a character other than 0 and 1");
            out[i] = bits[i] == '1';
        }
        return out;
    }
};

// Expects n to be within kMaxTiles already. For n = 3 and radius 1, side is 3, so dim3multi,
// dim2multi and dim1multi must be 7, 21 and 63, and the weights 3 * 63 = 189 floats.
GeneratorWeights CheckWeights(const Checker& c, const StoredWeights& s, std::int32_t n) {
    const std::int32_t r = s.neightborhoodRadius;
    c.Expect(r >= 0 && r <= kMaxRadius,
             "weights.neightborhoodRadius " + std::to_string(r) + " is outside 0 to 10");
    const std::int32_t side = 2 * r + 1;
    c.Expect(std::int32_t(s.biases.size()) == n,
             "weights.biases holds " + std::to_string(s.biases.size()) + " entries for " +
                 std::to_string(n) + " tiles");
    c.Expect(s.dim3multi == n + 4 && s.dim2multi == (n + 4) * side &&
                 s.dim1multi == (n + 4) * side * side,
             "the weight layout does not fit " + std::to_string(n) + " tiles and radius " +
                 std::to_string(r));
    auto values = FloatsFromBase64(s.weights);
    // Must precede the size test, which dereferences values in its message as well as in its
    // condition.
    c.Expect(values.has_value(), "weights.weights is not base64 of float32 values");
    // Multiplied as size_t because the product can leave the 32-bit range: 4096 * 1808100 is about
    // 7.4 billion.
    c.Expect(values->size() == std::size_t(n) * std::size_t(s.dim1multi),
             "weights.weights holds " + std::to_string(values->size()) + " values, not " +
                 std::to_string(std::size_t(n) * std::size_t(s.dim1multi)));
    c.Expect(s.epochsTrained >= 0, "weights.epochsTrained is negative");
    GeneratorWeights w;
    w.weights = std::move(*values);
    w.biases = s.biases;
    w.dim1multi = s.dim1multi;
    w.dim2multi = s.dim2multi;
    w.dim3multi = s.dim3multi;
    w.epochsTrained = s.epochsTrained;
    w.neightborhoodRadius = r;
    w.acknowledgeBounds = s.acknowledgeBounds.To();
    return w;
}

CSPConnectivity CheckConnectivity(const Checker& c, const StoredConnectivity& s, std::int32_t n) {
    c.Expect(s.con >= 0 && s.con <= 2,
             "connectivity.con " + std::to_string(s.con) + " is not 0, 1 or 2");
    c.Expect(s.uniqueCount == n, "connectivity.uniqueCount " + std::to_string(s.uniqueCount) +
                                     " for " + std::to_string(n) + " tiles");
    // The constructor is given con, n and the enforced sides, and the table sizes it leaves are
    // the ones the stored texts must match. The lengths found in the file do not decide a size.
    CSPConnectivity out(Connectivity(s.con), n, s.enforceBorderConnectivity.To());
    for (int i = 0; i < 8; ++i) {
        std::vector<std::uint8_t>& t = TableOf(out, i);
        t = c.Table(s.tables[i], t.size(), "connectivity table " + std::to_string(i));
    }
    for (int i = 0; i < 4; ++i) {
        std::vector<std::uint8_t>* b = BorderOf(out, i);
        *b = c.Table(s.borders[i], b->size(), "connectivity border table " + std::to_string(i));
    }
    return out;
}

const char* LayoutName(platform::GridLayout l) {
    return l == platform::GridLayout::Hexagonal ? "hexagonal" : "rectangular";
}

/// True when a tile id can be written in a map text and read back (one word).
bool UsableId(const std::string& id) {
    if (id.empty()) return false;
    for (char ch : id)
        if (ch <= ' ' || ch == 127) return false;
    return true;
}

// Lists legend entries in the order the ids first turn up, going tile by tile and layer by layer.
// Tiles [grass, empty] and [grass, rock] give the legend grass, rock.
StoredMembers MembersOf(const LoadedModel& m) {
    StoredMembers f;
    f.layerCount = m.layerCount;
    std::vector<std::string> seen;
    for (const LayeredTile& t : m.tiles) {
        std::vector<std::string> ids;
        for (std::int32_t l = 0; l < t.LayerCount(); ++l) {
            platform::TileRef ref = t.Layer(l);
            ids.push_back(ref ? ref->id() : std::string());
            if (ref && std::find(seen.begin(), seen.end(), ref->id()) == seen.end()) {
                seen.push_back(ref->id());
                platform::TileLegendEntry e = platform::TilePalette::legend(ref);
                f.legend.push_back({e.id, std::string(1, e.symbol), e.color});
            }
        }
        f.tiles.push_back(ids);
    }
    const GeneratorWeights& w = m.weights;
    // Filled by position: the five integers must follow the declaration order of StoredWeights, as
    // a swap would still compile.
    f.weights = {FloatsToBase64(w.weights),
                 w.biases,
                 w.dim1multi,
                 w.dim2multi,
                 w.dim3multi,
                 w.epochsTrained,
                 w.neightborhoodRadius,
                 StoredSides::From(w.acknowledgeBounds)};
    CSPConnectivity c = m.connectivity;
    f.connectivity.con = std::int32_t(c.con);
    f.connectivity.uniqueCount = c.uniqueCount;
    for (int i = 0; i < 8; ++i) f.connectivity.tables[i] = Bits(TableOf(c, i));
    f.connectivity.enforceBorderConnectivity = StoredSides::From(c.enforceBorderConnectivity);
    for (int i = 0; i < 4; ++i) f.connectivity.borders[i] = Bits(*BorderOf(c, i));
    f.neighborhoodRadius = m.neighborhoodRadius;
    f.layout = LayoutName(m.layout);
    return f;
}

/// Checks the tiles' ids against the palette and the file's own legend, without registering
/// anything; the index of the first tile with the same stack as tile k is refused.
void CheckTiles(const Checker& c, const StoredMembers& f) {
    // Used as a set of ids. It lets a tile name an id from the file's own legend before that id is
    // in the palette.
    std::map<std::string, bool> inLegend;
    for (const StoredLegend& e : f.legend) {
        c.Expect(UsableId(e.id) && e.symbol.size() == 1,
                 "a legend entry needs an id without blanks and a one-character symbol");
        inLegend[e.id] = true;
    }
    std::map<std::vector<std::string>, std::size_t> firstOf;
    for (std::size_t k = 0; k < f.tiles.size(); ++k) {
        const auto& ids = f.tiles[k];
        // CheckMembers relies on this when it indexes the layers of a LayeredTile built for
        // layerCount.
        c.Expect(std::int32_t(ids.size()) == f.layerCount,
                 "tile " + std::to_string(k) + " lists " + std::to_string(ids.size()) +
                     " layers, not " + std::to_string(f.layerCount));
        for (const std::string& id : ids)
            c.Expect(id.empty() || inLegend.count(id) || platform::TilePalette::find(id),
                     "tile id '" + id + "' is unknown");
        // emplace leaves an existing entry alone, so it points at the earlier tile: stacks A, B, A
        // are reported as tiles 0 and 2.
        auto [it, added] = firstOf.emplace(ids, k);
        c.Expect(added, "tiles " + std::to_string(it->second) + " and " + std::to_string(k) +
                            " are the same stack of tiles (each unique tile is listed once)");
    }
}

/// Checks every member; registers the legend in the palette only once all of it fits.
LoadedModel CheckMembers(const StoredMembers& f, const std::string& fileName) {
    Checker c{fileName};
    c.Expect(f.layerCount >= 1 && f.layerCount <= kMaxLayers,
             "layerCount " + std::to_string(f.layerCount) + " is outside 1 to 64");
    const std::int32_t n = std::int32_t(f.tiles.size());
    // Bounds n before CheckWeights multiplies with it. An empty tile list passes; with n = 0 and
    // radius 0 the three dim values must then each be 4.
    c.Expect(n <= kMaxTiles, "more than 4096 unique tiles");
    c.Expect(f.layout.empty() || f.layout == "rectangular" || f.layout == "hexagonal",
             "layout '" + f.layout + "' is not rectangular or hexagonal");
    CheckTiles(c, f);
    LoadedModel m;
    m.layerCount = f.layerCount;
    m.layout = f.layout == "hexagonal" ? platform::GridLayout::Hexagonal
                                       : platform::GridLayout::Rectangular;
    m.weights = CheckWeights(c, f.weights, n);
    m.connectivity = CheckConnectivity(c, f.connectivity, n);
    c.Expect(f.neighborhoodRadius == m.weights.neightborhoodRadius,
             "neighborhoodRadius " + std::to_string(f.neighborhoodRadius) +
                 " differs from the weights' radius");
    m.neighborhoodRadius = f.neighborhoodRadius;
    // Accepted: only now do the file's tiles join the shared palette.
    for (const StoredLegend& e : f.legend)
        platform::TilePalette::register_tile({e.id, e.symbol[0], e.color});
    // CheckTiles has found each id in the legend or the palette, and the legend is now registered,
    // so find is dereferenced without a test. An empty id leaves the layer as the constructor made
    // it.
    for (const auto& ids : f.tiles) {
        LayeredTile t(f.layerCount);
        for (std::size_t l = 0; l < ids.size(); ++l)
            if (!ids[l].empty()) (*t.tiles)[l] = *platform::TilePalette::find(ids[l]);
        m.tiles.push_back(t);
    }
    return m;
}

} // namespace

std::string StoredModelText(const LoadedModel& m) {
    StoredFile f;
    f.format = 1;
    f.members = MembersOf(m);
    return platform::to_json(f, true);
}

LoadedModel ParseStoredModel(std::string_view text, const std::string& fileName) {
    StoredFile f;
    try {
        platform::overwrite_from_json(text, f, fileName);
    } catch (const platform::JsonError& e) {
        std::string why = e.what();
        // ModelError puts the file name in front itself. For m.json, a leading "m.json: " of 6 + 2
        // = 8 characters is cut off.
        if (why.rfind(fileName + ": ", 0) == 0) why.erase(0, fileName.size() + 2); // named once
        throw ModelError(fileName, why);
    } catch (const std::exception& e) {
        // Whatever else the JSON layer lets through (a number beyond the double range) is
        // still this file's fault.
        throw ModelError(fileName, std::string("not valid JSON: ") + e.what());
    }
    Checker{fileName}.Expect(f.format == 1, "format " + std::to_string(f.format) + " is not 1");
    // Outside the try block, so a ModelError from the checks is not wrapped a second time.
    return CheckMembers(f.members, fileName);
}

std::optional<LoadedModel> VisitStoredModel(platform::Visitor& v, const LoadedModel& current,
                                            const std::string& where) {
    // Works on a copy: a visitor that only writes leaves it equal, and neither the checks nor the
    // palette registration run. If one member changes, the whole set is checked, with the others
    // still from current. The caller has to store the returned model, as current is const.
    const StoredMembers before = MembersOf(current);
    StoredMembers members = before;
    members.reflect(v);
    if (members == before) return std::nullopt;
    return CheckMembers(members, where);
}

LoadedModel ReadStoredModelFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ModelError(path.string(), "cannot open the file");
    std::ostringstream all;
    // An empty file inserts nothing and sets failbit on all; the text is then empty and goes to
    // the JSON reader like any other.
    all << in.rdbuf();
    return ParseStoredModel(all.str(), path.string());
}

LoadedModel ReadStoredModelAsset(const platform::AssetRef& ref) {
    std::string text;
    try {
        text = platform::read_text_asset(ref);
    } catch (const platform::AssetError& e) {
        // Turned into a ModelError so that callers see one error type for an unreadable asset and
        // for a bad model.
        throw ModelError(ref.path, e.what());
    }
    return ParseStoredModel(text, ref.path);
}

void WriteStoredModelFile(const std::filesystem::path& path, const LoadedModel& model) {
    // The whole text is built before replace_file is called, so an error while building it leaves
    // the file untouched.
    if (!platform::replace_file(path, StoredModelText(model)))
        throw ModelError(path.string(), "cannot write the file");
}

} // namespace Lorvane
