// The executables' command lines: both spellings of a value, switches, the
// game's own -name=value arguments left alone, and every error that ends in
// the usage text.
#include "app/common/ProgramOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vornak::app {
namespace {

// A small option table for the tests. Each entry is a name, a placeholder for its value and a help
// text; an empty placeholder makes the option a switch that takes no value.
ProgramOptions Headless() {
  return ProgramOptions("vornak-headless", {{"frames", "<n>", "frames to run"},
                                            {"input", "<file>", "input to replay"},
                                            {"demo", "", "the demo"},
                                            {"exit-to-menu", "", "leave to the menu"}});
}

// Fills a C-style argument list with the program's name in slot 0, where Parse expects it. The
// array holds 16 entries, so a test may pass at most 15 arguments.
ProgramOptions::Result Parse(ProgramOptions& options, const std::vector<const char*>& args) {
  const char* argv[16] = {"vornak-headless"};
  int argc = 1;
  for (const char* arg : args) argv[argc++] = arg;
  return options.Parse(argc, argv);
}

TEST(ProgramOptions, ValuesInBothSpellingsSwitchesAndGameArguments) {
  struct Case {
    std::vector<const char*> args;
    std::string frames;
    std::string input;
    bool demo;
  };
  // A value starts after the first equals sign, so "--input=a=b.txt" yields "a=b.txt". In the
  // separate spelling the next argument is taken whatever it looks like, which is why "--input
  // --demo" leaves the demo switch off.
  const Case cases[] = {
      {{"--frames=5"}, "5", "", false},
      {{"--frames", "5"}, "5", "", false},
      {{"--input=a=b.txt", "--demo"}, "", "a=b.txt", true},
      {{"--input", "--demo"}, "", "--demo", false},       // a value may look like an option
      {{"--frames=1", "--frames", "9"}, "9", "", false},  // the last one counts
      {{"-game_mode=2", "--frames", "3", "-coop_challenge_id=c1", "-seed=7"}, "3", "", false},
      {{"--frames="}, "", "", false},
      {{}, "", "", false},
  };
  for (const Case& c : cases) {
    ProgramOptions options = Headless();
    std::string line;
    for (const char* a : c.args) line += std::string(a) + " ";
    SCOPED_TRACE(line);
    ASSERT_EQ(Parse(options, c.args), ProgramOptions::Result::Run) << options.error();
    // Value gives an empty string both for an option that was never passed and for "--frames=", so
    // a caller cannot tell the two apart by it.
    EXPECT_EQ(options.Value("frames"), c.frames);
    EXPECT_EQ(options.Value("input"), c.input);
    EXPECT_EQ(options.Has("demo"), c.demo);
  }
}

TEST(ProgramOptions, MistakesAreErrorsThatNameTheArgument) {
  struct Case {
    std::vector<const char*> args;
    const char* error;
  };
  // A single dash is accepted only in the form -name=value with a name in it: "-frames" lacks the
  // equals sign and "-=3" lacks the name, so both are errors.
  const Case cases[] = {
      {{"--bogus"}, "unknown option --bogus"},        {{"--bogus=1"}, "unknown option --bogus"},
      {{"--frames"}, "--frames needs a value"},       {{"--demo=yes"}, "--demo takes no value"},
      {{"frames"}, "unexpected argument \"frames\""}, {{"-frames"}, "unexpected argument \"-frames\""},
      {{"-=3"}, "unexpected argument \"-=3\""},       {{"--"}, "unexpected argument \"--\""},
  };
  for (const Case& c : cases) {
    ProgramOptions options = Headless();
    SCOPED_TRACE(c.args.front());
    EXPECT_EQ(Parse(options, c.args), ProgramOptions::Result::Error);
    // The message is searched for the fragment, not compared as a whole, so it may carry more text
    // around it.
    EXPECT_NE(options.error().find(c.error), std::string::npos) << options.error();
  }
  ProgramOptions options = Headless();
  // Help wins even after a valid option has been read, and the same object can be parsed again
  // afterwards.
  EXPECT_EQ(Parse(options, {"--frames", "2", "-h"}), ProgramOptions::Result::Help);
  EXPECT_EQ(Parse(options, {"--help"}), ProgramOptions::Result::Help);
}

TEST(ProgramOptions, UsageListsEveryOption) {
  const std::string usage = Headless().Usage();
  for (const char* line : {"--frames <n>", "--input <file>", "--demo", "--exit-to-menu", "-name=value"})
    EXPECT_NE(usage.find(line), std::string::npos) << line << " in\n" << usage;
}

TEST(ProgramOptions, NumbersAreWholeOrFiniteAndNeverNegative) {
  long count = 0;
  EXPECT_TRUE(ProgramOptions::ParseCount("12", count));
  EXPECT_EQ(count, 12);
  // The last entry has 23 digits and overflows a long, so it must be refused instead of being cut
  // down to the largest value.
  for (const char* bad : {"", "-1", "1.5", "12x", "99999999999999999999999"})
    EXPECT_FALSE(ProgramOptions::ParseCount(bad, count)) << bad;
  double seconds = 0;
  EXPECT_TRUE(ProgramOptions::ParseSeconds("1.5", seconds));
  EXPECT_DOUBLE_EQ(seconds, 1.5);
  // "1e400" is beyond the range of a double. "inf" and "nan" are spellings the C library's number
  // parsing accepts, so they need a refusal of their own. Only the return value is checked; what a
  // failed call leaves in the variable is not pinned.
  for (const char* bad : {"", "-1", "1e400", "inf", "nan", "2s", "1.2.3"})
    EXPECT_FALSE(ProgramOptions::ParseSeconds(bad, seconds)) << bad;
}

}  // namespace
}  // namespace vornak::app
