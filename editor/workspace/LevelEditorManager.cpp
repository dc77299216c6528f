/*
 * Brings the level editor up in a fixed order and handles the way back from a playtest. Initialize
 * clears old export folders, readies the camera, time and the editor's managers, loads a level,
 * then shows the interface and announces the start. The return from a playtest goes through the
 * main menu, with a flag carrying the request until Initialize clears it. Managers that are absent
 * are skipped.
 */
#include "editor/workspace/LevelEditorManager.h"

#include <filesystem>

#include "arena/ArenaLiftManager.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/SceneTransitionManager.h"
#include "core/TimeManager.h"
#include "editor/animation/LevelEditorAnimationManager.h"
#include "editor/challenges/ChallengeEditorDataManager.h"
#include "editor/workspace/LevelEditorCameraManager.h"
#include "editor/workspace/LevelEditorDifficultyManager.h"
#include "editor/workspace/LevelEditorObjectPlacementManager.h"
#include "editor/workspace/LevelEditorSelectionManager.h"
#include "editor/workspace/LevelEditorUI.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "flow/progression/WorkshopLevelManager.h"
#include "levels/data/LevelEditorDataManager.h"
#include "levels/data/LevelObjectsLibraryManager.h"
#include "ui/root/GameUIRoot.h"

void LevelEditorManager::Initialize() {
  DeleteStaleExportedLevelFolders();
  if (LevelEditorCameraManager* cameras = LevelEditorCameraManager::Instance()) cameras->CreateCamera();
  if (TimeManager* time = TimeManager::Instance()) {
    time->SetBaseTimeScale(1.0f);
    time->RestoreOverridePausedTimeScale();
  }
  if (ArenaLiftManager* lift = ArenaLiftManager::Instance()) lift->SetToArena();
  if (LevelObjectsLibraryManager* library = LevelObjectsLibraryManager::Instance()) library->Initialize();
  if (LevelEditorSelectionManager* selection = LevelEditorSelectionManager::Instance()) selection->Initialize();
  if (LevelEditorObjectPlacementManager* placement = LevelEditorObjectPlacementManager::Instance())
    placement->Initialize();
  LevelEditorDataManager* data = LevelEditorDataManager::Instance();
  if (data != nullptr) data->Initialize();
  if (ChallengeEditorDataManager* challenges = ChallengeEditorDataManager::Instance()) challenges->Initialize();
  if (LevelEditorDifficultyManager* difficulties = LevelEditorDifficultyManager::Instance()) difficulties->Initialize();
  if (LevelEditorAnimationManager* animations = LevelEditorAnimationManager::Instance()) animations->Initialize();
  // Loading waits until the library, selection, placement, challenge, difficulty and animation
  // managers have been initialized, so a level never arrives before them.
  if (data != nullptr) data->LoadLastLevelOrCreateDefault();
  GameUIRoot* ui = GameUIRoot::Instance();
  if (ui != nullptr && ui->LevelEditorUI) ui->LevelEditorUI->Show();
  // Sent after the level is loaded and the interface shown, so listeners can count on both steps
  // having run.
  if (GlobalEventManager* events = GlobalEventManager::Instance()) events->Dispatch(GlobalEvents::LevelEditorStarted);
  _launchLevelEditorFromTitleScreen = false;
}

void LevelEditorManager::GoBackToLevelEditorFromPlaytest() {
  // Set before the exit is requested, so it already holds when the scene change begins.
  _launchLevelEditorFromTitleScreen = true;
  if (SceneTransitionManager* transitions = SceneTransitionManager::Instance())
    transitions->DisconnectAndExitToMainMenu();
}

void LevelEditorManager::DeleteStaleExportedLevelFolders() {
  const std::string cache = engine::Paths::temporaryCachePath();
  if (cache.empty()) return;
  // The pending folder is named with a trailing "/": compare the folder names.
  std::string pending = WorkshopLevelManager::HasAfterSceneLoadPlaytest()
                            ? WorkshopLevelManager::GetAfterSceneLoadPlaytestPath()
                            : std::string();
  while (!pending.empty() && pending.back() == '/') pending.pop_back();
  // For "cache/ExportedLevel-7/" the stripped path gives "ExportedLevel-7". With the slash left
  // on, the file name would be empty, match no entry, and the folder awaiting its playtest would
  // be deleted.
  const std::string pendingName = std::filesystem::path(pending).filename().string();
  std::error_code error;
  // The error code forms keep file system failures from throwing; a failure to open or advance the
  // listing just ends the loop.
  for (std::filesystem::directory_iterator it(cache, error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    std::error_code kind;
    // Plain files are kept even when their name has the prefix.
    if (!it->is_directory(kind) || !name.starts_with("ExportedLevel-") || name == pendingName) continue;
    // Kept apart from the loop's own error, so one folder that cannot be removed is logged and the
    // rest are still handled.
    std::error_code removed;
    std::filesystem::remove_all(it->path(), removed);
    if (removed)
      engine::Debug::LogWarning("[LevelEditorManager] could not remove {}: {}", it->path().string(), removed.message());
  }
}
