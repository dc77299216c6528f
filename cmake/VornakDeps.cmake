# Third-party libraries. Only engine/ and services/ link these directly
# (JSON, gzip and formatting aside).

find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
find_package(fmt REQUIRED)
find_package(spdlog REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(ZLIB REQUIRED)
find_package(CURL REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(SDL2 CONFIG REQUIRED)
find_package(OpenAL REQUIRED)
find_package(Freetype REQUIRED)
find_package(harfbuzz QUIET)

pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(ENET REQUIRED IMPORTED_TARGET libenet)
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
pkg_check_modules(ESPEAK REQUIRED IMPORTED_TARGET espeak-ng)
pkg_check_modules(IMGUI IMPORTED_TARGET imgui)
if(NOT TARGET harfbuzz::harfbuzz)
  pkg_check_modules(HARFBUZZ REQUIRED IMPORTED_TARGET harfbuzz)
  add_library(harfbuzz::harfbuzz ALIAS PkgConfig::HARFBUZZ)
endif()

# Recast/Detour ship no CMake or pkg-config files on Debian.
add_library(vornak_recast INTERFACE)
target_include_directories(vornak_recast SYSTEM INTERFACE /usr/include/recastnavigation)
target_link_libraries(vornak_recast INTERFACE Detour Recast)

# Standalone asio, header only.
add_library(vornak_asio INTERFACE)
target_compile_definitions(vornak_asio INTERFACE ASIO_STANDALONE ASIO_NO_DEPRECATED)
target_link_libraries(vornak_asio INTERFACE Threads::Threads)
