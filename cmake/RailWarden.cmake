# Helpers shared by every layer's CMakeLists.
#
# Each module is a folder of .h/.cpp files compiled into its own static library, so a module
# can be built and tested alone. A layer library (rw_engine, rw_sdk, rw_game) is the set of its
# modules.

# rw_module(<target> DIR <folder> [DEPS <targets...>])
function(rw_module target)
  cmake_parse_arguments(ARG "" "DIR" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${ARG_DIR}/*.cpp")
  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(${target} PUBLIC ${ARG_DEPS})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(${target} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# rw_test_suite(<name> DIR <folder> DEPS <targets...>): one GoogleTest executable per folder.
function(rw_test_suite name)
  cmake_parse_arguments(ARG "" "DIR" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${ARG_DIR}/*.cpp")
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}/src" "${PROJECT_SOURCE_DIR}/tests")
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    RW_CONTENT_DIR="${RW_CONTENT_DIR}"
    RW_TEST_BINARY_DIR="${CMAKE_CURRENT_BINARY_DIR}")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()

# rw_benchmark(<file> DEPS <targets...>): one Google Benchmark executable per source file.
function(rw_benchmark source)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  get_filename_component(stem "${source}" NAME_WE)
  if(NOT stem MATCHES "^bench_")
    set(stem "bench_${stem}")
  endif()
  add_executable(${stem} "${source}")
  target_include_directories(${stem} PRIVATE "${PROJECT_SOURCE_DIR}/src" "${PROJECT_SOURCE_DIR}/bench")
  target_link_libraries(${stem} PRIVATE ${ARG_DEPS} benchmark::benchmark)
  target_compile_definitions(${stem} PRIVATE RW_CONTENT_DIR="${RW_CONTENT_DIR}")
endfunction()
