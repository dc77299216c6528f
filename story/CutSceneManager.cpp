#include "story/CutSceneManager.h"

#include <cmath>

#include "core/StaticRoutineRunner.h"
#include "core/TimeManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/math/Quaternion.h"
#include "input/PlayerInputController.h"
#include "robots/Character.h"
#include "robots/CharacterTracker.h"
#include "robots/FirstPersonMover.h"

namespace {

engine::Routine panBackAfter(engine::Ref<Character> character, float wait) {
  co_await engine::Wait::Seconds(wait);
  if (Character* player = character.get()) {
    const TimeManager* time = TimeManager::Instance();
    if (time == nullptr || !time->IsGamePaused()) {
      if (auto* input = player->GetComponent<PlayerInputController>()) input->SetEnabled(true);
    }
    player->SetCameraLookAtSpeedMultiplier(1.0f);
    player->ClearCameraLookAtTarget();
  }
  StaticRoutineRunner::CleanUpRunnerIfDone();
}

}  // namespace

void CutSceneManager::InstantlySnapPlayerOrientationTo(engine::Transform* target) {
  const CharacterTracker* tracker = CharacterTracker::Instance();
  FirstPersonMover* robot = tracker != nullptr ? tracker->GetPlayerRobot() : nullptr;
  if (robot == nullptr || target == nullptr) return;
  engine::Vector3 toTarget = target->position() - robot->transform()->position();
  toTarget.y = 0.0f;
  if (std::abs(toTarget.x) + std::abs(toTarget.z) <= 1e-6f) return;
  robot->transform()->SetRotation(engine::Quaternion::LookRotation(toTarget));
}

void CutSceneManager::PanToObjectAndBack(engine::Transform* targetTransform, float timeToWaitBeforePanningBack,
                                         bool disablePlayerInput) {
  const CharacterTracker* tracker = CharacterTracker::Instance();
  Character* player = tracker != nullptr ? tracker->GetPlayer() : nullptr;
  if (player == nullptr) return;
  if (disablePlayerInput) {
    if (auto* input = player->GetComponent<PlayerInputController>()) input->SetEnabled(false);
  }
  player->SetCameraLookAtSpeedMultiplier(5.0f);
  player->SetCameraLookAtTarget(targetTransform);
  StaticRoutineRunner::StartStaticRoutine(panBackAfter(engine::Ref<Character>(player), timeToWaitBeforePanningBack));
}
