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

set(VORNAK_TEST_ENV
  "SDL_VIDEODRIVER=offscreen"
  "SDL_AUDIODRIVER=dummy"
  "ALSOFT_DRIVERS=null"
  "ASAN_OPTIONS=detect_leaks=0"
  "VORNAK_CONTENT_DIR=${CMAKE_SOURCE_DIR}/data")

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
  add_library(${name} STATIC ${srcs} ${A_SOURCES})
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
  vornak_engine_render vornak_engine_animation vornak_engine_audio vornak_engine_input vornak_engine_ui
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
  add_library(vornak_game STATIC)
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
  add_executable(test_${name} ${srcs} ${A_SOURCES} ${paths})
  target_include_directories(test_${name} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(test_${name} PRIVATE ${A_LIBS} GTest::gtest_main GTest::gmock vornak_warnings)
  gtest_discover_tests(test_${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 120
    PROPERTIES ENVIRONMENT "${VORNAK_TEST_ENV}" LABELS "${name}")
endfunction()

function(vornak_add_bench name)
  cmake_parse_arguments(A "" "" "LIBS;SOURCES" ${ARGN})
  _vornak_folder_sources(srcs)
  add_executable(bench_${name} ${srcs} ${A_SOURCES})
  target_include_directories(bench_${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(bench_${name} PRIVATE ${A_LIBS} benchmark::benchmark vornak_warnings)
  add_test(NAME bench_smoke_${name}
           COMMAND bench_${name} --benchmark_min_time=0.001 --benchmark_repetitions=1)
  set_tests_properties(bench_smoke_${name} PROPERTIES
    ENVIRONMENT "${VORNAK_TEST_ENV}" LABELS "bench" TIMEOUT 300)
endfunction()
