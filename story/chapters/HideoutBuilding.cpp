/*
 * Sets up the hideout's two robots and starts its scene. Start clears the camera and player
 * containers and spawns the first escaped human, whose model it keeps; OnPlayerDroppedByGarbageBot
 * later freezes the player's robot, hands its camera and body to those containers and plays intros
 * on both models. Start has to come first: run afterwards, it would destroy the player's robot
 * along with the container's other children. HideoutAnimationTrigger stands apart and passes two
 * animation calls on to the station and the end panel.
 */
#include "story/chapters/HideoutBuilding.h"

#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "engine/animation/Animator.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Rigidbody.h"
#include "flow/progression/MetagameProgressManager.h"
#include "input/PlayerInputController.h"
#include "robots/CharacterModel.h"
#include "robots/CharacterTracker.h"
#include "robots/FirstPersonMover.h"
#include "story/chapters/CentauriStationCinematicManager.h"
#include "story/chapters/EndChapter2Panel.h"
#include "story/chapters/MoveLocalToZero.h"
#include "story/cutscenes/CutSceneManager.h"
#include "ui/root/GameUIRoot.h"

VORNAK_DEFINE_LEVEL_EDITOR_FIELDS(
    HideoutAnimationTrigger, void, ({}),
    ({VORNAK_ANIMATION_METHOD(HideoutAnimationTrigger, ExplodeStation, CallFromAnimation{}),
      VORNAK_ANIMATION_METHOD(HideoutAnimationTrigger, ShowReturnToMainMenuUI, CallFromAnimation{})}))

namespace {

// Counts down so that the index stays right whether or not a destroyed child leaves the parent at
// once.
void destroyChildren(engine::Transform* parent) {
  if (parent == nullptr) return;
  for (int i = parent->childCount() - 1; i >= 0; --i) engine::Destroy(parent->GetChild(i)->gameObject());
}

}  // namespace

void HideoutBuilding::Awake() {
  if (engine::GameObject* markers = TravelPointsRoot.get()) markers->SetActive(false);
}

void HideoutBuilding::Start() {
  destroyChildren(CameraHolder.get());
  destroyChildren(PlayerContainer.get());
  CutSceneManager* cutscenes = CutSceneManager::Instance();
  MetagameProgressManager* progress = MetagameProgressManager::Instance();
  // Without these there is no previous human; both refs stay empty and the drop scene plays with
  // the player alone.
  if (cutscenes == nullptr || progress == nullptr || PreviousHumanContainer.get() == nullptr) return;
  FirstPersonMover* previous =
      cutscenes->SpawnPreviousHumanForCutscene(PreviousHumanContainer.get(), progress->GetFirstEscapedHumanData());
  _prevHumanRobot = previous;
  _prevHumanCharacterModel = previous != nullptr ? previous->GetCharacterModel() : nullptr;
}

void HideoutBuilding::OnPlayerDroppedByGarbageBot() {
  // The count, the room's fall and the event come before the robot is looked up, so they happen
  // even when there is no player robot.
  ++_timesDropped;
  if (engine::Animator* room = UnderRoomAnimator.get(); room != nullptr && room->isActiveAndEnabled())
    room->Play("PlayerFallsDown", 0, 0.0f);
  if (GlobalEventManager* events = GlobalEventManager::Instance())
    events->Dispatch(GlobalEvents::PlayerEnteredHideoutShaft);
  const CharacterTracker* tracker = CharacterTracker::Instance();
  FirstPersonMover* robot = tracker != nullptr ? tracker->GetPlayerRobot() : nullptr;
  _droppedPlayer = robot;
  if (robot == nullptr) return;
  if (PlayerInputController* input = robot->GetPlayerInputController()) input->SetEnabled(false);
  if (auto* body = robot->GetComponent<engine::Rigidbody>()) {
    body->SetIsKinematic(true);
    body->SetConstraints(engine::RigidbodyConstraints::FreezeAll);
    body->SetVelocity(engine::Vector3::zero());
    body->SetAngularVelocity(engine::Vector3::zero());
  }
  CharacterModel* model = robot->GetCharacterModel();
  _playerCharacterModel = model;
  if (model != nullptr) model->DropAllWeaponModels();
  if (engine::Transform* holder = CameraHolder.get()) robot->ReparentCamera(holder, CameraReparentTime, true, {});
  robot->SetEnabled(false);
  // Its own motion would go on pulling it down past the container (the robot falls no more).
  robot->SetMovementSimulationDisabled(true);
  // Clears the model's own offset, so that the robot's slide to the container's origin brings the
  // model there too.
  if (model != nullptr) model->transform()->SetLocalPosition(engine::Vector3::zero());
  if (engine::Transform* container = PlayerContainer.get()) {
    // The world position is kept, so the robot doesn't jump: MoveLocalToZero takes the remaining
    // offset down over PlayerParentMoveTime. An offset of 2 units in 0.5 seconds means 4 units per
    // second.
    robot->transform()->SetParent(container, true);
    robot->gameObject()->AddComponent<MoveLocalToZero>()->StartMoving(PlayerParentMoveTime);
  }
  if (model != nullptr) {
    // A drop in mid-strike could leave the cleave flag set and the torso twisted; both are cleared
    // before the intro plays.
    model->SetUpperBool("StrikeAirCleave", false);
    if (engine::Transform* torso = model->TorsoTransform.get()) torso->SetLocalRotation(engine::Quaternion::identity());
    model->transform()->SetLocalRotation(engine::Quaternion::identity());
    model->PlayLegs("HideoutPlayerIntro");
    model->PlayUpper("HideoutPlayerIntro");
  }
  if (CharacterModel* previous = _prevHumanCharacterModel.get()) previous->PlayUpper("HideoutOtherPlayerIntro");
  if (GameUIRoot* ui = GameUIRoot::Instance()) ui->SetPlayerHUDVisible(false);
}

HideoutAnimationTrigger::HideoutAnimationTrigger() {
  RegisterMessage("ExplodeStation", &HideoutAnimationTrigger::ExplodeStation);
  RegisterMessage("ShowReturnToMainMenuUI", &HideoutAnimationTrigger::ShowReturnToMainMenuUI);
}

void HideoutAnimationTrigger::ExplodeStation() {
  if (CentauriStationCinematicManager* station = CentauriStationCinematicManager::Instance()) station->ExplodeStation();
}

void HideoutAnimationTrigger::ShowReturnToMainMenuUI() {
  GameUIRoot* ui = GameUIRoot::Instance();
  if (ui == nullptr) return;
  if (EndChapter2Panel* panel = ui->EndChapter2Panel.get()) panel->Show();
  // Refreshed once the panel is up, so that the cursor's state can take it into account.
  ui->RefreshCursorEnabled();
}
