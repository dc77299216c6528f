// A report from the pause menu's player list against the stand-in backend:
// it goes out as the signed-in player (the backend names the sender by his
// account, whatever the form says) with the reason's key and the text
// typed, the report button of that player turns unusable once the backend
// has the report, and an entry handed on to another player offers the
// button again.
#include "online/ReportUserMenu.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BackendLoginFixture.h"
#include "core/TimeManager.h"
#include "engine/Device.h"
#include "engine/LogCapture.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputBackend.h"
#include "flow/GameFlowManager.h"
#include "input/InputManager.h"
#include "net/schema/states/PlayerInfoState.h"
#include "online/BlockListMultiplayerUI.h"
#include "online/MultiplayerPlayerInfoManager.h"
#include "ui/photo/PhotoManager.h"
#include "ui/root/EscMenu.h"
#include "ui/root/GameUIRoot.h"
#include "ui/root/GameUIRootBuilder.h"
#include "ui/settings/SettingsManager.h"

namespace {

// Builds the real pause menu on top of the login fixture, so a test presses the same buttons a
// player would and then looks into the backend's store.
class ReportUserMenuTest : public backend_testing::BackendLoginFixture {
 protected:
  void SetUp() override {
    BackendLoginFixture::SetUp();
    // The input backend is a member of this fixture and is only lent out, so TearDown has to take
    // it back before the fixture dies.
    engine::Input::SetBackend(&input);
    engine::GameObject::Create("Time")->AddComponent<TimeManager>();
    engine::GameObject::Create("Input")->AddComponent<InputManager>()->Initialize();
    engine::GameObject::Create("Flow")->AddComponent<GameFlowManager>()->SetCurrentGameMode(GameMode::MultiplayerDuel);
    engine::GameObject::Create("Photo")->AddComponent<PhotoManager>();
    auto* settings = engine::GameObject::Create("Settings")->AddComponent<SettingsManager>();
    settings->SetDefaultSettings(std::make_shared<DefaultSettingsData>());
    settings->Initialize();
    engine::Device::SetSystemLanguage("English");
    LocalizationManager::Instance()->Initialize();
    {
      engine::LogCapture quiet(true);
      root = GameUIRootBuilder::Build();
      root->InitializeUI();
    }
    ASSERT_TRUE(Login());
    ASSERT_TRUE(MultiplayerLoginManager::IsLoggedIntoPlayfab());
    // Borrowed from the menu, which the UI root owns.
    menu = root->EscMenu.get();
    list = menu->BlockListMultiplayerUI.get();
    dialog = menu->ReportUserMenu.get();
  }
  void TearDown() override {
    // The manager was given plain pointers to the records, so it must forget them before the
    // fixture frees them.
    MultiplayerPlayerInfoManager::Clear();
    BackendLoginFixture::TearDown();
    engine::Input::SetBackend(nullptr);
  }
  // Each record has its own allocation, so the pointer given to the manager and the returned
  // reference stay valid while the vector grows with further players.
  PlayerInfoState& Player(const std::string& id, const std::string& name) {
    records.push_back(std::make_unique<PlayerInfoState>(PlayerInfoState_Meta::Instance()));
    PlayerInfoState& record = *records.back();
    record.SetPlayFabID(id);
    record.SetDisplayName(name);
    MultiplayerPlayerInfoManager::AddPlayerInfoState(&record);
    return record;
  }
  // Sets both flags alike, so passing false brings the player back just as he was.
  static void Leave(PlayerInfoState& record, bool left) {
    record.SetIsDisconnected(left);
    record.SetDisconnectedBeforeMatchStarted(left);
  }
  // Takes a player's way through the menu: open the entry's options, open the dialog, choose,
  // type, send. The time played at the end lets the backend's answer reach the button.
  void Report(BlockListMultiplayerEntryUI& entry, int reason, const std::string& text) {
    entry.ShowOptions();
    entry.ReportButton->onClick.Invoke();
    dialog->CauseDropdown->SetValue(reason);
    dialog->DescriptionText->SetText(text);
    dialog->ReportButton->onClick.Invoke();
    Play(0.2);
  }
  BlockListMultiplayerEntryUI* Entry(std::size_t index) const { return list->Entries().at(index).get(); }

  engine::ScriptedInputBackend input;
  GameUIRoot* root = nullptr;
  EscMenu* menu = nullptr;
  BlockListMultiplayerUI* list = nullptr;
  ReportUserMenu* dialog = nullptr;
  std::vector<std::unique_ptr<PlayerInfoState>> records;
};

TEST_F(ReportUserMenuTest, AReportGoesOutAsTheSignedInPlayerAndItsMarkFollowsThePlayerNotTheEntry) {
  const std::string me = MultiplayerLoginManager::GetLocalPlayFabID();
  const std::string account = server->store().DisplayName(me);
  ASSERT_FALSE(account.empty());
  // The claimed name differs from the account's on purpose, so the stored nickname shows which of
  // the two was used. This player is added first yet gets no entry: the first one is Pat's.
  Player(me, "Not " + account);  // a record's name is no proof of who sends
  PlayerInfoState& pat = Player("PAT0PAT0PAT0PAT0", "Pat");
  Player("QUI0QUI0QUI0QUI0", "Quinn");
  menu->Show();
  BlockListMultiplayerEntryUI* first = Entry(0);
  ASSERT_EQ(first->PlayfabId(), "PAT0PAT0PAT0PAT0");
  // Reason 2 of the dropdown must arrive as its key, reportTypeHarassment.
  Report(*first, 2, "calls names");

  const std::vector<std::string> stored = server->store().Reports("PAT0PAT0PAT0PAT0");
  ASSERT_EQ(stored.size(), 1u);
  const nlohmann::json fields = nlohmann::json::parse(stored[0]);
  EXPECT_EQ(fields["ReportID"], "reportTypeHarassment") << "the reason's key, not its text";
  EXPECT_EQ(fields["ReportDescription"], "calls names");
  EXPECT_EQ(fields["SenderId"], me);
  EXPECT_EQ(fields["SenderNickname"], account) << "the account's name, not the claimed one";
  EXPECT_EQ(fields["ReportTargetNickname"], "Pat");
  // The backend has taken the report, so it can't be sent again, and the menu is back at the
  // player's options.
  EXPECT_FALSE(first->ReportButton->interactable());
  EXPECT_EQ(menu->navigationState(), EscMenu::NavigationState::MultiplayerPlayerOptions);

  // Pat leaves: his entry now shows Quinn, who can be reported.
  Leave(pat, true);
  // Changing the flags doesn't redraw the list; the event does, and the entries are handed out
  // anew.
  events->Dispatch(GlobalEvents::NumMultiplayerPlayersChanged);
  ASSERT_EQ(first->PlayfabId(), "QUI0QUI0QUI0QUI0");
  // The same entry object had its button off a moment ago, so the mark must be looked up by player
  // whenever the entry changes hands.
  EXPECT_TRUE(first->ReportButton->interactable());
  Leave(pat, false);
  events->Dispatch(GlobalEvents::NumMultiplayerPlayersChanged);
  // Pat takes his entry back and Quinn moves to the second one; the mark has to return with Pat
  // and leave Quinn's button alone.
  ASSERT_EQ(first->PlayfabId(), "PAT0PAT0PAT0PAT0");
  EXPECT_FALSE(first->ReportButton->interactable()) << "Pat's report stays sent";
  EXPECT_TRUE(Entry(1)->ReportButton->interactable());
}

TEST_F(ReportUserMenuTest, AReportTheBackendRefusesLeavesTheButtonUsable) {
  Player(MultiplayerLoginManager::GetLocalPlayFabID(), "Ada");
  Player("PAT0PAT0PAT0PAT0", "Pat");
  // Another device of the same account reported Pat within the hour.
  services::backend::BackendStore& store = server->store();
  // Puts a report straight into the store, past the menu, so this menu knows nothing of it and
  // still offers the button. The backend then refuses the repeat within the hour.
  ASSERT_TRUE(store.AddReport(MultiplayerLoginManager::GetLocalPlayFabID(), "PAT0PAT0PAT0PAT0", "{}", now));
  menu->Show();
  engine::LogCapture log(true);
  // The first reason and no text: what stops the report is the earlier one, as the warning and the
  // unchanged count below show.
  Report(*Entry(0), 0, "");
  EXPECT_TRUE(log.Contains(engine::LogType::Warning, "The user report was not sent"));
  // The button is turned off by a report that was accepted, not by the attempt, so the player can
  // try again later.
  EXPECT_TRUE(Entry(0)->ReportButton->interactable());
  EXPECT_EQ(store.Reports("PAT0PAT0PAT0PAT0").size(), 1u);
}

}  // namespace
