// Spectating: whose camera a dead player looks through. Entering follows the
// killer, else the nearest living player, else flies freely; the followed
// player's death moves the view on; a movement key flies freely; leaving gives
// the player his own camera back once he has a robot again.
#include "online/MultiplayerSpectateManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/GlobalEvents.h"
#include "engine/core/GameObject.h"
#include "engine/net/NetworkModule.h"
#include "engine/render/Camera.h"
#include "modes/BattleRoyaleManager.h"
#include "net/schema/NetTemplates.h"
#include "net/schema/events/MultiplayerKillEvent.h"
#include "net/schema/states/BattleRoyaleManagerState.h"
#include "net/schema/states/PlayerInfoState.h"
#include "online/CurrentlySpectatingUI.h"
#include "online/FlyingCameraController.h"
#include "online/MultiplayerLoginManager.h"
#include "online/MultiplayerPlayerInfoManager.h"
#include "online/MultiplayerPlayerList.h"
#include "robots/CharacterTracker.h"
#include "robots/FirstPersonMover.h"
#include "tests/robots/RobotNetwork.h"
#include "tests/ui/root/UIRootFixture.h"
#include "voxels/bodyparts/DamageSourceType.h"

namespace {

using engine::Vector3;

class MultiplayerSpectateManagerTest : public UIRootFixture {
 protected:
  void SetUp() override {
    UIRootFixture::SetUp();
    InGame(GameMode::BattleRoyale);
    ASSERT_TRUE(network.Start(engine));
    MultiplayerLoginManager::_playFabID = "Me";
    tracker = engine::GameObject::Create("Tracker")->AddComponent<CharacterTracker>();
    spectate = engine::GameObject::Create("Spectate")->AddComponent<MultiplayerSpectateManager>();
    events->AddEventListener(GlobalEvents::CurrentlySpectatingPlayerChanged, [this] { ++changes; });
    events->AddEventListener(GlobalEvents::SpectateModePaused, [this] { ++pauses; });
    // The local player looks through his robot's camera until it falls.
    me = Robot("Me", {0, 0, 0});
    tracker->SetPlayer(me);
    me->SetPlayerCameraEnabled(true);
    Frame();
  }
  void TearDown() override {
    MultiplayerLoginManager::_playFabID.clear();
    MultiplayerPlayerInfoManager::Clear();
    network.Stop(engine);
    UIRootFixture::TearDown();
  }
  // A player's robot on the network with its backend id, in the registry.
  FirstPersonMover* Robot(const std::string& playFabID, const Vector3& at) {
    auto* robot = engine::GameObject::Create(playFabID)->AddComponent<FirstPersonMover>();
    network.Attach(robot);
    robot->GetState()->SetPlayFabID(playFabID);
    robot->transform()->SetPosition(at);
    auto record = std::make_unique<PlayerInfoState>(PlayerInfoState_Meta::Instance());
    record->SetPlayFabID(playFabID);
    MultiplayerPlayerInfoManager::AddPlayerInfoState(record.get());
    records.push_back(std::move(record));
    return robot;
  }
  // The robot falls; the kill news names its killer (none: the arena).
  void Kill(FirstPersonMover* victim, const std::string& killer = {}) {
    MultiplayerKillEvent news(MultiplayerKillEvent_Meta::Instance());
    news.SetVictimPlayFabID(victim->GetPlayFabID());
    victim->Kill(nullptr, DamageSourceType::None, -1);
    news.SetKillerPlayFabID(killer);
    events->Dispatch<MultiplayerKillEvent*>(GlobalEvents::MultiplayerKillEventReceived, &news);
    Frame();
  }
  static bool Sees(const Character* robot) {
    const engine::Camera* camera = robot->GetPlayerCamera();
    return camera != nullptr && camera->gameObject()->activeInHierarchy();
  }
  // The cameras showing the game: exactly one while anything is shown.
  static int ActiveCameras() {
    int count = 0;
    for (const engine::Camera* camera : engine::FindObjectsOfType<engine::Camera>())
      if (camera->gameObject()->activeInHierarchy()) ++count;
    return count;
  }

  robotstest::RobotNetwork network;
  CharacterTracker* tracker = nullptr;
  MultiplayerSpectateManager* spectate = nullptr;
  FirstPersonMover* me = nullptr;
  std::vector<std::unique_ptr<PlayerInfoState>> records;
  int changes = 0;
  int pauses = 0;
};

// Who the view starts with: the local player's killer when he was killed by
// one, else the living player nearest to where the player was looking, else
// nobody (free flight from the old view).
TEST_F(MultiplayerSpectateManagerTest, EnteringFollowsTheKillerElseTheNearestElseFliesFreely) {
  struct Case {
    const char* name;
    std::string killer;
    bool othersAlive;
    std::string followed;
    SpectateTransitionType transition;
  };
  const std::vector<Case> cases = {
      {"killed by a player", "Far", true, "Far", SpectateTransitionType::None},
      {"killed by the arena", "", true, "Near", SpectateTransitionType::Nearest},
      {"nobody left", "", false, "", SpectateTransitionType::None},
  };
  FirstPersonMover* near = Robot("Near", {0, 0, 3});
  FirstPersonMover* far = Robot("Far", {0, 0, 30});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (!c.othersAlive) {
      near->Kill(nullptr, DamageSourceType::None, -1);
      far->Kill(nullptr, DamageSourceType::None, -1);
    }
    Kill(me, c.killer);
    const Vector3 lookedFrom = me->GetPlayerCamera()->transform()->position();
    spectate->EnterSpectatorMode();
    EXPECT_TRUE(spectate->IsInMultiplayerSpectatorMode());
    EXPECT_EQ(spectate->GetCurrentlySpectatedPlayFabID(), c.followed);
    EXPECT_EQ(spectate->GetLastTransition().SpectateTransitionType, c.transition);
    if (!c.followed.empty()) {
      EXPECT_TRUE(Sees(c.followed == "Near" ? near : far));
      EXPECT_FALSE(spectate->IsFreeFlying());
    } else {
      EXPECT_TRUE(spectate->IsFreeFlying());
      EXPECT_EQ(spectate->GetCameraController()->transform()->position(), lookedFrom)
          << "free flight starts where the player was looking";
    }
    EXPECT_EQ(ActiveCameras(), 1);
    EXPECT_TRUE(Active(root->CurrentlySpectatingUI.get()));
    // The local player comes back for the next case.
    me = Robot("Me", {0, 0, 0});
    tracker->SetPlayer(me);
    events->Dispatch(GlobalEvents::ClientGainedControlOfCharacter);
    ASSERT_TRUE(Sees(me));
    Frame();
  }
}

// The banner names the followed player ("Spectating:" over his name) and says
// "Spectating" alone in free flight.
TEST_F(MultiplayerSpectateManagerTest, TheBannerNamesTheFollowedPlayer) {
  FirstPersonMover* a = Robot("A", {0, 0, 3});
  // Names come from records on the network.
  engine::GameObject* holder = engine::GameObject::Create("Record");
  engine::net::NetEntity* entity = engine::net::AttachObject(network.session(), NetTemplates::PlayerInfoState, *holder);
  ASSERT_NE(entity, nullptr);
  auto* online = dynamic_cast<PlayerInfoState*>(entity->state());
  ASSERT_NE(online, nullptr);
  online->SetPlayFabID("A");
  online->SetDisplayName("Ada");
  MultiplayerPlayerInfoManager::AddPlayerInfoState(online);
  Kill(me);
  spectate->EnterSpectatorMode();
  const CurrentlySpectatingUI* banner = root->CurrentlySpectatingUI.get();
  ASSERT_NE(banner, nullptr);
  EXPECT_TRUE(Active(banner));
  EXPECT_EQ(banner->CurrentModeText->text(), "Spectating:");
  EXPECT_EQ(banner->CurrentPlayerText->text(), "Ada");
  Press(engine::KeyCode::D);
  EXPECT_EQ(banner->CurrentModeText->text(), "Spectating");
  EXPECT_EQ(banner->CurrentPlayerText->text(), "");
  ASSERT_FALSE(Sees(a));
}

// The followed player falls: to his killer when a player killed him, else to
// the first living player of the list.
TEST_F(MultiplayerSpectateManagerTest, TheViewMovesOnWhenTheFollowedPlayerFalls) {
  FirstPersonMover* a = Robot("A", {0, 0, 3});
  FirstPersonMover* b = Robot("B", {0, 0, 10});
  FirstPersonMover* c = Robot("C", {0, 0, 20});
  Kill(me);
  spectate->EnterSpectatorMode();
  ASSERT_EQ(spectate->GetCurrentlySpectatedPlayFabID(), "A");

  Kill(a, "B");
  EXPECT_EQ(spectate->GetCurrentlySpectatedPlayFabID(), "B");
  EXPECT_TRUE(Sees(b));
  EXPECT_FALSE(Sees(a));
  const int before = changes;
  Kill(c, "B");
  EXPECT_EQ(spectate->GetCurrentlySpectatedPlayFabID(), "B") << "another player's death changes nothing";
  EXPECT_EQ(changes, before);
  FirstPersonMover* d = Robot("D", {0, 0, 40});
  Kill(b);
  EXPECT_EQ(spectate->GetCurrentlySpectatedPlayFabID(), "D") << "the only living player left";
  EXPECT_TRUE(Sees(d));
  EXPECT_EQ(ActiveCameras(), 1);
}

// From the fallen player's camera to his killer's the view flies over in a
// second; the keys wait for it.
TEST_F(MultiplayerSpectateManagerTest, TheViewFliesOverToTheKillersCamera) {
  FirstPersonMover* a = Robot("A", {0, 0, 3});
  FirstPersonMover* b = Robot("B", {0, 0, 20});
  Kill(me);
  spectate->EnterSpectatorMode();
  ASSERT_TRUE(Sees(a));
  const Vector3 from = a->GetPlayerCamera()->transform()->position();
  Kill(a, "B");
  ASSERT_TRUE(Sees(b));
  const engine::Transform* camera = b->GetPlayerCamera()->transform();
  EXPECT_LT((camera->position() - from).magnitude(), 1.0f) << "the flight starts at the old view";
  Press(engine::KeyCode::W);
  EXPECT_FALSE(spectate->IsFreeFlying()) << "no switching during the flight";
  stepSeconds(1.2);
  EXPECT_LT((camera->localPosition()).magnitude(), 0.01f) << "home in the killer's camera holder";
  Press(engine::KeyCode::W);
  EXPECT_TRUE(spectate->IsFreeFlying());
}

// An admin who asks to spectate on the server loses his robot to a spider
// grenade and is remembered as spectating.
TEST_F(MultiplayerSpectateManagerTest, AnAdminWhoSpectatesLosesHisRobot) {
  FirstPersonMover* admin = Robot("Admin", {0, 0, 3});
  FirstPersonMover* other = Robot("Other", {0, 0, 6});
  spectate->StartSpectatingForAdmin("Admin");
  EXPECT_FALSE(admin->IsAlive());
  EXPECT_TRUE(other->IsAlive());
  EXPECT_TRUE(spectate->IsSpectatingAdmin("Admin"));
  EXPECT_FALSE(spectate->IsSpectatingAdmin("Other"));
  spectate->StartSpectatingForAdmin("Gone");  // no robot: only remembered
  EXPECT_TRUE(spectate->IsSpectatingAdmin("Gone"));
}

// Without kill news (co-op, where the enemies kill), a fallen followed
// player's view is left for the nearest living one at once.
TEST_F(MultiplayerSpectateManagerTest, InCoopTheViewLeavesAFallenPlayer) {
  InGame(GameMode::EndlessCoop);
  FirstPersonMover* a = Robot("A", {0, 0, 3});
  FirstPersonMover* b = Robot("B", {0, 0, 10});
  me->Kill(nullptr, DamageSourceType::None, -1);
  spectate->EnterSpectatorMode();
  ASSERT_EQ(spectate->GetCurrentlySpectatedPlayFabID(), "A");
  a->Kill(nullptr, DamageSourceType::None, -1);
  EXPECT_EQ(spectate->GetCurrentlySpectatedPlayFabID(), "B");
  EXPECT_TRUE(Sees(b));
  b->Kill(nullptr, DamageSourceType::None, -1);
  EXPECT_TRUE(spectate->IsFreeFlying()) << "nobody left to follow";
  EXPECT_EQ(ActiveCameras(), 1);
}

// A movement key leaves the followed player for free flight from his view;
// the attack button goes back to the player nearest to it.
TEST_F(MultiplayerSpectateManagerTest, AMovementKeySwitchesToFreeFlightAndAttackGoesBackToAPlayer) {
  FirstPersonMover* a = Robot("A", {5, 0, 3});
  Kill(me);
  spectate->EnterSpectatorMode();
  ASSERT_TRUE(Sees(a));
  const Vector3 view = a->GetPlayerCamera()->transform()->position();
  Press(engine::KeyCode::W);
  EXPECT_TRUE(spectate->IsFreeFlying());
  EXPECT_TRUE(spectate->GetCurrentlySpectatedPlayFabID().empty());
  EXPECT_FALSE(Sees(a));
  EXPECT_LT((spectate->GetCameraController()->transform()->position() - view).magnitude(), 1.0f)
      << "free flight starts at the followed player's view";
  EXPECT_EQ(ActiveCameras(), 1);

  engine::InputEvent click;
  click.type = engine::InputEventType::MouseButtonDown;
  click.code = 0;
  input.PushNext(click);
  Frame();
  click.type = engine::InputEventType::MouseButtonUp;
  input.PushNext(click);
  Frame();
  EXPECT_EQ(spectate->GetCurrentlySpectatedPlayFabID(), "A");
  EXPECT_EQ(spectate->GetLastTransition().SpectateTransitionType, SpectateTransitionType::Nearest);
  EXPECT_TRUE(Sees(a));
  EXPECT_EQ(ActiveCameras(), 1);
}

// A new robot of his own ends spectating: its camera is the view again and
// nobody else's is; leaving while still dead keeps the view where it was.
TEST_F(MultiplayerSpectateManagerTest, LeavingGivesThePlayerHisOwnCameraBackOnceHeHasARobot) {
  FirstPersonMover* a = Robot("A", {0, 0, 3});
  Kill(me);
  spectate->EnterSpectatorMode();
  ASSERT_TRUE(Sees(a));
  FirstPersonMover* again = Robot("Me", {0, 0, -5});
  tracker->SetPlayer(again);
  events->Dispatch(GlobalEvents::ClientGainedControlOfCharacter);
  EXPECT_FALSE(spectate->IsInMultiplayerSpectatorMode());
  EXPECT_TRUE(Sees(again));
  EXPECT_FALSE(Sees(a));
  EXPECT_FALSE(spectate->IsFreeFlying());
  EXPECT_EQ(ActiveCameras(), 1);
  EXPECT_EQ(pauses, 1);
  EXPECT_FALSE(Active(root->CurrentlySpectatingUI.get()));

  Kill(again);
  spectate->EnterSpectatorMode();
  ASSERT_TRUE(Sees(a));
  const Vector3 view = a->GetPlayerCamera()->transform()->position();
  spectate->ExitSpectatorMode();
  EXPECT_FALSE(Sees(a));
  EXPECT_EQ(ActiveCameras(), 1) << "the view stays, now still";
  EXPECT_EQ(spectate->GetCameraController()->transform()->position(), view);
  EXPECT_TRUE(spectate->GetCameraController()->IsMovementDisabled());
}

}  // namespace

namespace {

// With the player list shown the view steps through its rows: a number key
// follows that row, down goes to the next row and wraps from the last to the
// top, up from the first goes to the bottom, and a number without a row does
// nothing.
TEST_F(MultiplayerSpectateManagerTest, TheListsKeysStepThroughItsPlayers) {
  records.front()->SetIsDisconnected(true);  // the local player's own row goes
  records.front()->SetDisconnectedBeforeMatchStarted(true);
  FirstPersonMover* a = Robot("A", {0, 0, 9});
  FirstPersonMover* b = Robot("B", {0, 0, 6});
  FirstPersonMover* c = Robot("C", {0, 0, 3});
  records[1]->SetKills(3);
  records[2]->SetKills(2);
  records[3]->SetKills(1);
  Kill(me);
  spectate->EnterSpectatorMode();
  stepSeconds(3.0);  // the view's flight ends before keys count
  const auto press = [this](engine::KeyCode key) {
    Press(key);
    stepSeconds(3.0);
  };
  MultiplayerPlayerList* list = root->MultiplayerPlayerList.get();
  ASSERT_TRUE(list->IsVisible()) << "spectating last bot standing opens the list";
  ASSERT_EQ(list->GetLabels().size(), 3u);

  press(engine::KeyCode::Alpha1);
  EXPECT_EQ(spectate->GetCurrentlySpectatedPlayFabID(), "A");
  EXPECT_TRUE(Sees(a));
  press(engine::KeyCode::DownArrow);
  EXPECT_EQ(spectate->GetCurrentlySpectatedPlayFabID(), "B");
  EXPECT_EQ(spectate->GetLastTransition().SpectateTransitionType, SpectateTransitionType::Next);
  press(engine::KeyCode::DownArrow);
  press(engine::KeyCode::DownArrow);
  EXPECT_EQ(spectate->GetCurrentlySpectatedPlayFabID(), "A") << "from the last row to the top";
  press(engine::KeyCode::UpArrow);
  EXPECT_EQ(spectate->GetCurrentlySpectatedPlayFabID(), "C") << "from the first row to the bottom";
  EXPECT_TRUE(Sees(c));
  press(engine::KeyCode::Alpha9);
  EXPECT_EQ(spectate->GetCurrentlySpectatedPlayFabID(), "C") << "no ninth row";

  // Jump steps on too, but only from a gamepad (the keyboard's is the space bar).
  press(engine::KeyCode::Space);
  EXPECT_EQ(spectate->GetCurrentlySpectatedPlayFabID(), "C") << "the keyboard's jump";
  const auto pad = [this](engine::InputEventType type, int code) {
    engine::InputEvent e;
    e.type = type;
    e.code = code;
    if (type == engine::InputEventType::GamepadConnected) {
      e.code = 15;
      e.axisCount = 6;
      e.SetText("Test Pad");
      e.SetGuid("0300000000000000000000000000a0b1");
    }
    input.PushNext(e);
    Frame();
  };
  pad(engine::InputEventType::GamepadConnected, 0);
  pad(engine::InputEventType::GamepadButtonDown, 0);  // A: jump
  pad(engine::InputEventType::GamepadButtonUp, 0);
  stepSeconds(3.0);
  EXPECT_EQ(spectate->GetCurrentlySpectatedPlayFabID(), "A") << "the gamepad's jump, from the last row to the top";

  // Once the match is settled the keys leave the view where it is.
  BattleRoyaleManagerState settled(BattleRoyaleManagerState_Meta::Instance());
  settled.SetMatchProgress(static_cast<int>(BattleRoyaleMatchProgress::MatchSettled));
  auto* battle = engine::GameObject::Create("BattleRoyale")->AddComponent<BattleRoyaleManager>();
  battle->state = &settled;
  for (const engine::KeyCode key : {engine::KeyCode::DownArrow, engine::KeyCode::Alpha2, engine::KeyCode::W}) {
    press(key);
    EXPECT_EQ(spectate->GetCurrentlySpectatedPlayFabID(), "A") << static_cast<int>(key);
  }
  EXPECT_TRUE(Sees(a));
  battle->state = nullptr;
  (void)b;
}

}  // namespace
