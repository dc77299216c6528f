#pragma once
// What both executables need to play the game from a script instead of a
// player's hands: the "--input <file>" option and the input it opens, and the
// frames of a run that plays alike every time from the same seed
// ("-seed=<n>", see GameRun.h) and the same script.
#include <memory>
#include <string>
#include <string_view>

#include "app/common/ProgramOptions.h"
#include "engine/core/EngineModule.h"
#include "voxels/MeshJobPool.h"

namespace engine {
class InputModule;
}

namespace vornak::app {

// "--input <file>": the engine's scripted input (the format in
// engine/input/ScriptedInputBackend.h). `lengthNote` says how long such a
// run lasts in the executable.
ProgramOptions::Option InputScriptOption(std::string_view lengthNote);

// The input of a scripted run: the script's queue (an empty queue for "").
// Null when the script cannot be read, with `error` naming the file (the
// reason is logged).
std::unique_ptr<engine::InputModule> OpenInputScript(const std::string& scriptPath, std::string& error);

// True while the input's script has events still to play.
bool ScriptStillPlaying(engine::InputModule& input);

// Frames that play alike on every machine, however loaded: while it lives a
// level is read and placed on the main thread on the run's own clock (a worker
// thread could take more frames of a run stepped faster than real time than
// the run has), and voxel meshes are built on the main thread at the start of
// the next frame (a worker would finish after a number of frames that depends
// on the machine's load, and with it when a cut body part shows its new
// shape). Registered with the engine before the game's first frame.
class RepeatableFrames final : public engine::EngineModule {
 public:
  RepeatableFrames();
  ~RepeatableFrames() override;
  RepeatableFrames(const RepeatableFrames&) = delete;
  RepeatableFrames& operator=(const RepeatableFrames&) = delete;

  void OnFrameBegin() override { _meshJobs.RunPending(); }
  void OnShutdown() override { _meshJobs.RunPending(); }

 private:
  Cubrix::MeshJobPool _meshJobs{0};
  bool _readsOnWorker;        // the level manager's choice before this run
  double (*_placingClock)();  // the level placer's clock before this run
};

}  // namespace vornak::app
