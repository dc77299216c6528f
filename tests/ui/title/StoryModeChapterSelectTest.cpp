/*
 * Checks what the chapter select offers for a given story progress, number of levels won and
 * chapter 5 switch. The fixture creates the managers that hold this state; a test changes them,
 * calls Show() and reads the buttons and labels back. Clicks and choices are followed the other
 * way, from the panel into the progress, the game mode and the settings.
 */
#include "ui/title/StoryModeChapterSelect.h"

#include <gtest/gtest.h>

#include "core/GlobalEvents.h"
#include "core/persistence/ExperimentalBranchManager.h"
#include "core/persistence/GameDataManager.h"
#include "flow/levels/LevelManager.h"
#include "flow/progression/MetagameProgressManager.h"
#include "tests/ui/root/UIRootFixture.h"
#include "ui/title/TitleScreenUI.h"

namespace {

class StoryModeChapterSelectTest : public UIRootFixture {
 protected:
  void SetUp() override {
    UIRootFixture::SetUp();
    progress = engine::GameObject::Create("Progress")->AddComponent<MetagameProgressManager>();
    branch = engine::GameObject::Create("Branch")->AddComponent<ExperimentalBranchManager>();
    data = engine::GameObject::Create("GameData")->AddComponent<GameDataManager>();
    // The panel belongs to the UI root that the base SetUp builds, so this pointer can be taken
    // only after that call and doesn't own anything.
    select = root->TitleScreenUI->ChapterSelectUI.get();
  }
  // Leaves exactly count wins, since earlier ones are cleared first. They are marked while the
  // mode is Story, and the mode then goes back to None as on the title screen.
  void WinStoryLevels(int count) {
    flow->SetCurrentGameMode(GameMode::Story);
    data->ClearLevelsWon();
    for (int i = 0; i < count; ++i) data->MarkCurrentLevelAsWon("Level");
    flow->SetCurrentGameMode(GameMode::None);
  }
  // A reference that isn't set counts as hidden, so a missing button fails an expectation instead
  // of crashing the test.
  static bool Shown(const engine::Ref<engine::GameObject>& object) { return object && object->activeSelf(); }
  // Gives an empty string for a hidden label whatever text it still holds.
  std::string Details() const {
    return select->ContinueDetails->gameObject()->activeSelf() ? select->ContinueDetails->text() : std::string();
  }

  MetagameProgressManager* progress = nullptr;
  ExperimentalBranchManager* branch = nullptr;
  GameDataManager* data = nullptr;
  StoryModeChapterSelect* select = nullptr;
};

TEST_F(StoryModeChapterSelectTest, AFreshSaveOffersANewGameAndOnlyTheFirstChapter) {
  select->Show();
  EXPECT_TRUE(Shown(select->ContinueButton));
  EXPECT_EQ(select->ContinueButtonLabel->text(), "New Game");
  EXPECT_EQ(Details(), "");
  EXPECT_TRUE(Shown(select->RestartChapter1Button));
  for (const auto* button : {&select->RestartChapter2Button, &select->RestartChapter3Button,
                             &select->RestartChapter4Button, &select->RestartChapter5Button})
    EXPECT_FALSE(Shown(*button));
}

TEST_F(StoryModeChapterSelectTest, TheContinueDetailsNameTheChapterReached) {
  struct Case {
    MetagameProgress progress;
    int won;
    const char* details;
  };
  // The level shown is the wins plus one: 3 wins give "Level 4", 0 give "Level 1". From chapter 3
  // on there is no level number. The first case has no progress but some wins, which is enough for
  // "Continue" instead of "New Game".
  for (const Case& c : {Case{MetagameProgress::P0_None, 3, "(Chapter 1, Level 4)"},
                        Case{MetagameProgress::P2_FirstHumanEscaped, 0, "(Chapter 2, Level 1)"},
                        Case{MetagameProgress::P5_DestroyedAlphaCentauri, 0, "(Chapter 3)"},
                        Case{MetagameProgress::P6_EnteredFleetBeacon, 0, "(Chapter 3)"},
                        Case{MetagameProgress::P9_ArrivedInSolarSystem, 0, "(Chapter 4)"},
                        Case{MetagameProgress::P11_StartedSpaceCombat, 0, "(Chapter 5)"}}) {
    branch->ShowChapter5 = true;
    WinStoryLevels(c.won);
    progress->SetProgress(c.progress);
    select->Show();
    EXPECT_EQ(select->ContinueButtonLabel->text(), "Continue") << c.details;
    EXPECT_EQ(Details(), c.details);
  }
}

// P9 offers the chapter 4 restart. At P10 the switch decides: off, the congratulations replace the
// continue button and the panel takes its lower height; on, the same progress offers chapter 5 and
// continuing again.
TEST_F(StoryModeChapterSelectTest, RestartsFollowTheHighestProgressAndChapterFiveNeedsItsSwitch) {
  progress->SetProgress(MetagameProgress::P9_ArrivedInSolarSystem);
  select->Show();
  EXPECT_TRUE(Shown(select->RestartChapter4Button));
  EXPECT_FALSE(Shown(select->RestartChapter5Button));

  progress->SetProgress(MetagameProgress::P10_ConqueredBattlecruiser);
  select->Show();
  EXPECT_FALSE(Shown(select->RestartChapter5Button)) << "chapter 5 not offered";
  EXPECT_TRUE(Shown(select->CongratsText)) << "without chapter 5 the story ends at 10";
  EXPECT_FALSE(Shown(select->ContinueButton));
  EXPECT_EQ(select->GetComponent<engine::RectTransform>()->sizeDelta().y, select->HeightIfHidingChapter5);

  branch->ShowChapter5 = true;
  select->Show();
  EXPECT_TRUE(Shown(select->RestartChapter5Button));
  EXPECT_TRUE(Shown(select->ContinueButton));
  EXPECT_FALSE(Shown(select->CongratsText));
}

TEST_F(StoryModeChapterSelectTest, ARestartLowersTheCurrentProgressOnlyAndStartsStory) {
  progress->SetProgress(MetagameProgress::P8_SpawnedInBattleCruiser);
  // A story level's spawn measured the difficulty there.
  auto* levels = engine::GameObject::Create("Levels")->AddComponent<LevelManager>();
  auto tower = std::make_shared<LevelDescription>();
  tower->LevelID = "Tower";
  levels->SetLastSpawnedLevel(tower);
  progress->Initialize();
  flow->SetCurrentGameMode(GameMode::Story);
  events->Dispatch(GlobalEvents::LevelSpawned);
  flow->SetCurrentGameMode(GameMode::None);
  // Proves that a measurement exists, so the empty ID after the restart shows it was cleared and
  // not merely never made.
  ASSERT_EQ(progress->GetDifficultyLastMeasuredForLevelID(), "Tower");
  select->Show();
  // Chapter 3 begins at P5, so the current progress drops from P8 to P5. The highest stays at P8,
  // and the restart buttons go by that one.
  select->OnChapter3Clicked();
  EXPECT_EQ(progress->GetProgress(), MetagameProgress::P5_DestroyedAlphaCentauri);
  EXPECT_EQ(progress->GetHighestProgress(), MetagameProgress::P8_SpawnedInBattleCruiser);
  EXPECT_TRUE(progress->GetDifficultyLastMeasuredForLevelID().empty());
  EXPECT_EQ(flow->GetCurrentGameMode(), GameMode::Story);
  flow->SetCurrentGameMode(GameMode::None);
  select->Show();
  EXPECT_TRUE(Shown(select->RestartChapter4Button)) << "the chapter-4 restart stays offered";
}

// The stored index must survive the filling of the three options, so it is set to 2, the last one,
// before Show(). Setting the value afterwards counts as a choice and reaches the settings.
TEST_F(StoryModeChapterSelectTest, FillingTheDifficultyDoesNotWriteItButAChoiceDoes) {
  settings->SetStoryDifficultyIndex(2);
  select->Show();
  EXPECT_EQ(select->StoryModeDifficultyDropDown->value(), 2);
  EXPECT_EQ(select->StoryModeDifficultyDropDown->options().size(), 3u);
  select->StoryModeDifficultyDropDown->SetValue(1);
  EXPECT_EQ(settings->GetStoryDifficultyIndex(), 1);
}

}  // namespace
