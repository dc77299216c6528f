// The co-op manager's server over a loopback server and client: players who
// join get their start values, a reconnecting player keeps his team revive,
// won levels give everyone a point, the lift runs the upgrade timer, the host's
// start of an invite game does not count the waiting room, and the game is lost
// on every peer once no player robot is left while combat runs. The server's
// per-frame rules: the waiting room's enemies, the revived team's lift, the
// removal of idle players and leaving a lost game for the title screen.
//
// Both peers run in one process; the manager the game reaches through its
// instance is put back to the server's where the server acts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ai/enemies/EnemyFactory.h"
#include "arena/ArenaLiftManager.h"
#include "core/GlobalEvents.h"
#include "core/SceneTransitionManager.h"
#include "core/TimeManager.h"
#include "engine/LogCapture.h"
#include "engine/core/GameObject.h"
#include "engine/math/Random.h"
#include "flow/CloneSpawner.h"
#include "flow/SpawnPoint.h"
#include "flow/levels/LevelDescription.h"
#include "flow/levels/LevelManager.h"
#include "modes/ArenaCoopManager.h"
#include "net/schema/states/PlayerInfoState.h"
#include "online/MultiplayerPlayerInfoManager.h"
#include "online/MultiplayerSpectateManager.h"
#include "online/UpgradeCollectionToken.h"
#include "robots/Character.h"
#include "robots/CharacterTracker.h"
#include "robots/FirstPersonMover.h"
#include "story/speech/SpeechAudioManager.h"
#include "tests/combat/upgrades/UpgradeFixture.h"
#include "tests/online/LoopbackPeers.h"
#include "tests/online/TestLift.h"
#include "tests/story/speech/SpeechLog.h"

namespace {

using engine::net::NetSession;

class ArenaCoopManagerServerTest : public upgradestest::UpgradeFixture {
 protected:
  void SetUp() override {
    UpgradeFixture::SetUp();
    Enter(GameMode::EndlessCoop);
    ASSERT_TRUE(peers.Start(true));
    NetSession::Scope scope(peers.server);
    onServer = ArenaCoopManager::CreateNetworked(false);
    ASSERT_NE(onServer, nullptr);
  }
  void TearDown() override {
    peers.Stop();
    MultiplayerPlayerInfoManager::Clear();
    UpgradeFixture::TearDown();
  }
  // A player record that joins the match now (the registry announces it).
  std::unique_ptr<PlayerInfoState> Join(const std::string& playFabID, std::map<UpgradeType, int> upgrades = {}) {
    auto record = std::make_unique<PlayerInfoState>(PlayerInfoState_Meta::Instance());
    record->SetPlayFabID(playFabID);
    record->SetSkillPoints(9);
    record->SetNumClones(4);
    auto token = std::make_shared<UpgradeCollectionToken>();
    token->UpgradeCollection = std::move(upgrades);
    record->SetUpgrades(token);
    NetSession::Scope scope(peers.server);
    ArenaCoopManager::SetInstance(onServer);
    MultiplayerPlayerInfoManager::AddPlayerInfoState(record.get());
    return record;
  }
  // The registry, the levels and the arena's combat start beyond the waiting
  // room, with one shared clone and one player, "Me", on the client's connection.
  std::unique_ptr<PlayerInfoState> StartCombatBeyondTheWaitingRoomWithASharedClone() {
    tracker = engine::GameObject::Create("Tracker")->AddComponent<CharacterTracker>();
    levels = engine::GameObject::Create("Levels")->AddComponent<LevelManager>();
    lifts = onlinetest::MakeLift();
    std::unique_ptr<PlayerInfoState> me = Join("Me");
    MultiplayerPlayerInfoManager::BindConnection(*peers.server.connections()[0], "Me");
    LevelDescription arena;
    arena.LevelID = "Arena1";
    NetSession::Scope scope(peers.server);
    ArenaCoopManager::SetInstance(onServer);
    onServer->state->SetIsWaitingForPlayersToJoin(false);
    levels->SetLastSpawnedLevel(arena);
    events->Dispatch(GlobalEvents::LevelSpawned);
    onServer->SetHasRoundStarted(true);
    onServer->CreateSharedClone();
    return me;
  }
  // The last player robot dies and the team is revived after the wait.
  void KillEveryoneAndWaitForTheRevive() {
    NetSession::Scope scope(peers.server);
    events->Dispatch<Character*>(GlobalEvents::CharacterKilled, nullptr);
    stepSeconds(static_cast<double>(onServer->WaitBeforeSpawningClone) + 0.1);
  }

  // The game is lost; the peer whose manager has the short wait leaves for
  // the title screen once it is over, shutting its session down.
  void LoseThenCheckThatThePeerLeaves(bool serverLeaves) {
    auto* scenes = engine::GameObject::Create("Scenes")->AddComponent<SceneTransitionManager>();
    int leaving = 0;
    events->AddEventListener(GlobalEvents::ExitingToMainMenu, [&leaving] { ++leaving; });
    ArenaCoopManager* onClient = ClientCopy();
    ASSERT_NE(onClient, nullptr);
    (serverLeaves ? onServer : onClient)->AutoShutdownDelayAfterLoss = 5.0f;
    (serverLeaves ? onClient : onServer)->AutoShutdownDelayAfterLoss = 100.0f;
    NetSession& leaver = serverLeaves ? peers.server : peers.client;
    NetSession& stayer = serverLeaves ? peers.client : peers.server;
    {
      NetSession::Scope scope(peers.server);
      onServer->state->SetHasLostGame(true);
    }
    ASSERT_TRUE(peers.Pump([&] { return onClient->HasLostGame(); }));
    NetSession::Scope scope(leaver);
    stepSeconds(4.5);
    EXPECT_EQ(leaving, 0) << "the players see the result first";
    EXPECT_TRUE(leaver.IsRunning());
    stepSeconds(1.0);
    EXPECT_EQ(leaving, 1);
    EXPECT_TRUE(scenes->IsDisconnecting());
    EXPECT_FALSE(leaver.IsRunning());
    EXPECT_TRUE(stayer.IsRunning());
  }

  // The client's copy of the manager, once the server's values have reached it.
  ArenaCoopManager* ClientCopy() {
    ArenaCoopManager* copy = nullptr;
    peers.Pump([&] {
      for (ArenaCoopManager* found : engine::FindObjectsOfType<ArenaCoopManager>())
        if (found != onServer && found->state != nullptr && found->state->UpgradeTimerStartTime() == -100.0f)
          copy = found;
      return copy != nullptr;
    });
    return copy;
  }
  onlinetest::LoopbackPeers peers{27617};
  ArenaCoopManager* onServer = nullptr;
  CharacterTracker* tracker = nullptr;
  LevelManager* levels = nullptr;
  ArenaLiftManager* lifts = nullptr;
};

TEST_F(ArenaCoopManagerServerTest, PlayersWhoJoinStartFreshAndWonLevelsGiveEveryoneAPoint) {
  const std::unique_ptr<PlayerInfoState> first = Join("First", {{UpgradeType::KickUnlock, 1}});
  EXPECT_EQ(first->NumClones(), 0);
  EXPECT_EQ(first->SkillPoints(), 0) << "no level won yet, no start points";
  EXPECT_TRUE(first->HasConfirmedUpgrades());
  const auto* token = dynamic_cast<const UpgradeCollectionToken*>(first->Upgrades());
  ASSERT_NE(token, nullptr);
  EXPECT_EQ(token->UpgradeCollection, upgrades->CreateDefaultPlayerUpgrades());

  {
    NetSession::Scope scope(peers.server);
    onServer->OnLevelDefeatedServer();
    onServer->OnLevelDefeatedServer();
  }
  EXPECT_EQ(onServer->GetNumberOfLevelsWon(), 2);
  EXPECT_EQ(first->SkillPoints(), 2);
  const std::unique_ptr<PlayerInfoState> late = Join("Late");
  EXPECT_EQ(late->SkillPoints(), 2) << "a late joiner gets a point per level won";

  ArenaCoopManager* onClient = ClientCopy();
  ASSERT_NE(onClient, nullptr);
  {
    NetSession::Scope scope(peers.client);
    onClient->OnLevelDefeatedServer();  // only the server counts wins
  }
  peers.Settle();
  EXPECT_EQ(onServer->GetNumberOfLevelsWon(), 2);
  EXPECT_EQ(onClient->GetNumberOfLevelsWon(), 2);
}

// A player who reconnects gets a new record; the team revive he had bought
// comes back in it, the rest starts fresh.
TEST_F(ArenaCoopManagerServerTest, AReconnectingPlayerKeepsHisTeamRevive) {
  std::unique_ptr<PlayerInfoState> before = Join("Back");
  {
    NetSession::Scope scope(peers.server);
    MultiplayerPlayerInfoManager::SetUpgradeLevel("Back", UpgradeType::CoopClone, 2);
    MultiplayerPlayerInfoManager::SetUpgradeLevel("Back", UpgradeType::KickUnlock, 1);
  }
  const std::unique_ptr<PlayerInfoState> after = Join("Back");
  EXPECT_EQ(MultiplayerPlayerInfoManager::GetPlayerInfoState("Back"), after.get());
  EXPECT_EQ(MultiplayerPlayerInfoManager::GetUgradeLevel("Back", UpgradeType::CoopClone), 2);
  EXPECT_EQ(MultiplayerPlayerInfoManager::GetUgradeLevel("Back", UpgradeType::KickUnlock), -1);
  const std::unique_ptr<PlayerInfoState> other = Join("Other");
  EXPECT_EQ(MultiplayerPlayerInfoManager::GetUgradeLevel("Other", UpgradeType::CoopClone), -1)
      << "only the reconnecting player's level is remembered";
}

// While the players gather, the waiting room gets one enemy every so often,
// at one of its spawn points, until the most it may hold are alive; a fallen
// one is replaced. Once the host starts the match no more come, and the
// waiting room is won when the last of them falls, which gives back the
// level and the skill point the start took.
TEST_F(ArenaCoopManagerServerTest, TheWaitingRoomKeepsItsPlayersBusyUntilTheMatchStarts) {
  tracker = engine::GameObject::Create("Tracker")->AddComponent<CharacterTracker>();
  levels = engine::GameObject::Create("Levels")->AddComponent<LevelManager>();
  auto* factory = engine::GameObject::Create("Factory")->AddComponent<EnemyFactory>();
  factory->Enemies.push_back(
      {EnemyType::Swordsman1, engine::Template("Robots/Mech_Swordsman1", [](engine::GameObject& root, const auto&) {
         root.AddComponent<FirstPersonMover>();
       })});
  const std::vector<engine::Vector3> points = {{-6, 1, 4}, {6, 1, 4}};
  for (const engine::Vector3& at : points)
    engine::GameObject::Create("SpawnPoint")->AddComponent<SpawnPoint>()->transform()->SetPosition(at);
  LevelDescription waitingRoom;
  waitingRoom.LevelID = "CoopWaitingRoom";
  waitingRoom.LevelTags = {LevelTags::CoopWaitingRoom};
  onServer->IsInviteGame = true;
  onServer->MaxWaitingRoomEnemies = 2;
  onServer->WaitingRoomEnemyTypes = {EnemyType::Swordsman1};
  onServer->WaitBetweenWaitingRoomEnemies = 2.0f;
  const std::unique_ptr<PlayerInfoState> host = Join("Host");
  NetSession::Scope scope(peers.server);
  ArenaCoopManager::SetInstance(onServer);
  levels->SetLastSpawnedLevel(waitingRoom);
  events->Dispatch(GlobalEvents::LevelSpawned);
  const auto enemies = [&] { return tracker->GetEnemyCharacters(); };

  stepSeconds(1.1);  // the waiting room's combat starts
  ASSERT_TRUE(onServer->state->HasRoundStarted());
  EXPECT_TRUE(enemies().empty());
  stepSeconds(1.5);
  EXPECT_TRUE(enemies().empty()) << "the first comes after a wait";
  stepSeconds(1.0);
  ASSERT_EQ(enemies().size(), 1u);
  const engine::Vector3 at = enemies()[0]->transform()->position();
  EXPECT_TRUE(std::any_of(points.begin(), points.end(), [&](const engine::Vector3& point) {
    return std::abs(point.x - at.x) < 0.01f;
  })) << "at a spawn point";
  stepSeconds(6.0);
  EXPECT_EQ(enemies().size(), 2u) << "never more than the most allowed";
  enemies()[0]->Kill(nullptr, DamageSourceType::None, -1);
  ASSERT_EQ(enemies().size(), 1u);
  stepSeconds(2.5);
  EXPECT_EQ(enemies().size(), 2u) << "a fallen one is replaced";

  const int levelsBefore = onServer->GetNumberOfLevelsWon();
  const int pointsBefore = host->SkillPoints();
  onServer->OnClientRequestsStartingMatch();
  EXPECT_FALSE(flow->HasWonRound()) << "enemies are left in the waiting room";
  enemies()[0]->Kill(nullptr, DamageSourceType::None, -1);
  stepSeconds(6.0);
  ASSERT_EQ(enemies().size(), 1u) << "none come once the match has started";
  enemies()[0]->Kill(nullptr, DamageSourceType::None, -1);
  step(2);
  EXPECT_TRUE(flow->HasWonRound()) << "the last one's fall wins the waiting room";
  EXPECT_EQ(onServer->GetNumberOfLevelsWon(), levelsBefore);
  EXPECT_EQ(host->SkillPoints(), pointsBefore);
}

// A public game has no host to start it: its match starts by itself once its
// first player has waited the while, which a game by invite never does (its
// host starts it).
TEST_F(ArenaCoopManagerServerTest, APublicGameStartsItsMatchAfterTheWaitForPlayers) {
  onServer->WaitBeforeStartingPublicMatch = 10.0f;
  // The game's time and the match's network clock go on together, a tick a fixed step.
  const auto wait = [&](double seconds) {
    for (double passed = 0.0; passed < seconds; passed += 0.25) {
      peers.Pump([] { return false; }, 15);
      NetSession::Scope scope(peers.server);
      stepSeconds(0.25);
    }
  };
  wait(20.0);
  EXPECT_FALSE(onServer->IsMatchStarted()) << "nobody has come yet";
  const std::unique_ptr<PlayerInfoState> first = Join("First");
  wait(9.0);
  EXPECT_FALSE(onServer->IsMatchStarted()) << "the wait counts from the first player's joining";
  wait(2.0);
  EXPECT_TRUE(onServer->IsMatchStarted());

  onServer->state->SetIsWaitingForPlayersToJoin(true);
  onServer->IsInviteGame = true;
  wait(30.0);
  EXPECT_FALSE(onServer->IsMatchStarted()) << "a game by invite waits for its host";
}

// A seeded match's waiting room sends the same enemies at the same spawn
// points every time, however often the fights in between drew from the
// shared generator (their draws depend on how they went).
TEST_F(ArenaCoopManagerServerTest, ASeededWaitingRoomSendsTheSameEnemiesWhateverTheFightsDrew) {
  tracker = engine::GameObject::Create("Tracker")->AddComponent<CharacterTracker>();
  levels = engine::GameObject::Create("Levels")->AddComponent<LevelManager>();
  auto* factory = engine::GameObject::Create("Factory")->AddComponent<EnemyFactory>();
  const std::vector<EnemyType> kinds = {EnemyType::Swordsman1, EnemyType::Bowman1, EnemyType::Sprinter1};
  for (const EnemyType kind : kinds)
    factory->Enemies.push_back({kind, engine::Template("Robots/Enemy", [kind](engine::GameObject& root, const auto&) {
                                  root.AddComponent<FirstPersonMover>()->CharacterType = kind;
                                })});
  for (int i = 0; i < 4; ++i)
    engine::GameObject::Create("SpawnPoint")
        ->AddComponent<SpawnPoint>()
        ->transform()
        ->SetPosition(engine::Vector3(-9.0f + 6.0f * static_cast<float>(i), 1.0f, 4.0f));
  LevelDescription waitingRoom;
  waitingRoom.LevelID = "CoopWaitingRoom";
  waitingRoom.LevelTags = {LevelTags::CoopWaitingRoom};
  const std::unique_ptr<PlayerInfoState> host = Join("Host");
  NetSession::Scope scope(peers.server);
  levels->SetLastSpawnedLevel(waitingRoom);
  // The kinds and spawn points (by x) of the first enemies, each struck down as it comes; the fights draw
  // `draws` numbers from the shared generator every frame.
  const auto play = [&](int draws) {
    engine::DestroyImmediate(onServer->gameObject());
    engine::Random::InitState(1234);
    onServer = ArenaCoopManager::CreateNetworked(false);
    onServer->MaxWaitingRoomEnemies = 1;
    onServer->WaitingRoomEnemyTypes = kinds;
    onServer->WaitBetweenWaitingRoomEnemies = 1.0f;
    ArenaCoopManager::SetInstance(onServer);
    events->Dispatch(GlobalEvents::LevelSpawned);
    std::vector<std::pair<EnemyType, int>> sent;
    for (int frame = 0; frame < 60 * 12 && sent.size() < 8; ++frame) {
      for (int i = 0; i < draws; ++i) engine::Random::NextUInt();
      step(1);
      for (Character* enemy : tracker->GetEnemyCharacters()) {
        sent.emplace_back(enemy->CharacterType, static_cast<int>(std::lround(enemy->transform()->position().x)));
        enemy->Kill(nullptr, DamageSourceType::None, -1);
      }
    }
    return sent;
  };
  const std::vector<std::pair<EnemyType, int>> calm = play(0);
  ASSERT_EQ(calm.size(), 8u);
  EXPECT_EQ(play(3), calm);
  EXPECT_EQ(play(17), calm);
  EXPECT_GT(std::count_if(calm.begin(), calm.end(), [&](const auto& e) { return e.first != calm[0].first; }), 0)
      << "the kinds are still drawn";
}

// A lost game is not kept open for ever: after a while the server ends the
// match and each client goes back to the title screen on its own.
TEST_F(ArenaCoopManagerServerTest, TheServerEndsALostGameAfterAWhile) { LoseThenCheckThatThePeerLeaves(true); }
TEST_F(ArenaCoopManagerServerTest, AClientLeavesALostGameAfterAWhile) { LoseThenCheckThatThePeerLeaves(false); }

// The commentator greets the first player to join, and only him.
TEST_F(ArenaCoopManagerServerTest, TheCommentatorWelcomesTheFirstPlayer) {
  auto* speech = engine::GameObject::Create("Speech")->AddComponent<SpeechAudioManager>();
  SpeechLog log(speech, {ArenaCoopManager::WelcomeSpeechSequence});
  const std::unique_ptr<PlayerInfoState> first = Join("First");
  // The server sends the line to the clients and plays nothing itself.
  const auto sinceSent = [&] {
    NetSession::Scope scope(peers.server);
    return speech->GetTimeSinceLastSequenceStartServer();
  };
  EXPECT_LT(sinceSent(), 0.5f);
  EXPECT_TRUE(log.Started().empty());
  peers.Pump([] { return false; }, 120);
  const std::unique_ptr<PlayerInfoState> second = Join("Second");
  EXPECT_GT(sinceSent(), 1.0f) << "nothing sent for the second";
}

// The upgrade timer runs from the lift's arrival in the upgrade room until it
// starts up again; clients count it down from the server's start time.
TEST_F(ArenaCoopManagerServerTest, TheLiftRunsTheUpgradeTimer) {
  ArenaLiftManager* lifts = onlinetest::MakeLift();
  NetSession::Scope scope(peers.server);
  lifts->SetToArena();
  events->Dispatch(GlobalEvents::ArenaLiftArrived);
  EXPECT_EQ(onServer->state->UpgradeTimerStartTime(), -100.0f) << "an arrival in the arena starts no timer";
  lifts->SetToUpgradeRoom();
  events->Dispatch(GlobalEvents::ArenaLiftArrived);
  const float started = onServer->state->UpgradeTimerStartTime();
  EXPECT_EQ(started, TimeManager::GetNetworkServerTime());
  EXPECT_EQ(onServer->GetSecondsLeftOfUpgradeTime(started + 10.0f), onServer->SelectUpgradesDuration - 10);
  events->Dispatch(GlobalEvents::ArenaLiftStartedUp);
  EXPECT_EQ(onServer->state->UpgradeTimerStartTime(), -100.0f);
  EXPECT_FALSE(onServer->IsTooLateToGetUpgrades(1000.0f)) << "no timer runs";
}

// The host starts an endless co-op game by invite while its waiting room is
// empty: the waiting room is won at once, and neither its level nor its skill
// point counts.
TEST_F(ArenaCoopManagerServerTest, StartingAnInviteGameDoesNotCountTheWaitingRoom) {
  onServer->IsInviteGame = true;
  const std::unique_ptr<PlayerInfoState> host = Join("Host");
  NetSession::Scope scope(peers.server);
  stepSeconds(1.1);  // combat starts in the waiting room
  ASSERT_TRUE(flow->HasRoundStarted());
  EXPECT_TRUE(onServer->state->HasRoundStarted()) << "the game flow's combat start is replicated";
  ArenaCoopManager::SetInstance(onServer);
  const int levelsBefore = onServer->GetNumberOfLevelsWon();
  const int pointsBefore = host->SkillPoints();
  onServer->OnClientRequestsStartingMatch();
  EXPECT_TRUE(onServer->IsMatchStarted());
  EXPECT_TRUE(flow->HasWonRound()) << "the empty waiting room is won";
  EXPECT_TRUE(onServer->state->HasWonRound());
  EXPECT_EQ(onServer->GetNumberOfLevelsWon(), levelsBefore);
  EXPECT_EQ(host->SkillPoints(), pointsBefore);
}

// The game is lost once the match has started beyond the waiting room and no
// player robot is alive while combat runs; every peer hears it and the client
// stops spectating for the result screen.
TEST_F(ArenaCoopManagerServerTest, TheGameIsLostOnEveryPeerWhenNoPlayerIsLeft) {
  tracker = engine::GameObject::Create("Tracker")->AddComponent<CharacterTracker>();
  levels = engine::GameObject::Create("Levels")->AddComponent<LevelManager>();
  auto* spectate = engine::GameObject::Create("Spectate")->AddComponent<MultiplayerSpectateManager>();
  LevelDescription arena;
  arena.LevelID = "Arena1";
  LevelDescription waitingRoom;
  waitingRoom.LevelID = "CoopWaitingRoom";
  waitingRoom.LevelTags = {LevelTags::CoopWaitingRoom};
  ArenaCoopManager* onClient = ClientCopy();
  ASSERT_NE(onClient, nullptr);
  const auto killed = [&] {
    NetSession::Scope scope(peers.server);
    events->Dispatch<Character*>(GlobalEvents::CharacterKilled, nullptr);
  };

  {
    NetSession::Scope scope(peers.server);
    onServer->SetHasRoundStarted(true);
    levels->SetLastSpawnedLevel(waitingRoom);
    events->Dispatch(GlobalEvents::LevelSpawned);
  }
  killed();
  EXPECT_FALSE(onServer->HasLostGame()) << "nobody loses while the players gather";
  {
    NetSession::Scope scope(peers.server);
    onServer->state->SetIsWaitingForPlayersToJoin(false);
  }
  killed();
  EXPECT_FALSE(onServer->HasLostGame()) << "dying in the waiting room loses nothing";
  {
    NetSession::Scope scope(peers.server);
    levels->SetLastSpawnedLevel(arena);
    events->Dispatch(GlobalEvents::LevelSpawned);
    onServer->SetHasWonRound(true);
  }
  killed();
  EXPECT_FALSE(onServer->HasLostGame()) << "a won round is not lost";
  {
    NetSession::Scope scope(peers.server);
    onServer->SetHasWonRound(false);
  }
  ASSERT_FALSE(tracker->IsAnyPlayerAlive());
  spectate->EnterSpectatorMode();
  killed();
  EXPECT_TRUE(onServer->HasLostGame());
  ASSERT_TRUE(peers.Pump([&] { return onClient->HasLostGame(); })) << "the client hears the loss";
  EXPECT_FALSE(spectate->IsInMultiplayerSpectatorMode());
}

// With a shared clone left the team is revived instead: after the wait each
// connected player gets a new robot beside the lift, under his own control,
// and the clone is spent.
TEST_F(ArenaCoopManagerServerTest, TheLastDeathWithASharedCloneLeftRevivesTheTeam) {
  int revives = 0;
  events->AddEventListener(GlobalEvents::TeamRevivedServer, [&revives] { ++revives; });
  const std::unique_ptr<PlayerInfoState> me = StartCombatBeyondTheWaitingRoomWithASharedClone();
  NetSession::Scope scope(peers.server);

  events->Dispatch<Character*>(GlobalEvents::CharacterKilled, nullptr);
  EXPECT_FALSE(onServer->HasLostGame());
  EXPECT_TRUE(onServer->IsWaitingToSpawnClone());
  stepSeconds(static_cast<double>(onServer->WaitBeforeSpawningClone) - 0.5);
  EXPECT_EQ(revives, 0);
  events->Dispatch<Character*>(GlobalEvents::CharacterKilled, nullptr);  // no second revive while one waits
  stepSeconds(1.0);
  EXPECT_EQ(revives, 1);
  EXPECT_FALSE(onServer->IsWaitingToSpawnClone());
  EXPECT_EQ(onServer->GetNumSharedClones(), 0);
  Character* revived = tracker->TryGetLivingCharacterWithPlayFabID("Me");
  ASSERT_NE(revived, nullptr);
  ASSERT_NE(revived->entity(), nullptr);
  EXPECT_EQ(revived->entity()->controller(), peers.server.connections()[0]);
  const engine::Vector3 offset = revived->transform()->position() - lifts->Lift->transform()->position();
  EXPECT_LE(std::abs(offset.x), onServer->ElevatorSpawnOffsetXZ);
  EXPECT_LE(std::abs(offset.z), onServer->ElevatorSpawnOffsetXZ);
  EXPECT_FALSE(onServer->HasLostGame());
  EXPECT_EQ(lifts->GetLiftTarget(), ArenaLiftPosition::UpgradeRoom) << "the team starts again from the upgrade room";
  EXPECT_FALSE(flow->HasRoundStarted()) << "combat resumes when the lift is back up";
  EXPECT_FALSE(onServer->state->HasRoundStarted());
}

// The enemies the server spawns (the waiting room's, a level's) are whole robots on every client, to be seen,
// fought and struck by; before, a client held only their states.
TEST_F(ArenaCoopManagerServerTest, TheClientsGetTheRobotsOfTheEnemiesTheServerSpawns) {
  engine::Template::Register(engine::Template(
      "Test/Mech_Swordsman1", [](engine::GameObject& root, const auto&) { root.AddComponent<FirstPersonMover>(); }));
  auto* factory = engine::GameObject::Create("Factory")->AddComponent<EnemyFactory>();
  factory->Enemies.push_back({EnemyType::Swordsman1, *engine::Template::Find("Test/Mech_Swordsman1")});
  EnemyFactory::RegisterNetworkTemplates();
  peers.Stop();
  ASSERT_TRUE(peers.Start(true)) << "the sessions start with the factory's robots";
  const auto robots = [] { return engine::FindObjectsOfType<FirstPersonMover>(); };
  ASSERT_TRUE(robots().empty());
  {
    NetSession::Scope scope(peers.server);
    ASSERT_NE(factory->SpawnEnemy(EnemyType::Swordsman1, {3, 0, 4}, {0, 0, 0}), nullptr);
  }
  ASSERT_TRUE(peers.Pump([&] { return robots().size() == 2; })) << "the server's robot and the client's copy";
  const std::vector<FirstPersonMover*> both = robots();
  EXPECT_EQ(std::count_if(both.begin(), both.end(),
                          [](const FirstPersonMover* robot) {
                            return robot->entity() != nullptr && !robot->entity()->IsOwner();
                          }),
            1);
}

// Every connected player gets a robot of his own beside the lift: in the waiting room at once (the host's
// settings awaited first in a game by invite) and again when it falls there; once the match has started a fallen
// player waits for the team's revive, and one who joins late gets his first robot between the fights.
TEST_F(ArenaCoopManagerServerTest, EveryConnectedPlayerGetsARobotBesideTheLift) {
  tracker = engine::GameObject::Create("Tracker")->AddComponent<CharacterTracker>();
  levels = engine::GameObject::Create("Levels")->AddComponent<LevelManager>();
  lifts = onlinetest::MakeLift();
  const std::unique_ptr<PlayerInfoState> me = Join("Me");
  MultiplayerPlayerInfoManager::BindConnection(*peers.server.connections()[0], "Me");
  NetSession::Scope scope(peers.server);
  ArenaCoopManager::SetInstance(onServer);
  const auto robotOf = [&] { return tracker->TryGetLivingCharacterWithPlayFabID("Me"); };
  onServer->state->SetIsWaitingForInviteConfiguration(true);
  stepSeconds(1.0);
  EXPECT_EQ(robotOf(), nullptr) << "not while the host's settings are awaited";
  onServer->state->SetIsWaitingForInviteConfiguration(false);
  stepSeconds(1.0);
  Character* robot = robotOf();
  ASSERT_NE(robot, nullptr);
  ASSERT_NE(robot->entity(), nullptr);
  EXPECT_EQ(robot->entity()->controller(), peers.server.connections()[0]);
  const engine::Vector3 offset = robot->transform()->position() - lifts->Lift->transform()->position();
  EXPECT_LE(std::abs(offset.x), onServer->ElevatorSpawnOffsetXZ);
  EXPECT_LE(std::abs(offset.z), onServer->ElevatorSpawnOffsetXZ);
  const auto* mover = dynamic_cast<const FirstPersonMover*>(robot);
  ASSERT_NE(mover, nullptr);
  EXPECT_TRUE(mover->HasConstructionFinished()) << "no construction bay beside the lift";
  stepSeconds(1.0);
  EXPECT_EQ(tracker->GetAllLivingCharacters().size(), 1u) << "one robot for one player";

  robot->Kill(nullptr, DamageSourceType::None, -1);
  stepSeconds(1.0);
  ASSERT_NE(robotOf(), nullptr) << "a robot struck down in the waiting room comes back";

  onServer->state->SetIsWaitingForPlayersToJoin(false);
  robotOf()->Kill(nullptr, DamageSourceType::None, -1);
  stepSeconds(1.0);
  ASSERT_NE(robotOf(), nullptr) << "a team struck down in the waiting room after the start comes back: the waiting "
                                   "room never loses the game";

  LevelDescription arena;
  arena.LevelID = "Arena1";
  levels->SetLastSpawnedLevel(arena);
  events->Dispatch(GlobalEvents::LevelSpawned);
  robotOf()->Kill(nullptr, DamageSourceType::None, -1);
  stepSeconds(1.0);
  EXPECT_EQ(robotOf(), nullptr) << "beyond the waiting room a fallen player waits for the team's revive";

  const std::unique_ptr<PlayerInfoState> late = Join("Late");
  MultiplayerPlayerInfoManager::BindConnection(*peers.server.connections()[0], "Late");
  stepSeconds(1.0);
  EXPECT_NE(tracker->TryGetLivingCharacterWithPlayFabID("Late"), nullptr) << "a late joiner's first robot";
}

// A revived team that does not take the lift up itself gets it sent after
// the wait; a lift the players already sent is left alone, even once it has
// come back down.
TEST_F(ArenaCoopManagerServerTest, TheRevivedTeamsLiftIsSentAfterTheWait) {
  const std::unique_ptr<PlayerInfoState> me = StartCombatBeyondTheWaitingRoomWithASharedClone();
  KillEveryoneAndWaitForTheRevive();
  NetSession::Scope scope(peers.server);
  ASSERT_EQ(lifts->GetLiftTarget(), ArenaLiftPosition::UpgradeRoom);
  const double wait = onServer->WaitAfterTeamReviveToAutoTriggerElevator;
  stepSeconds(wait - 0.5);
  EXPECT_EQ(lifts->GetLiftTarget(), ArenaLiftPosition::UpgradeRoom) << "the team still has time";
  stepSeconds(1.0);
  EXPECT_EQ(lifts->GetLiftTarget(), ArenaLiftPosition::Arena);
}

TEST_F(ArenaCoopManagerServerTest, ALiftThePlayersSentIsNotSentAgain) {
  const std::unique_ptr<PlayerInfoState> me = StartCombatBeyondTheWaitingRoomWithASharedClone();
  KillEveryoneAndWaitForTheRevive();
  NetSession::Scope scope(peers.server);
  const double wait = onServer->WaitAfterTeamReviveToAutoTriggerElevator;
  lifts->SendLiftToArena();
  stepSeconds(wait * 0.5);
  lifts->SetToUpgradeRoom();  // back down, as after a won level
  stepSeconds(wait);
  EXPECT_EQ(lifts->GetLiftTarget(), ArenaLiftPosition::UpgradeRoom);
}

// A player whose robot has had no input for too long is removed from the
// match; the server's own robot, steered by no connection, never is.
TEST_F(ArenaCoopManagerServerTest, APlayerWithoutInputForTooLongIsRemoved) {
  const std::unique_ptr<PlayerInfoState> me = StartCombatBeyondTheWaitingRoomWithASharedClone();
  KillEveryoneAndWaitForTheRevive();
  Character* revived = tracker->TryGetLivingCharacterWithPlayFabID("Me");
  ASSERT_NE(revived, nullptr);
  NetSession::Scope scope(peers.server);
  CloneSpawner spawner;
  CloneSpawningData hostSeat;
  hostSeat.Position = engine::Vector3(8, 0, 0);
  FirstPersonMover* host = spawner.SpawnClone(hostSeat);
  ASSERT_NE(host, nullptr);
  ASSERT_NE(host->entity(), nullptr);
  ASSERT_EQ(host->entity()->controller(), nullptr);
  onServer->MaxSecondsWithoutInput = 4.0f;

  engine::LogCapture log;
  stepSeconds(2.0);
  EXPECT_TRUE(peers.client.IsConnected()) << "not idle long enough yet";
  stepSeconds(2.5);
  EXPECT_TRUE(log.Contains(engine::LogType::Warning, "removing Me"));
  EXPECT_TRUE(peers.Pump([&] { return !peers.client.IsConnected(); })) << "the idle player's connection is closed";
  stepSeconds(10.0);
  EXPECT_TRUE(host->IsAlive());
  const std::vector<engine::LogEntry> lines = log.entries();
  EXPECT_EQ(
      std::count_if(lines.begin(), lines.end(),
                    [](const engine::LogEntry& line) { return line.message.find("removing") != std::string::npos; }),
      1)
      << "the server's own robot is never removed";
}

}  // namespace
