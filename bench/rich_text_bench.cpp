// The rich-text scanner on texts that once took it quadratic time (an unclosed tag repeated,
// 160 KB of "<color=red" took seconds) and on ordinary tagged text: time per byte stays flat.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/ui/RichText.h"

namespace {

std::string repeated(const std::string& piece, std::size_t bytes) {
    std::string s;
    while (s.size() < bytes) s += piece;
    return s;
}

void run(benchmark::State& state, const std::string& piece) {
    const std::string text = repeated(piece, static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        auto runs = platform::parse_rich_text(text, platform::Color::white(), 20);
        benchmark::DoNotOptimize(runs);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
    state.SetComplexityN(state.range(0));
}

void BM_RichTextUnclosedTags(benchmark::State& state) {
    run(state, "<color=red");
}
void BM_RichTextNestedOpenTags(benchmark::State& state) {
    run(state, "<size=+1>");
}
void BM_RichTextTaggedText(benchmark::State& state) {
    run(state, "<color=red>gold</color> x <size=150%>3</size> ");
}

} // namespace

BENCHMARK(BM_RichTextUnclosedTags)->RangeMultiplier(4)->Range(10 << 10, 160 << 10)->Complexity();
BENCHMARK(BM_RichTextNestedOpenTags)->RangeMultiplier(4)->Range(10 << 10, 160 << 10)->Complexity();
BENCHMARK(BM_RichTextTaggedText)->RangeMultiplier(4)->Range(10 << 10, 160 << 10)->Complexity();
