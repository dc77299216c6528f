// The game's own backend finds the match server program it starts for
// online matches beside the game: installed in one folder, or built in the
// build folder's own folder per program.
#include "app/common/BackendSetup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace vornak::app {
namespace {

class BackendSetupTest : public testing::Test {
 protected:
  void SetUp() override {
    root = std::filesystem::temp_directory_path() /
           ("backend-setup-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "app" / "vornak");
  }
  void TearDown() override { std::filesystem::remove_all(root); }
  std::string Program(const std::filesystem::path& path, bool runnable) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << "#!/bin/sh\n";
    std::filesystem::permissions(path,
                                 runnable ? std::filesystem::perms::owner_all : std::filesystem::perms::owner_read);
    return path.string();
  }
  std::filesystem::path root;
};

TEST_F(BackendSetupTest, TheMatchServerIsFoundBesideTheGameOrInTheBuildFolder) {
  const std::string game = (root / "app" / "vornak" / "vornak").string();
  EXPECT_EQ(MatchServerProgramBeside(game), "") << "none built";
  Program(root / "app" / "vornak-server" / "vornak-server", false);
  EXPECT_EQ(MatchServerProgramBeside(game), "") << "a file that cannot be run is no program";
  const std::string built = Program(root / "app" / "vornak-server" / "vornak-server", true);
  EXPECT_EQ(MatchServerProgramBeside(game), built);
  const std::string installed = Program(root / "app" / "vornak" / "vornak-server", true);
  EXPECT_EQ(MatchServerProgramBeside(game), installed) << "the one beside the game comes first";
}

}  // namespace
}  // namespace vornak::app
