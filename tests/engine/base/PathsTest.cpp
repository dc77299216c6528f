/*
 * Checks where Paths looks for the data, content and cache folders, and how it joins two parts.
 * Each folder test climbs the order of precedence: the default, then the environment, then a path
 * set in code. Variables are changed through ScopedEnv in nested blocks, so each is restored at
 * the end of its block, and paths set in code are cleared again because they outlive a test.
 */
#include "engine/Paths.h"
#include "tests/TestPaths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace engine {
namespace {

// Sets an environment variable for one test and restores it afterwards.
class ScopedEnv {
 public:
  // A null value removes the variable. Only the pointer to the name is kept, so the name must
  // outlive this object, as a literal does.
  ScopedEnv(const char* name, const char* value) : _name(name) {
    // Copied into a string because a later setenv may invalidate what getenv returned.
    if (const char* old = std::getenv(name)) _old = old;
    if (value != nullptr) {
      ::setenv(name, value, 1);
    } else {
      ::unsetenv(name);
    }
  }
  ~ScopedEnv() {
    if (_old) {
      ::setenv(_name, _old->c_str(), 1);
    } else {
      ::unsetenv(_name);
    }
  }

 private:
  const char* _name;
  // Empty when the variable was not set at all, which differs from being set to an empty text.
  std::optional<std::string> _old;
};

TEST(Paths, PersistentDataFolderPrecedence) {
  ScopedEnv home("HOME", "/home/player");
  {
    ScopedEnv data("VORNAK_DATA_DIR", nullptr);
    {
      ScopedEnv xdg("XDG_DATA_HOME", nullptr);
      EXPECT_EQ(Paths::persistentDataPath(), "/home/player/.local/share/vornak");
    }
    {
      // A relative XDG path is passed over, so the folder under HOME is used as if it were unset.
      ScopedEnv xdg("XDG_DATA_HOME", "relative/ignored");
      EXPECT_EQ(Paths::persistentDataPath(), "/home/player/.local/share/vornak");
    }
    // The trailing slash is not doubled: "/xdg/" gives "/xdg/vornak".
    ScopedEnv xdg("XDG_DATA_HOME", "/xdg/");
    EXPECT_EQ(Paths::persistentDataPath(), "/xdg/vornak");
  }
  // The game's own variable names the folder itself, so no "vornak" is appended; just the trailing
  // slash goes.
  ScopedEnv data("VORNAK_DATA_DIR", "/tmp/vornak-data/");
  EXPECT_EQ(Paths::persistentDataPath(), "/tmp/vornak-data");
  Paths::SetPersistentDataPath("/override");
  EXPECT_EQ(Paths::persistentDataPath(), "/override");
  // An empty path clears the override, and the environment counts again.
  Paths::SetPersistentDataPath("");
  EXPECT_EQ(Paths::persistentDataPath(), "/tmp/vornak-data");
}

TEST(Paths, ContentFolderPrecedence) {
  {
    ScopedEnv content("VORNAK_CONTENT_DIR", nullptr);
    EXPECT_EQ(Paths::contentPath(), VORNAK_CONTENT_DIR_DEFAULT);
  }
  ScopedEnv content("VORNAK_CONTENT_DIR", "/opt/vornak/data");
  EXPECT_EQ(Paths::contentPath(), "/opt/vornak/data");
  EXPECT_EQ(Paths::dataPath(), "/opt/vornak/data");
  Paths::SetContentPath("/mods/data");
  EXPECT_EQ(Paths::contentPath(), "/mods/data");
  Paths::SetContentPath("");
  EXPECT_EQ(Paths::contentPath(), "/opt/vornak/data");
}

TEST(Paths, TemporaryCacheFolderPrecedence) {
  ScopedEnv home("HOME", "/home/player");
  {
    ScopedEnv cache("VORNAK_CACHE_DIR", nullptr);
    {
      ScopedEnv xdg("XDG_CACHE_HOME", nullptr);
      EXPECT_EQ(Paths::temporaryCachePath(), "/home/player/.cache/vornak");
    }
    {
      ScopedEnv xdg("XDG_CACHE_HOME", "relative/ignored");
      EXPECT_EQ(Paths::temporaryCachePath(), "/home/player/.cache/vornak");
    }
    ScopedEnv xdg("XDG_CACHE_HOME", "/xdg-cache/");
    EXPECT_EQ(Paths::temporaryCachePath(), "/xdg-cache/vornak");
  }
  // As with the data folder, the game's own variable is taken whole, without an added "vornak".
  ScopedEnv cache("VORNAK_CACHE_DIR", "/tmp/vornak-cache/");
  EXPECT_EQ(Paths::temporaryCachePath(), "/tmp/vornak-cache");
  Paths::SetTemporaryCachePath("/override-cache");
  EXPECT_EQ(Paths::temporaryCachePath(), "/override-cache");
  Paths::SetTemporaryCachePath("");
  EXPECT_EQ(Paths::temporaryCachePath(), "/tmp/vornak-cache");
}

// Exactly one slash joins the parts, however many of them bring their own; an empty part adds
// none.
TEST(Paths, Combine) {
  EXPECT_EQ(Paths::Combine("a", "b"), "a/b");
  EXPECT_EQ(Paths::Combine("a/", "b"), "a/b");
  EXPECT_EQ(Paths::Combine("a", "/b"), "a/b");
  EXPECT_EQ(Paths::Combine("a/", "/b"), "a/b");
  EXPECT_EQ(Paths::Combine("", "b"), "b");
  EXPECT_EQ(Paths::Combine("a", ""), "a");
}

}  // namespace
}  // namespace engine
