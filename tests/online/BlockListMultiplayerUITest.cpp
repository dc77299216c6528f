// The pause menu's in-match player list: which players get an entry and how
// entries are reused as players come and go, one entry's options open at a
// time with their slide, the back input closing the report dialog before the
// options, and no report without a record of the local player.
#include "online/BlockListMultiplayerUI.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/GlobalEvents.h"
#include "engine/LogCapture.h"
#include "net/schema/states/PlayerInfoState.h"
#include "online/BlockUserButton.h"
#include "online/MultiplayerLoginManager.h"
#include "online/MultiplayerPlayerInfoManager.h"
#include "online/ReportUserMenu.h"
#include "tests/ui/root/UIRootFixture.h"
#include "ui/root/EscMenu.h"
#include "ui/widgets/UIFactory.h"

namespace {

// Opens the pause menu's parts in a duel and feeds them player records through the static
// MultiplayerPlayerInfoManager, with no network behind them. Tests register players first, then
// show the menu and read the list back through Shown and Entry. The local id is only a string
// here: a record of the local player exists only in tests that add one.
class BlockListMultiplayerUITest : public UIRootFixture {
 protected:
  void SetUp() override {
    UIRootFixture::SetUp();
    InGame(GameMode::MultiplayerDuel);
    menu = root->EscMenu.get();
    ASSERT_NE(menu, nullptr);
    list = menu->BlockListMultiplayerUI.get();
    dialog = menu->ReportUserMenu.get();
    ASSERT_NE(list, nullptr);
    ASSERT_NE(dialog, nullptr);
    MultiplayerLoginManager::_playFabID = "LOCAL";
    inputManager->SetInterfaceMode(InterfaceInputMode::Controller);  // selections follow the pad
  }
  // The manager was handed raw addresses of the records, so it is cleared while `records` still
  // owns them. The id and the block list are static too and would carry over into the next test.
  void TearDown() override {
    MultiplayerPlayerInfoManager::Clear();
    MultiplayerLoginManager::_playFabID.clear();
    MultiplayerLoginManager::GetLocalPlayerBlockList().blockList.clear();
    UIRootFixture::TearDown();
  }
  // Each record is allocated on its own, so the returned reference and the address given to the
  // manager stay valid as the vector grows. The fields are filled before the manager gets the
  // record. Entries appear in the order of these calls.
  PlayerInfoState& Player(const std::string& id, const std::string& name) {
    records.push_back(std::make_unique<PlayerInfoState>(PlayerInfoState_Meta::Instance()));
    PlayerInfoState& record = *records.back();
    record.SetPlayFabID(id);
    record.SetDisplayName(name);
    record.SetPlatformID(1);
    MultiplayerPlayerInfoManager::AddPlayerInfoState(&record);
    return record;
  }
  // The names of the entries shown, in order.
  std::vector<std::string> Shown() const {
    // Entries no longer needed stay in the list, switched off, so they have to be skipped here.
    std::vector<std::string> names;
    for (const auto& entry : list->Entries())
      if (entry && entry->gameObject()->activeSelf()) names.push_back(entry->DisplayNameText->text());
    return names;
  }
  // The index counts hidden entries as well; `at` throws when it is past the end.
  BlockListMultiplayerEntryUI* Entry(std::size_t index) const { return list->Entries().at(index).get(); }

  EscMenu* menu = nullptr;
  BlockListMultiplayerUI* list = nullptr;
  ReportUserMenu* dialog = nullptr;
  std::vector<std::unique_ptr<PlayerInfoState>> records;
};

// Five records give three entries: the local player and the one who left before the match started
// are passed over. The second half checks reuse, where the entry objects stay and only their
// contents move up.
TEST_F(BlockListMultiplayerUITest, EveryOtherPlayerShownToPlayersGetsAnEntryAndEntriesAreReusedByPosition) {
  Player("LOCAL", "Me");
  Player("P", "Pat");
  PlayerInfoState& quinn = Player("Q", "Quinn");
  PlayerInfoState& early = Player("G", "Gone");
  early.SetIsDisconnected(true);
  early.SetDisconnectedBeforeMatchStarted(true);
  Player("R", "Robin");
  menu->Show();
  ASSERT_TRUE(Active(list));
  EXPECT_EQ(Shown(), (std::vector<std::string>{"Pat", "Quinn", "Robin"}));
  EXPECT_TRUE(list->blockListLabel->gameObject()->activeSelf());
  EXPECT_EQ(Entry(1)->PlayfabId(), "Q");

  // Quinn leaves before the start: Robin moves into his entry, the last one hides.
  const BlockListMultiplayerEntryUI* second = Entry(1);
  quinn.SetIsDisconnected(true);
  quinn.SetDisconnectedBeforeMatchStarted(true);
  // Dispatched by hand, as this is the event that makes the open list fill itself again.
  events->Dispatch(GlobalEvents::NumMultiplayerPlayersChanged);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"Pat", "Robin"}));
  EXPECT_EQ(list->Entries().size(), 3u) << "no entry is made again";
  // Compares addresses: the very object that showed Quinn now shows Robin.
  EXPECT_EQ(Entry(1), second);
  EXPECT_EQ(Entry(1)->PlayfabId(), "R");

  menu->Hide();
  events->Dispatch(GlobalEvents::NumMultiplayerPlayersChanged);  // heard by nobody now
  EXPECT_FALSE(Active(list));
  InGame(GameMode::Endless);
  menu->Show();
  EXPECT_FALSE(Active(list)) << "outside multiplayer the list stays hidden";
}

// The local player's own record does not count, so with nobody else the header is hidden as well.
TEST_F(BlockListMultiplayerUITest, AloneInTheMatchTheListHasNoHeaderAndNoEntry) {
  Player("LOCAL", "Me");
  menu->Show();
  EXPECT_TRUE(Shown().empty());
  EXPECT_FALSE(list->blockListLabel->gameObject()->activeSelf());
}

TEST_F(BlockListMultiplayerUITest, OpeningASecondEntrysOptionsClosesTheFirstAndTheOptionsSlide) {
  Player("P", "Pat");
  Player("Q", "Quinn");
  menu->Show();
  BlockListMultiplayerEntryUI* pat = Entry(0);
  BlockListMultiplayerEntryUI* quinn = Entry(1);
  EXPECT_FALSE(pat->ReportButton->gameObject()->activeSelf()) << "closed options hide their buttons";
  // Both are set before the click because opening takes its first step at once. The linear curve
  // keeps the eased value equal to the position.
  pat->SliderStep = 0.3f;
  pat->SliderAnimationCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);

  pat->OptionsButton->onClick.Invoke();
  EXPECT_TRUE(list->HasEntryOptionsVisible());
  EXPECT_EQ(menu->navigationState(), EscMenu::NavigationState::MultiplayerPlayerOptions);
  EXPECT_TRUE(pat->ReportButton->gameObject()->activeSelf());
  EXPECT_TRUE(pat->BlockButton->gameObject()->activeSelf());
  EXPECT_FALSE(pat->MuteButton->gameObject()->activeSelf()) << "the console's mute is not on this build";
  // Two buttons of 90 with 6 around them: 6 + 96 x 2 when open.
  std::vector<float> slide{pat->SlidePosition()};
  for (int i = 0; i < 4; ++i) {
    step();
    slide.push_back(pat->SlidePosition());
  }
  EXPECT_FLOAT_EQ(slide[0], 0.3f);
  EXPECT_FLOAT_EQ(slide[2], 0.9f);
  EXPECT_EQ(slide[3], 1.0f) << "the last step lands on the end";
  EXPECT_EQ(slide[4], 1.0f);
  EXPECT_FLOAT_EQ(pat->MaskSliderPanel->preferredWidth(), 198.0f);
  // Block is two buttons in one, so the pad's selection must land on the face currently shown.
  EXPECT_EQ(inputManager->GetControllerSelectTarget(), pat->BlockButton->ActiveButton()->gameObject());

  quinn->OptionsButton->onClick.Invoke();
  EXPECT_FALSE(pat->OptionsVisible());
  EXPECT_TRUE(quinn->OptionsVisible());
  // Opening took four steps at 0.3; twelve frames leave ample room for the way back.
  for (int i = 0; i < 12; ++i) step();
  EXPECT_EQ(pat->SlidePosition(), 0.0f);
  EXPECT_EQ(pat->MaskSliderPanel->preferredWidth(), 0.0f);
  EXPECT_FALSE(pat->ReportButton->gameObject()->activeSelf()) << "hidden once slid shut";

  quinn->OptionsButton->onClick.Invoke();  // the same button closes them
  EXPECT_FALSE(list->HasEntryOptionsVisible());
  EXPECT_EQ(menu->navigationState(), EscMenu::NavigationState::Default);
}

// Three back inputs peel off one layer each: the dialog, then the options, then the menu itself.
// The navigation state has to step back with them, since it tells which layer is in use.
TEST_F(BlockListMultiplayerUITest, TheBackInputClosesTheReportDialogFirstThenTheOptions) {
  Player("P", "Pat");
  menu->Show();
  BlockListMultiplayerEntryUI* pat = Entry(0);
  pat->ShowOptions();
  pat->ReportButton->onClick.Invoke();
  ASSERT_TRUE(Active(dialog));
  EXPECT_EQ(dialog->ReportHeader->text(), "Report Pat");
  EXPECT_EQ(menu->navigationState(), EscMenu::NavigationState::Report);
  std::vector<std::string> reasons;
  for (const auto& option : dialog->CauseDropdown->options()) reasons.push_back(option.text);
  EXPECT_EQ(reasons, (std::vector<std::string>{"Cheating", "Offensive name", "Harassment", "Other"}));

  menu->HandleEscPauseOrCancel(true);
  EXPECT_FALSE(Active(dialog));
  EXPECT_TRUE(pat->OptionsVisible());
  EXPECT_TRUE(Active(menu));
  EXPECT_EQ(menu->navigationState(), EscMenu::NavigationState::MultiplayerPlayerOptions)
      << "the list takes input again";
  // The selection returns to the button that opened the dialog, so a pad player goes on from the
  // same place.
  EXPECT_EQ(inputManager->GetControllerSelectTarget(), pat->ReportButton->gameObject());

  menu->HandleEscPauseOrCancel(true);
  EXPECT_FALSE(list->HasEntryOptionsVisible());
  EXPECT_TRUE(Active(menu));
  menu->HandleEscPauseOrCancel(true);
  EXPECT_FALSE(Active(menu));
}

// The language changes while the entry and the dialog are both open, so texts already on screen
// must be replaced. The dropdown's reasons are checked apart from the labels because they are
// option data; there must still be four, not the old ones with new ones added.
TEST_F(BlockListMultiplayerUITest, TheEntriesAndTheReportDialogFollowTheLanguage) {
  Player("P", "Pat");
  menu->Show();
  Entry(0)->ShowOptions();
  Entry(0)->ReportButton->onClick.Invoke();
  step();  // the labels start
  loc->SetCurrentLanguage("de");
  EXPECT_EQ(UIFactory::FindLabel(Entry(0)->ReportButton->gameObject())->text(), "Melden");
  EXPECT_EQ(list->blockListLabel->text(), "Spieler in diesem Match");
  ASSERT_EQ(dialog->CauseDropdown->options().size(), 4u);
  EXPECT_EQ(dialog->CauseDropdown->options()[0].text, "Schummeln");
  EXPECT_EQ(UIFactory::FindLabel(dialog->ReportButton->gameObject())->text(), "Melden");
  // The other tests here compare English texts.
  loc->SetCurrentLanguage("en");
}

// Only Pat is registered: the local id is set, but no record carries it.
TEST_F(BlockListMultiplayerUITest, WithoutARecordOfTheLocalPlayerNoReportIsSent) {
  Player("P", "Pat");
  menu->Show();
  Entry(0)->ShowOptions();
  Entry(0)->ReportButton->onClick.Invoke();
  // Capturing starts just before the press, so messages from opening the menu and the dialog
  // cannot decide the result.
  engine::LogCapture log(true);
  dialog->ReportButton->onClick.Invoke();
  // The missing report line alone could also mean that the press did nothing; the warning shows
  // that sending was tried and refused. The dialog closes all the same.
  EXPECT_FALSE(log.Contains("User Reported"));
  EXPECT_TRUE(log.Contains(engine::LogType::Warning, "No report sent"));
  EXPECT_FALSE(Active(dialog));
}

}  // namespace
