#include "engine/Resources.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "engine/Files.h"
#include "engine/LogCapture.h"
#include "engine/Paths.h"
#include "tests/engine/base/TempFolder.h"

namespace engine {
namespace {

using testing::TempFolder;

class ResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Paths::SetContentPath(_content.path());
    Files::CreateDirectory(_content / "Data/ControllerIcons");
    Files::WriteAllText(_content / "version.txt",
                        "\xEF\xBB\xBF"
                        "1.2.3\n");
    Files::WriteAllText(_content / "Data/ControllerIcons/Keyboard.tsv", "key\ticon\n");
    Files::WriteAllBytes(_content / "Data/blob.bin", std::vector<std::uint8_t>{1, 2, 3});
    Files::WriteAllText(_outside / "secret.txt", "outside");
  }
  void TearDown() override { Paths::SetContentPath(""); }

  TempFolder _outside;
  TempFolder _content;
};

TEST_F(ResourcesTest, LoadsByPathWithOrWithoutExtension) {
  EXPECT_EQ(Resources::LoadText("version"), "1.2.3\n");  // byte-order mark dropped
  EXPECT_EQ(Resources::LoadText("version.txt"), "1.2.3\n");
  EXPECT_EQ(Resources::LoadText("Data/ControllerIcons/Keyboard"), "key\ticon\n");
  EXPECT_EQ(Resources::LoadBytes("Data/blob"), (std::vector<std::uint8_t>{1, 2, 3}));
  EXPECT_EQ(Resources::LoadText("Data/../version"), "1.2.3\n");  // stays inside
  const TextAsset asset = Resources::Load("Data/ControllerIcons/Keyboard");
  EXPECT_EQ(asset.name, "Keyboard");
  EXPECT_EQ(asset.path, _content / "Data/ControllerIcons/Keyboard.tsv");
  EXPECT_TRUE(Resources::Exists("version"));
  EXPECT_FALSE(Resources::Exists("Data"));  // a folder is no resource
}

TEST_F(ResourcesTest, MissingResourceNamesThePath) {
  try {
    Resources::LoadText("levels/missing");
    FAIL() << "no error";
  } catch (const ResourceError& error) {
    EXPECT_NE(std::string(error.what()).find("levels/missing"), std::string::npos);
  }
  EXPECT_FALSE(Resources::TryLoadText("levels/missing").has_value());
  EXPECT_FALSE(Resources::TryLoadBytes("vers").has_value());  // no prefix matching
  EXPECT_FALSE(Resources::Exists("levels/missing"));
}

// A name without its extension is found through the folder's files as they
// are at the look-up, though the folder was looked into before: files added,
// removed or renamed since count, and of several with the name the first by
// name is taken. The folder is given an old time first, as the shipped
// content has, so that its listing could be kept.
TEST_F(ResourcesTest, ANameWithoutItsExtensionFollowsTheFolderAsItChanges) {
  namespace fs = std::filesystem;
  const std::string folder = _content / "Data/ControllerIcons";
  const auto age = [&] { fs::last_write_time(folder, fs::file_time_type::clock::now() - std::chrono::hours(24)); };
  age();
  EXPECT_EQ(Resources::Resolve("Data/ControllerIcons/Keyboard"), _content / "Data/ControllerIcons/Keyboard.tsv");
  EXPECT_FALSE(Resources::Exists("Data/ControllerIcons/Gamepad"));
  Files::WriteAllText(_content / "Data/ControllerIcons/Gamepad.tsv", "pad\n");
  EXPECT_EQ(Resources::LoadText("Data/ControllerIcons/Gamepad"), "pad\n");
  age();
  Files::WriteAllText(_content / "Data/ControllerIcons/Keyboard.csv", "key,icon\n");
  EXPECT_EQ(Resources::LoadText("Data/ControllerIcons/Keyboard"), "key,icon\n");  // .csv before .tsv
  age();
  fs::rename(_content / "Data/ControllerIcons/Gamepad.tsv", _content / "Data/ControllerIcons/Joypad.tsv");
  EXPECT_FALSE(Resources::Exists("Data/ControllerIcons/Gamepad"));
  EXPECT_EQ(Resources::LoadText("Data/ControllerIcons/Joypad"), "pad\n");
  age();
  fs::remove(_content / "Data/ControllerIcons/Keyboard.csv");
  EXPECT_EQ(Resources::LoadText("Data/ControllerIcons/Keyboard"), "key\ticon\n");
  // Only the exact stem: a longer name, a prefix or a folder does not count.
  Files::WriteAllText(_content / "Data/ControllerIcons/Keyboard.tsv.old", "old\n");
  Files::CreateDirectory(_content / "Data/ControllerIcons/Mouse.d");
  EXPECT_FALSE(Resources::Exists("Data/ControllerIcons/Key"));
  EXPECT_FALSE(Resources::Exists("Data/ControllerIcons/Mouse"));
  EXPECT_EQ(Resources::LoadText("Data/ControllerIcons/Keyboard.tsv"), "key\ticon\n");
  EXPECT_EQ(Resources::LoadText("Data/ControllerIcons/Keyboard"), "key\ticon\n");
}

TEST_F(ResourcesTest, PathsLeavingTheContentFolderAreRefused) {
  const std::string escape = "../" + std::filesystem::path(_outside.path()).filename().string() + "/secret";
  const std::string cases[] = {escape, "Data/../../x", _outside / "secret.txt", "", ".."};
  for (const std::string& path : cases) {
    EXPECT_THROW(Resources::LoadText(path), ResourceError) << path;
    LogCapture capture(/*quiet=*/true);
    EXPECT_FALSE(Resources::TryLoadText(path).has_value()) << path;
    EXPECT_TRUE(capture.Contains(LogType::Warning, "refused")) << path;
  }
}

}  // namespace
}  // namespace engine
