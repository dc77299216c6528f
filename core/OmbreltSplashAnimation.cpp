/*
 * Update adds up frame time and moves _step from 0 to 4, firing each moment once; the last moment
 * launches a routine that changes the scene.
 */
#include "core/OmbreltSplashAnimation.h"

#include "core/GameVersionManager.h"
#include "core/SplashScreenFlowManager.h"
#include "core/persistence/DataRepository.h"
#include "engine/core/Time.h"

void OmbreltSplashAnimation::Update() {
  if (HasEnded()) return;
  // A match server shows its logo to nobody: it starts the game at once.
  if (GameVersionManager::IsMultiplayerServerBuild()) {
    // Marks the animation as ended first, so later frames return early and start no second
    // routine.
    _step = 4;
    GoToNextSceneIfNotPaused();
    return;
  }
  _elapsed += engine::Time::deltaTime();
  // A loop, so a long frame skips no moment: at 2.5 s the marks are 0.625, 1.25, 1.875 and 2.5,
  // and a first frame of 1.3 s plays two sounds.
  while (!HasEnded() && _elapsed >= AnimationLength * static_cast<float>(_step + 1) / 4.0f) {
    switch (_step++) {
      case 0: PlayWhooshSound(); break;
      case 1: PlayBarkSound(); break;
      case 2: PlayZapSound(); break;
      default: GoToNextSceneIfNotPaused(); break;
    }
  }
}

void OmbreltSplashAnimation::GoToNextSceneIfNotPaused() {
  const SplashScreenFlowManager* flow = SplashScreenFlowManager::Instance();
  if (flow != nullptr && flow->IsPausedForSaveDataManagement()) return;
  StartRoutine(StartGame());
}

engine::Routine OmbreltSplashAnimation::StartGame() {
  while (true) {
    const DataRepository* repo = DataRepository::Instance();
    if (repo != nullptr && repo->IsInitialized) break;
    co_await engine::Wait::NextFrame();
  }
  if (SplashScreenFlowManager* flow = SplashScreenFlowManager::Instance()) flow->GoToNextScene();
}
