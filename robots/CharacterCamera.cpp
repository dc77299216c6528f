// The first-person camera a robot carries for a player: built from the
// camera-holder template, shown and hidden, lent to other parents and taken
// back, eased toward look-at targets, and left in the level for the death view.
#include <cmath>

#include "arena/CameraRotateToTarget.h"
#include "arena/CameraShaker.h"
#include "arena/PlayerCameraMover.h"
#include "arena/TemporaryPlayerCamera.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/WorldQueries.h"
#include "core/util/NotImplementedException.h"
#include "core/util/Rotator.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "flow/GameModeManager.h"
#include "flow/levels/LevelSpecificWorldRoot.h"
#include "online/FlyingCameraController.h"
#include "robots/Character.h"
#include "story/chapters/MoveLocalToZero.h"

// The base version only throws, so a robot type that can reach createPlayerCamera has to override
// this. An override may return null, which createPlayerCamera takes as having no camera.
const engine::Template* Character::GetCameraHolderTemplate() const {
  throw NotImplementedException("Override GetCameraHolderTemplate in subclasses!");
}

void Character::createPlayerCamera(bool startEnabled) {
  const engine::Template* holderTemplate = GetCameraHolderTemplate();
  if (holderTemplate == nullptr || !holderTemplate->valid()) return;
  // Made at the template's own pose, then hung under the robot with that pose
  // as its local one, wherever the robot stands and however it is turned.
  engine::GameObject* holder = engine::Instantiate(*holderTemplate);
  if (holder == nullptr) return;
  holder->transform()->SetParent(transform(), false);
  _cameraHolderTransform = holder->transform();
  _cameraHolderAnimator = holder->GetComponent<engine::Animator>();
  engine::Camera* camera = holder->GetComponentInChildren<engine::Camera>(true);
  _playerCamera = camera;
  // Read after parenting, so this is the holder's resting offset relative to the robot.
  _cameraHolderDefaultPosition = holder->transform()->localPosition();
  // The holder, its animator and its default position stay recorded even when the template
  // contains no camera. The methods that work on the holder alone still run then, while those that
  // need the camera return early.
  if (camera == nullptr) return;
  // The camera's home: MovePlayerCameraBack returns it to this parent at local zero, however often
  // it has been lent out in between.
  _playerCameraParent = camera->transform()->parent();
  _cameraMover = camera->GetComponent<PlayerCameraMover>();
  if (PlayerCameraMover* mover = _cameraMover.get()) mover->CenteredCameraRoot = transform();
  _cameraShaker = camera->GetComponent<CameraShaker>();
  // A camera made disabled stays hidden and is not announced; SetPlayerCameraEnabled(true) later
  // shows it and sends the event.
  if (!startEnabled) {
    camera->gameObject()->SetActive(false);
    return;
  }
  // A hide asked for before the camera existed holds.
  camera->gameObject()->SetActive(!_disablePlayerCameraWhenCreated);
  if (GlobalEventManager* events = GlobalEventManager::Instance())
    events->Dispatch<engine::Camera*>(GlobalEvents::PlayerCameraEnabled, camera);
}

void Character::SetPlayerCameraEnabled(bool enabled) {
  engine::Camera* camera = _playerCamera.get();
  if (camera == nullptr) {
    // Only a hide is remembered for createPlayerCamera to apply. A request to show a camera that
    // does not exist yet has no effect.
    if (!enabled) _disablePlayerCameraWhenCreated = true;
    return;
  }
  camera->gameObject()->SetActive(enabled);
  if (!enabled) return;
  if (GlobalEventManager* events = GlobalEventManager::Instance())
    events->Dispatch<engine::Camera*>(GlobalEvents::PlayerCameraEnabled, camera);
}

void Character::SetCameraAnimatorEnabled(bool enabled) {
  if (engine::Animator* animator = _cameraHolderAnimator.get()) animator->SetEnabled(enabled);
}

// False without a camera. A null parent matches a camera that hangs under nothing.
bool Character::IsCameraChildOf(const engine::Transform* parent) const {
  const engine::Camera* camera = _playerCamera.get();
  return camera != nullptr && camera->transform()->parent() == parent;
}

// The null test comes first so that a null argument does not count as equal to a robot that has no
// camera.
bool Character::IsTheSameCamera(const engine::Camera* camera) const {
  return camera != nullptr && _playerCamera.get() == camera;
}

// Lends the camera to another parent; MovePlayerCameraBack is the way home. Without a camera it
// returns at once and completeCallback is not called.
void Character::ReparentCamera(engine::Transform* newCameraParent, float moveTime, bool updateRotation,
                               const CameraMoveCallback& completeCallback) {
  engine::Camera* camera = _playerCamera.get();
  if (camera == nullptr) return;
  FlyingCameraController::ReparentPlayerCamera(camera->transform(), newCameraParent, moveTime, updateRotation,
                                               completeCallback);
}

void Character::MovePlayerCameraBack(float moveTime) {
  engine::Camera* camera = _playerCamera.get();
  if (camera == nullptr) return;
  engine::Transform* cameraTransform = camera->transform();
  // The world pose is kept across the change of parent, so the view does not jump and the glide
  // starts from where the camera was.
  cameraTransform->SetParent(_playerCameraParent.get(), true);
  // With no time to glide, the camera snaps home and the arrival step runs directly, so both paths
  // finish in onPlayerCameraBackHome.
  if (moveTime <= 0.0f) {
    cameraTransform->SetLocalPositionAndRotation(engine::Vector3::zero(), engine::Quaternion::identity());
    onPlayerCameraBackHome();
    return;
  }
  auto* glide = camera->gameObject()->AddComponent<MoveLocalToZero>();
  glide->StartMoving(moveTime, engine::Delegate<void()>::Bind(this, &Character::onPlayerCameraBackHome));
}

// Gives control back to the mover only on arrival. DisableAnyMainCameraAndMovePlayerCameraBack
// switches it off so that it does not steer the camera during the glide.
void Character::onPlayerCameraBackHome() {
  if (PlayerCameraMover* mover = _cameraMover.get()) mover->SetEnabled(true);
}

void Character::MovePlayerCameraBackNextFrame(float moveTime) {
  // The request is dropped when the robot is inactive in the hierarchy, rather than being kept for
  // later.
  if (gameObject()->activeInHierarchy()) StartRoutine(movePlayerCameraBackNextFrame(moveTime));
}

engine::Routine Character::movePlayerCameraBackNextFrame(float moveTime) {
  co_await engine::Wait::EndOfFrame();
  MovePlayerCameraBack(moveTime);
}

// Hands the view from whichever camera is main to the robot's own. The own camera takes over the
// old one's pose and then glides home, so the viewer sees one continuous move. Nothing happens
// when there is no main camera.
void Character::DisableAnyMainCameraAndMovePlayerCameraBack(float moveTime) {
  // Read before createPlayerCamera can add a camera, so the new one is not mistaken for the one
  // being replaced.
  engine::Camera* mainCamera = engine::Camera::main();
  if (mainCamera == nullptr) return;
  if (!_playerCamera) createPlayerCamera(true);
  engine::Camera* camera = _playerCamera.get();
  if (camera == nullptr) return;
  // When the robot's camera is already the main one there is nothing to take over, and only the
  // move home is left.
  if (mainCamera != camera) {
    camera->transform()->SetPositionAndRotation(mainCamera->transform()->position(),
                                                mainCamera->transform()->rotation());
    if (PlayerCameraMover* mover = _cameraMover.get()) mover->SetEnabled(false);
    mainCamera->SetEnabled(false);
    if (GlobalEventManager* events = GlobalEventManager::Instance())
      events->Dispatch<engine::Camera*>(GlobalEvents::DisabledOldMainCamera, mainCamera);
    // Covers a camera that already existed but was hidden, and one that createPlayerCamera kept
    // hidden because of an earlier request.
    SetPlayerCameraEnabled(true);
  }
  MovePlayerCameraBack(moveTime);
}

// Null releases the camera. The override flag is still set then, which keeps updateCameraRotation
// easing the holder back to rest instead of leaving it turned.
void Character::SetCameraLookAtTarget(engine::Transform* target) {
  _cameraLookAtTarget = target;
  _hasCameraRotationBeenOverridden = true;
}

// Returns true only when the holder was really detached, and false when the mode does not want it
// or the robot has no holder.
bool Character::ReparentCameraAndAnimateForDeath(Character* killerToLookAt) {
  if (!GameModeManager::ShouldReparentCameraOnDeath()) return false;
  engine::Transform* holder = _cameraHolderTransform.get();
  if (holder == nullptr) return false;
  // Hung under the level's root at its current world pose, the holder no longer follows the robot
  // or goes away with it.
  holder->SetParent(LevelSpecificWorldRoot::GetTransform(), true);
  // Levels the view but keeps its heading: angles of (20, 135, 5) become (0, 135, 0).
  holder->SetEulerAngles(engine::Vector3(0.0f, holder->eulerAngles().y, 0.0f));
  holder->gameObject()->AddComponent<TemporaryPlayerCamera>();
  if (killerToLookAt == nullptr || GameModeManager::ShouldCameraLookAtPlayerKiller()) {
    holder->gameObject()->AddComponent<Rotator>()->SetRotationSpeed(engine::Vector3(0.0f, 20.0f, 0.0f));
  } else {
    holder->gameObject()->AddComponent<CameraRotateToTarget>()->Target = killerToLookAt->transform();
  }
  return true;
}

namespace {

// Wrapped into 0 .. 360, then into -180 .. 180.
float WrapDifference(float difference) {
  // The remainder keeps the sign of its input, hence the added turn for negatives. Going from 350
  // to 10 gives -340, which becomes 20, the short way round; 200 becomes -160.
  difference = std::fmod(difference, 360.0f);
  if (difference < 0.0f) difference += 360.0f;
  if (difference > 180.0f) difference -= 360.0f;
  return difference;
}

// An angle within 0.1 of a full turn snaps to 0.
float SnapToZero(float angle) { return std::fabs(std::fmod(360.0f - angle, 360.0f)) < 0.1f ? 0.0f : angle; }

}  // namespace

// Eases the holder's local pitch and yaw toward a target, along a cinematic spin, or back to rest.
// Roll is written as 0 each time. Only the side with local control of the robot does this.
void Character::updateCameraRotation() {
  engine::Transform* holder = _cameraHolderTransform.get();
  if (holder == nullptr || !_hasLocalControl) return;
  const engine::Transform* target = _cameraLookAtTarget.get();
  const engine::Vector3 current = holder->localEulerAngles();
  const bool offRest = _hasCameraRotationBeenOverridden && current.x + current.y != 0.0f && _isAlive;
  // With no target, no spin and nothing to ease back, the holder's angles are left untouched.
  if (target == nullptr && !offRest && _cameraCinematicRotationSpeed == 0.0f) return;

  const float deltaTime = engine::Time::deltaTime();
  // The step is a share of the remaining angle, so the motion slows as it nears its goal. At time
  // scale 0 a fixed share, equal to 4 times 1/60, replaces the one based on delta time, so the
  // camera still turns while the game is paused.
  const float k = engine::Time::timeScale() == 0.0f ? 0.06666667f : 4.0f * deltaTime;
  float wantedPitch = 0.0f;
  float wantedYaw = 0.0f;
  if (target != nullptr) {
    // Turned into the robot's space because the holder's angles are local to the robot. The
    // direction runs from the robot's position, not from the camera's.
    const engine::Vector3 local = transform()->InverseTransformDirection(target->position() - transform()->position());
    wantedPitch = WorldQueries::GetRotationXFromDirection(local);
    wantedYaw = WorldQueries::GetRotationYFromDirection(local);
  } else if (_cameraCinematicRotationSpeed != 0.0f) {
    // The spin builds up only while there is no target. What has built up stays in the offset and
    // is added to a later target's yaw as well.
    _cameraRotationOffsetY += _cameraCinematicRotationSpeed * deltaTime;
  }
  wantedYaw += _cameraRotationOffsetY;

  const float pitch =
      SnapToZero(current.x + k * WrapDifference(wantedPitch - current.x) * _cameraLookAtSpeedMultiplier);
  // With a yaw of 350, a goal of 10, k of 0.2 and a multiplier of 1, the yaw moves by 0.2 * 20 to
  // 354.
  const float yaw = SnapToZero(current.y + k * WrapDifference(wantedYaw - current.y) * _cameraLookAtSpeedMultiplier);
  holder->SetLocalEulerAngles(engine::Vector3(pitch, yaw, 0.0f));

  // Once the holder is back at rest the flag is dropped, and without a spin later calls leave at
  // the early return. A spin offset that has built up keeps the flag set.
  if (target == nullptr && std::fabs(_cameraRotationOffsetY) < 0.01f && _hasCameraRotationBeenOverridden &&
      std::fabs(pitch) < 0.01f && std::fabs(yaw) < 0.01f)
    _hasCameraRotationBeenOverridden = false;
}
