/*
 * Checks the small dialogs of the interface root: the message menu, the error window, the win/lose
 * dialog and the save reset notice. The fixture builds the root, and each test opens a dialog
 * through it, presses its handlers directly and reads back labels, colours, active flags or the
 * controller selection. The message menu is one shared object that is shown again and again, so
 * several tests open it twice to see what a second dialog keeps from the first and what it must
 * not.
 */
#include <gtest/gtest.h>

#include "arena/ArenaLiftManager.h"
#include "core/VersionNumberManager.h"
#include "engine/ui/Image.h"
#include "flow/levels/LevelManager.h"
#include "tests/ui/root/UIRootFixture.h"
#include "ui/root/ErrorWindow.h"
#include "ui/root/EscMenu.h"
#include "ui/root/MessageMenu.h"
#include "ui/root/SaveDataResetDialog.h"
#include "ui/root/WinLoseDialog.h"

namespace {

using Pressed = MessageMenu::PressedButton;
using Layout = MessageMenu::ButtonLayout;

class DialogsTest : public UIRootFixture {
 protected:
  MessageMenu& menu() { return *root->MessageMenu; }
  // The callback keeps the bare pointer to the vector, so the vector must live until the dialog
  // has reported its button.
  MessageMenu::Args Args(Layout layout, std::vector<Pressed>* presses) {
    MessageMenu::Args args;
    args.ButtonLayout = layout;
    args.OnButtonPressed = [presses](Pressed p) { presses->push_back(p); };
    return args;
  }
};

TEST_F(DialogsTest, CancelReportsTheButtonOfEachLayoutAndTheCallbackFiresOnce) {
  struct Case {
    Layout layout;
    std::vector<Pressed> expected;
  };
  // Cancel answers with the negative button where there is a choice: Disable for the two-button
  // layout, Ok for the single button, and no call at all when there is no button.
  for (const Case& c : {Case{Layout::OkButton, {Pressed::Ok}}, Case{Layout::EnableDisableButtons, {Pressed::Disable}},
                        Case{Layout::NoButton, {}}}) {
    std::vector<Pressed> presses;
    menu().Show(Args(c.layout, &presses));
    menu().OnEscapePressed();
    EXPECT_FALSE(menu().IsShown());
    EXPECT_EQ(presses, c.expected) << static_cast<int>(c.layout);
  }
  std::vector<Pressed> presses;
  menu().Show(Args(Layout::OkButton, &presses));
  menu().OnPressedButton(Pressed::Ok);
  menu().OnEscapePressed();  // already closed
  // Empty arguments must also drop the earlier callback. If it survived, this dialog's cancel
  // would add a second entry and the list would no longer be just Ok.
  menu().Show(MessageMenu::Args{});
  menu().OnEscapePressed();  // a new dialog without a callback
  EXPECT_EQ(presses, std::vector<Pressed>{Pressed::Ok});
}

TEST_F(DialogsTest, TheOutlineColourNeverCarriesOverAndTextsKeepWhatIsNotGiven) {
  MessageMenu::Args red;
  red.Title = "First";
  red.Description = "Body";
  red.OutlineColor = engine::Color(1, 0, 0, 1);
  menu().Show(red);
  EXPECT_EQ(menu()._background->color(), engine::Color(1, 0, 0, 1));
  menu().Hide(Pressed::None);
  // With no colour given, the outline falls back to the Ok button's normal colour instead of
  // staying red. The description behaves the other way round and keeps "Body".
  MessageMenu::Args plain;
  plain.Title = "Second";
  menu().Show(plain);
  EXPECT_EQ(menu()._background->color(), menu()._okButton->colors().normalColor);
  EXPECT_EQ(menu()._title->text(), "Second");
  EXPECT_EQ(menu()._description->text(), "Body");
  EXPECT_TRUE(Active(menu()._okButton.get()));
  EXPECT_FALSE(Active(menu()._enableButton.get()));
}

TEST_F(DialogsTest, ClosingGivesTheSelectionBackToWhatHadIt) {
  // Controller mode comes first, so that opening the pause menu gives it a selected object for the
  // message menu to take and later return.
  inputManager->SetInterfaceMode(InterfaceInputMode::Controller);
  root->EscMenu->Show();
  engine::GameObject* before = inputManager->GetNativeControllerSelectTarget();
  ASSERT_NE(before, nullptr);
  std::vector<Pressed> presses;
  menu().Show(Args(Layout::EnableDisableButtons, &presses));
  EXPECT_EQ(inputManager->GetNativeControllerSelectTarget(), menu()._enableButton->gameObject());
  menu().Hide(Pressed::None);
  EXPECT_EQ(inputManager->GetNativeControllerSelectTarget(), before);
}

TEST_F(DialogsTest, TheErrorWindowNamesVersionLevelLiftAndMode) {
  auto* version = engine::GameObject::Create("Version")->AddComponent<VersionNumberManager>();
  version->SetVersionString("1.4.2");
  auto* levels = engine::GameObject::Create("Levels")->AddComponent<LevelManager>();
  LevelDescription level;
  level.LevelID = "Story_3";
  levels->SetLastSpawnedLevel(level);
  // The new lift manager is given no position, and the window is expected to name StartArea for
  // it.
  engine::GameObject::Create("Lift")->AddComponent<ArenaLiftManager>();
  InGame(GameMode::Story);
  root->ErrorWindow->Show("boom\nat somewhere");
  EXPECT_EQ(root->ErrorWindow->contextInfoLabel->text(), "1.4.2 | Story_3 | StartArea | Story");
  EXPECT_EQ(root->ErrorWindow->stackTraceLabel->text(), "boom\nat somewhere");
  root->ErrorWindow->OnExitClicked();
  EXPECT_FALSE(Active(root->ErrorWindow.get())) << "phones go back to the main menu";
  EXPECT_FALSE(engine::Application::quitRequested());
}

TEST_F(DialogsTest, RestartIsDeadWhileThePauseMenuIsOpen) {
  InGame();
  root->WinLoseDialog->ShowLoss();
  ASSERT_TRUE(Active(root->WinLoseDialog.get()));
  EXPECT_TRUE(root->WinLoseDialog->Button->interactable());
  root->EscMenu->Show();
  EXPECT_FALSE(root->WinLoseDialog->Button->interactable());
  root->EscMenu->Hide();
  EXPECT_TRUE(root->WinLoseDialog->Button->interactable());
}

TEST_F(DialogsTest, TheSaveResetNoticeNamesTheRecordsAfterItsLeadIn) {
  // Read before Show, because the record names are joined with a comma and appended to this text.
  const std::string leadIn = root->SaveDataResetDialog->SaveFileLabel->text();
  root->SaveDataResetDialog->Show({"SettingsData", "StoryModeData"});
  EXPECT_EQ(root->SaveDataResetDialog->SaveFileLabel->text(), leadIn + "SettingsData, StoryModeData");
  root->SaveDataResetDialog->OnCloseButtonClicked();
  EXPECT_FALSE(Active(root->SaveDataResetDialog.get()));
}

}  // namespace
