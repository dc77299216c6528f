// What the terminal gets of a logged line: no colour tags, while hooks (the
// in-game console, the error capture) still get the line as logged.
#include "engine/Log.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/LogCapture.h"
#include "tests/engine/base/TempFolder.h"

namespace engine {
namespace {

// What standard error receives while one line is logged.
std::string PrintedWhileLogging(LogType type, const std::string& line) {
  testing::TempFolder folder;
  const std::string path = folder / "stderr.txt";
  // The level is widened to All so that no line is filtered out, and put back afterwards for the
  // other tests.
  const LogLevel level = Debug::consoleLevel();
  Debug::SetConsoleLevel(LogLevel::All);
  // Pushes out anything still buffered, which would otherwise land in the file and be taken for
  // the logged line.
  std::fflush(stderr);
  // Keeps a second descriptor for the real standard error, the only way back once descriptor 2
  // points to the file.
  const int saved = ::dup(2);
  std::FILE* file = std::fopen(path.c_str(), "w");
  if (file == nullptr) return "(cannot open " + path + ")";
  ::dup2(::fileno(file), 2);
  Debug::Write(type, line);
  // Must come before descriptor 2 is switched back, or buffered text would go to the terminal and
  // be missing from the file.
  std::fflush(stderr);
  ::dup2(saved, 2);
  ::close(saved);
  std::fclose(file);
  Debug::SetConsoleLevel(level);
  std::stringstream printed;
  printed << std::ifstream(path).rdbuf();
  return printed.str();
}

TEST(Log, TheTerminalGetsLinesWithoutColourTags) {
  struct Case {
    const char* logged;
    const char* printed;
  };
  // Only complete colour tags are removed, with or without an alpha part or by colour name. Other
  // tags, a bare "<" and a tag without its ">" stay, and each line gains a newline.
  const Case cases[] = {
      {"<color=#FF0000>[SceneTransitionManager] False</color>", "[SceneTransitionManager] False\n"},
      {"a <color=#00FF00FF>b</color> c <color=red>d</color>", "a b c d\n"},
      {"no tags, no colour", "no tags, no colour\n"},
      {"x < y and colors > 3", "x < y and colors > 3\n"},
      {"an unclosed <color=#FF0000 tag", "an unclosed <color=#FF0000 tag\n"},
      {"<b>bold</b> stays", "<b>bold</b> stays\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(PrintedWhileLogging(LogType::Log, c.logged), c.printed) << c.logged;
}

TEST(Log, HooksGetTheTaggedLine) {
  // Has to exist before the line is logged in order to receive it.
  LogCapture capture;
  const std::string line = "<color=#FF0000>User is not authenticated</color>";
  EXPECT_EQ(PrintedWhileLogging(LogType::Warning, line), "Warning: User is not authenticated\n");
  EXPECT_TRUE(capture.Contains(LogType::Warning, line));
}

}  // namespace
}  // namespace engine
