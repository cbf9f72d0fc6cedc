# One libFuzzer executable per JSON loader (RW_FUZZ=ON, clang only), e.g.
#   build-fuzz/tests/fuzz_record -max_total_time=180 tests/fuzz/corpus/record
# New findings go into tests/fuzz/corpus/<target>/, where the corpus suite replays them.
foreach(target record level catalogue sounds clips layers scenes)
  string(SUBSTRING ${target} 0 1 first)
  string(TOUPPER ${first} first)
  string(SUBSTRING ${target} 1 -1 rest)
  add_executable(fuzz_${target} fuzz/FuzzMain.cpp fuzz/FuzzEntries.cpp)
  target_include_directories(fuzz_${target} PRIVATE "${PROJECT_SOURCE_DIR}/src" "${PROJECT_SOURCE_DIR}/tests")
  target_compile_definitions(fuzz_${target} PRIVATE RW_FUZZ_TARGET=${first}${rest})
  target_link_libraries(fuzz_${target} PRIVATE rw_game)
  target_link_options(fuzz_${target} PRIVATE -fsanitize=fuzzer)
endforeach()
