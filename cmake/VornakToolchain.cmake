# Compiler launcher, linker and warning flags shared by every target.

# The compiler cache sees paths relative to the checkout (and the compiler
# writes them so into debug information and __FILE__), so a clone at another
# place reuses what an earlier build compiled.
find_program(VORNAK_CCACHE ccache)
if(VORNAK_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  set(CMAKE_C_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} ${VORNAK_CCACHE})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} ${VORNAK_CCACHE})
endif()
add_compile_options(-ffile-prefix-map=${CMAKE_SOURCE_DIR}/=)

option(VORNAK_USE_MOLD "Link with mold when it is installed" ON)
find_program(VORNAK_MOLD mold)
if(VORNAK_USE_MOLD AND VORNAK_MOLD AND NOT VORNAK_FUZZ)
  add_link_options(-fuse-ld=mold)
endif()
# Every test and benchmark links the whole game library; compressed debug
# information keeps a build folder at less than half the size.
add_link_options(-Wl,--compress-debug-sections=zlib)
# CI builds the optimised tests without debug information: nothing there reads
# it, and a fresh clone compiles about a third faster without it.
# (CI sets CI=true.)
set(_in_ci OFF)
set(_not_in_ci ON)
if(DEFINED ENV{CI} AND "$ENV{CI}" STREQUAL "true")
  set(_in_ci ON)
  set(_not_in_ci OFF)
endif()
option(VORNAK_DEBUG_INFO "Compile the optimised (dev) build with debug information" ${_not_in_ci})
if(NOT VORNAK_DEBUG_INFO)
  foreach(_lang C CXX)
    string(REGEX REPLACE "(^| )-g( |$)" " " CMAKE_${_lang}_FLAGS_RELWITHDEBINFO "${CMAKE_${_lang}_FLAGS_RELWITHDEBINFO}")
  endforeach()
endif()
# Debug information stays in one file beside each object instead of being
# copied into every executable that links it: a build folder shrinks to about
# a third and links run faster.
option(VORNAK_SPLIT_DWARF "Keep debug information in .dwo files beside the objects" ON)
if(VORNAK_SPLIT_DWARF AND VORNAK_DEBUG_INFO AND NOT VORNAK_FUZZ)
  add_compile_options($<$<CONFIG:Debug,RelWithDebInfo>:-gsplit-dwarf>)
endif()

option(VORNAK_WERROR "Treat warnings in our own code as errors" ${_in_ci})

option(VORNAK_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
if(VORNAK_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# Our libraries as shared libraries (the asan preset): every test and benchmark
# links the whole game, and under the sanitizers each copy of it carries
# hundreds of megabytes of per-check data and relocations to it; shared, that
# data sits in one file. Off elsewhere: static libraries link and start faster.
option(VORNAK_SHARED_LIBS "Build our own libraries as shared libraries" OFF)

# Packed relative relocations shrink the relocations of a large position
# independent binary to a small fraction. Used only where the linker in use
# writes binaries this system's loader starts (mold 1.10 writes the packed
# table without the loader's version mark, and the loader refuses them).
option(VORNAK_PACK_RELOCS "Pack relative relocations when the linker can" ${VORNAK_SHARED_LIBS})
if(VORNAK_PACK_RELOCS)
  include(CheckCSourceRuns)
  get_directory_property(_link_opts LINK_OPTIONS)
  set(CMAKE_REQUIRED_LINK_OPTIONS ${_link_opts} -Wl,-z,pack-relative-relocs)
  set(CMAKE_REQUIRED_FLAGS -fPIC)
  check_c_source_runs("static int x = 7; static int* p = &x; int main(void) { return *p == 7 ? 0 : 1; }"
                      VORNAK_LINKER_PACKS_RELOCS)
  unset(CMAKE_REQUIRED_LINK_OPTIONS)
  unset(CMAKE_REQUIRED_FLAGS)
  if(VORNAK_LINKER_PACKS_RELOCS)
    add_link_options(-Wl,-z,pack-relative-relocs)
  else()
    message(STATUS "The linker's packed relative relocations do not start here; linking without them")
  endif()
endif()

# A factor on the time limit of every test that sets one (the roads and other
# command tests), for builds whose code runs several times slower.
set(VORNAK_TEST_TIMEOUT_SCALE 1 CACHE STRING "Factor on the time limits that tests set")

# The fuzz build (clang, scripts/fuzz): every library is compiled with the
# fuzzer's coverage, AddressSanitizer and UndefinedBehaviorSanitizer, so a fuzz
# target sees and checks the whole path its bytes take; only the fuzz targets
# link the fuzzer itself (see vornak_add_fuzzer). The function-type check is
# left out: clang 14 cannot emit its prologue data for a coroutine compiled
# with the fuzzer's coverage ("Cannot represent a difference across sections").
option(VORNAK_FUZZ "Build the libFuzzer targets under tools/fuzz (clang only)" OFF)
if(VORNAK_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function -fno-sanitize-recover=undefined
                      -fsanitize-ignorelist=${CMAKE_CURRENT_LIST_DIR}/fuzz-ignorelist.txt -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

# Warnings for our own code only; third-party headers come in as system includes.
add_library(vornak_warnings INTERFACE)
target_compile_options(vornak_warnings INTERFACE
  -Wall -Wextra -Wnon-virtual-dtor -Wcast-align -Wunused -Wnull-dereference
  -Wdouble-promotion -Wformat=2 -Wimplicit-fallthrough -Wno-unused-parameter)
if(VORNAK_WERROR)
  target_compile_options(vornak_warnings INTERFACE -Werror)
  # GCC 12's inliner at -O3 reports overlapping copies inside std::string that
  # cannot happen, and at -O2 and above it reports a "potential" null
  # dereference wherever an inlined accessor could return null (every handle's
  # get(), every lookup), however the caller guards it: keep those two as
  # warnings so optimised builds still build with warnings as errors.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(vornak_warnings INTERFACE -Wno-error=null-dereference
      $<$<CONFIG:Release>:-Wno-error=restrict>)
  endif()
endif()
