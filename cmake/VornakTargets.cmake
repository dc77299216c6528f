# Helpers that every folder's CMakeLists.txt uses.
#
#   vornak_add_library(name DEPS <public libs> PRIVATE_DEPS <private libs>)
#     one static library from the .cpp files of the current folder and of its
#     sub-folders that have no CMakeLists.txt of their own.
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
  target_compile_definitions(${name} PRIVATE VORNAK_CONTENT_DIR_DEFAULT="${CMAKE_SOURCE_DIR}/data")
  target_link_libraries(${name} PUBLIC ${A_DEPS} PRIVATE ${A_PRIVATE_DEPS} vornak_warnings)
endfunction()

function(vornak_add_test name)
  cmake_parse_arguments(A "" "" "LIBS;SOURCES" ${ARGN})
  _vornak_folder_sources(srcs)
  add_executable(test_${name} ${srcs} ${A_SOURCES})
  target_include_directories(test_${name} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/tests)
  target_compile_definitions(test_${name} PRIVATE VORNAK_CONTENT_DIR_DEFAULT="${CMAKE_SOURCE_DIR}/data"
                             VORNAK_TEST_DATA_DIR="${CMAKE_CURRENT_SOURCE_DIR}")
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
  target_compile_definitions(bench_${name} PRIVATE VORNAK_CONTENT_DIR_DEFAULT="${CMAKE_SOURCE_DIR}/data")
  target_link_libraries(bench_${name} PRIVATE ${A_LIBS} benchmark::benchmark vornak_warnings)
  add_test(NAME bench_smoke_${name}
           COMMAND bench_${name} --benchmark_min_time=0.001 --benchmark_repetitions=1)
  set_tests_properties(bench_smoke_${name} PROPERTIES
    ENVIRONMENT "${VORNAK_TEST_ENV}" LABELS "bench" TIMEOUT 300)
endfunction()
