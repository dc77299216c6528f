// The connecting screen follows the matchmaking state: the progress line of
// each state (the host's level upload while connected), the region list with
// its header and ping colours, and on an error the error text with the main
// menu button only (ours is a mobile-flavour build). Retry asks for the
// current mode's game on the next load; the quick-join panel asks for any
// public match; the local server's start calls its action once.
#include "online/MultiplayerConnectingScreen.h"

#include <gtest/gtest.h>

#include "core/DelegateScheduler.h"
#include "engine/net/NetSession.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "flow/progression/WorkshopLevelManager.h"
#include "online/InviteBridge.h"
#include "online/QuickJoinMenu.h"
#include "online/SingleplayerServerStarter.h"
#include "services/playfab/PlayFabClientAPI.h"
#include "tests/ui/root/UIRootFixture.h"
#include "ui/root/EscMenu.h"
#include "ui/root/MessageMenu.h"

namespace {

using State = MultiplayerConnectionState;

// Shows the connecting screen of the UI root beside a matchmaking manager. The screen reads the
// manager's static state, so the tests set that state directly, run a frame and look at the labels
// and buttons.
class MultiplayerConnectingScreenTest : public UIRootFixture {
 protected:
  void SetUp() override {
    UIRootFixture::SetUp();
    manager = engine::GameObject::Create("Matchmaking")->AddComponent<MultiplayerMatchmakingManager>();
    screen = root->MultiplayerConnectingScreen.get();
    ASSERT_NE(screen, nullptr);
    screen->Show();
  }
  // The upload progress, the three load flags and the current request are static and outlive the
  // screen and the manager, so each is put back here for the next test.
  void TearDown() override {
    MultiplayerConnectingScreen::SetLevelUploadProgress(0, 0);
    MultiplayerMatchmakingManager::ShouldStartDuelGameOnLoad = false;
    MultiplayerMatchmakingManager::ShouldStartBattleRoyaleGameOnLoad = false;
    MultiplayerMatchmakingManager::ShouldStartEndlessCoopGameOnLoad = false;
    MultiplayerMatchmakingManager::_currentGameRequest.reset();
    UIRootFixture::TearDown();
  }
  std::string Progress() const { return screen->ConnectingLabel->text(); }
  // Expected lines come from the same translations the screen uses, so rewording a language sheet
  // does not break the tests.
  static std::string Text(const char* key) { return LocalizationManager::GetTranslatedString(key); }

  MultiplayerMatchmakingManager* manager = nullptr;
  MultiplayerConnectingScreen* screen = nullptr;
};

TEST_F(MultiplayerConnectingScreenTest, TheProgressLineFollowsTheState) {
  const std::pair<State, const char*> cases[] = {
      {State::DownloadingRequiredLevels, "Downloading levels..."},
      {State::WaitingAfterLastGame, "Cleaning up last game..."},
      {State::PingingRegions, "Checking best region..."},
      {State::SendingMatchMakingRequest, "Matchmaking!"},
      {State::Connecting, "Connecting..."},
      {State::Connected, "Connected!"},
  };
  for (const auto& [state, key] : cases) {
    // Set by hand, so every state can be shown without a search or a connection.
    MultiplayerMatchmakingManager::_connectionState = state;
    Frame();
    // Needed beside the comparison below: with the row missing, both sides would hold the same
    // placeholder and still be equal.
    EXPECT_TRUE(loc->HasTranslatedString(key)) << key << " is in no language sheet";
    EXPECT_EQ(Progress(), Text(key)) << key;
    EXPECT_TRUE(screen->ConnectingSawblade->activeSelf());
    EXPECT_FALSE(screen->ErrorMainMenuButton->activeSelf());
  }
  // The state is still Connected from the last case, so this shows the upload count taking the
  // place of "Connected!".
  MultiplayerConnectingScreen::SetLevelUploadProgress(2, 3);
  Frame();
  EXPECT_TRUE(loc->HasTranslatedString("Uploading Level"));
  EXPECT_EQ(Progress(), Text("Uploading Level") + " 2 / 3");
  // The progress of 2 / 3 is still set here, yet the line is empty: the upload shows only while
  // connected.
  MultiplayerMatchmakingManager::_connectionState = State::None;
  Frame();
  EXPECT_EQ(Progress(), "");
}

TEST_F(MultiplayerConnectingScreenTest, AnErrorShowsItsTextAndOnlyTheMainMenuButtonHere) {
  manager->showConnectionError("Something broke", "test");
  Frame();
  // Everything that belongs to a running search has to be gone, so that the error does not stand
  // beside a turning sawblade.
  EXPECT_FALSE(screen->ConnectingSawblade->activeSelf());
  EXPECT_FALSE(screen->ConnectingLabel->gameObject()->activeSelf());
  EXPECT_TRUE(screen->ErrorMainMenuButton->activeSelf());
  EXPECT_TRUE(screen->ErrorMessageLabel->gameObject()->activeSelf());
  EXPECT_EQ(screen->ErrorMessageLabel->text(), "Something broke");
  EXPECT_FALSE(screen->ErrorRetryButton->activeSelf()) << "no retry on a mobile-flavour build";
  EXPECT_FALSE(screen->TroubleshootingButton->activeSelf());
  // The one button left is also the selected one, so a pad or keyboard can press it without a
  // pointer.
  EXPECT_EQ(engine::EventSystem::current()->currentSelectedGameObject(), screen->ErrorMainMenuButton.get());
}

TEST_F(MultiplayerConnectingScreenTest, RegionsShowTheirPingsInTheirColours) {
  // The pings lie on both sides of each border: 99 is the last green, 100 the first yellow, 149
  // the last yellow and 150 the first red.
  const std::vector<RegionPing> pings{{99, CustomRegion::EUWest, false},
                                      {100, CustomRegion::Japan, false},
                                      {149, CustomRegion::Brazil, false},
                                      {150, CustomRegion::Australia, false}};
  for (const char* key : {"Regions:", "Region (from settings):", "creating..."})
    EXPECT_TRUE(loc->HasTranslatedString(key)) << key << " is in no language sheet";
  const std::string text = screen->RegionListText(pings);
  // The colours are read from the screen's own fields, so the test checks which one is chosen and
  // not its shade.
  const std::string green = MultiplayerConnectingScreen::HexColor(screen->GreenRegion);
  const std::string yellow = MultiplayerConnectingScreen::HexColor(screen->YellowRegion);
  const std::string red = MultiplayerConnectingScreen::HexColor(screen->RedRegion);
  // Compared as a whole, which fixes the order of the regions, the line breaks and the nesting of
  // the size tags.
  EXPECT_EQ(text, Text("Regions:") + "\n<color=#" + green + ">EU-West<size=12> 99<size=8>ms</size></size></color>" +
                      "\n<color=#" + yellow + ">Japan<size=12> 100<size=8>ms</size></size></color>" + "\n<color=#" +
                      yellow + ">Brazil<size=12> 149<size=8>ms</size></size></color>" + "\n<color=#" + red +
                      ">Australia<size=12> 150<size=8>ms</size></size></color>");
  const std::string one = screen->RegionListText({{120, CustomRegion::USEast, false}});
  EXPECT_NE(one.find("<color=#" + yellow + ">US-East"), std::string::npos) << "120 ms is yellow";

  // A region forced by the settings has not been measured: the ping of -1 is not printed, the
  // header changes and the name is green. Treated as a plain number, -1 would show as "-1 ms".
  const std::string forced = screen->RegionListText({{-1, CustomRegion::Japan, true}});
  EXPECT_EQ(forced, Text("Region (from settings):") + "\n<color=#" + green + ">Japan</color>");
  // Without regions there is no text at all, not a header standing alone.
  EXPECT_EQ(screen->RegionListText({}), "");
  // The region being tried gets a mark behind its entry. Only the mark is searched for, as the
  // entry's format was compared above.
  screen->SetRegionBeingTried(CustomRegion::Japan, true);
  EXPECT_NE(screen->RegionListText({{40, CustomRegion::Japan, false}}).find(" <- " + Text("creating...")),
            std::string::npos);
}

TEST_F(MultiplayerConnectingScreenTest, RetryAsksForTheCurrentModesGameOnly) {
  // Retry takes the mode from the running game, so each half of the test sets one first.
  InGame(GameMode::BattleRoyale);
  screen->OnRetryClicked();
  EXPECT_TRUE(MultiplayerMatchmakingManager::ShouldStartBattleRoyaleGameOnLoad);
  EXPECT_FALSE(MultiplayerMatchmakingManager::ShouldStartDuelGameOnLoad);
  InGame(GameMode::CoopChallenge);
  screen->OnRetryClicked();
  // The first retry raised this flag. It has to be down again after the second, or the next load
  // would start a battle royale from a co-op challenge.
  EXPECT_FALSE(MultiplayerMatchmakingManager::ShouldStartBattleRoyaleGameOnLoad);
  EXPECT_FALSE(MultiplayerMatchmakingManager::ShouldStartDuelGameOnLoad);
  EXPECT_FALSE(MultiplayerMatchmakingManager::ShouldStartEndlessCoopGameOnLoad) << "a co-op challenge has none";
}

// A text without a row shows its key to the player as a placeholder: every line these screens and the matchmaking
// errors can show has an English row.
TEST_F(MultiplayerConnectingScreenTest, EveryTextShownHasARow) {
  // Looks for the placeholder's opening "[nl: " in the text itself, which is what a player would
  // see if the row were missing.
  for (const char* key : {"Downloading levels...",
                          "Cleaning up last game...",
                          "Checking best region...",
                          "Matchmaking!",
                          "Connecting...",
                          "Connected!",
                          "Uploading Level",
                          "Region (from settings):",
                          "Regions:",
                          "creating...",
                          "Find players quickly!",
                          "Joining invited game",
                          "connecting",
                          "errorMatchmaking",
                          "matchErrorFull",
                          "Invite Failed",
                          "errorIncompatibleVersion",
                          "errorIncompatibleVersionConsoles",
                          "errorNoRegions",
                          "errorNoRegionsConsoles",
                          "Not found!",
                          "MATCH_ERROR_DIFFERENT_GAME_VERSION",
                          "errorTimeout",
                          "errorTimeoutConsoles",
                          "errorTimeoutLevelDownload",
                          "connectionErrorNoConnection",
                          "errorPingRegions"})
    EXPECT_FALSE(Text(key).starts_with("[nl: ")) << key;
}

// While the screen is up, the pad's cancel and the Escape key (a phone's back arrives as it) leave the search and
// drop a workshop playtest waiting for the next scene.
TEST_F(MultiplayerConnectingScreenTest, CancelOrBackLeavesAndDropsAWaitingPlaytest) {
  InGame(GameMode::MultiplayerDuel);
  // The first round closes the menu as the pad's cancel does, the second presses Escape; both have
  // to end the same way.
  for (const bool padCancel : {true, false}) {
    // Planted anew in each round, since the first round is expected to drop it.
    WorkshopLevelManager::SetAfterSceneLoadPlaytestPath("levels/playtest", 0, "levels/playtest/level.json");
    // Without a playtest waiting, the check that it is gone would pass with nothing done.
    ASSERT_TRUE(WorkshopLevelManager::HasAfterSceneLoadPlaytest());
    MultiplayerMatchmakingManager::_connectionState = State::Connecting;
    Frame();
    if (padCancel)
      root->CloseCurrentMenu(true, false);
    else
      Press(engine::KeyCode::Escape);
    EXPECT_FALSE(WorkshopLevelManager::HasAfterSceneLoadPlaytest()) << (padCancel ? "pad" : "key");
    // Escape outside this screen can open the pause menu, so the key must be used up by leaving
    // the search.
    EXPECT_FALSE(Active(root->EscMenu.get())) << "no pause menu over the connecting screen";
  }
}

TEST_F(MultiplayerConnectingScreenTest, QuickJoinAsksForAnyPublicMatch) {
  // The panel is built under the UI root at run time and is not taken from the root's own screens.
  QuickJoinMenu* quick = QuickJoinMenu::Create(root->GetComponent<engine::RectTransform>());
  Frame();
  EXPECT_EQ(quick->ResultsLabel->text(), Text("Find players quickly!"));
  EXPECT_FALSE(quick->Spinner->activeSelf());
  quick->OnJoinButtonClicked();
  EXPECT_TRUE(quick->Spinner->activeSelf());
  EXPECT_FALSE(quick->JoinButton->activeSelf());
  // The request is optional, so it has to be present before the next check reads its type.
  ASSERT_TRUE(MultiplayerMatchmakingManager::_currentGameRequest.has_value());
  EXPECT_EQ(MultiplayerMatchmakingManager::_currentGameRequest->GameType, GameRequestType::RandomAnyQuickMatch);
  // Ends the search that the click began, so it does not run on after the test.
  MultiplayerMatchmakingManager::CancelQuickJoinMatch();
}

// The queue search's lines: the mode being searched while it runs, then why
// it ended, with the join button back and the spinner gone.
TEST_F(MultiplayerConnectingScreenTest, QuickJoinFollowsAQueueSearchAndItsFailure) {
  QuickJoinMenu* quick = QuickJoinMenu::Create(root->GetComponent<engine::RectTransform>());
  Frame();
  for (const char* key : {"SearchingLastBot", "SearchingCoopEndless", "SearchingCoopChallenges",
                          "Checking:", "noOpenGames", "connectionErrorNoConnection", "errorPingRegions", "Error"})
    EXPECT_TRUE(loc->HasTranslatedString(key)) << key << " is in no language sheet";
  // Pressed to bring the panel into its searching look, then cancelled at once. The flag is then
  // set by hand, so the panel shows a queue search while none is running and no answer can
  // interfere.
  quick->OnJoinButtonClicked();
  MultiplayerMatchmakingManager::CancelQuickJoinMatch();
  quick->isSearchingMatchmaking20 = true;
  // Three modes have a line of their own. The duel's is put together from "Checking:" and the
  // mode's name, and without a mode the line is empty.
  const std::pair<GameMode, std::string> searching[] = {
      {GameMode::BattleRoyale, Text("SearchingLastBot")},
      {GameMode::EndlessCoop, Text("SearchingCoopEndless")},
      {GameMode::CoopChallenge, Text("SearchingCoopChallenges")},
      {GameMode::MultiplayerDuel, Text("Checking:") + " " + Text("Duel")},
      {GameMode::None, ""},
  };
  for (const auto& [mode, line] : searching) {
    MultiplayerMatchmakingManager::matchmaking20Quick.CurrentGameMode = mode;
    Frame();
    EXPECT_EQ(quick->ResultsLabel->text(), line) << GameModeName(mode);
  }
  // This search object is static, so the mode is put back before the failures are tried.
  MultiplayerMatchmakingManager::matchmaking20Quick.CurrentGameMode = GameMode::None;

  // Builds an error with only the three fields that these cases tell apart.
  const auto error = [](int code, const char* name, const char* message) {
    services::PlayFabError e;
    e.Error = code;
    e.ErrorName = name;
    e.ErrorMessage = message;
    return e;
  };
  const services::PlayFabError offline = error(1123, "ServiceUnavailable", "");
  // This error and the next share code and name and differ only in the message: "PingError" gives
  // the line about the regions, anything else the one about the connection.
  const services::PlayFabError pings = error(2, "ConnectionError", "PingError");
  const services::PlayFabError unreachable = error(2, "ConnectionError", "refused");
  const services::PlayFabError other = error(1001, "AccountNotFound", "no such player");
  // No error at all means that the search ended without finding a game. An error without a line of
  // its own shows the general word and its name, here "Error AccountNotFound", and leaves its
  // message out.
  const std::pair<const services::PlayFabError*, std::string> failures[] = {
      {nullptr, Text("noOpenGames")},
      {&offline, Text("connectionErrorNoConnection")},
      {&pings, Text("errorPingRegions")},
      {&unreachable, Text("connectionErrorNoConnection")},
      {&other, Text("Error") + " AccountNotFound"},
  };
  for (const auto& [failure, line] : failures) {
    // Puts the searching look back before each failure, so the checks below can pass only if this
    // call restores the button, hides the spinner and clears the flag.
    quick->isSearchingMatchmaking20 = true;
    quick->JoinButton->SetActive(false);
    quick->Spinner->SetActive(true);
    quick->OnQuickSearchFailed(failure);
    Frame();
    EXPECT_EQ(quick->ResultsLabel->text(), line);
    EXPECT_TRUE(quick->JoinButton->activeSelf());
    EXPECT_FALSE(quick->Spinner->activeSelf());
    EXPECT_FALSE(quick->isSearchingMatchmaking20);
  }
}

TEST_F(MultiplayerConnectingScreenTest, AnInvitationIsNotTakenOnThisPlatform) {
  engine::LogCapture log;
  // The call leaves a log line and nothing else: no message opens over the screen.
  InviteBridge::OnInviteRecieved("Android");
  EXPECT_TRUE(log.Contains("OnInviteRecieved is not Implemented for this platform: Android"));
  EXPECT_FALSE(root->MessageMenu->IsShown());
}

TEST_F(MultiplayerConnectingScreenTest, TheLocalServerCallsItsActionOnceWhenItHasStarted) {
  // The action is called on a later frame and not inside the start, so a scheduler has to be in
  // the scene.
  engine::GameObject::Create("Scheduler")->AddComponent<DelegateScheduler>();
  int calls = 0;
  // The delegate holds the counter's address and the counter points at the number, so both have to
  // live until the action has run.
  struct Counter {
    int* calls;
    void Hit() { ++*calls; }
  } counter{&calls};
  SingleplayerServerStarter::StartServerThenCall(engine::Delegate<void()>::Bind(&counter, &Counter::Hit));
  // Asked again while the first start is still under way: this second action is dropped and not
  // queued, which is why the count ends at 1.
  SingleplayerServerStarter::StartServerThenCall(engine::Delegate<void()>::Bind(&counter, &Counter::Hit));
  EXPECT_TRUE(SingleplayerServerStarter::IsStartingGame()) << "started, the action still to come";
  Frame();
  EXPECT_EQ(calls, 1) << "only the first action, once";
  EXPECT_FALSE(SingleplayerServerStarter::IsStartingGame());
  EXPECT_TRUE(engine::net::Network::IsSinglePlayer());
  // Reports the start as done once more by hand; with no action left, the count must not move.
  SingleplayerServerStarter::NetworkStartDone();
  EXPECT_EQ(calls, 1) << "the action is cleared once called";
  // The local server belongs to the process and not to the scene, so the test has to shut it down
  // itself.
  SingleplayerServerStarter::ShutDown();
}

}  // namespace
