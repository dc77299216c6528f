# Helpers that every folder's CMakeLists.txt uses.
#
#   vornak_add_library(name DEPS <public libs> PRIVATE_DEPS <private libs>)
#     one static library from the .cpp files of the current folder and of its
#     sub-folders that have no CMakeLists.txt of their own (engine and services).
#   vornak_add_game_folder()
#     one game folder: an object library of its .cpp files (and of its
#     sub-folders without a CMakeLists.txt of their own), linked into the one
#     game library, vornak_game. A folder of headers only adds nothing.
#   vornak_add_test(name LIBS <libs>)
#     one GoogleTest executable (test_<name>) from the .cpp files of the current
#     folder, registered with CTest.
#   vornak_add_bench(name LIBS <libs>)
#     one Google Benchmark executable (bench_<name>) plus a short smoke run in CTest.
#   vornak_add_command_test(name LABEL <label> COMMAND <cmd> <args...>)
#     a CTest test that runs a command with the test environment.

# The settings every test runs with: no window, sound card or audio device,
# the repository's content folder, and the sanitizers' options (leaks inside
# the system's GL and audio drivers are listed in lsan-suppressions.txt; every
# other leak fails the test). The first entry marks a run under CTest, so the
# test of this environment knows the rest must have arrived.
set(VORNAK_TEST_ENV
  "VORNAK_TEST_ENVIRONMENT=ctest"
  "SDL_VIDEODRIVER=offscreen"
  "SDL_AUDIODRIVER=dummy"
  "ALSOFT_DRIVERS=null"
  "ASAN_OPTIONS=detect_leaks=1"
  "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/cmake/lsan-suppressions.txt:print_suppressions=0"
  "UBSAN_OPTIONS=print_stacktrace=1"
  "VORNAK_TEST_TIMEOUT_SCALE=${VORNAK_TEST_TIMEOUT_SCALE}"
  "VORNAK_CONTENT_DIR=${CMAKE_SOURCE_DIR}/data")

# Part of every test and benchmark executable: a fresh temporary data folder per
# process.
add_library(vornak_test_environment OBJECT ${CMAKE_SOURCE_DIR}/tests/TestEnvironment.cpp)
target_link_libraries(vornak_test_environment PRIVATE vornak_warnings)

function(_vornak_folder_sources out)
  file(GLOB_RECURSE all CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.c)
  file(GLOB_RECURSE lists CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  foreach(l IN LISTS lists)
    get_filename_component(sub ${l} DIRECTORY)
    list(FILTER all EXCLUDE REGEX "^${sub}/")
  endforeach()
  set(${out} ${all} PARENT_SCOPE)
endfunction()

function(vornak_add_library name)
  cmake_parse_arguments(A "" "" "DEPS;PRIVATE_DEPS;SOURCES" ${ARGN})
  _vornak_folder_sources(srcs)
  if(VORNAK_SHARED_LIBS)
    add_library(${name} SHARED ${srcs} ${A_SOURCES})
  else()
    add_library(${name} STATIC ${srcs} ${A_SOURCES})
  endif()
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/generated)
  target_link_libraries(${name} PUBLIC ${A_DEPS} PRIVATE ${A_PRIVATE_DEPS} vornak_warnings)
endfunction()

# What every game folder compiles against: the repository root, the generated
# headers, the engine libraries and the few third-party libraries game code may
# use directly (JSON, gzip, formatting).
add_library(vornak_game_interface INTERFACE)
target_include_directories(vornak_game_interface INTERFACE ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/generated)
target_link_libraries(vornak_game_interface INTERFACE
  vornak_engine_base vornak_engine_math vornak_engine_core vornak_engine_net vornak_engine_physics
  vornak_engine_render vornak_engine_animation vornak_engine_audio vornak_engine_input vornak_engine_input_mapping vornak_engine_ui
  vornak_engine_navigation
  vornak_services nlohmann_json::nlohmann_json ZLIB::ZLIB fmt::fmt Threads::Threads)

function(vornak_add_game_folder)
  cmake_parse_arguments(A "" "" "DEPS" ${ARGN})
  _vornak_folder_sources(srcs)
  if(NOT srcs)
    return()
  endif()
  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  string(REPLACE "/" "_" id ${rel})
  set(name vornak_game_${id})
  add_library(${name} OBJECT ${srcs})
  target_link_libraries(${name} PUBLIC vornak_game_interface ${A_DEPS} PRIVATE vornak_warnings)
  set_property(GLOBAL APPEND PROPERTY VORNAK_GAME_FOLDERS ${name})
  set_property(GLOBAL APPEND PROPERTY VORNAK_GAME_DEPS ${A_DEPS})
endfunction()

# The game library from every game folder's objects; called once, after every
# folder has been added.
function(vornak_define_game_library)
  get_property(folders GLOBAL PROPERTY VORNAK_GAME_FOLDERS)
  get_property(deps GLOBAL PROPERTY VORNAK_GAME_DEPS)
  if(VORNAK_SHARED_LIBS)
    add_library(vornak_game SHARED)
  else()
    add_library(vornak_game STATIC)
  endif()
  foreach(f IN LISTS folders)
    target_sources(vornak_game PRIVATE $<TARGET_OBJECTS:${f}>)
  endforeach()
  target_link_libraries(vornak_game PUBLIC vornak_game_interface ${deps})
endfunction()

function(vornak_add_test name)
  cmake_parse_arguments(A "" "" "LIBS;SOURCES" ${ARGN})
  _vornak_folder_sources(srcs)
  # The test's folders (see tests/TestPaths.h), in one generated source.
  set(paths ${CMAKE_CURRENT_BINARY_DIR}/TestPaths_${name}.cpp)
  file(CONFIGURE OUTPUT ${paths} CONTENT "namespace vornak::testing {
const char* TestDataDir() { return \"${CMAKE_CURRENT_SOURCE_DIR}\"; }
const char* ContentDirDefault() { return \"${CMAKE_SOURCE_DIR}/data\"; }
}  // namespace vornak::testing
")
  add_executable(test_${name} ${srcs} ${A_SOURCES} ${paths} $<TARGET_OBJECTS:vornak_test_environment>)
  target_include_directories(test_${name} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(test_${name} PRIVATE ${A_LIBS} GTest::gtest_main GTest::gmock vornak_warnings)
  # A test writes `if (case) EXPECT_…;` freely: the macros are complete
  # statements, though GCC sees the if-else they expand to.
  target_compile_options(test_${name} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-dangling-else>)
  gtest_discover_tests(test_${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 120
    PROPERTIES LABELS "${name}")
  # The environment is set on the discovered tests afterwards, by a file CTest
  # reads after the discovery's own: passed through the discovery, the list
  # arrives split into separate arguments and only its first entry is kept.
  set(env_file ${CMAKE_CURRENT_BINARY_DIR}/test_${name}_environment.cmake)
  set(env "${VORNAK_TEST_ENV}")
  file(CONFIGURE OUTPUT ${env_file} @ONLY CONTENT "if(test_${name}_TESTS)
  set_tests_properties(\${test_${name}_TESTS} PROPERTIES ENVIRONMENT \"@env@\")
endif()
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${env_file})
endfunction()

# A test that runs a command (an executable of ours) with the test environment
# and a fresh, empty data folder of its own.
#   vornak_add_command_test(name LABEL <label> [TIMEOUT <s>] [SKIP_REGULAR_EXPRESSION <re>] COMMAND <cmd> <args...>)
function(vornak_add_command_test name)
  cmake_parse_arguments(A "" "LABEL;TIMEOUT;SKIP_REGULAR_EXPRESSION" "COMMAND" ${ARGN})
  if(NOT A_TIMEOUT)
    set(A_TIMEOUT 120)
  endif()
  math(EXPR A_TIMEOUT "${A_TIMEOUT} * ${VORNAK_TEST_TIMEOUT_SCALE}")
  add_test(NAME ${name} COMMAND ${CMAKE_SOURCE_DIR}/cmake/with-fresh-data-dir ${A_COMMAND})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${VORNAK_TEST_ENV}" LABELS "${A_LABEL}" TIMEOUT ${A_TIMEOUT})
  if(A_SKIP_REGULAR_EXPRESSION)
    set_tests_properties(${name} PROPERTIES SKIP_REGULAR_EXPRESSION "${A_SKIP_REGULAR_EXPRESSION}")
  endif()
endfunction()

function(vornak_add_bench name)
  cmake_parse_arguments(A "" "" "LIBS;SOURCES" ${ARGN})
  _vornak_folder_sources(srcs)
  # A benchmark run by hand gets a fresh data folder of its own too.
  add_executable(bench_${name} ${srcs} ${A_SOURCES} $<TARGET_OBJECTS:vornak_test_environment>)
  target_include_directories(bench_${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(bench_${name} PRIVATE ${A_LIBS} benchmark::benchmark vornak_warnings)
  vornak_add_command_test(bench_smoke_${name} LABEL bench TIMEOUT 300
    COMMAND $<TARGET_FILE:bench_${name}> --benchmark_min_time=0.001 --benchmark_repetitions=1)
endfunction()

# libFuzzer targets, in the fuzz build only (VORNAK_FUZZ, see scripts/fuzz).
#   vornak_add_fuzzer(name SOURCES <files> LIBS <libs> [MAX_LEN <bytes>])
#     one fuzz target; the inputs kept in seeds/<name>/ beside its
#     CMakeLists.txt (crashes found once, and hand-made inputs) are run first
#     on every fuzz run and seed its corpus.
#   vornak_add_fuzz_seed_writer(name SOURCES <files> LIBS <libs>)
#     a program that writes seeds made by the real encoders: run as
#     `<name> <corpus root>`, it writes into <corpus root>/<fuzz target>/.
# scripts/fuzz reads the list of both from fuzz-targets.txt in the build folder.
if(VORNAK_FUZZ)
  add_custom_target(vornak_fuzzers)
endif()

function(vornak_add_fuzzer name)
  if(NOT VORNAK_FUZZ)
    return()
  endif()
  cmake_parse_arguments(A "" "MAX_LEN" "SOURCES;LIBS" ${ARGN})
  if(NOT A_MAX_LEN)
    set(A_MAX_LEN 4096)
  endif()
  add_executable(${name} ${A_SOURCES})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_libraries(${name} PRIVATE ${A_LIBS} vornak_warnings)
  add_dependencies(vornak_fuzzers ${name})
  set_property(GLOBAL APPEND PROPERTY VORNAK_FUZZ_LINES
               "fuzzer\t${name}\t$<TARGET_FILE:${name}>\t${A_MAX_LEN}\t${CMAKE_CURRENT_SOURCE_DIR}/seeds/${name}")
endfunction()

function(vornak_add_fuzz_seed_writer name)
  if(NOT VORNAK_FUZZ)
    return()
  endif()
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${A_LIBS} vornak_warnings)
  add_dependencies(vornak_fuzzers ${name})
  set_property(GLOBAL APPEND PROPERTY VORNAK_FUZZ_LINES "writer\t${name}\t$<TARGET_FILE:${name}>")
endfunction()

# Writes fuzz-targets.txt once every folder has been added.
function(_vornak_write_fuzz_list)
  get_property(lines GLOBAL PROPERTY VORNAK_FUZZ_LINES)
  list(JOIN lines "\n" text)
  file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/fuzz-targets.txt CONTENT "${text}\n")
endfunction()
if(VORNAK_FUZZ)
  cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL _vornak_write_fuzz_list)
endif()
