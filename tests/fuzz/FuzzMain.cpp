// The libFuzzer entry of one target, chosen by RW_FUZZ_TARGET at build time (RW_FUZZ=ON builds
// one executable per target: fuzz_record, fuzz_level, ...). Without it this file is empty, so the
// corpus suite can compile this folder as it is.

#ifdef RW_FUZZ_TARGET

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/FuzzEntries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::RW_FUZZ_TARGET(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}

#endif
