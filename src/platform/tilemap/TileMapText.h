#pragma once
// The text form of a multi-layer tile map (content/tilegen/*.tilemap, documented in
// content/tilegen/README.md):
//
//   tilemap 1
//   layout rectangular            (or hexagonal)
//   origin 0 0                    (the cell of the first character of the last row)
//   tile g grass 4caf50           (symbol, tile id, colour as six hex digits)
//   layer ground
//   gggg..                        (rows top first; '.' is an empty cell)
//   layer trees
//   ...
//
// Blank lines and lines starting with '#' are skipped. Every layer has the same number of rows
// and every row the same width. A symbol is any printable character but '.', '#' and space.
// Tiles are looked up in (or added to) the TilePalette, so one id is one tile asset in every
// file. Every fault is a TileMapTextError naming the file and the line.

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/tilemap/TileMap.h"
#include "platform/tilemap/TilePalette.h"

namespace platform {

/// A map text that cannot be read.
class TileMapTextError : public std::runtime_error {
public:
    TileMapTextError(const std::string& file, int line, const std::string& why);
    const std::string& file() const { return file_; }
    /// 1-based line number (0 for the file as a whole).
    int line() const { return line_; }

private:
    std::string file_;
    int line_;
};

/// A tile map read from text: its layers on one shared grid.
struct TileMapDocument {
    GridLayout layout = GridLayout::Rectangular;
    /// The cell of the bottom-left character.
    Cell origin;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::vector<TileLegendEntry> legend;
    std::vector<std::string> layerNames;
    std::vector<std::shared_ptr<TileMap>> layers;

    /// The box the rows cover (z size 1).
    CellBox box() const { return {{origin.x, origin.y, 0}, {width, height, 1}}; }
};

/// Reads a map text; `fileName` names it in errors.
TileMapDocument parse_tile_map_text(std::string_view text, const std::string& fileName);
/// Reads a map file (TileMapTextError when it cannot be opened).
TileMapDocument read_tile_map_file(const std::filesystem::path& path);
/// The text of `box` (z 0) of the layers, in the format above. Symbols come from the palette;
/// tiles without one (or clashing ones) get free characters. Only text that reads back to the
/// same tiles is written: std::invalid_argument when the box holds more distinct tiles than
/// there are symbols (92), a tile id that is not one word, or two tiles with one id.
std::string write_tile_map_text(const std::vector<const TileMap*>& layers, const CellBox& box,
                                GridLayout layout = GridLayout::Rectangular);

} // namespace platform
