// Whole-game frames of the single-player modes in the real scene, headless on
// one core (HeadlessGame), each 600 frames at 1/60 s with the median and the
// 99th percentile of their wall times and the heap allocations per frame.
// Targets:
//   - a story scene: chapter 1 started from a new game, the player's robot
//     built in the start area's bay while its speech and subtitles play,
//     then standing in the level, at most 2 ms;
//   - the space battle: 12 battle cruisers (the player's, five allies and six
//     imperial ones, every AI on) with 40 missiles in flight, at most 3 ms;
//   - the level editor with 500 placed boxes and one of them selected, at
//     most 2 ms.

#include <benchmark/benchmark.h>

#include <atomic>
#include <string>
#include <vector>

#include "ai/enemies/EnemyFactory.h"
#include "app/common/GameRun.h"
#include "bench/FrameTimes.h"
#include "core/persistence/records/EnemyType.h"
#include "editor/workspace/LevelEditorObjectPlacementManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "flow/GameFlowManager.h"
#include "flow/levels/LevelSpecificWorldRoot.h"
#include "levels/objects/ObjectPlacedInLevel.h"
#include "robots/Character.h"
#include "robots/CharacterTracker.h"
#include "story/cutscenes/CutSceneManager.h"
#include "story/space/BattleCruiserController.h"
#include "story/space/BattleCruiserMissile.h"
#include "story/space/SpaceCombatManager.h"
#include "story/space/SpaceCombatStarter.h"
#include "story/speech/SpeechAudioManager.h"
#include "tests/integration/HeadlessGame.h"
#include "ui/root/GameUIRoot.h"
#include "ui/title/TitleScreenUI.h"

// The count of the allocator that this executable's fight benchmark installs
// (one file per executable may include the counter).
inline std::atomic<long long> g_allocations{0};

namespace {

using engine::Vector3;
using vornak::integration::HeadlessGame;

constexpr int kFrames = 600;

bool StepToTitle(HeadlessGame& game) {
  vornak::app::StartGame();
  return game.StepUntil([] { return HeadlessGame::Flow() != nullptr && HeadlessGame::Flow()->IsOnTitleScreen(); },
                        20.0);
}

// ---- a story scene

void BM_StorySceneFrame(benchmark::State& state) {
  HeadlessGame game;
  if (!StepToTitle(game)) {
    state.SkipWithError("the start-up never reached the title screen");
    return;
  }
  HeadlessGame::Flow()->StartStoryModeGame(true);
  if (!game.StepUntil(
          [] { return HeadlessGame::Player() != nullptr && !HeadlessGame::Flow()->IsAsyncLoadingInProgress(); },
          20.0)) {
    state.SkipWithError("story mode never spawned the player");
    return;
  }
  benchframes::FrameTimes frames(state, g_allocations);
  int inScene = 0, speaking = 0;
  for (auto _ : state) {
    frames.Time([&] { game.Frame(); });
    inScene += CutSceneManager::IsInCutscene() ? 1 : 0;
    const SpeechAudioManager* speech = SpeechAudioManager::Instance();
    speaking += speech != nullptr && speech->GetCurrentSequence() != nullptr ? 1 : 0;
  }
  frames.Report();
  state.counters["frames_in_cutscene"] = static_cast<double>(inScene) / kFrames;
  state.counters["frames_with_speech"] = static_cast<double>(speaking) / kFrames;
}
BENCHMARK(BM_StorySceneFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(kFrames);

// ---- the space battle

constexpr int kCruisers = 12;
constexpr int kMissiles = 40;
const Vector3 kBattleCentre(0.0f, 600.0f, 0.0f);

int MissilesInFlight(SpaceCombatManager& manager) {
  int flying = 0;
  for (const engine::Ref<engine::Transform>& ref : manager.BattleCruiserMissilePool.GetAllInstantiatedObjects())
    if (const engine::Transform* t = ref.get(); t != nullptr && t->gameObject()->activeSelf())
      if (const auto* missile = t->gameObject()->GetComponent<BattleCruiserMissile>();
          missile != nullptr && missile->HasBeenLaunched())
        ++flying;
  return flying;
}

// The battle above an endless game's arena: the space-combat starter makes
// the player's cruiser and turns gravity off, the player boards, and eleven
// more cruisers come in two lines facing each other.
class SpaceBattle {
 public:
  SpaceBattle() { _ready = start(); }
  bool ready() const { return _ready; }
  const std::string& error() const { return _error; }
  HeadlessGame& game() { return _game; }

  // Missiles launched by the living cruisers in turn until 40 are in flight.
  void TopUpMissiles() {
    SpaceCombatManager* manager = SpaceCombatManager::Instance();
    if (manager == nullptr || _cruisers.empty()) return;
    for (int flying = MissilesInFlight(*manager), tries = 0; flying < kMissiles && tries < kMissiles; ++tries) {
      BattleCruiserController* owner = _cruisers[_nextShooter++ % _cruisers.size()].get();
      if (owner == nullptr || !owner->IsAlive()) continue;
      if (BattleCruiserMissile* missile = manager->SpawnMissile(owner, owner->transform())) {
        missile->LaunchMissile();
        ++flying;
      }
    }
  }
  int CruisersAlive() const {
    int alive = 0;
    for (const engine::Ref<BattleCruiserController>& cruiser : _cruisers) alive += cruiser && cruiser->IsAlive();
    return alive;
  }

 private:
  bool start() {
    if (!_game.StartEndless(_error)) return false;
    SpaceCombatManager* manager = SpaceCombatManager::Instance();
    EnemyFactory* factory = EnemyFactory::Instance();
    if (manager == nullptr || factory == nullptr) {
      _error = "the gameplay scene has no space combat manager or enemy factory";
      return false;
    }
    // The battle is all there is: the arena level's own robots leave.
    if (const CharacterTracker* tracker = CharacterTracker::Instance())
      for (Character* enemy : tracker->GetEnemyCharacters()) engine::Destroy(enemy->gameObject());
    engine::GameObject* object =
        engine::GameObject::Create("SpaceCombatStarter", LevelSpecificWorldRoot::GetTransform());
    object->transform()->SetPosition(kBattleCentre);
    auto* starter = object->AddComponent<SpaceCombatStarter>();
    starter->ActivateFromTrigger("");
    _game.StepUntil([] { return false; }, 0.5);
    starter->ActivatePlayerShip();
    _game.StepUntil([] { return false; }, 0.5);
    BattleCruiserController* ship = manager->GetLastPlayerShipSpawned();
    if (ship == nullptr || HeadlessGame::Player() != ship) {
      _error = "the player did not board the cruiser";
      return false;
    }
    _cruisers.emplace_back(ship);
    const EnemyType allies[] = {EnemyType::HumanBattleCruiser};
    const EnemyType enemies[] = {EnemyType::BattleCruiser, EnemyType::BattleCruiserMissiles};
    for (int i = 1; i < kCruisers; ++i) {
      const bool ally = i % 2 == 1 && i < kCruisers - 1;
      const float x = static_cast<float>(i / 2) * 60.0f - 150.0f;
      const Vector3 at = kBattleCentre + Vector3(x, static_cast<float>(i % 3) * 20.0f, ally ? -40.0f : 220.0f);
      const EnemyType kind = ally ? allies[0] : enemies[i % 2];
      engine::Transform* spawned =
          factory->SpawnEnemyWithRotation(kind, at, Vector3(0.0f, ally ? 0.0f : 180.0f, 0.0f), nullptr);
      auto* cruiser = spawned != nullptr ? spawned->gameObject()->GetComponent<BattleCruiserController>() : nullptr;
      if (cruiser == nullptr) {
        _error = "a battle cruiser did not spawn";
        return false;
      }
      _cruisers.emplace_back(cruiser);
    }
    // The fleets close in and the first missiles fly before the measured frames.
    for (int frame = 0; frame < 120; ++frame) {
      TopUpMissiles();
      _game.Frame();
    }
    return true;
  }

  HeadlessGame _game;
  bool _ready = false;
  std::string _error;
  std::vector<engine::Ref<BattleCruiserController>> _cruisers;
  std::size_t _nextShooter = 0;
};

void BM_SpaceBattleFrame(benchmark::State& state) {
  SpaceBattle battle;
  if (!battle.ready()) {
    state.SkipWithError(battle.error().c_str());
    return;
  }
  benchframes::FrameTimes frames(state, g_allocations);
  long long missiles = 0;
  for (auto _ : state) {
    battle.TopUpMissiles();
    if (SpaceCombatManager* manager = SpaceCombatManager::Instance()) missiles += MissilesInFlight(*manager);
    frames.Time([&] { battle.game().Frame(); });
  }
  frames.Report();
  state.counters["missiles_in_flight"] = static_cast<double>(missiles) / kFrames;
  state.counters["cruisers_alive"] = battle.CruisersAlive();
}
BENCHMARK(BM_SpaceBattleFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(kFrames);

// ---- the level editor

constexpr const char* kBox = "Prefabs/LevelObjects/Geometry/TileFull";
constexpr int kPlaced = 500;

void BM_EditorFrame(benchmark::State& state) {
  HeadlessGame game;
  if (!StepToTitle(game)) {
    state.SkipWithError("the start-up never reached the title screen");
    return;
  }
  GameUIRoot* root = GameUIRoot::Instance();
  TitleScreenUI* title = root != nullptr ? root->TitleScreenUI.get() : nullptr;
  if (title == nullptr) {
    state.SkipWithError("the title screen has no interface");
    return;
  }
  title->OnLevelEditorButtonClicked();
  LevelEditorObjectPlacementManager* placement = nullptr;
  if (!game.StepUntil(
          [&] {
            placement = LevelEditorObjectPlacementManager::Instance();
            return GameFlowManager::IsInEditorMode() && placement != nullptr && placement->GetLevelRoot() != nullptr;
          },
          10.0)) {
    state.SkipWithError("the level editor never opened");
    return;
  }
  // A 25 by 20 floor of boxes, two metres apart, as a level maker lays one.
  ObjectPlacedInLevel* middle = nullptr;
  for (int i = 0; i < kPlaced; ++i) {
    ObjectPlacedInLevel* placed = placement->CreateObjectFromTemplatePath(kBox);
    if (placed == nullptr) {
      state.SkipWithError("a box could not be placed");
      return;
    }
    placed->transform()->SetPosition(
        Vector3(static_cast<float>(i % 25) * 2.0f - 24.0f, 0.0f, static_cast<float>(i / 25) * 2.0f - 19.0f));
    if (i == kPlaced / 2) middle = placed;
  }
  placement->Select(middle);
  game.StepUntil([] { return false; }, 1.0);
  if (placement->GetSelectedSceneObjects().size() != 1) {
    state.SkipWithError("the box did not stay selected");
    return;
  }
  benchframes::FrameTimes frames(state, g_allocations);
  for (auto _ : state) frames.Time([&] { game.Frame(); });
  frames.Report();
  state.counters["placed"] = static_cast<double>(placement->GetAllObjectsInLevel().size());
  state.counters["selected"] = static_cast<double>(placement->GetSelectedSceneObjects().size());
}
BENCHMARK(BM_EditorFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(kFrames);

}  // namespace
