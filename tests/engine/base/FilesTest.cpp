/*
 * Checks Files on a real disk, with a fresh TempFolder for each test that touches it. Whole-file
 * reads and writes come first, then the errors for missing or unsuitable paths, then atomic
 * writes, which must leave either the old content or the complete new one. The last tests cover
 * folders and the wildcard patterns that listing and deleting share.
 */
#include "engine/Files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "tests/engine/base/TempFolder.h"

namespace engine {
namespace {

using testing::TempFolder;

// Strips the folders but keeps the order, so comparisons with the result also check the order in
// which Files lists entries.
std::vector<std::string> Names(const std::vector<std::string>& paths) {
  std::vector<std::string> names;
  for (const std::string& p : paths) names.push_back(std::filesystem::path(p).filename().string());
  return names;
}

TEST(Files, TextAndBytesRoundTrip) {
  TempFolder dir;
  const std::string file = dir / "save.json";
  EXPECT_FALSE(Files::Exists(file));
  Files::WriteAllText(file, "héllo\nwörld");
  EXPECT_TRUE(Files::Exists(file));
  EXPECT_EQ(Files::ReadAllText(file), "héllo\nwörld");
  const auto raw = Files::ReadAllBytes(file);
  ASSERT_GE(raw.size(), 1u);
  EXPECT_EQ(raw[0], 'h');  // no byte-order mark written

  const std::vector<std::uint8_t> bytes{0, 1, 2, 255, 0, 7};
  // Replaces the text written before; the zeros and 255 show that bytes pass through unchanged.
  Files::WriteAllBytes(file, bytes);
  EXPECT_EQ(Files::ReadAllBytes(file), bytes);

  Files::WriteAllText(file, "");
  EXPECT_EQ(Files::ReadAllText(file), "");
}

TEST(Files, ReadingDropsAByteOrderMark) {
  TempFolder dir;
  const std::string file = dir / "bom.txt";
  Files::WriteAllText(file, "\xEF\xBB\xBFtext");
  EXPECT_EQ(Files::ReadAllText(file), "text");
  EXPECT_EQ(*Files::TryReadAllText(file), "text");
  // The raw bytes keep the mark: 3 for it and 4 for "text".
  EXPECT_EQ(Files::ReadAllBytes(file).size(), 7u);
}

TEST(Files, MissingFilesAreReportedByName) {
  TempFolder dir;
  const std::string file = dir / "nothing.txt";
  try {
    Files::ReadAllText(file);
    // Reached only when the read did not throw; otherwise the test would pass without checking
    // anything.
    FAIL() << "no error";
  } catch (const FileError& error) {
    EXPECT_NE(std::string(error.what()).find("nothing.txt"), std::string::npos);
    EXPECT_EQ(error.path(), file);
  }
  EXPECT_THROW(Files::ReadAllBytes(file), FileError);
  EXPECT_FALSE(Files::TryReadAllText(file).has_value());
  EXPECT_FALSE(Files::TryReadAllText(dir.path()).has_value());  // a folder is not a file
  // Writing does not create missing parent folders; the caller has to do that first.
  EXPECT_THROW(Files::WriteAllText(dir / "no/such/folder.txt", "x"), FileError);
  EXPECT_THROW(Files::WriteAllText(dir.path(), "x"), FileError);
}

TEST(Files, AnInterruptedWriteLeavesTheOldContent) {
  TempFolder dir;
  const std::string file = dir / "settings.json";
  Files::WriteAllText(file, "old content");
  EXPECT_THROW(Files::WriteAtomically(file,
                                      [](FileWriter& out) {
                                        out.Write(std::string_view("new con"));
                                        // Fails after part of the text was handed over. The
                                        // exception must reach the caller with its own type, not
                                        // wrapped in a FileError.
                                        throw std::runtime_error("disk pulled");
                                      }),
               std::runtime_error);
  EXPECT_EQ(Files::ReadAllText(file), "old content");
  // The temporary file is gone too.
  EXPECT_EQ(Names(Files::GetFiles(dir.path())), std::vector<std::string>{"settings.json"});

  // Also for a file that did not exist before: nothing appears.
  EXPECT_THROW(Files::WriteAtomically(dir / "fresh.json", [](FileWriter&) { throw 42; }), int);
  EXPECT_FALSE(Files::Exists(dir / "fresh.json"));

  Files::WriteAtomically(file, [](FileWriter& out) {
    // Several writes in one callback add up to one file.
    out.Write(std::string_view("new "));
    out.Write(std::string_view("content"));
  });
  EXPECT_EQ(Files::ReadAllText(file), "new content");
}

// A batch of writes that syncs its folder once at the end: each file is whole
// and in place before the folder sync, and no temporary file stays behind.
TEST(Files, WritesThatLeaveTheFolderSyncForLater) {
  TempFolder dir;
  for (const char* name : {"a.json", "b.json"}) {
    Files::WriteAtomically(
        dir / name, [name](FileWriter& out) { out.Write(std::string_view(name)); }, Files::FolderSync::Later);
    // Read back before SyncFolder is called: putting off the sync must not put off the file's
    // appearance under its final name.
    EXPECT_EQ(Files::ReadAllText(dir / name), name);
  }
  Files::SyncFolder(dir.path());
  Files::SyncFolder(dir / "missing");  // nothing to sync: no error
  EXPECT_EQ(Names(Files::GetFiles(dir.path())), (std::vector<std::string>{"a.json", "b.json"}));
}

TEST(Files, FoldersAndPatterns) {
  TempFolder dir;
  const std::string nested = dir / "a/b/c";
  EXPECT_TRUE(Files::CreateDirectory(nested));
  // True means that the folder exists afterwards, not that this call made it.
  EXPECT_TRUE(Files::CreateDirectory(nested));  // already there
  EXPECT_TRUE(Files::DirectoryExists(nested));
  for (const char* name : {"log1.txt", "log22.txt", "log.txt.bak", "save.json", "logX.txt"}) {
    Files::WriteAllText(dir / name, name);
  }
  Files::WriteAllText(nested + "/log9.txt", "deep");

  EXPECT_EQ(Names(Files::GetFiles(dir.path(), "log*.txt")),
            (std::vector<std::string>{"log1.txt", "log22.txt", "logX.txt"}));
  EXPECT_EQ(Names(Files::GetDirectories(dir.path())), std::vector<std::string>{"a"});
  // A "?" stands for exactly one character, so log1.txt and logX.txt go while log22.txt stays.
  EXPECT_EQ(Files::DeleteMatching(dir.path(), "log?.txt"), 2);
  EXPECT_EQ(Names(Files::GetFiles(dir.path())), (std::vector<std::string>{"log.txt.bak", "log22.txt", "save.json"}));
  EXPECT_TRUE(Files::Exists(nested + "/log9.txt"));  // one folder only, not below
  // A pattern with a folder in it is an error and not an empty match, whereas a missing folder
  // just counts as 0 deleted.
  EXPECT_THROW(Files::DeleteMatching(dir.path(), "a/*"), FileError);
  EXPECT_EQ(Files::DeleteMatching(dir / "missing", "*"), 0);

  EXPECT_TRUE(Files::Delete(dir / "save.json"));
  // Deleting what is no longer there returns false and does not throw.
  EXPECT_FALSE(Files::Delete(dir / "save.json"));
  // Removes the folder with its content; b/c/log9.txt is still inside.
  EXPECT_TRUE(Files::DeleteDirectory(dir / "a"));
  EXPECT_FALSE(Files::DirectoryExists(dir / "a"));
  EXPECT_FALSE(Files::DeleteDirectory(dir / "a"));
}

TEST(Files, PatternMatching) {
  struct Case {
    const char* name;
    const char* pattern;
    bool match;
  };
  // A pattern must cover the whole name, so "*.js" does not match "level.json". In "abcabd" the
  // star first meets "ab" at index 0, where "c" breaks the match, and must go on to index 3. Case
  // counts.
  const Case cases[] = {
      {"level.json", "*", true},
      {"level.json", "*.json", true},
      {"level.json", "*.js", false},
      {"a", "?", true},
      {"", "?", false},
      {"", "*", true},
      {"abcabd", "*abd", true},
      {"abc", "a*b*c*", true},
      {"ab", "a*b*c", false},
      {"Level.json", "level.json", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Files::MatchesPattern(c.name, c.pattern), c.match) << c.name << " ~ " << c.pattern;
  }
}

}  // namespace
}  // namespace engine
