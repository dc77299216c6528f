// The multiplayer modes' hot paths.
// Targets: a held emote-wheel tick with 16 icons at most 3 µs and no heap
// allocation (reported per tick); the emote settings screen filled with 70
// emotes at most 3 ms; an upgrade drop chosen among 40 spawn points and 20
// groups at most 3 µs; a server tick of 15 transport bots flying to their
// players' robots at most 50 µs; a last-bot-standing client's own frame
// (its 10 stations, the closing zone, the controls hints and the HUD, with 15
// players' robots and 15 bots in the match) at most 0.25 ms and no heap
// allocation; a duel client's HUD frame (the HUD, the status panel, the
// upgrade countdown and the auto-exit labels) at most 15 µs and no heap
// allocation while the labels keep their text; a duel client's progress
// change with all it sets off at most 0.1 ms; the commentator's line for a
// death, its name built from how the robot died, at most 10 µs; the co-op
// server's Update with 4 players and 3 waiting-room enemies at most 5 µs and
// no heap allocation.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ai/enemies/EnemyFactory.h"
#include "bench/FrameTimes.h"
#include "combat/abilities/EnergySource.h"
#include "combat/upgrades/UpgradeCollection.h"
#include "core/DelegateScheduler.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/PhysicsManager.h"
#include "core/TimeManager.h"
#include "core/audio/AudioLibrary.h"
#include "core/audio/AudioManager.h"
#include "engine/Device.h"
#include "engine/LogCapture.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioModule.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Template.h"
#include "engine/core/testing/AllocationCounter.h"
#include "engine/net/LoopbackTransport.h"
#include "engine/net/NetProcessState.h"
#include "engine/net/NetSession.h"
#include "engine/net/NetworkModule.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/LayerMask.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "flow/GameFlowManager.h"
#include "flow/SpawnPoint.h"
#include "flow/levels/LevelDescription.h"
#include "flow/levels/LevelManager.h"
#include "input/InputManager.h"
#include "input/aim/AutoAimController.h"
#include "modes/ArenaCoopManager.h"
#include "modes/BattleRoyaleFinalZone.h"
#include "modes/BattleRoyaleUI.h"
#include "modes/EmoteManager.h"
#include "modes/EmoteSelectionWheelUI.h"
#include "modes/EmoteSettingsUI.h"
#include "modes/GameFlow1v1Manager.h"
#include "modes/Multiplayer1v1DialogueManager.h"
#include "modes/Multiplayer1v1UI.h"
#include "modes/UpgradeDropRobotStation.h"
#include "modes/lbs/BattleRoyaleTransportBot.h"
#include "modes/lbs/BattleRoyaleUpgradeDropManager.h"
#include "modes/lbs/ControlsHintPanel.h"
#include "net/schema/NetTemplates.h"
#include "net/schema/NetworkInternal_User.h"
#include "net/schema/commands/FPMoveCommandInput.h"
#include "net/schema/states/BattleRoyaleFinalZoneState.h"
#include "net/schema/states/GameFlow1v1ManagerState.h"
#include "net/schema/states/PlayerInfoState.h"
#include "net/schema/states/UpgradeDropRobotState.h"
#include "online/MultiplayerLoginManager.h"
#include "online/MultiplayerMatchManager.h"
#include "online/MultiplayerPlayerInfoManager.h"
#include "robots/CharacterModel.h"
#include "robots/CharacterTracker.h"
#include "robots/FirstPersonMover.h"
#include "story/speech/SpeechAudioManager.h"
#include "tests/modes/DuelRecord.h"
#include "tests/online/LoopbackPeers.h"
#include "tests/robots/RobotNetwork.h"
#include "ui/settings/SettingsManager.h"
#include "ui/text/LocalizationManager.h"

namespace {

// A settings manager with the default settings and no storage.
SettingsManager* MakeSettings() {
  auto* settings = engine::GameObject::Create("Settings")->AddComponent<SettingsManager>();
  settings->SetDefaultSettings(std::make_shared<DefaultSettingsData>());
  engine::LogCapture quiet(true);
  settings->Initialize();
  return settings;
}

// The engine, the event bus, a settings manager without storage, the
// language manager and an emote catalogue of `count` emotes, the first
// `selected` of them on the wheel.
struct EmoteScene {
  EmoteScene(int count, int selected) {
    engine::Device::SetSystemLanguage("English");
    engine::GameObject::Create("Events")->AddComponent<GlobalEventManager>();
    engine::GameObject::Create("Localization")->AddComponent<LocalizationManager>();
    settings = MakeSettings();
    emotes = engine::GameObject::Create("Emotes")->AddComponent<EmoteManager>();
    emotes->Emotes = {EmoteDefinition{}};
    std::vector<std::string> wheel;
    for (int i = 0; i < count; ++i) {
      emotes->Emotes.emplace_back("Emote" + std::to_string(i));
      if (i % 7 == 3) emotes->Emotes.back().LockedByAchievementID = "notYet";
      if (i < selected) wheel.push_back(emotes->Emotes.back().EmoteID);
    }
    emotes->MaxNumActiveEmotes = selected;
    emotes->NumVoiceAlternatives = 4;
    emotes->PitchLimits = {-0.2f, 0.2f};
    settings->SetSelectedEmoteIDs(wheel);
    canvas = engine::RectTransform::Create("Canvas");
    canvas->gameObject()->AddComponent<engine::Canvas>();
    runner.StepFrame(1.0 / 60.0);
  }
  ~EmoteScene() { engine::Device::Reset(); }

  engine::Engine engine;
  engine::HeadlessRunner runner{engine};
  SettingsManager* settings = nullptr;
  EmoteManager* emotes = nullptr;
  engine::RectTransform* canvas = nullptr;
};

// The emote key held while the mouse circles, so the selection moves from
// icon to icon.
void BM_HeldEmoteWheelTickSixteenIcons(benchmark::State& state) {
  EmoteScene scene(16, 16);
  EmoteSelectionWheelUI* wheel = EmoteSelectionWheelUI::Create("Wheel", scene.canvas);
  wheel->Initialize(nullptr, scene.emotes, nullptr);
  wheel->SelectionMovementPerCursorMovement = 0.5f;
  FPMoveCommandInput command{FPMoveCommandInput_Meta::Instance()};
  wheel->OnLocalEmoteKeyHeld(command);  // opens the wheel and builds its icons
  if (wheel->Icons().size() != 16) state.SkipWithError("the wheel did not build 16 icons");
  const float moves[][2] = {{3.0f, 0.0f}, {0.0f, 3.0f}, {-3.0f, 0.0f}, {0.0f, -3.0f}};
  std::size_t step = 0;
  const long long before = g_allocations.load();
  for (auto _ : state) {
    command.SetHorizontalCursorMovement(moves[step % 4][0]);
    command.SetVerticalCursorMovement(moves[step % 4][1]);
    ++step;
    wheel->OnLocalEmoteKeyHeld(command);
  }
  state.counters["allocs/tick"] =
      benchmark::Counter(static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations()));
  state.counters["icons"] = static_cast<double>(wheel->Icons().size());
}
BENCHMARK(BM_HeldEmoteWheelTickSixteenIcons)->Unit(benchmark::kMicrosecond);

// Opening the settings screen: 8 ring icons and a library of 62 (two pages
// shown, the rest hidden) rebuilt from scratch.
void BM_EmoteSettingsScreenWithSeventyEmotes(benchmark::State& state) {
  EmoteScene scene(70, 8);
  EmoteSettingsUI* screen = EmoteSettingsUI::Create(scene.canvas);
  screen->Show();
  if (screen->RingIcons().size() != 8 || screen->LibraryIcons().size() != 62)
    state.SkipWithError("the screen did not show 8 ring and 62 library icons");
  for (auto _ : state) {
    screen->Show();
    state.PauseTiming();
    scene.runner.StepFrame(1.0 / 60.0);  // the old icons go at the end of the frame
    state.ResumeTiming();
  }
  state.counters["icons"] = static_cast<double>(screen->RingIcons().size() + screen->LibraryIcons().size());
}
BENCHMARK(BM_EmoteSettingsScreenWithSeventyEmotes)->Unit(benchmark::kMillisecond);

// One drop decided on the server: the least-used free spawn point of 40 and
// the least-dropped group of 20, handed to a station; the station is then
// consumed so the next drop finds the same field.
void BM_UpgradeDropPickFortyPointsTwentyGroups(benchmark::State& state) {
  engine::Engine engine;
  engine::HeadlessRunner runner{engine};
  engine::net::NetworkModule network;
  NetworkInternal_User::Install();
  engine.RegisterModule(network);
  network.session().StartSinglePlayer();  // the drops are the server's
  auto* drops = engine::GameObject::Create("Drops")->AddComponent<BattleRoyaleUpgradeDropManager>();
  for (int i = 0; i < 20; ++i) {
    UpgradeTypeAndLevelList group;
    group.Description = "Group " + std::to_string(i);
    group.MaxSpawnCount = -1;
    group.Upgrades = {{UpgradeType::Jetpack, 1}};
    drops->UpgradeAlternatives.push_back(group);
  }
  UpgradeDropRobotState stationState(UpgradeDropRobotState_Meta::Instance());
  auto* station = engine::GameObject::Create("Station")->AddComponent<UpgradeDropRobotStation>();
  station->state = &stationState;
  drops->SpawnStation = [station](const engine::Vector3&, const engine::Quaternion&) { return station; };
  for (int i = 0; i < 40; ++i) {
    auto* point = engine::GameObject::Create("Point")->AddComponent<UpgradeDropRobotStationSpawner>();
    point->transform()->SetPosition({static_cast<float>(i), 0.0f, 0.0f});
    drops->RegisterSpawnPoint(point);
  }
  runner.StepFrame(1.0 / 60.0);
  engine::LogCapture quiet(true);
  for (auto _ : state) {
    if (!drops->TryDrop()) {
      state.SkipWithError("no drop");
      break;
    }
    state.PauseTiming();
    drops->OnDropConsumedAndRemoved(station);
    state.ResumeTiming();
  }
  engine::net::StopNetworkModule(network);
  engine.Shutdown();
}
BENCHMARK(BM_UpgradeDropPickFortyPointsTwentyGroups)->Unit(benchmark::kMicrosecond);

// A humanoid body with the top of its head where a clamp takes it.
const engine::Template& HeadBodyTemplate() {
  static const engine::Template body("BenchBotTargetBody", [](engine::GameObject& root, const engine::TemplateValues&) {
    auto* model = root.AddComponent<CharacterModel>();
    engine::GameObject* head = engine::GameObject::Create("HeadTop", root.transform());
    head->transform()->SetLocalPosition({0.0f, 2.2f, 0.0f});
    model->HeadTopAttachPoint = head->transform();
  });
  return body;
}

// A player's humanoid robot made on `object`, its body the head-topped one above.
FirstPersonMover* MakeHumanoid(engine::GameObject* object) {
  auto* controller = object->AddComponent<engine::CharacterController>();
  controller->SetCenter({0.0f, 1.0f, 0.0f});
  controller->SetRadius(0.4f);
  controller->SetHeight(2.0f);
  object->AddComponent<EnergySource>();
  object->AddComponent<PreconfiguredUpgradeCollection>();
  auto* robot = object->AddComponent<FirstPersonMover>();
  robot->CharacterModelTemplate = &HeadBodyTemplate();
  return robot;
}

// 15 players' robots standing on a floor on the server, and a bot per robot
// starting 150 units up and away; every tick each bot flies a step towards
// its robot's head (checking its line of sight a few times a second). The
// bots are sent back before any arrives, so every tick is an approach.
void BM_ServerTickFifteenApproachingTransportBots(benchmark::State& state) {
  engine::Engine engine;
  engine::HeadlessRunner runner{engine};
  robotstest::RobotNetwork network;
  network.Start(engine);
  engine::GameObject::Create("Events")->AddComponent<GlobalEventManager>();
  engine::GameObject::Create("Tracker")->AddComponent<CharacterTracker>();
  engine::Instantiate(PhysicsManager::MakeTemplate());
  engine::GameObject* floor = engine::GameObject::Create("Floor");
  floor->SetLayer(engine::LayerMask::NameToLayer("Environment"));
  floor->transform()->SetPosition({0.0f, -0.5f, 0.0f});
  floor->AddComponent<engine::BoxCollider>()->SetSize({80.0f, 1.0f, 80.0f});
  std::vector<FirstPersonMover*> robots;
  std::vector<BattleRoyaleTransportBot*> bots;
  for (int i = 0; i < 15; ++i) {
    engine::GameObject* object = engine::GameObject::Create("Robot");
    object->transform()->SetPosition(
        {static_cast<float>(i % 5) * 8.0f - 16.0f, 0.0f, static_cast<float>(i / 5) * 8.0f});
    FirstPersonMover* robot = MakeHumanoid(object);
    network.Attach(robot);
    robots.push_back(robot);
    engine::GameObject* botObject = engine::GameObject::Create("TransportBot");
    engine::GameObject* clamp = engine::GameObject::Create("Clamp", botObject->transform());
    clamp->transform()->SetLocalPosition({0.0f, -1.0f, 0.0f});
    auto* bot = botObject->AddComponent<BattleRoyaleTransportBot>();
    bot->GarbageHeadAttachPoint = clamp->transform();
    bots.push_back(bot);
  }
  runner.Step(2);  // the robots start and build their bodies
  const auto sendOff = [&] {
    for (std::size_t i = 0; i < bots.size(); ++i) {
      const engine::Vector3 at = robots[i]->transform()->position();
      bots[i]->transform()->SetPosition(at + engine::Vector3(120.0f, 90.0f, 0.0f));
      bots[i]->MoveToPickUpTargetCharacter(robots[i], engine::Vector3(0.0f, 30.0f, 0.0f));
    }
  };
  sendOff();
  const float frame = 1.0f / 60.0f;
  float now = TimeManager::GetNetworkServerTime();
  const engine::Vector3 start = bots.front()->transform()->position();
  bots.front()->SimulateOwnerStep(frame, now);
  if ((bots.front()->transform()->position() - start).magnitude() < 0.01f) state.SkipWithError("the bots do not fly");
  sendOff();
  int ticks = 0;
  for (auto _ : state) {
    now += frame;
    for (BattleRoyaleTransportBot* bot : bots) bot->SimulateOwnerStep(frame, now);
    if (++ticks == 600) {  // 10 s: well before the first arrival
      state.PauseTiming();
      ticks = 0;
      now = TimeManager::GetNetworkServerTime();
      sendOff();
      state.ResumeTiming();
    }
  }
  for (const BattleRoyaleTransportBot* bot : bots)
    if (bot->IsCarryingPlayer() || bot->IsDetached()) state.SkipWithError("a bot stopped approaching");
  network.Stop(engine);
  engine.Shutdown();
}
BENCHMARK(BM_ServerTickFifteenApproachingTransportBots)->Unit(benchmark::kMicrosecond);

// A last-bot-standing client's own share of a frame, late in a match: ten
// upgrade stations, each welding an upgrade onto one of the 30 robots (their
// arms turn to follow it) or counting a claim down, the combat area's border
// closing, the controls hints looking at the player's robot and the HUD.
// The robots' own frames, the same in every mode, run untimed between the
// timed parts (bench/online times a whole client frame against a match
// server). Stations, zone, hints and HUD are left out of the engine's own
// frame and run by hand, as a client's frame runs them.
void BM_LastBotStandingClientModeFrame(benchmark::State& state) {
  engine::Engine engine;
  engine::HeadlessRunner runner{engine};
  robotstest::RobotNetwork network;
  network.Start(engine);
  engine::GameObject::Create("Events")->AddComponent<GlobalEventManager>();
  auto* tracker = engine::GameObject::Create("Tracker")->AddComponent<CharacterTracker>();
  engine::Instantiate(PhysicsManager::MakeTemplate());
  engine::GameObject::Create("Input")->AddComponent<InputManager>()->SetCursorEnabled(false);
  MakeSettings();
  engine::GameObject::Create("Aim")->AddComponent<AutoAimController>();
  engine::RectTransform* canvas = engine::RectTransform::Create("Canvas");
  canvas->gameObject()->AddComponent<engine::Canvas>();
  ControlsHintPanel* hints = ControlsHintPanel::Create(canvas);
  BattleRoyaleUI* hud = BattleRoyaleUI::Create(canvas);
  hud->Show();

  // The player's robot, then 14 other players' robots and 15 bots.
  std::vector<std::string> ids;
  for (int i = 0; i < 30; ++i) {
    engine::GameObject* object = engine::GameObject::Create(i < 15 ? "Robot" : "Bot");
    object->transform()->SetPosition(
        {static_cast<float>(i % 6) * 6.0f - 15.0f, 0.0f, static_cast<float>(i / 6) * 6.0f - 12.0f});
    Character* robot = i == 0 ? MakeHumanoid(object) : object->AddComponent<Character>();
    network.Attach(robot);
    ids.push_back("B0D1E5C0FFEE" + std::to_string(1000 + i));  // as long as a backend id
    robot->state()->SetPlayFabID(i < 15 ? ids.back() : std::string());
    if (i == 0) tracker->SetPlayer(robot);
  }

  // Stations: six welding a robot's upgrade, four counting a claim down.
  std::vector<std::unique_ptr<UpgradeDropRobotState>> stationStates;
  std::vector<UpgradeDropRobotStation*> stations;
  for (int i = 0; i < 10; ++i) {
    engine::GameObject* object = engine::Instantiate(UpgradeDropRobotStation::MakeTemplate());
    object->transform()->SetPosition({static_cast<float>(i) * 4.0f - 18.0f, 0.0f, 20.0f});
    auto* station = object->GetComponent<UpgradeDropRobotStation>();
    stationStates.push_back(std::make_unique<UpgradeDropRobotState>(UpgradeDropRobotState_Meta::Instance()));
    UpgradeDropRobotState& s = *stationStates.back();
    s.SetUpgradeDescriptionText("Sword Fire");
    if (i < 6) {
      s.SetStatus(static_cast<int>(UpgradeDropRobotStationStatus::UpgradeInProgress));
      s.SetTargetPlayerPlayfabID(ids[static_cast<std::size_t>(i * 2 + 1)]);
    } else {
      s.SetStatus(static_cast<int>(UpgradeDropRobotStationStatus::Available));
    }
    station->state = &s;
    station->TimeToClaimUpgrade = 1000.0f;
    station->SetEnabled(false);
    stations.push_back(station);
  }
  BattleRoyaleFinalZoneState zoneState(BattleRoyaleFinalZoneState_Meta::Instance());
  auto* zone = engine::Instantiate(BattleRoyaleFinalZone::MakeTemplate())->GetComponent<BattleRoyaleFinalZone>();
  zone->state = &zoneState;
  zone->SetEnabled(false);
  hints->SetEnabled(false);
  hud->SetEnabled(false);

  runner.Step(2);  // the robots start and build their bodies
  const float start = TimeManager::GetNetworkServerTime();
  zoneState.SetTotalTimeToClose(600.0f);
  zoneState.SetBorderStartScaleX(30.0f);
  zoneState.SetBorderStartScaleZ(30.0f);
  zoneState.SetClosingStartTime(start + 1.5f);
  for (std::size_t i = 6; i < stationStates.size(); ++i) stationStates[i]->SetCountdownStartTime(start + 1.0f);
  for (UpgradeDropRobotStation* station : stations) station->RefreshStatus();
  const auto modeFrame = [&] {
    const float now = TimeManager::GetNetworkServerTime();
    for (UpgradeDropRobotStation* station : stations) station->ClientFrame(now);
    zone->UpdateBorder(now, false);
    engine::LifecycleAccess::Update(*hints);
    engine::LifecycleAccess::Update(*hud);
  };
  for (int i = 0; i < 120; ++i) {  // past the first countdown seconds and the zone's start
    runner.StepFrame(1.0 / 60.0);
    modeFrame();
  }
  if (tracker->GetAllLivingCharacters().size() != 30) state.SkipWithError("not every robot is tracked");
  int welded = 0;
  for (std::size_t i = 0; i < 6; ++i)
    welded += tracker->TryGetLivingCharacterWithPlayFabID(stationStates[i]->TargetPlayerPlayfabID()) ? 1 : 0;
  if (welded != 6) state.SkipWithError("a welding station does not find its robot");
  benchframes::FrameTimes frames(state, g_allocations);
  for (auto _ : state) {
    runner.StepFrame(1.0 / 60.0);
    frames.Time(modeFrame);
  }
  frames.Report();
  state.counters["border_x"] = zone->BorderScaleRoot->localScale().x;
  network.Stop(engine);
  engine.Shutdown();
}
BENCHMARK(BM_LastBotStandingClientModeFrame)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(1200);

// A duel client's scene: the event bus, the language, the game in the duel
// mode, input, settings, a canvas with the duel HUD on it, and the two
// players' records, Ada's the local one.
struct DuelHudScene {
  DuelHudScene() {
    engine::Device::SetSystemLanguage("English");
    events = engine::GameObject::Create("Events")->AddComponent<GlobalEventManager>();
    engine::GameObject::Create("Localization")->AddComponent<LocalizationManager>();
    engine::GameObject::Create("Flow")->AddComponent<GameFlowManager>()->SetCurrentGameMode(GameMode::MultiplayerDuel);
    engine::GameObject::Create("Input")->AddComponent<InputManager>()->SetCursorEnabled(false);
    MakeSettings();
    engine::RectTransform* canvas = engine::RectTransform::Create("Canvas");
    canvas->gameObject()->AddComponent<engine::Canvas>();
    hud = Multiplayer1v1UI::Create(canvas);
    MultiplayerLoginManager::_playFabID = "B0D1E5C0FFEE1000";
    ada = modestest::DuelRecord(MultiplayerLoginManager::_playFabID, "Ada", 0, 99);
    bea = modestest::DuelRecord("B0D1E5C0FFEE1001", "Bea", 1, 140);
  }
  ~DuelHudScene() {
    MultiplayerPlayerInfoManager::Clear();
    MultiplayerLoginManager::_playFabID.clear();
    engine::Device::Reset();
  }
  void Progress(MatchProgress1v1 p, IGameFlow1v1ManagerState& duel) {
    duel.SetMatchProgress(static_cast<int>(p));
    events->Dispatch(GlobalEvents::Multiplayer1v1GameProgressUpdated);
  }

  engine::Engine engine;
  engine::HeadlessRunner runner{engine};
  GlobalEventManager* events = nullptr;
  Multiplayer1v1UI* hud = nullptr;
  std::unique_ptr<PlayerInfoState> ada;
  std::unique_ptr<PlayerInfoState> bea;
};

// A duel client's HUD share of a frame after the match is settled: the HUD,
// the status panel held up, the seconds left to choose upgrades and the
// result screen's auto-exit counting down, both labels rewritten when their
// whole seconds change. The server's time to close comes down a frame's
// worth every frame, as replicated. The four run by hand, out of the
// engine's own frame.
void BM_DuelClientHudFrame(benchmark::State& state) {
  DuelHudScene scene;
  GameFlow1v1ManagerState duelState(GameFlow1v1ManagerState_Meta::Instance());
  GameFlow1v1Manager duel;
  duel.state = &duelState;
  GameFlow1v1Manager::SetInstance(&duel);
  MultiplayerMatchManager match;
  match.MaxTimeToSelectUpgrades = 100000.0f;  // counts on through the whole run
  MultiplayerMatchManager::SetInstance(&match);
  scene.ada->SetTimeStartedSelectingUpgrades(1.0f);
  duelState.SetWinnerName("Ada");
  duelState.SetTimeUntilAutoShutDown(9.9f);
  Multiplayer1v1UI& hud = *scene.hud;
  hud.Show();
  scene.Progress(MatchProgress1v1::MatchSettled, duelState);
  PlayerStatusPanel1v1& panel = *hud.PlayerStatsPanel;
  panel.InitialShowTime = 100000.0f;
  panel.ShowForGameIntro();
  Multiplayer1v1ResultScreen& result = *hud.WinUI;
  MultiplayerUpgradeCountdownLabel& countdown = *hud.UpgradeCountdownLabel;
  const std::vector<engine::Behaviour*> parts = {&hud, &panel, &countdown, &result};
  for (engine::Behaviour* part : parts) part->SetEnabled(false);
  const float frame = 1.0f / 60.0f;
  float left = 9.9f;
  const auto hudFrame = [&] {
    for (engine::Behaviour* part : parts) engine::LifecycleAccess::Update(*part);
  };
  const auto nextFrame = [&] {
    scene.runner.StepFrame(frame);
    left -= frame;
    if (left < 1.0f) left = 9.9f;  // never down to the exit
    duelState.SetTimeUntilAutoShutDown(left);
  };
  for (int i = 0; i < 120; ++i) {
    nextFrame();
    hudFrame();
  }
  if (!result.IsVisible() || !result.AutoExitLabel->gameObject()->activeSelf() || !panel.gameObject()->activeSelf() ||
      countdown.Label->text().empty())
    state.SkipWithError("the result screen, its auto-exit label, the panel or the countdown is not up");
  benchframes::FrameTimes frames(state, g_allocations);
  std::string exitText = result.AutoExitLabel->text();
  std::string countdownText = countdown.Label->text();
  long long unchangedAllocations = 0, unchangedFrames = 0, rewrites = 0;
  for (auto _ : state) {
    nextFrame();
    const long long before = g_allocations.load();
    frames.Time(hudFrame);
    const long long made = g_allocations.load() - before;
    const bool exitChanged = result.AutoExitLabel->text() != exitText;
    const bool countdownChanged = countdown.Label->text() != countdownText;
    if (exitChanged) exitText = result.AutoExitLabel->text();
    if (countdownChanged) countdownText = countdown.Label->text();
    rewrites += (exitChanged ? 1 : 0) + (countdownChanged ? 1 : 0);
    if (!exitChanged && !countdownChanged) {
      unchangedAllocations += made;
      ++unchangedFrames;
    }
  }
  frames.Report();
  state.counters["allocs_per_unchanged_frame"] =
      static_cast<double>(unchangedAllocations) / static_cast<double>(std::max(unchangedFrames, 1LL));
  state.counters["label_rewrites"] = static_cast<double>(rewrites);
  GameFlow1v1Manager::SetInstance(nullptr);
  MultiplayerMatchManager::SetInstance(nullptr);
}
BENCHMARK(BM_DuelClientHudFrame)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(1200);

// The duel's progress changing on a client over a loopback match: the
// server moves through a round (upgrade choice, countdown, fight) and the
// client's network tick that brings each change is timed: the client's copy
// of the manager reacts (music, waiting camera, the announcement) and the
// HUD follows it (waiting label, status panel, result screen). The ticks
// before the change arrives are not timed.
void BM_DuelClientProgressChange(benchmark::State& state) {
  DuelHudScene scene;
  std::unique_ptr<engine::AudioModule> audioModule = engine::AudioModule::CreateNull();
  scene.engine.RegisterModule(*audioModule);
  engine::GameObject::Create("Ears")->AddComponent<engine::AudioListener>();
  engine::GameObject::Create("Library")->AddComponent<AudioLibrary>();
  engine::GameObject::Create("Audio")->AddComponent<AudioManager>()->Initialize();
  GameFlow1v1Manager::RegisterNetworkTemplate();
  onlinetest::LoopbackPeers peers{27851};
  if (!peers.Start(true)) {
    state.SkipWithError("the loopback match did not start");
    return;
  }
  GameFlow1v1Manager* onServer = nullptr;
  {
    engine::net::NetSession::Scope scope(peers.server);
    onServer = GameFlow1v1Manager::CreateNetworked();
  }
  int announced = 0;
  scene.events->AddEventListener(GlobalEvents::Multiplayer1v1GameProgressUpdated, [&announced] { ++announced; });
  GameFlow1v1Manager* onClient = nullptr;
  peers.Pump([&] {
    for (GameFlow1v1Manager* found : engine::FindObjectsOfType<GameFlow1v1Manager>())
      if (found != onServer && found->state != nullptr) onClient = found;
    return onClient != nullptr;
  });
  if (onServer == nullptr || onClient == nullptr || GameFlow1v1Manager::Instance() != onClient) {
    state.SkipWithError("the client has no copy of the duel's manager");
    peers.Stop();
    return;
  }
  scene.hud->Show();
  const MatchProgress1v1 round[] = {MatchProgress1v1::SelectingUpgrades, MatchProgress1v1::CountingDownToStart,
                                    MatchProgress1v1::Fighting};
  std::size_t next = 0;
  const auto change = [&]() -> double {
    const MatchProgress1v1 progress = round[next++ % 3];
    {
      engine::net::NetSession::Scope scope(peers.server);
      onServer->SetProgress(progress);
    }
    for (int tick = 0; tick < 600; ++tick) {
      {
        engine::net::NetSession::Scope scope(peers.server);
        peers.server.Tick();
      }
      engine::net::NetSession::Scope scope(peers.client);
      const int heard = announced;
      const auto start = std::chrono::steady_clock::now();
      peers.client.Tick();
      const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      if (onClient->GetProgress() == progress) return announced > heard ? seconds : -1.0;
    }
    return -1.0;
  };
  for (int i = 0; i < 6; ++i) change();
  if (!scene.hud->PlayerStatsPanel->gameObject()->activeSelf())
    state.SkipWithError("the status panel did not follow the progress");
  for (auto _ : state) {
    const double seconds = change();
    if (seconds < 0.0) {
      state.SkipWithError("the progress did not arrive, or arrived unannounced");
      break;
    }
    state.SetIterationTime(seconds);
  }
  peers.Stop();
  scene.engine.UnregisterModule(*audioModule);
}
BENCHMARK(BM_DuelClientProgressChange)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(600);

// The commentator's line for a player robot's death in mid-match, built
// from how it died (a fire sword's strike on a robot down from a kick):
// the facts gathered from the two robots and the two records, the line
// chosen and handed to the speech manager. The speech is stopped between
// deaths, untimed, so nothing piles up in its queue.
void BM_DuelCommentOnPlayerDeath(benchmark::State& state) {
  engine::Engine engine;
  engine::HeadlessRunner runner{engine};
  // A match server's own network, so a killed robot stays on it a while.
  NetworkInternal_User::Install();
  engine::net::NetworkModule network;
  engine.RegisterModule(network);
  engine::net::LoopbackNetwork loopback;
  if (!network.session().StartServer(loopback.CreateEndpoint(), 27853)) {
    state.SkipWithError("the match server did not start");
    return;
  }
  engine::GameObject::Create("Events")->AddComponent<GlobalEventManager>();
  engine::GameObject::Create("Tracker")->AddComponent<CharacterTracker>();
  auto* speech = engine::GameObject::Create("Speech")->AddComponent<SpeechAudioManager>();
  auto* commentary = engine::GameObject::Create("Commentary")->AddComponent<Multiplayer1v1DialogueManager>();
  commentary->DelatBeforeKillCommentary = 0.0f;
  const std::unique_ptr<PlayerInfoState> ada = modestest::DuelRecord("B0D1E5C0FFEE1000", "Ada", 0, 99);
  const std::unique_ptr<PlayerInfoState> bea = modestest::DuelRecord("B0D1E5C0FFEE1001", "Bea", 1, 140);
  FirstPersonMover* victim = MakeHumanoid(engine::GameObject::Create("Ada"));
  FirstPersonMover* killer = MakeHumanoid(engine::GameObject::Create("Bea"));
  killer->transform()->SetPosition({0.0f, 0.0f, 3.0f});
  for (const auto& [robot, record] : {std::pair{victim, ada.get()}, std::pair{killer, bea.get()}}) {
    engine::net::AttachObject(network.session(), NetTemplates::Mech_Player, *robot->gameObject());
    if (ICharacterState* character = robot->state()) character->SetPlayFabID(record->PlayFabID());
  }
  runner.Step(2);  // the robots start and build their bodies
  victim->Kill(killer, DamageSourceType::Sword, -1);
  const std::string line = commentary->GetCommentForPlayerDeath(victim);
  speech->AddSheet(line + "\tCommentatron\tWhat a strike.\t0\n", "bench sheet");
  if (line.rfind("KilledByDamage1v1_", 0) != 0 || line == "KilledByDamage1v1_Headshot")
    state.SkipWithError("the death's line is not built from how the robot died");
  for (auto _ : state) {
    commentary->CommentOnPlayerDeath(victim);
    state.PauseTiming();
    speech->StopCurrentSequence();
    speech->ClearQueuedSequences();
    state.ResumeTiming();
  }
  state.SetLabel(line);
  MultiplayerPlayerInfoManager::Clear();
  engine::net::StopNetworkModule(network);
  engine.Shutdown();
}
BENCHMARK(BM_DuelCommentOnPlayerDeath)->Unit(benchmark::kMicrosecond);

// The co-op server's own frame in the waiting room of a game by invite:
// four players on their connections, their robots standing, three enemies
// keeping them busy while the host has not started the match. The
// manager's Update runs by hand, out of the engine's own frame.
void BM_CoopServerUpdateWaitingRoom(benchmark::State& state) {
  engine::Engine engine;
  engine::HeadlessRunner runner{engine};
  auto* events = engine::GameObject::Create("Events")->AddComponent<GlobalEventManager>();
  engine::GameObject::Create("Scheduler")->AddComponent<DelegateScheduler>();
  engine::GameObject::Create("Flow")->AddComponent<GameFlowManager>()->SetCurrentGameMode(GameMode::EndlessCoop);
  auto* tracker = engine::GameObject::Create("Tracker")->AddComponent<CharacterTracker>();
  auto* levels = engine::GameObject::Create("Levels")->AddComponent<LevelManager>();
  auto* factory = engine::GameObject::Create("Factory")->AddComponent<EnemyFactory>();
  factory->Enemies.push_back(
      {EnemyType::Swordsman1, engine::Template("Robots/Mech_Swordsman1", [](engine::GameObject& root, const auto&) {
         root.AddComponent<FirstPersonMover>();
       })});
  for (const engine::Vector3& at : {engine::Vector3(-6, 1, 4), engine::Vector3(6, 1, 4), engine::Vector3(0, 1, 8)})
    engine::GameObject::Create("SpawnPoint")->AddComponent<SpawnPoint>()->transform()->SetPosition(at);
  ArenaCoopManager::RegisterNetworkTemplate();
  EnemyFactory::RegisterNetworkTemplates();
  onlinetest::LoopbackPeers peers{27852};
  std::vector<std::unique_ptr<engine::net::NetSession>> others;
  const auto tickAll = [&] {
    peers.Pump([] { return false; }, 1);
    for (const auto& other : others) {
      engine::net::NetSession::Scope scope(*other);
      other->Tick();
    }
  };
  if (!peers.Start(true)) {
    state.SkipWithError("the loopback match did not start");
    return;
  }
  for (int i = 0; i < 3; ++i) {
    others.push_back(std::make_unique<engine::net::NetSession>());
    others.back()->StartClient(peers.network.CreateEndpoint());
    others.back()->Connect("loopback", 27852);
  }
  for (int i = 0; i < 600 && peers.server.connections().size() < 4; ++i) tickAll();
  ArenaCoopManager* onServer = nullptr;
  std::vector<std::unique_ptr<PlayerInfoState>> players;
  {
    engine::net::NetSession::Scope scope(peers.server);
    onServer = ArenaCoopManager::CreateNetworked(false);
  }
  if (onServer == nullptr || peers.server.connections().size() != 4) {
    state.SkipWithError("four players did not connect");
    peers.Stop();
    return;
  }
  onServer->IsInviteGame = true;  // the host has not started the match
  onServer->MaxWaitingRoomEnemies = 3;
  onServer->WaitingRoomEnemyTypes = {EnemyType::Swordsman1};
  onServer->WaitBetweenWaitingRoomEnemies = 0.5f;
  {
    engine::net::NetSession::Scope scope(peers.server);
    ArenaCoopManager::SetInstance(onServer);
    for (int i = 0; i < 4; ++i) {
      players.push_back(std::make_unique<PlayerInfoState>(PlayerInfoState_Meta::Instance()));
      players.back()->SetPlayFabID("B0D1E5C0FFEE" + std::to_string(1000 + i));  // as long as a backend id
      MultiplayerPlayerInfoManager::AddPlayerInfoState(players.back().get());
      MultiplayerPlayerInfoManager::BindConnection(*peers.server.connections()[static_cast<std::size_t>(i)],
                                                   players.back()->PlayFabID());
    }
    LevelDescription waitingRoom;
    waitingRoom.LevelID = "CoopWaitingRoom";
    waitingRoom.LevelTags = {LevelTags::CoopWaitingRoom};
    levels->SetLastSpawnedLevel(waitingRoom);
    events->Dispatch(GlobalEvents::LevelSpawned);
  }
  // The clients' copies of the manager, made as they hear of it, take the
  // instance; the server's frame runs with its own.
  const auto serverFrame = [&] {
    tickAll();
    engine::net::NetSession::Scope scope(peers.server);
    ArenaCoopManager::SetInstance(onServer);
    runner.StepFrame(1.0 / 60.0);
  };
  {
    engine::LogCapture quiet(true);
    for (int i = 0; i < 600 && tracker->GetEnemyCharacters().size() < 3; ++i) serverFrame();
  }
  onServer->SetEnabled(false);
  int playerRobots = 0;
  for (const engine::Ref<Character>& living : tracker->GetAllLivingCharacters())
    if (auto* robot = dynamic_cast<FirstPersonMover*>(living.get()); robot != nullptr && robot->IsAlivePlayer())
      ++playerRobots;
  if (playerRobots != 4 || tracker->GetEnemyCharacters().size() != 3 || onServer->IsMatchStarted() ||
      !onServer->state->HasRoundStarted())
    state.SkipWithError("the waiting room did not fill with four players' robots and three enemies");
  benchframes::FrameTimes frames(state, g_allocations);
  for (auto _ : state) {
    serverFrame();
    engine::net::NetSession::Scope scope(peers.server);
    frames.Time([&] { engine::LifecycleAccess::Update(*onServer); });
  }
  frames.Report();
  state.counters["enemies"] = static_cast<double>(tracker->GetEnemyCharacters().size());
  ArenaCoopManager::SetInstance(nullptr);
  MultiplayerPlayerInfoManager::Clear();
  for (const auto& other : others) other->Shutdown();
  peers.Stop();
}
BENCHMARK(BM_CoopServerUpdateWaitingRoom)->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(1200);

}  // namespace

BENCHMARK_MAIN();
