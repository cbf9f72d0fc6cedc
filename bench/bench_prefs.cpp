// Cost of one settings write: the player record is saved whole on every change, so a 2 KB
// SetString is what a coin pickup or an upgrade pays. Report the median over repetitions.
#include <stdlib.h>

#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/persistence/PlayerPrefs.h"

namespace {

void BM_SetString2KB(benchmark::State& state) {
  std::string pattern = (std::filesystem::temp_directory_path() / "rw-bench-prefs-XXXXXX").string();
  if (!mkdtemp(pattern.data())) {
    state.SkipWithError("cannot make a temporary folder");
    return;
  }
  std::filesystem::path dir = pattern;
  if (!engine::PlayerPrefs::Open(dir / "prefs.sqlite")) {
    state.SkipWithError("cannot open the store");
    return;
  }
  std::string value(2048, 'x');
  int64_t n = 0;
  for (auto _ : state) {
    value[static_cast<size_t>(n++ % 2048)] ^= 1;  // a real change each time, as a save would be
    engine::PlayerPrefs::SetString("userdata", value);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(value.size()));
  engine::PlayerPrefs::Close();
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SetString2KB)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
