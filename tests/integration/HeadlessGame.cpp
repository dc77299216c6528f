/*
 * Runs the real game inside a test, one frame at a time on the calling thread, and drives it as
 * far as a running fight. The constructor wires modules, interface, mesh pool and clock together;
 * after that, time passes only through Frame, which StepUntil repeats until a condition holds.
 * StartArenaFight builds on StartEndless, and both report a failed step through their error
 * string. Several settings are process-wide (the data folder variable, the chunk thread pool, the
 * level loading switches, the random state), so two games alive at once would overwrite each
 * other's.
 */
#include "tests/integration/HeadlessGame.h"

#include <sys/resource.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "ai/enemies/EnemyFactory.h"
#include "app/common/GameRun.h"
#include "core/persistence/records/EnemyType.h"
#include "engine/audio/AudioModule.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/InputModule.h"
#include "engine/input/ScriptedInputBackend.h"
#include "engine/math/Random.h"
#include "engine/render/RenderModule.h"
#include "flow/GameFlowManager.h"
#include "flow/levels/LevelManager.h"
#include "levels/data/LevelEditorDataManager.h"
#include "online/SingleplayerServerStarter.h"
#include "robots/Character.h"
#include "robots/CharacterTracker.h"
#include "story/cutscenes/CutSceneManager.h"
#include "voxels/Chunk.h"

namespace vornak::integration {

TemporaryFolder::TemporaryFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "vornak-game-XXXXXX").string();
  // mkdtemp fills in the X's inside the string's own buffer, so the pattern becomes the real path;
  // on failure _path stays empty.
  if (mkdtemp(pattern.data()) != nullptr) _path = pattern;
}

TemporaryFolder::~TemporaryFolder() {
  // The overload taking an error code doesn't throw when a file can't be removed, which matters in
  // a destructor.
  std::error_code ignored;
  std::filesystem::remove_all(_path, ignored);
}

double PeakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  // Linux gives ru_maxrss in kilobytes: 204800 becomes 200.
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

HeadlessGame::HeadlessGame(unsigned seed, const std::string& dataFolder, engine::RenderModule* window)
    : _input(engine::InputModule::CreateHeadless({}, nullptr)),
      _render(window == nullptr ? engine::RenderModule::CreateHeadless() : nullptr),
      _audio(engine::AudioModule::CreateNull()),
      _window(window) {
  // The fresh folder must exist before the next line reads its path; it is a member, so it lasts
  // as long as the game.
  if (dataFolder.empty()) _freshData.emplace();
  setenv("VORNAK_DATA_DIR", (dataFolder.empty() ? _freshData->path() : dataFolder).c_str(), 1);
  _engine.RegisterModule(*_input, -100);
  _engine.RegisterModule(*_audio, 900);
  engine::RenderModule& render = window != nullptr ? *window : *_render;
  _engine.RegisterModule(render, 1000);
  // Headless, the interface is laid out all the same, as the window does.
  _ui.Install(_engine, window);
  Cubrix::Chunk::SetThreadPool(&_meshJobs);
  // Read on the main thread and placed on the game's own clock, a level takes the same frames on every run, however
  // loaded the machine (a wall-clock budget a frame would spread its objects over more frames on a slow one).
  LevelManager::ReadsResourcesOnWorker = false;
  LevelEditorDataManager::PlacingClock = [] { return static_cast<double>(engine::Time::unscaledTime()); };
  engine::Random::InitState(static_cast<int>(seed));
}

HeadlessGame::~HeadlessGame() {
  SingleplayerServerStarter::ShutDown();
  _engine.Shutdown();
  _ui.Uninstall();
  // The window belongs to the caller and outlives this engine, so it is taken out of the engine
  // here.
  if (_window != nullptr) _engine.UnregisterModule(*_window);
  // Jobs still queued are run before the pool is detached, because the pool dies with this object.
  _meshJobs.RunPending();
  Cubrix::Chunk::SetThreadPool(nullptr);
  LevelEditorDataManager::PlacingClock = nullptr;
}

bool HeadlessGame::StepUntil(const std::function<bool()>& done, double maxSeconds) {
  const double start = static_cast<double>(engine::Time::unscaledTime());
  while (!done()) {
    // The condition is asked before the time, so one that already holds costs no frame, and one
    // that comes true on the last frame still counts. A condition that is always false makes this
    // a plain wait.
    if (static_cast<double>(engine::Time::unscaledTime()) - start > maxSeconds) return false;
    Frame();
  }
  return true;
}

void HeadlessGame::Frame() {
  // Meshes queued during one step are therefore built at the start of the next Frame call.
  _meshJobs.RunPending();
  _runner.Step(1);
}

engine::ScriptedInputBackend* HeadlessGame::script() { return _input->script(); }

GameFlowManager* HeadlessGame::Flow() { return GameFlowManager::Instance(); }

Character* HeadlessGame::Player() {
  const CharacterTracker* tracker = CharacterTracker::Instance();
  return tracker != nullptr ? tracker->GetPlayer() : nullptr;
}

bool HeadlessGame::StartEndless(std::string& error) {
  vornak::app::StartGame();
  if (!StepUntil([] { return Flow() != nullptr && Flow()->IsOnTitleScreen(); }, 20.0)) {
    error = "the start-up never reached the title screen";
    return false;
  }
  Flow()->StartEndlessModeGame();
  if (!StepUntil(
          [] {
            const GameFlowManager* flow = Flow();
            return Player() != nullptr && flow != nullptr && !flow->IsAsyncLoadingInProgress();
          },
          20.0)) {
    error = "endless mode never spawned the player";
    return false;
  }
  // A new human's robot is built in the start area's bay first.
  if (!StepUntil([] { return !CutSceneManager::IsInCutscene(); }, 15.0)) {
    error = "the player's construction never ended";
    return false;
  }
  return true;
}

bool HeadlessGame::StartArenaFight(int robots, std::string& error) {
  if (!StartEndless(error)) return false;
  Character* player = Player();
  EnemyFactory* factory = EnemyFactory::Instance();
  const CharacterTracker* tracker = CharacterTracker::Instance();
  if (factory == nullptr || tracker == nullptr) {
    error = "no enemy factory or character tracker";
    return false;
  }
  // The level's own enemies stand on its floor where it placed them.
  const std::vector<Character*> levelEnemies = tracker->GetEnemyCharacters();
  if (levelEnemies.empty()) {
    error = "endless level 1 has no enemies";
    return false;
  }
  // Taken before the enemies are destroyed, since it reads the first one's transform; the small
  // lift starts everyone just above the floor.
  const engine::Vector3 centre = levelEnemies.front()->transform()->position() + engine::Vector3(0, 0.2f, 0);
  for (Character* enemy : levelEnemies) engine::Destroy(enemy->gameObject());
  player->transform()->SetPosition(centre);
  for (int i = 0; i < robots; ++i) {
    const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(robots);
    // The radius cycles through 3, 4 and 5. With 15 robots the angle step is 24 degrees, so robot
    // 4 stands at 96 degrees, 4 units out.
    const float radius = 3.0f + static_cast<float>(i % 3);
    const engine::Vector3 at = centre + engine::Vector3(std::cos(angle) * radius, 0, std::sin(angle) * radius);
    engine::Transform* spawned = factory->SpawnEnemy(EnemyType::Swordsman1, at, centre);
    Character* robot = spawned != nullptr ? spawned->gameObject()->GetComponent<Character>() : nullptr;
    if (robot == nullptr) {
      error = "a sword robot did not spawn";
      return false;
    }
    // Odd indices join the player: of 15 robots, 7 are allies and 8 are enemies.
    robot->IsPlayerTeam = i % 2 == 1;
    _fighters.emplace_back(robot);
  }
  Frame();
  Flow()->StartCombat();
  // Queued now for the whole run, so no later frame queues input.
  if (engine::ScriptedInputBackend* keys = script()) {
    std::string text;
    const std::uint64_t first = keys->nextFrame();
    // Thirty presses, 60 frames apart, each held for 12. If the next frame is 500, the button goes
    // down at 500, up at 512 and down again at 560.
    for (std::uint64_t f = 0; f < 60 * 30; f += 60)
      text += std::to_string(first + f) + " mouse_down 0\n" + std::to_string(first + f + 12) + " mouse_up 0\n";
    keys->Load(text, "fight");
  }
  StepUntil([] { return false; }, 1.0);
  // Integer division: of 15 robots 7 must still live, so 6 fails.
  if (FightersAlive() < robots / 2) {
    error = "most sword robots were gone after the first second";
    return false;
  }
  return true;
}

int HeadlessGame::FightersAlive() const {
  int alive = 0;
  // The reference is tested first, so a robot that no longer exists counts as dead.
  for (const engine::Ref<Character>& robot : _fighters) alive += robot && robot->IsAlive() ? 1 : 0;
  return alive;
}

}  // namespace vornak::integration
