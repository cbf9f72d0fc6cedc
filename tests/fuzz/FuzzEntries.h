#pragma once
// One entry point per JSON loader, shared by the libFuzzer targets (built with RW_FUZZ=ON) and
// the unit suite that replays the seed corpus, so an input that once broke a loader stays a test.
// Each entry feeds the text to the loader and checks what must hold for any input: no throw, no
// crash, and what the loader accepts keeps its rules. A broken rule aborts (the fuzzer's signal).

#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

void Record(std::string_view text);
void Level(std::string_view text);
void Catalogue(std::string_view text);
void Sounds(std::string_view text);
void Clips(std::string_view text);
void Layers(std::string_view text);
void Scenes(std::string_view text);

struct Target {
  const char* name;  // also the folder of its seeds under tests/fuzz/corpus
  void (*run)(std::string_view text);
};
const std::vector<Target>& Targets();

// Named in the message of a broken rule (the replay sets it to the seed's path).
extern std::string currentInput;

}  // namespace fuzz
