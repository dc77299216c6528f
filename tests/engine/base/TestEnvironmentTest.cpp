// What a test sees of its environment: its own empty data folder, never the
// player's, and, under CTest, every setting of the test environment.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/Paths.h"
#include "tests/TestPaths.h"

namespace engine {
namespace {

// An unset variable and an empty one both come back as an empty string, which also avoids building
// a string from null.
std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

TEST(TestEnvironment, DataFolderIsAFreshTemporaryFolderNotThePlayers) {
  const std::filesystem::path data = Paths::persistentDataPath();
  EXPECT_EQ(data.string(), Env("VORNAK_DATA_DIR"));
  ASSERT_TRUE(std::filesystem::is_directory(data)) << data;
  // Holds only as long as nothing run earlier in the same process has saved into this folder.
  EXPECT_TRUE(std::filesystem::is_empty(data)) << data << " holds files left by someone else";
  // A search from position 0 backwards can only match at the start, so this tests the prefix.
  EXPECT_EQ(data.filename().string().rfind("vornak-test-", 0), 0u) << data;
  const std::string home = Env("HOME");
  // Without HOME there is no player's folder to compare with.
  if (!home.empty()) {
    EXPECT_NE(data, std::filesystem::path(home) / ".local/share/vornak");
  }
  if (const std::string xdg = Env("XDG_DATA_HOME"); !xdg.empty()) {
    EXPECT_NE(data, std::filesystem::path(xdg) / "vornak");
  }
}

TEST(TestEnvironment, EverySettingReachesATestRunByCTest) {
  // The values below are those of a CTest run; a test program started by hand would fail on them
  // without reason.
  if (Env("VORNAK_TEST_ENVIRONMENT") != "ctest") GTEST_SKIP() << "run outside CTest";
  EXPECT_EQ(Env("VORNAK_CONTENT_DIR"), VORNAK_CONTENT_DIR_DEFAULT);
  EXPECT_EQ(Paths::contentPath(), VORNAK_CONTENT_DIR_DEFAULT);
  EXPECT_TRUE(std::filesystem::is_directory(Paths::contentPath()));
  EXPECT_EQ(Env("SDL_VIDEODRIVER"), "offscreen");
  EXPECT_EQ(Env("SDL_AUDIODRIVER"), "dummy");
  EXPECT_EQ(Env("ALSOFT_DRIVERS"), "null");
  EXPECT_EQ(Env("ASAN_OPTIONS"), "detect_leaks=1");
  EXPECT_EQ(Env("UBSAN_OPTIONS"), "print_stacktrace=1");
  // The leak suppressions name a file that exists.
  const std::string lsan = Env("LSAN_OPTIONS");
  const std::string key = "suppressions=";
  const std::size_t at = lsan.find(key);
  // Must stop here when the key is missing, since the position is used in the arithmetic below.
  ASSERT_NE(at, std::string::npos) << lsan;
  // Takes the text up to the next colon. For "suppressions=/a/b.txt:x=1" the key is 13 long and
  // the colon is at 21, so 8 characters remain: "/a/b.txt". Without a colon the length becomes
  // huge and substr stops at the end.
  const std::string file = lsan.substr(at + key.size(), lsan.find(':', at) - at - key.size());
  EXPECT_TRUE(std::filesystem::is_regular_file(file)) << file;
}

}  // namespace
}  // namespace engine
