// The chapter end panels and the chapter-4 message as the UI root builds them.

#include <gtest/gtest.h>

#include "core/persistence/ExperimentalBranchManager.h"
#include "engine/ui/Text.h"
#include "flow/progression/MetagameProgressManager.h"
#include "story/chapters/Chapter4BluescreenMessageUI.h"
#include "story/chapters/EndChapter2Panel.h"
#include "story/chapters/EndChapter3Panel.h"
#include "story/chapters/EndChapterPanel.h"
#include "tests/ui/root/UIRootFixture.h"
#include "ui/root/EscMenu.h"
#include "ui/widgets/UIFactory.h"

namespace {

class ChapterPanelsTest : public UIRootFixture {
 protected:
  // Returns a marker text for a path that does not exist, so a title comparison fails with a
  // readable value instead of following a null pointer.
  static std::string LabelUnder(const engine::Behaviour* screen, const std::string& path) {
    engine::Transform* t = screen->transform()->Find(path);
    return t == nullptr ? std::string("<missing>") : UIFactory::FindLabel(t->gameObject())->text();
  }
};

// The fixture's root has built the screens but nothing has called Show, so each must exist and
// still be inactive.
TEST_F(ChapterPanelsTest, EachScreenShowsItsOwnTranslatedTextsAndStartsHidden) {
  struct Case {
    const engine::Behaviour* screen;
    const char* title;
  };
  const Case cases[] = {{root->EndChapter2Panel.get(), "Chapter 2 complete"},
                        {root->EndChapter3Panel.get(), "Chapter 3 complete"},
                        {root->EndChapter4Panel.get(), "Chapter 4 complete"},
                        {root->Chapter4BluescreenMessageUI.get(), "CONSCIOUSNESS TRANSFER INTERRUPTED"}};
  for (const Case& c : cases) {
    ASSERT_NE(c.screen, nullptr) << c.title;
    EXPECT_FALSE(Active(c.screen)) << c.title;
    EXPECT_EQ(LabelUnder(c.screen, "Frame/Title"), c.title);
    EXPECT_EQ(LabelUnder(c.screen, "Frame/Text").find("[nl:"), std::string::npos) << c.title;
  }
}

TEST_F(ChapterPanelsTest, TheChapterFourButtonReadsMainMenuOnlyWhenAllFourConditionsHold) {
  auto* progress = engine::GameObject::Create("Progress")->AddComponent<MetagameProgressManager>();
  EndChapterPanel* panel = root->EndChapter4Panel.get();
  engine::Ref<engine::Text> label = panel->ButtonLabel;
  ASSERT_TRUE(label);
  const std::string defaultText = label->text();
  // The default must differ from Main Menu, or the label checks below could not tell the two
  // outcomes apart.
  ASSERT_EQ(defaultText, "Continue");

  // A build without the branch manager keeps the button.
  progress->SetProgress(MetagameProgress::P9_ArrivedInSolarSystem);
  panel->Show();
  EXPECT_FALSE(panel->GoToMainMenu);
  EXPECT_EQ(label->text(), defaultText);
  auto* branch = engine::GameObject::Create("Branch")->AddComponent<ExperimentalBranchManager>();

  struct Case {
    bool withLabel, showChapter5;
    MetagameProgress progress;
    bool mainMenu;
  };
  // Each row that expects false breaks a single condition: no label, chapter 5 shown, or progress
  // below P9. P10 passes as well, so P9 is a lower bound and not the only value.
  const Case cases[] = {
      {true, false, MetagameProgress::P9_ArrivedInSolarSystem, true},
      {true, false, MetagameProgress::P10_ConqueredBattlecruiser, true},
      {false, false, MetagameProgress::P9_ArrivedInSolarSystem, false},
      {true, true, MetagameProgress::P9_ArrivedInSolarSystem, false},
      {true, false, MetagameProgress::P8_SpawnedInBattleCruiser, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.progress));
    // Show changes the label and the flag, so both are put back before each case; otherwise a Main
    // Menu left by one row would carry into the next.
    label->SetText(defaultText);
    panel->GoToMainMenu = false;
    // An empty Ref stands for a panel without a label. The local label still refers to the text,
    // so the check below can show that it was left alone.
    panel->ButtonLabel = c.withLabel ? label : engine::Ref<engine::Text>();
    branch->ShowChapter5 = c.showChapter5;
    progress->SetProgress(c.progress);
    panel->Hide();
    panel->Show();
    EXPECT_TRUE(Active(panel));
    EXPECT_EQ(panel->GoToMainMenu, c.mainMenu);
    EXPECT_EQ(label->text(), c.mainMenu ? "Main Menu" : defaultText);
  }
}

TEST_F(ChapterPanelsTest, TheChapterTwoAndThreeButtonsHideTheirPanelAndAskForStoryModeOnReload) {
  EndChapter2Panel* two = root->EndChapter2Panel.get();
  EndChapter3Panel* three = root->EndChapter3Panel.get();
  // The flag is static and outlives the panels. It is cleared before each button so that the
  // second check cannot pass on the first one's value, and again at the end so that later tests do
  // not inherit it.
  GameFlowManager::_shouldStartStoryModeOnLoad = false;
  two->Show();
  two->OnMainMenuClicked();
  EXPECT_FALSE(Active(two));
  EXPECT_TRUE(GameFlowManager::_shouldStartStoryModeOnLoad);
  GameFlowManager::_shouldStartStoryModeOnLoad = false;
  three->Show();
  three->OnMainMenuClicked();
  EXPECT_FALSE(Active(three));
  EXPECT_TRUE(GameFlowManager::_shouldStartStoryModeOnLoad);
  GameFlowManager::_shouldStartStoryModeOnLoad = false;
}

TEST_F(ChapterPanelsTest, TheMessageLocksThePauseMenuAndItsContinueRunsTheCallbackOnce) {
  InGame(GameMode::Story);
  Chapter4BluescreenMessageUI* message = root->Chapter4BluescreenMessageUI.get();
  int calls = 0;
  root->SetPlayerHUDVisible(false);
  message->Show([&calls] { ++calls; });
  EXPECT_TRUE(message->IsShowing());
  EXPECT_TRUE(root->_isEscMenuDisabled);
  // Pressed while the message is up: the menu must stay closed, which checks the effect of the
  // lock and not only its flag.
  Press(engine::KeyCode::Escape);
  EXPECT_FALSE(Active(root->EscMenu.get()));

  message->OnContinueButtonClicked();
  // The second click finds the message already closed; calls staying at 1 shows that the callback
  // is not run again.
  message->OnContinueButtonClicked();
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(message->IsShowing());
  EXPECT_FALSE(root->_isEscMenuDisabled);
}

}  // namespace
