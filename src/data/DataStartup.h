#pragma once
// The headless start-up of the start-up scene (content/scenes/startup.json): on the dungeon
// hub's object, its start runs the data steps of the dungeon start-up and prints what it
// loaded to standard output:
//   1. a settings record is made when the hub has none (with the eight character entries
//      "0#1" ... "2#1", "3#0" ... "7#0" of a first run) and loaded from "shezhi_";
//   2. the designer tables are loaded from the hub's slots;
//   3. the run records are made and loaded;
//   4. the screen controller relabels the screens and restores the stored language;
//   5. it prints one line of table sizes, one of the records and the title text, the text of
//      translation row `biaoti_hang` in the language now loaded.
// A failing step ends the start there with its message in the debug log (the engine's guard),
// so nothing is printed for a bad table. With `quit_after_start` the scene then asks to quit.

#include <cstdint>
#include <string>

#include "platform/core/Component.h"

namespace data {

class jingtougenzong;

/// The start-up scene's driver and report.
class DataStartup : public platform::Component {
    PLATFORM_COMPONENT(DataStartup)
public:
    /// Translation row of the title text.
    std::int32_t biaoti_hang = 336;
    /// Ask the program to quit after the first frame.
    bool quit_after_start = true;

    void reflect(platform::Visitor& v) override {
        platform::visit(v, "biaoti_hang", biaoti_hang);
        platform::visit(v, "quit_after_start", quit_after_start);
    }
    void start() override;
    void update() override;

    /// The report lines of a loaded hub (table sizes, records, title).
    std::string report(const jingtougenzong& hub) const;
    /// The lines printed by the last start ("" until one finished).
    const std::string& printed() const { return printed_; }

private:
    std::string printed_;
};

} // namespace data
