// The co-op host's two panels as the invite-code screen shows them, driven
// headless, with the host a loopback client of a server that keeps what it
// receives: the endless co-op panel offers the saved choice, waits for the
// match before it offers the start, and sends and saves the host's choice;
// the co-op challenge panel sends only friendly fire, kept in the settings.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/LogCapture.h"
#include "flow/progression/EndlessModeManager.h"
#include "modes/ArenaCoopManager.h"
#include "modes/CoopChallengesCustomGameSettingsPanel.h"
#include "modes/CoopCustomGameManager.h"
#include "modes/MultiplayerCoopCustomGameSettingsPanel.h"
#include "net/schema/events/ClientCustomizeCoopGameEvent.h"
#include "net/schema/states/ArenaCoopManagerState.h"
#include "online/MultiplayerMatchmakingManager.h"
#include "tests/online/LoopbackPeers.h"
#include "tests/ui/root/UIRootFixture.h"
#include "ui/title/MultiplayerInviteCodeUI.h"

namespace {

// The server's receiver: keeps the request as it arrived and hands it on.
struct CustomizationReceiver : engine::net::NetworkCallbacks, IClientCustomizeCoopGameEventListener {
  // The values are copied out of the event, so a test can check them after OnEvent has returned.
  struct Received {
    bool friendlyFire;
    int startSkillpoints;
    int difficultyTierIndex;
  };
  // Empty until a request arrives, which is how Arrived and the test of the failed start tell
  // whether anything reached the server.
  std::optional<Received> received;
  // Set by a test before the start is pressed, and passed on with the request. When true, the
  // server takes friendly fire from the request and the tier and skill points from its own
  // defaults.
  bool isChallengeInviteGame = false;
  void OnEvent(ClientCustomizeCoopGameEvent& e) override {
    received = Received{e.FriendlyFire(), e.StartSkillpoints(), e.DifficultyTierIndex()};
    CoopCustomGameManager::Instance()->ProcessClientCustomizationEvent(e, isChallengeInviteGame);
  }
};

// Host and server run in one process: the panels send through peers.client, the receiver listens
// on peers.server, and both sides share the one CoopCustomGameManager in custom. Its saved
// settings therefore show what the host kept, and its server settings what the server made of the
// request.
class CoopCustomGameSettingsPanelsTest : public UIRootFixture {
 protected:
  void SetUp() override {
    UIRootFixture::SetUp();
    tiers = engine::GameObject::Create("Tiers")->AddComponent<EndlessModeManager>();
    // The order matters: the place in this list is both the dropdown's value and the index sent,
    // so Bronze is 0, Silver 1 and Gold 2.
    tiers->TierDescriptions = {{DifficultyTier::Bronze, "TierBronze", {}, 3, ""},
                               {DifficultyTier::Silver, "TierSilver", {}, 3, ""},
                               {DifficultyTier::Gold, "TierGold", {}, -1, ""}};
    custom = engine::GameObject::Create("CoopSettings")->AddComponent<CoopCustomGameManager>();
    // The defaults, Bronze with 1 point, differ from the saved choice below, Silver with 3, so a
    // panel that offered the defaults by mistake would be caught.
    custom->DefaultSettings.StartingTier = DifficultyTier::Bronze;
    custom->DefaultSettings.StartSkillPoints = 1;
    custom->Initialize();  // no repository: the defaults, kept in memory
    CoopCustomGameSettings saved;
    saved.StartingTier = DifficultyTier::Silver;
    saved.FriendlyFire = true;
    saved.StartSkillPoints = 3;
    custom->SaveHostSettings(saved);
    invite = root->MultiplayerInviteCodeUI.get();
    ASSERT_NE(invite, nullptr);
    endless = invite->CoopSettingsPanel.get();
    challenge = invite->CoopChallengeSettingsPanel.get();
    ASSERT_NE(endless, nullptr);
    ASSERT_NE(challenge, nullptr);
    ASSERT_TRUE(peers.Start(true));
    // Registered on the server's session, so a kept request has really crossed the connection.
    peers.server.AddGlobalListener(receiver);
    // The co-op manager gets its state here but is not made the instance until MatchReady, so the
    // panels start out with no manager to find.
    coop.state = &coopState;
  }
  void TearDown() override {
    // The connection state and the manager instance are static. The instance points to a member of
    // this fixture, so it is cleared before that member is destroyed and the next test begins
    // unconnected.
    MultiplayerMatchmakingManager::_connectionState = MultiplayerMatchmakingManager::ConnectionState::None;
    ArenaCoopManager::SetInstance(nullptr);
    peers.Stop();
    UIRootFixture::TearDown();
  }
  // The match is connected and its co-op manager has arrived.
  void MatchReady() {
    // The start is offered only when both hold, the connected state and a co-op manager instance.
    // The frame afterwards lets the panel notice them.
    MultiplayerMatchmakingManager::_connectionState = MultiplayerMatchmakingManager::ConnectionState::Connected;
    ArenaCoopManager::SetInstance(&coop);
    Frame();
  }
  // The host presses the start button.
  void PressStart(engine::Button* start) {
    // Makes the host's client the current session for the length of this call, so the request goes
    // out from the client's side.
    engine::net::NetSession::Scope scope(peers.client);
    start->onClick.Invoke();
  }
  bool Arrived() {
    // Nothing clears the kept request, so once one has arrived this condition stays true for the
    // rest of the test.
    return peers.Pump([&] { return receiver.received.has_value(); });
  }
  static bool Shown(const engine::Component* part) { return part->gameObject()->activeSelf(); }

  EndlessModeManager* tiers = nullptr;
  CoopCustomGameManager* custom = nullptr;
  MultiplayerInviteCodeUI* invite = nullptr;
  MultiplayerCoopCustomGameSettingsPanel* endless = nullptr;
  CoopChallengesCustomGameSettingsPanel* challenge = nullptr;
  ArenaCoopManagerState coopState{ArenaCoopManagerState_Meta::Instance()};
  ArenaCoopManager coop;
  CustomizationReceiver receiver;
  onlinetest::LoopbackPeers peers{27611};
};

TEST_F(CoopCustomGameSettingsPanelsTest, TheEndlessPanelOffersTheSavedChoiceAndTheStartOnlyOnceTheMatchIsReady) {
  // The game mode is set before the screen is shown, because it decides which of the two panels
  // appears.
  InGame(GameMode::EndlessCoop);
  invite->ShowWithCode("AB12", true);
  ASSERT_TRUE(Shown(endless));
  EXPECT_FALSE(Shown(challenge));
  ASSERT_EQ(endless->StartingTierDropdown->options().size(), 3u);
  EXPECT_EQ(endless->StartingTierDropdown->options()[2].text, "Gold") << "the tiers' own names";
  EXPECT_EQ(endless->StartingTierDropdown->value(), 1) << "the saved Silver";
  EXPECT_TRUE(endless->FriendlyFireToggle->isOn());
  EXPECT_EQ(endless->StartingSkillPointsSlider->value(), 3.0f);
  EXPECT_EQ(endless->StartingSkillPointsLabel->text(), "3");
  EXPECT_TRUE(invite->ShouldEnableMouseCursor());

  // Neither pass sets a manager instance, so the second one shows that being connected is not
  // enough by itself.
  for (const bool connected : {false, true}) {
    MultiplayerMatchmakingManager::_connectionState = connected
                                                          ? MultiplayerMatchmakingManager::ConnectionState::Connected
                                                          : MultiplayerMatchmakingManager::ConnectionState::Connecting;
    Frame();
    EXPECT_FALSE(Shown(endless->StartGameButton.get())) << "no co-op manager yet; connected " << connected;
    EXPECT_TRUE(endless->ConnectingGraphic->activeSelf());
  }
  MatchReady();
  EXPECT_TRUE(Shown(endless->StartGameButton.get()));
  EXPECT_FALSE(endless->ConnectingGraphic->activeSelf());

  // A second showing waits for the match again.
  invite->ShowWithCode("AB12", true);
  // The match is still ready at this point. The button is hidden because the showing has reset the
  // panel and no frame has run since.
  EXPECT_FALSE(Shown(endless->StartGameButton.get()));
}

TEST_F(CoopCustomGameSettingsPanelsTest, TheLabelRoundsTheSliderAndTheStartDropsItsFraction) {
  InGame(GameMode::EndlessCoop);
  invite->ShowWithCode("AB12", true);
  struct Case {
    float slider;
    const char* label;
  };
  // Halves go to the even number, so 4.5 reads 4 but 5.5 reads 6, while 4.7 goes up to 5 and 0.4
  // down to 0.
  for (const Case& c : {Case{4.7f, "5"}, Case{4.5f, "4"}, Case{5.5f, "6"}, Case{0.4f, "0"}}) {
    endless->StartingSkillPointsSlider->SetValue(c.slider);
    EXPECT_EQ(endless->StartingSkillPointsLabel->text(), c.label) << c.slider;
  }
  // The label reads 5 for this value, but the start cuts the fraction off and sends 4. All three
  // controls are set to something other than the saved Silver, friendly fire on and 3 points.
  endless->StartingSkillPointsSlider->SetValue(4.7f);
  endless->StartingTierDropdown->SetValue(2);
  endless->FriendlyFireToggle->SetIsOn(false);
  // The match becomes ready after the controls were changed, so this also checks that the wait
  // does not undo the host's choice.
  MatchReady();
  PressStart(endless->StartGameButton.get());
  ASSERT_TRUE(Arrived());
  EXPECT_EQ(receiver.received->startSkillpoints, 4) << "4.7 starts with 4";
  EXPECT_EQ(receiver.received->difficultyTierIndex, 2);
  EXPECT_FALSE(receiver.received->friendlyFire);
  EXPECT_TRUE(custom->HasReceivedCustomizationSettings());
  // The index 2 from the request has been turned back into Gold through the tier list, in place of
  // the default Bronze.
  EXPECT_EQ(custom->GetServerSettings().StartingTier, DifficultyTier::Gold);
  EXPECT_EQ(custom->GetServerSettings().StartSkillPoints, 4);
  const CoopCustomGameSettings& saved = custom->GetSavedHostSettings();
  EXPECT_EQ(saved.StartingTier, DifficultyTier::Gold) << "the choice becomes the host's saved one";
  EXPECT_FALSE(saved.FriendlyFire);
  EXPECT_EQ(saved.StartSkillPoints, 4);
  EXPECT_FALSE(Shown(endless)) << "the panel closes once it has sent";
  // The start button vanishes with its panel, so the controller's focus has to move to a control
  // that is still on screen.
  EXPECT_EQ(inputManager->GetCurrentControllerTarget(), invite->DuelCopyCodeButton->gameObject());
}

TEST_F(CoopCustomGameSettingsPanelsTest, AStartThatCannotReachTheServerLeavesThePanelOpen) {
  InGame(GameMode::EndlessCoop);
  invite->ShowWithCode("AB12", true);
  MatchReady();
  // Has to exist before the press, so that the warning is caught.
  engine::LogCapture log(true);
  {
    engine::net::NetSession::Scope scope(peers.server);  // no client connection to send on
    endless->StartGameButton->onClick.Invoke();
  }
  EXPECT_TRUE(log.Contains(engine::LogType::Warning, "the co-op settings were not sent"));
  EXPECT_TRUE(Shown(endless));
  // Gives a request that was sent after all the time to arrive; without this, the empty receiver
  // would prove nothing.
  peers.Settle();
  EXPECT_FALSE(receiver.received.has_value());
  PressStart(endless->StartGameButton.get());
  EXPECT_TRUE(Arrived()) << "the host can press again";
}

TEST_F(CoopCustomGameSettingsPanelsTest, TheChallengePanelSendsOnlyFriendlyFireAndKeepsItInTheSettings) {
  InGame(GameMode::CoopChallenge);
  // Starts from false, so the toggle's first state comes from a known setting and the true read at
  // the end can only come from the start.
  settings->SetCustomCoopChallengesUseFriendlyFire(false);
  invite->ShowWithCode("CD34", true);
  ASSERT_TRUE(Shown(challenge));
  EXPECT_FALSE(Shown(endless));
  EXPECT_FALSE(challenge->FriendlyFireToggle->isOn());
  EXPECT_FALSE(Shown(challenge->StartGameButton.get()));
  EXPECT_TRUE(challenge->ConnectingGraphic->activeSelf());
  MatchReady();
  ASSERT_TRUE(Shown(challenge->StartGameButton.get()));

  challenge->FriendlyFireToggle->SetIsOn(true);
  // Set before the press, since the receiver reads it as the request arrives, while Arrived is
  // pumping.
  receiver.isChallengeInviteGame = true;
  PressStart(challenge->StartGameButton.get());
  ASSERT_TRUE(Arrived());
  EXPECT_TRUE(receiver.received->friendlyFire);
  // The panel fills in friendly fire alone, so the skill points keep a fresh record's 0.
  EXPECT_EQ(receiver.received->startSkillpoints, 0);
  EXPECT_EQ(receiver.received->difficultyTierIndex, -1) << "a fresh record's tier None is not in the tier list";
  EXPECT_TRUE(settings->GetCustomCoopChallengesUseFriendlyFire());
  EXPECT_EQ(custom->GetSavedHostSettings().StartingTier, DifficultyTier::Silver)
      << "the endless co-op choice is not touched";
  // The request carried true, 0 points and tier index -1. The server took the true and left the
  // other two, so its own Bronze and 1 point stand.
  EXPECT_TRUE(custom->GetServerSettings().FriendlyFire);
  EXPECT_EQ(custom->GetServerSettings().StartingTier, DifficultyTier::Bronze) << "the server's defaults";
  EXPECT_EQ(custom->GetServerSettings().StartSkillPoints, 1);
  EXPECT_FALSE(Shown(challenge));
  EXPECT_EQ(inputManager->GetCurrentControllerTarget(), invite->DuelCopyCodeButton->gameObject());
}

}  // namespace
