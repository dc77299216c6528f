/*
 * Holds a living robot for a cutscene and lets it go again, and offers whichever robot it has as a
 * character reference to the components beside it. TakeControlOfPlayer picks the robot, stops its
 * own control and motion and parents it here; ReleasePlayer undoes this, so the two are meant to
 * be called in that order. DontLockMovement and TargetNearestAlly are read in both, so they decide
 * how a take is undone as well. In the editor and while screenshots are taken, Start spawns a
 * preview robot that stands in while none is held.
 */
#include "editor/animation/PlayerAnimator.h"

#include "ai/controllers/AIController.h"
#include "ai/enemies/EnemyFactory.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/persistence/records/EnemyType.h"
#include "editor/workspace/LevelEditorScreenshotManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "flow/GameFlowManager.h"
#include "input/PlayerInputController.h"
#include "robots/CharacterModel.h"
#include "robots/CharacterTracker.h"
#include "robots/FirstPersonMover.h"
#include "robots/RobotTemplates.h"
#include "story/chapters/MoveLocalToZero.h"

VORNAK_DEFINE_LEVEL_EDITOR_FIELDS(PlayerAnimator, void,
                                  ({VORNAK_FIELD(PlayerAnimator, SecondsToTweenPos,
                                                 IncludeInLevelEditor::AtLeast(0.0f)),
                                    VORNAK_FIELD(PlayerAnimator, TargetNearestAlly, IncludeInLevelEditor::Plain()),
                                    VORNAK_FIELD(PlayerAnimator, DontLockMovement, IncludeInLevelEditor::Plain())}),
                                  ({VORNAK_ANIMATION_METHOD(PlayerAnimator, TakeControlOfPlayer, CallFromAnimation{}),
                                    VORNAK_ANIMATION_METHOD(PlayerAnimator, ReleasePlayer, CallFromAnimation{})}))

namespace {

template <class T>
void dispatchWith(const char* eventName, T argument) {
  // Callers name T as Character* because leaving it to deduction would dispatch the event with a
  // FirstPersonMover* argument.
  if (GlobalEventManager* events = GlobalEventManager::Instance()) events->Dispatch<T>(eventName, argument);
}

}  // namespace

Character* PlayerAnimator::GetCharacter() const { return GetFirstPersonMover(); }

FirstPersonMover* PlayerAnimator::GetFirstPersonMover() const {
  if (FirstPersonMover* held = _controlledRobot.get()) return held;
  return _previewRobot.get();
}

void PlayerAnimator::Start() {
  if (GameFlowManager::IsInEditorMode() || LevelEditorScreenshotManager::IsTakingScreenshots()) spawnPreviewRobot();
}

void PlayerAnimator::spawnPreviewRobot() {
  EnemyFactory* factory = EnemyFactory::Instance();
  if (factory == nullptr) return;
  // A swordsman wearing the player's own robot model stands in for the player.
  const GameFlowManager* flow = GameFlowManager::Instance();
  const engine::Template* playerRobot = flow != nullptr ? flow->PlayerTemplate : nullptr;
  const engine::Template* playerModel =
      playerRobot != nullptr ? RobotTemplates::FindModelTemplate(*playerRobot) : nullptr;
  engine::Transform* spawned = factory->SpawnEnemyWithRotation(EnemyType::Swordsman1, engine::Vector3::zero(),
                                                               engine::Vector3::zero(), playerModel);
  if (spawned == nullptr) return;
  // Parented without keeping its world pose and then zeroed, the preview stands exactly on this
  // object and follows it as it is moved or animated.
  spawned->SetParent(transform(), false);
  spawned->SetLocalPosition(engine::Vector3::zero());
  spawned->SetLocalEulerAngles(engine::Vector3::zero());
  spawned->SetLocalScale(engine::Vector3::one());
  // Without its rigidbody the preview is carried by the parent transform instead of being moved by
  // physics.
  if (auto* body = spawned->gameObject()->GetComponent<engine::Rigidbody>()) engine::DestroyImmediate(body);
  _previewRobot = spawned->gameObject()->GetComponent<FirstPersonMover>();
}

void PlayerAnimator::TakeControlOfPlayer() {
  CharacterTracker* tracker = CharacterTracker::Instance();
  if (tracker == nullptr) return;
  FirstPersonMover* robot =
      TargetNearestAlly ? tracker->GetClosestPlayerAllyRobot(transform()->position()) : tracker->GetPlayerRobot();
  // A missing or dead robot ends the take before anything is changed, so a robot already held
  // stays held.
  if (robot == nullptr || !robot->IsAlive()) return;
  // A second take lets a different held robot go first; taking the same one
  // again keeps what its AI was before the first take.
  FirstPersonMover* held = _controlledRobot.get();
  const bool sameRobot = held == robot;
  // This must come before the assignment below, since ReleasePlayer works on _controlledRobot.
  if (held != nullptr && !sameRobot) ReleasePlayer();
  _controlledRobot = robot;
  if (!DontLockMovement) {
    if (TargetNearestAlly) {
      AIController* ai = robot->GetComponent<AIController>();
      // If the AI was on, the first take stores true and switches it off; reading it again on a
      // second take would store false, and the release would leave the AI off.
      if (!sameRobot) _aiWasEnabled = ai != nullptr && ai->enabled();
      if (ai != nullptr) ai->SetEnabled(false);
    } else if (PlayerInputController* input = robot->GetComponent<PlayerInputController>()) {
      input->SetEnabled(false);
    }
    robot->SetMovementSimulationDisabled(true);
    // Clears what the robot was doing when it was taken, so that no jetpack, bow aim, jump, torso
    // tilt or speed is carried into the cutscene.
    robot->StopJetpackingAndAimingBow();
    robot->SetIsJumpingBools(false);
    robot->PauseRotationSmoothing();
    robot->InstantlySetTorsoTiltX(0.0f);
    robot->SetVelocity(engine::Vector3::zero());
    // The world pose is kept here, so the robot doesn't jump on being parented. Its offset from
    // this object is then brought to zero, over SecondsToTweenPos or at once when that is zero or
    // less.
    robot->transform()->SetParent(transform(), true);
    if (SecondsToTweenPos > 0.0f) {
      // The mover of an earlier take is used again, so repeated takes don't pile up components.
      MoveLocalToZero* mover = robot->GetComponent<MoveLocalToZero>();
      if (mover == nullptr) mover = robot->gameObject()->AddComponent<MoveLocalToZero>();
      mover->StartMoving(SecondsToTweenPos);
    } else {
      robot->transform()->SetLocalPosition(engine::Vector3::zero());
      robot->transform()->SetLocalEulerAngles(engine::Vector3::zero());
    }
    if (CharacterModel* model = robot->GetCharacterModel()) model->SetLegsBool("IsMoving", false);
  }
  dispatchWith<Character*>(GlobalEvents::PlayerAnimatorTookControlOfPlayer, robot);
}

void PlayerAnimator::ReleasePlayer() {
  FirstPersonMover* robot = _controlledRobot.get();
  if (robot == nullptr || robot->IsDetached() || !robot->IsAlive()) return;
  if (!DontLockMovement) {
    // Once unparented with its world pose kept, the robot's local angles are its world angles.
    // Keeping only the yaw stands it upright: (10, 90, 5) becomes (0, 90, 0).
    robot->transform()->SetParent(nullptr, true);
    const float yaw = robot->transform()->localEulerAngles().y;
    robot->transform()->SetLocalEulerAngles(engine::Vector3{0.0f, yaw, 0.0f});
    robot->SetMovementSimulationDisabled(false);
    robot->ResumeRotationSmoothing();
  }
  if (!TargetNearestAlly) {
    if (PlayerInputController* input = robot->GetComponent<PlayerInputController>()) input->SetEnabled(true);
  } else if (_aiWasEnabled) {
    if (AIController* ai = robot->GetComponent<AIController>()) ai->SetEnabled(true);
  }
  // Sent while the reference still holds the robot, so listeners that ask GetCharacter during the
  // event get the robot being released and can undo what they did to it.
  dispatchWith<Character*>(GlobalEvents::PlayerAnimatorAboutToReleasePlayer, robot);
  _controlledRobot = nullptr;
}
