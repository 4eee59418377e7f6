// Reading the largest sample designer table (the dungeon skill table, 707 rows of 200 cells)
// with the two readers, and reading a number cell.
#include <benchmark/benchmark.h>

#include "data/TableSet.h"
#include "platform/assets/TextAsset.h"

namespace {

// Loads one sample table as text and times parsing it and reading a cell from it. Both readers get
// the same text, loaded before the timed loop, so file access stays out of the results and their
// byte rates can be compared. Each pass reads into the table the last pass filled.
std::string skill_text() {
    return platform::read_text_asset({"tables/dungeon/05_skills.tsv"}, VANDREL_CONTENT_DIR);
}

void BM_TwoLevelReader(benchmark::State& state) {
    std::string text = skill_text();
    data::Table t;
    for (auto _ : state) {
        data::TableSet::Gettext(text, t);
        benchmark::DoNotOptimize(t.rows.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_TwoLevelReader);

void BM_ThreeLevelReader(benchmark::State& state) {
    std::string text = skill_text();
    data::Table3 t;
    for (auto _ : state) {
        data::TableSet::Gettext_zhongji(text, t);
        benchmark::DoNotOptimize(t.rows.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ThreeLevelReader);

void BM_RealCellRead(benchmark::State& state) {
    data::Table t;
    data::TableSet::Gettext(skill_text(), t);
    int row = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(t.real_at(row, 20));
        // Walks rows 1 to 700 and wraps (700 % 700 + 1 = 1), so row 0 is not read and the index
        // stays within the table's 707 rows.
        row = row % 700 + 1;
    }
}
BENCHMARK(BM_RealCellRead);

} // namespace
