/*
 * Times the parse of the stat-block library and a lookup by name in the parsed records. Both
 * benchmarks load the text from disk before their timed loop, and skip with an error when there is
 * nothing to measure.
 */
#include "catalogue/DataFormater.h"

#include <benchmark/benchmark.h>
#include <fstream>
#include <sstream>

namespace {

std::string statblock_text()
{
    std::ifstream in(
        std::string(KC_RES_DIR) + "/text/srd_5e_monsters_apenas_possuidos.json", std::ios::binary);
    std::stringstream ss;
    // A file that did not open inserts nothing, so the caller gets an empty string.
    ss << in.rdbuf();
    return ss.str();
}

void StatBlockLibraryParse(benchmark::State& state)
{
    std::string text = statblock_text();
    if (text.empty()) {
        state.SkipWithError("stat-block resource not built");
        return;
    }
    for (auto _ : state) {
        auto group = DataFormater::Parse(text);
        benchmark::DoNotOptimize(group.df.data());
    }
    // Total bytes are the text size times the runs, which lets the report show throughput.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(StatBlockLibraryParse)->Unit(benchmark::kMillisecond);

// The worst lookup: the last record of the library, by linear scan.
void StatBlockLookupLast(benchmark::State& state)
{
    DataFormater lib;
    lib.jsonDataLoaded = DataFormater::Parse(statblock_text());
    if (lib.jsonDataLoaded.df.empty()) {
        state.SkipWithError("stat-block resource not built");
        return;
    }
    std::string last = lib.jsonDataLoaded.df.back().name;
    for (auto _ : state)
        benchmark::DoNotOptimize(lib.GetInfoWithMName(last));
}
BENCHMARK(StatBlockLookupLast);

} // namespace
