#pragma once
// The real game run headless inside a test or benchmark: a fresh, empty data folder
// (a first start, as a new player sees it), the null input, render and audio
// modules, the interface laid out every frame as in the window, and the
// frame loop stepped at a fixed 1/60 s as fast as the machine allows. Voxel
// mesh jobs wait in a pool of no threads until RunMeshJobs, so the whole
// frame runs on one core.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIModule.h"
#include "voxels/MeshJobPool.h"

class Character;
class GameFlowManager;

namespace engine {
class AudioModule;
class InputModule;
class RenderModule;
class ScriptedInputBackend;
}  // namespace engine

namespace vornak::integration {

// A folder of its own under the temporary folder, removed with all it holds.
class TemporaryFolder {
 public:
  TemporaryFolder();
  ~TemporaryFolder();
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  const std::string& path() const { return _path; }

 private:
  std::string _path;
};

// The peak resident memory of this process so far.
double PeakMegabytes();

class HeadlessGame {
 public:
  // `seed` seeds the shared random generator, as "-seed=<n>" does. The game
  // keeps its saved data in `dataFolder`, or in a fresh one of its own. With
  // a `window` (not owned) the frames are drawn there instead of nowhere.
  explicit HeadlessGame(unsigned seed = 1, const std::string& dataFolder = {}, engine::RenderModule* window = nullptr);
  ~HeadlessGame();
  HeadlessGame(const HeadlessGame&) = delete;
  HeadlessGame& operator=(const HeadlessGame&) = delete;

  // Steps whole frames until `done` holds or `maxSeconds` of game time have
  // passed; true when it held.
  bool StepUntil(const std::function<bool()>& done, double maxSeconds);
  // The mesh jobs queued so far, run here; then one frame.
  void Frame();
  int RunMeshJobs() { return _meshJobs.RunPending(); }

  // Start-up to the title screen, then endless mode up to its first level
  // with the player spawned. False, with the reason, when a step never came.
  bool StartEndless(std::string& error);

  // Endless level 1, then a fight in its arena: the level's own enemies
  // leave and `robots` sword robots stand in a ring around the player where
  // the first of them stood, every other one on the player's side, every AI
  // on; the player presses the left button for a fifth of a second once a
  // second. Returns after the first second of fighting.
  bool StartArenaFight(int robots, std::string& error);
  int FightersAlive() const;

  static GameFlowManager* Flow();
  static Character* Player();

  engine::Engine& engine() { return _engine; }
  // The player's keys and mouse: events queued here play as if pressed.
  engine::ScriptedInputBackend* script();

 private:
  std::optional<TemporaryFolder> _freshData;
  Cubrix::MeshJobPool _meshJobs{0};
  std::unique_ptr<engine::InputModule> _input;
  std::unique_ptr<engine::RenderModule> _render;
  std::unique_ptr<engine::AudioModule> _audio;
  engine::Engine _engine;
  engine::HeadlessRunner _runner{_engine};
  engine::UIModule _ui;
  engine::RenderModule* _window = nullptr;
  std::vector<engine::Ref<Character>> _fighters;
};

}  // namespace vornak::integration
