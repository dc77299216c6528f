/*
 * Stages short scripted moments for the player's robot: turning it to face something, panning its
 * camera away and back, and building it into the level. The pan has two halves: PanToObjectAndBack
 * sets up the camera and hands panBackAfter to the static routine runner, and that coroutine
 * restores camera and input after the wait. StartConstructionSequence either passes the robot to a
 * spawn point's own routine or puts it into play itself. All three calls return without effect
 * when they find no robot to act on.
 */
#include "story/CutSceneManager.h"

#include <cmath>

#include "ai/controllers/AIController.h"
#include "ai/enemies/PlayerAllyManager.h"
#include "arena/OutsideArenaSpawnPoint.h"
#include "core/StaticRoutineRunner.h"
#include "core/TimeManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/math/Quaternion.h"
#include "flow/GameFlowManager.h"
#include "input/PlayerInputController.h"
#include "robots/Character.h"
#include "robots/CharacterModel.h"
#include "robots/CharacterTracker.h"
#include "robots/FirstPersonMover.h"
#include "story/ConstructionProps.h"
#include "story/GarbageBotEscapeScene.h"

namespace {

engine::Ref<GarbageBotEscapeScene> _garbageBotEscapeScene;

engine::Routine panBackAfter(engine::Ref<Character> character, float wait) {
  co_await engine::Wait::Seconds(wait);
  // The character can be destroyed during the wait, so the reference is resolved again here. The
  // runner's clean-up at the end happens either way.
  if (Character* player = character.get()) {
    const TimeManager* time = TimeManager::Instance();
    // A missing TimeManager counts as not paused. During a pause the input is left as it is, while
    // the camera is still released.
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
  // With the height dropped, a target straight above or below leaves (0, 0, 0), which gives no
  // direction to look in, so the robot keeps its rotation.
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
  // The faster look-at speed lasts until panBackAfter sets the multiplier back to 1 and clears the
  // target.
  player->SetCameraLookAtSpeedMultiplier(5.0f);
  player->SetCameraLookAtTarget(targetTransform);
  StaticRoutineRunner::StartStaticRoutine(panBackAfter(engine::Ref<Character>(player), timeToWaitBeforePanningBack));
}

void CutSceneManager::StartConstructionSequence(FirstPersonMover* player, bool isBusinessConstruction) {
  if (player == nullptr) return;
  // A robot built outside the arena: at the nearest outside-arena spawn
  // point, with its human's upgrades, behind the point's scaffolding.
  OutsideArenaSpawnPoint* point = nullptr;
  if (isBusinessConstruction) {
    // Starting at infinity lets the first candidate win, and the strict comparison keeps the
    // earlier of two equals: distances 12, 7, 7 pick the second point. Without a candidate, point
    // stays null and the robot goes into play below.
    float nearest = INFINITY;
    for (OutsideArenaSpawnPoint* candidate : engine::FindObjectsOfType<OutsideArenaSpawnPoint>()) {
      const float distance =
          engine::Vector3::Distance(candidate->transform()->position(), player->transform()->position());
      if (distance < nearest) {
        nearest = distance;
        point = candidate;
      }
    }
  }
  if (point != nullptr) {
    if (PlayerAllyManager* allies = PlayerAllyManager::Instance()) allies->RefreshPlayerUpgrades(player);
    if (engine::GameObject* props = point->ConstructionProps.get()) props->SetActive(false);
    CharacterModel* model = player->GetCharacterModel();
    if (::ConstructionProps* props = model != nullptr ? model->ConstructionProps.get() : nullptr)
      props->OverrideAnimationControllers(player);
    point->StartRoutine(point->PlayBusinessConstructionSequence(player, nullptr));
    return;
  }
  // No construction scene: the robot goes into play at once.
  if (player->IsMainPlayer()) {
    if (auto* input = player->GetComponent<PlayerInputController>()) input->SetEnabled(true);
  } else if (auto* ai = player->GetComponent<AIController>()) {
    ai->SetEnabled(true);
  }
  GameFlowManager* flow = GameFlowManager::Instance();
  // The check keeps a robot built in the middle of a round from starting combat again.
  if (flow != nullptr && !flow->HasRoundStarted()) flow->StartCombat();
}

GarbageBotEscapeScene* CutSceneManager::GetGarbageBotEscapeScene() { return _garbageBotEscapeScene.get(); }

void CutSceneManager::SetGarbageBotEscapeScene(GarbageBotEscapeScene* scene) { _garbageBotEscapeScene = scene; }
