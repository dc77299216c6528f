// The file steps of a save: the backup after a save that stopped partway, a
// backup that cannot be read, the copies kept of a damaged file, and a save
// of several files put in place together.

#include "core/persistence/SaveFiles.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Files.h"

namespace {

namespace fs = std::filesystem;

class SaveFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "vornak-savefiles-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder = pattern;
  }
  void TearDown() override {
    SaveFiles::SetFailurePoint(nullptr);
    SaveFiles::MaxContainerBytes = 64ull * 1024 * 1024;
    fs::remove_all(folder);
  }

  std::string File() const { return folder + "/saveVornak"; }
  static std::string Read(const std::string& path) { return engine::Files::ReadAllText(path); }
  static void Put(const std::string& path, const std::string& text) { engine::Files::WriteAllText(path, text); }
  std::vector<std::string> Names(const std::string& pattern) const {
    std::vector<std::string> names;
    for (const std::string& path : engine::Files::GetFiles(folder, pattern))
      names.push_back(fs::path(path).filename().string());
    return names;
  }

  // Runs body in a child process without the right to read files it does
  // not own (as an unprivileged user when the tests run as root); the
  // child's exit code: 0 when body returned true.
  static int RunWithoutReadRights(const std::function<bool()>& body) {
    const pid_t child = ::fork();
    if (child == 0) {
      if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(3);
      bool passed = false;
      try {
        passed = body();
      } catch (...) {
        ::_exit(4);
      }
      ::_exit(passed ? 0 : 1);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
  }

  std::string folder;
};

TEST_F(SaveFilesTest, ASaveThatStoppedAfterItsBackupStepLeavesTheNextSaveWhole) {
  Put(File(), "first");
  SaveFiles::Write(File(), "second", true);
  // The next save stops once the file is also its backup (a full disk, an
  // I/O error): the file and its backup are then one file.
  SaveFiles::SetFailurePoint([](SaveFiles::Step step) {
    if (step == SaveFiles::Step::BeforeRename) throw std::runtime_error("the disk is full");
  });
  EXPECT_THROW(SaveFiles::Write(File(), "third", true), std::runtime_error);
  SaveFiles::SetFailurePoint(nullptr);
  EXPECT_EQ(Read(File()), "second");

  SaveFiles::Write(File(), "fourth", true);
  EXPECT_EQ(Read(File()), "fourth");
  EXPECT_EQ(Read(File() + ".bak"), "second");
  EXPECT_TRUE(Names("*.tmp-*").empty());
  SaveFiles::Write(File(), "fifth", true);
  EXPECT_EQ(Read(File() + ".bak"), "fourth");
  EXPECT_FALSE(fs::equivalent(File(), File() + ".bak"));
}

TEST_F(SaveFilesTest, ABackupThatCannotBeReadIsNeverReplaced) {
  Put(File(), "newer");
  Put(File() + ".bak", "the good backup");
  ASSERT_EQ(::chmod(File().c_str(), 0666), 0);
  ASSERT_EQ(::chmod((File() + ".bak").c_str(), 0), 0);
  ASSERT_EQ(::chmod(folder.c_str(), 0777), 0);
  const std::string file = File();
  EXPECT_EQ(RunWithoutReadRights([&] {
              SaveFiles::Write(file, "newest", true);
              return engine::Files::ReadAllText(file) == "newest";
            }),
            0);
  ASSERT_EQ(::chmod((File() + ".bak").c_str(), 0644), 0);
  EXPECT_EQ(Read(File() + ".bak"), "the good backup");
  EXPECT_TRUE(Names("*.tmp-*").empty());
}

TEST_F(SaveFilesTest, ADamagedCopyHoldsAtMostTheReadLimitAndKeepsHolesAsHoles) {
  SaveFiles::MaxContainerBytes = 1024 * 1024;
  {
    // A 1 GiB file with a few bytes at its start and nothing else on disk.
    Put(File(), "{\"damaged\": tru");
    ASSERT_EQ(::truncate(File().c_str(), 1ll << 30), 0);
  }
  const std::string copy = SaveFiles::KeepDamagedCopy(File());
  ASSERT_FALSE(copy.empty());
  struct stat info {};
  ASSERT_EQ(::stat(copy.c_str(), &info), 0);
  EXPECT_EQ(info.st_size, 1024 * 1024);
  EXPECT_LE(info.st_blocks * 512, 256 * 1024);  // not a megabyte of zeros
  EXPECT_EQ(Read(copy).substr(0, 15), "{\"damaged\": tru");
  EXPECT_TRUE(SaveFiles::KeepDamagedCopy(File()).empty());  // the same damage is kept once
}

TEST_F(SaveFilesTest, ACopyThatCannotBeFinishedIsRemoved) {
  Put(File(), std::string(64 * 1024, 'x'));
  ASSERT_EQ(::chmod(folder.c_str(), 0777), 0);
  const std::string file = File();
  const std::string dir = folder;
  // A file-size limit stands for a disk that fills during the copy.
  EXPECT_EQ(RunWithoutReadRights([&] {
              ::signal(SIGXFSZ, SIG_IGN);
              const rlimit limit{16 * 1024, 16 * 1024};
              if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return false;
              try {
                SaveFiles::KeepDamagedCopy(file);
                return false;
              } catch (const engine::FileError&) {
              }
              return engine::Files::GetFiles(dir, "saveVornak.*").empty();
            }),
            0);
}

TEST_F(SaveFilesTest, OnlyTheNewestThreeCopiesOfAFilesDamageAreKept) {
  Put(folder + "/other.damaged-2026-01-01-000000", "another file's damage");
  std::vector<std::string> copies;
  for (int damage = 1; damage <= 5; ++damage) {
    Put(File(), "damage " + std::to_string(damage));
    copies.push_back(SaveFiles::KeepDamagedCopy(File()));
    ASSERT_FALSE(copies.back().empty());
  }
  std::vector<std::string> kept;
  for (const std::string& name : Names("saveVornak.damaged-*")) kept.push_back(Read(folder + "/" + name));
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(kept, (std::vector<std::string>{"damage 3", "damage 4", "damage 5"}));
  EXPECT_TRUE(engine::Files::Exists(folder + "/other.damaged-2026-01-01-000000"));
}

// A save of three files ended (as by a kill) at each step of each file, and
// before its end: every file holds its old or its new text, whole, and its
// backup the text before it; the files are put in place in order, so a stop
// at a file's rename leaves the files before it new and the others old.
TEST_F(SaveFilesTest, APendingSaveKilledAtAnyStepLeavesEveryFileOldOrNew) {
  using Step = SaveFiles::Step;
  const std::string names[] = {"a", "b", "c"};
  const struct {
    std::optional<Step> step;  // none: stopped before the end
    int file;                  // which file's step (from 1)
  } stops[] = {{std::nullopt, 0},          {Step::BeforeBackupLink, 1}, {Step::BeforeBackupLink, 3},
               {Step::AfterBackupLink, 2}, {Step::BeforeRename, 1},     {Step::BeforeRename, 3},
               {Step::AfterRename, 1},     {Step::AfterRename, 2},      {Step::AfterRename, 3}};
  for (const auto& stop : stops) {
    SCOPED_TRACE(testing::Message() << (stop.step ? static_cast<int>(*stop.step) : -1) << " of file " << stop.file);
    for (const std::string& name : names) {
      Put(folder + "/" + name, "old " + name);
      Put(folder + "/" + name + ".bak", "older " + name);
    }
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      static std::atomic<int> reached{0};
      const std::optional<Step> at = stop.step;
      const int file = stop.file;
      SaveFiles::SetFailurePoint([at, file](Step step) {
        if (at && step == *at && ++reached == file) ::_exit(0);
      });
      for (const std::string& name : names) SaveFiles::WritePending(folder + "/" + name, "new " + name, true);
      if (!stop.step) ::_exit(0);
      SaveFiles::FinishPendingWrites();
      ::_exit(1);  // the step was never reached
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
    int renamed = 0;
    if (stop.step == Step::BeforeRename) renamed = stop.file - 1;
    if (stop.step == Step::AfterRename) renamed = stop.file;
    for (int i = 0; i < 3; ++i) {
      const std::string& name = names[i];
      const std::string path = folder + "/" + name;
      EXPECT_EQ(Read(path), (i < renamed ? "new " : "old ") + name);
      const std::string backup = Read(path + ".bak");
      EXPECT_TRUE(backup == "older " + name || backup == "old " + name) << backup;
      if (i < renamed) EXPECT_EQ(backup, "old " + name);
    }
    SaveFiles::RemoveStaleTemporaryFiles(folder);
    EXPECT_TRUE(Names("*.tmp-*").empty());
  }
}

// A file that cannot be put in place keeps its old text and is named; the
// other files of the save are put in place, and nothing temporary is left.
TEST_F(SaveFilesTest, APendingFileThatCannotBePutInPlaceKeepsItsOldTextAndIsNamed) {
  for (const char* name : {"a", "b", "c"}) Put(folder + "/" + name, std::string("old ") + name);
  int renames = 0;
  SaveFiles::SetFailurePoint([&renames](SaveFiles::Step step) {
    if (step == SaveFiles::Step::BeforeRename && ++renames == 2) throw std::runtime_error("the disk is gone");
  });
  for (const char* name : {"a", "b", "c"})
    SaveFiles::WritePending(folder + "/" + name, std::string("new ") + name, true);
  // The same file again: the last text is the one written.
  SaveFiles::WritePending(folder + "/c", "newer c", true);
  EXPECT_TRUE(SaveFiles::HasPendingWrites());
  const auto failed = SaveFiles::FinishPendingWrites();
  EXPECT_FALSE(SaveFiles::HasPendingWrites());
  ASSERT_EQ(failed.size(), 1u);
  EXPECT_EQ(failed[0].first, folder + "/b");
  EXPECT_NE(failed[0].second.find("the disk is gone"), std::string::npos);
  EXPECT_EQ(Read(folder + "/a"), "new a");
  EXPECT_EQ(Read(folder + "/b"), "old b");
  EXPECT_EQ(Read(folder + "/c"), "newer c");
  EXPECT_EQ(Read(folder + "/c.bak"), "old c");
  EXPECT_TRUE(Names("*.tmp-*").empty());
  EXPECT_TRUE(SaveFiles::FinishPendingWrites().empty());

  // A folder where the file belongs is refused at once.
  fs::create_directories(folder + "/d");
  EXPECT_THROW(SaveFiles::WritePending(folder + "/d", "text", true), engine::FileError);
  EXPECT_FALSE(SaveFiles::HasPendingWrites());
}

}  // namespace
