// Replays every seed under tests/fuzz/corpus (and the shipped content files) through the same
// entry points the fuzz targets use, so what a fuzzer once found stays fixed in every build.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "fuzz/FuzzEntries.h"

namespace fs = std::filesystem;

namespace {

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(FuzzCorpus, EveryTargetHasSeedsAndEverySeedHolds) {
  const fs::path content = RW_CONTENT_DIR;
  // The shipped files are seeds too: the loaders must take them whole.
  const std::map<std::string, std::vector<fs::path>> shipped{
      {"level", {content / "levels" / "level_01.json", content / "levels" / "level_20.json"}},
      {"catalogue", {content / "catalogue.json"}},
      {"sounds", {content / "sounds.json"}},
      {"clips", {content / "clips.json"}},
      {"layers", {content / "layers.json"}},
      {"scenes", {content / "scenes" / "normal.json"}},
  };
  for (const fuzz::Target& target : fuzz::Targets()) {
    SCOPED_TRACE(target.name);
    const fs::path folder = fs::path(RW_FUZZ_CORPUS_DIR) / target.name;
    std::vector<fs::path> seeds;
    for (const auto& entry : fs::directory_iterator(folder)) seeds.push_back(entry.path());
    EXPECT_GE(seeds.size(), 3u) << "a few seeds per target in " << folder;
    if (auto it = shipped.find(target.name); it != shipped.end())
      seeds.insert(seeds.end(), it->second.begin(), it->second.end());
    for (const fs::path& seed : seeds) {
      SCOPED_TRACE(seed.string());
      // A broken rule aborts the process, naming the seed.
      fuzz::currentInput = seed.string();
      EXPECT_NO_THROW(target.run(ReadFile(seed)));
    }
  }
}

}  // namespace
