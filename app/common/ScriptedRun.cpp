/*
 * Opens scripted input, tells when it has run out, and makes frames repeatable by changing
 * settings shared by the whole process. Those changes last exactly as long as a RepeatableFrames
 * object.
 */
#include "app/common/ScriptedRun.h"

#include "engine/core/Time.h"
#include "engine/input/InputModule.h"
#include "flow/levels/LevelManager.h"
#include "levels/data/LevelEditorDataManager.h"
#include "voxels/Chunk.h"

namespace vornak::app {

ProgramOptions::Option InputScriptOption(std::string_view lengthNote) {
  return {"input", "<file>", "scripted input to replay; " + std::string(lengthNote)};
}

std::unique_ptr<engine::InputModule> OpenInputScript(const std::string& scriptPath, std::string& error) {
  bool ok = true;
  std::unique_ptr<engine::InputModule> input = engine::InputModule::CreateHeadless(scriptPath, &ok);
  if (ok) return input;
  error = "cannot use the input script \"" + scriptPath + "\"";
  return nullptr;
}

// Input without a script counts as finished, so a loop waiting on this ends at once.
bool ScriptStillPlaying(engine::InputModule& input) {
  const engine::ScriptedInputBackend* script = input.script();
  return script != nullptr && script->pendingCount() > 0;
}

// The initializer list saves the old reading mode and clock before the body overwrites them; the
// destructor puts them back.
RepeatableFrames::RepeatableFrames()
    : _readsOnWorker(LevelManager::ReadsResourcesOnWorker), _placingClock(LevelEditorDataManager::PlacingClock) {
  LevelManager::ReadsResourcesOnWorker = false;
  LevelEditorDataManager::PlacingClock = [] { return static_cast<double>(engine::Time::unscaledTime()); };
  Cubrix::Chunk::SetThreadPool(&_meshJobs);
}

RepeatableFrames::~RepeatableFrames() {
  // Jobs still queued run before the chunks lose the pool, which is destroyed with this object.
  _meshJobs.RunPending();
  Cubrix::Chunk::SetThreadPool(nullptr);
  LevelEditorDataManager::PlacingClock = _placingClock;
  LevelManager::ReadsResourcesOnWorker = _readsOnWorker;
}

}  // namespace vornak::app
