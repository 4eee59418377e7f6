// JSON records: any text applies to a record of every field kind or gives a JsonError naming
// the file, and a refused text leaves the record as it was.
#include "FuzzSupport.h"

#include <cstdlib>

#include "platform/json/Json.h"

namespace {

enum class Mode { Easy = 0, Hard = 2 };

struct Inner {
    std::int32_t health = 1;
    std::vector<std::string> picks;
    void reflect(platform::Visitor& v) {
        platform::visit(v, "health", health);
        platform::visit(v, "picks", picks);
    }
};

struct Record {
    bool sound = true;
    std::int32_t coins = 100;
    std::int64_t damage = 5;
    float volume = 0.1f;
    double precise = 0.1;
    std::string name = "hero";
    std::vector<std::int32_t> levels{1, 2};
    std::vector<float> weights{0.3f};
    std::vector<bool> flags{true};
    platform::Vec2 aim;
    platform::Vec3 spawn{1, 2, 3};
    platform::Quat turn;
    platform::Color tint;
    Mode mode = Mode::Hard;
    platform::AssetRef portrait;
    Inner run;
    std::vector<Inner> history;
    std::int32_t grid[3] = {0, 0, 0};
    void reflect(platform::Visitor& v) {
        using platform::visit;
        visit(v, "sound", sound);
        visit(v, "coins", coins);
        visit(v, "damage", damage);
        visit(v, "volume", volume);
        visit(v, "precise", precise);
        visit(v, "name", name);
        visit(v, "levels", levels);
        visit(v, "weights", weights);
        visit(v, "flags", flags);
        visit(v, "aim", aim);
        visit(v, "spawn", spawn);
        visit(v, "turn", turn);
        visit(v, "tint", tint);
        visit(v, "mode", mode);
        visit(v, "portrait", portrait);
        visit(v, "run", run);
        visit(v, "history", history);
        visit(v, "grid", grid);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Record r;
    const std::string before = platform::to_json(r);
    try {
        platform::overwrite_from_json(fuzz::as_text(data, size), r, "fuzzed.json");
    } catch (const platform::JsonError&) {
        if (platform::to_json(r) != before) std::abort(); // a refused text changed the record
        return 0;
    }
    // An accepted record writes a text that reads back.
    Record again;
    platform::overwrite_from_json(platform::to_json(r), again, "written.json");
    return 0;
}
