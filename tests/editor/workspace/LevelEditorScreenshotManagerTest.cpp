// The catalogue picture tool: the colour and coverage it recovers from a
// white and a black rendering, a run over templates one after another (a
// robot photographed half a second later, a renamed one under its own name,
// the stage framed on the object) and the catalogue it writes at the end.
#include "editor/workspace/LevelEditorScreenshotManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "editor/LevelEditorRenameItem.h"
#include "engine/Files.h"
#include "engine/Guid.h"
#include "engine/LogCapture.h"
#include "engine/core/Template.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/math/Color32.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "levels/data/LevelJsonText.h"
#include "robots/ICharacterReference.h"

namespace {

// A drawing of a 2 x 2 x 2 box standing on the object's position.
class BoxDrawing : public engine::Renderer {
 public:
  // Centred one unit above the position, so an object at the origin reaches from y 0 to y 2. The
  // framing test's camera height of 1 and size of the square root of 3 both follow from these
  // numbers.
  engine::Bounds bounds() const override {
    return {transform()->position() + engine::Vector3(0.0f, 1.0f, 0.0f), engine::Vector3(2.0f, 2.0f, 2.0f)};
  }
  void Collect(const engine::Camera&, engine::DrawList&) override {}
};

// Carries the character interface with no character behind it: both getters return null. It is no
// renderer either, so the Walker template has no bounds of its own to frame.
class RobotMarker : public engine::Behaviour, public ICharacterReference {
 public:
  Character* GetCharacter() const override { return nullptr; }
  FirstPersonMover* GetFirstPersonMover() const override { return nullptr; }
};

// Builds the stage by hand: the tool sits on Stage, and the container and camera hang under its
// child Shots. The tool is therefore outside the branch that SetUp switches off.
class ScreenshotToolTest : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    engine::Template::Register(engine::Template(
        "ShotTests/Props/Box",
        [](engine::GameObject& root, const engine::TemplateValues&) { root.AddComponent<BoxDrawing>(); }));
    engine::Template::Register(
        engine::Template("ShotTests/Props/Crate", [](engine::GameObject& root, const engine::TemplateValues&) {
          root.AddComponent<BoxDrawing>();
          root.AddComponent<LevelEditorRenameItem>()->DisplayName = "Wooden crate";
        }));
    engine::Template::Register(engine::Template(
        "ShotTests/Robots/Walker",
        [](engine::GameObject& root, const engine::TemplateValues&) { root.AddComponent<RobotMarker>(); }));
    // A fresh guid for each test keeps a catalogue left by another run from being read as this
    // one's result.
    folder = (std::filesystem::temp_directory_path() / ("vornak-screenshot-tool-" + engine::Guid::NewGuid())).string();
    engine::GameObject* stage = engine::GameObject::Create("Stage");
    tool = stage->AddComponent<LevelEditorScreenshotManager>();
    engine::GameObject* shots = engine::GameObject::Create("Shots", stage->transform());
    // Starts switched off, so that finding the stage active after StartScreenshotting shows that
    // the start turned it on.
    shots->SetActive(false);
    engine::GameObject* container = engine::GameObject::Create("Container", shots->transform());
    engine::GameObject* lens = engine::GameObject::Create("MainCamera", shots->transform());
    tool->ScreenshotStage = shots;
    tool->ObjectToShootContainer = container->transform();
    tool->MainCamera = lens->AddComponent<engine::Camera>();
    // Looks from the negative z side; the framing test finds the camera at z -100 because of this
    // direction.
    tool->CameraSourceAngle = {0.0f, 0.0f, -1.0f};
    tool->ProjectDataFolder = folder;
  }
  void TearDown() override {
    // The flag is static and outlives the tool. A test that stops halfway through a run would
    // otherwise leave it set for the next test.
    LevelEditorScreenshotManager::_isScreenshotting = false;
    EngineFixture::TearDown();
    std::filesystem::remove_all(folder);
  }
  // A catalogue that was not written reads as empty text, so a test can compare the result without
  // first checking for the file.
  std::string Manifest() const {
    const std::string path = folder + "/Data/LevelObjects/LevelObjectManifest.json";
    return std::filesystem::exists(path) ? engine::Files::ReadAllText(path) : std::string();
  }

  std::string folder;
  LevelEditorScreenshotManager* tool = nullptr;
};

// In the middle row red goes from 1 over white to 0.5 over black, so coverage is 1 - (1 - 0.5) =
// 0.5. Dividing the black rendering by it gives red 0.5 / 0.5 = 1 and green 0.25 / 0.5 = 0.5. Red
// alone decides: the green pair, 1 and 0.25, would have given a coverage of 0.25.
TEST(ScreenshotToolPixels, CoverageIsWhatTheBlackRenderingLacksOfTheWhiteOne) {
  struct Case {
    engine::Color overWhite, overBlack, picture;
  };
  // The first row has coverage 0, where dividing by it would have no result; the expected picture
  // is zero in all four channels.
  const std::vector<Case> cases = {
      {{1, 1, 1, 1}, {0, 0, 0, 1}, {0, 0, 0, 0}},               // background only: fully transparent
      {{1, 1, 1, 1}, {0.5f, 0.25f, 0, 1}, {1, 0.5f, 0, 0.5f}},  // half covered by orange
      {{1, 0, 0, 1}, {1, 0, 0, 1}, {1, 0, 0, 1}},               // solid red
  };
  for (const Case& c : cases) {
    const engine::Color got = LevelEditorScreenshotManager::TransparentPixel(c.overWhite, c.overBlack);
    EXPECT_NEAR(got.r, c.picture.r, 1e-5f);
    EXPECT_NEAR(got.g, c.picture.g, 1e-5f);
    EXPECT_NEAR(got.b, c.picture.b, 1e-5f);
    EXPECT_NEAR(got.a, c.picture.a, 1e-5f);
  }
}

// A picture gives, pixel for pixel, the bytes of the one-pixel recovery:
// every red pair over white and black (the coverage, near-zero ones too),
// each twice in a row, then again with only its green or blue changed.
TEST(ScreenshotToolPixels, APictureMatchesItsPixelsOneByOneThroughRunsOfEqualPairs) {
  std::vector<engine::Color32> overWhite, overBlack;
  const auto add = [&](engine::Color32 white, engine::Color32 black) {
    overWhite.push_back(white);
    overBlack.push_back(black);
  };
  // 65,536 red pairs with four pixels each make 262,144 pixels.
  for (int w = 0; w < 256; ++w)
    for (int b = 0; b < 256; ++b) {
      const auto white = static_cast<std::uint8_t>(w), black = static_cast<std::uint8_t>(b);
      // Derived from the pair, so the colours vary but repeat on every run: w = 200 and b = 100
      // give green 1500 % 256 = 220 and blue 50.
      const auto green = static_cast<std::uint8_t>((w * 7 + b) % 256), blue = static_cast<std::uint8_t>(b / 2);
      add({white, 255, 255, 255}, {black, green, blue, 255});
      add({white, 255, 255, 255}, {black, green, blue, 255});
      // Flipping the lowest bit changes green by one step while red stays equal, and the next
      // pixel does the same to blue. A recovery that reuses the previous pixel's result after
      // comparing red alone would fail here.
      add({white, 255, 255, 255}, {black, static_cast<std::uint8_t>(green ^ 1), blue, 255});
      add({white, 255, 255, 255},
          {black, static_cast<std::uint8_t>(green ^ 1), static_cast<std::uint8_t>(blue ^ 1), 255});
    }
  const std::vector<engine::Color32> picture = LevelEditorScreenshotManager::TransparentPixels(overWhite, overBlack);
  ASSERT_EQ(picture.size(), overWhite.size());
  int mismatches = 0;
  for (std::size_t i = 0; i < picture.size(); ++i) {
    const engine::Color32 one = LevelEditorScreenshotManager::TransparentPixel(overWhite[i], overBlack[i]);
    // The count goes up for each mismatch, but the text is printed for the first five, so a broken
    // recovery does not flood the log.
    if (picture[i] != one && ++mismatches <= 5)
      ADD_FAILURE() << "pixel " << i << ": " << picture[i].ToString() << " against " << one.ToString();
  }
  EXPECT_EQ(mismatches, 0);
  // Leaves three black pixels against the full white list.
  overBlack.resize(3);
  EXPECT_EQ(LevelEditorScreenshotManager::TransparentPixels(overWhite, overBlack).size(), 3u) << "the shorter decides";
}

TEST_F(ScreenshotToolTest, NoTemplatesWritesAnEmptyCatalogueOnTheFirstFrame) {
  engine::LogCapture log;
  tool->StartScreenshotting();
  EXPECT_TRUE(LevelEditorScreenshotManager::IsTakingScreenshots());
  EXPECT_TRUE(tool->ScreenshotStage->activeSelf());
  // With nothing to photograph there is no waiting: a single frame both ends the run and writes
  // the file.
  step(1);
  EXPECT_FALSE(LevelEditorScreenshotManager::IsTakingScreenshots());
  EXPECT_EQ(Manifest(), LevelJsonText::Serialize(std::vector<std::shared_ptr<LevelObjectEntry>>{}));
  EXPECT_TRUE(log.Contains("Manifest generated! 0 files!"));
}

TEST_F(ScreenshotToolTest, TemplatesArePhotographedOneAfterAnotherAndARobotHalfASecondLater) {
  // The robot stands between two plain objects, so the crate also shows that the robot's longer
  // wait does not carry over to the next template.
  tool->TemplatePaths = {"ShotTests/Props/Box", "ShotTests/Robots/Walker", "ShotTests/Props/Crate"};
  engine::LogCapture log;
  tool->StartScreenshotting();
  // Without a renderer no picture is drawn: each photograph says so when it is taken.
  std::vector<int> takenAt;
  // The limit of 200 frames turns a run that never ends into a failure instead of an endless loop.
  for (int frame = 1; frame <= 200 && LevelEditorScreenshotManager::IsTakingScreenshots(); ++frame) {
    step(1);
    // The count covers the whole log, so a warning from elsewhere would add an entry and break the
    // check for three.
    const std::size_t taken = log.Count(engine::LogType::Warning);
    while (takenAt.size() < taken) takenAt.push_back(frame);
  }
  ASSERT_EQ(takenAt.size(), 3u);
  // The first number counts from the start, the other two from the photograph before. Photographs
  // at frames 3, 36 and 39, for example, would give 3, 33 and 3, and a robot surplus of 30.
  const int box = takenAt[0], robot = takenAt[1] - takenAt[0], crate = takenAt[2] - takenAt[1];
  EXPECT_EQ(crate, box) << "each waits the same frames after the one before";
  EXPECT_GE(robot - box, 30) << "half a second of 60 frames a second more for the robot";
  // One frame of slack for the half second ending between two frames.
  EXPECT_LE(robot - box, 31);
  EXPECT_FALSE(LevelEditorScreenshotManager::IsTakingScreenshots());

  ASSERT_EQ(tool->Entries().size(), 3u);
  // Without a rename component the name is the last part of the template path; the crate's
  // component replaces it with its own text.
  EXPECT_EQ(*tool->Entries()[0]->DisplayName, "Box");
  EXPECT_EQ(*tool->Entries()[1]->PreviewPathUnderResources, "ShotTests/Robots/Walker.png");
  EXPECT_EQ(*tool->Entries()[2]->DisplayName, "Wooden crate");
  EXPECT_EQ(Manifest(), LevelJsonText::Serialize(tool->Entries()));
  // The last object stays on the stage, framed: the box from the ground to 2 up.
  EXPECT_EQ(tool->ObjectToShootContainer->childCount(), 1);
  // Half the box's diagonal: half sizes of 1, 1 and 1 give the square root of 3, about 1.732, so
  // the box fits from whatever side it is seen.
  EXPECT_NEAR(tool->MainCamera->orthographicSize(), std::sqrt(3.0f), 1e-4f);
  const engine::Vector3 at = tool->MainCamera->transform()->position();
  EXPECT_NEAR(at.y, 1.0f, 1e-4f);
  EXPECT_NEAR(at.z, -100.0f, 1e-4f);
}

}  // namespace
