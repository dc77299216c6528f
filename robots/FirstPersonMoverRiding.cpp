// Riding another robot, and the passive states machines put a robot in:
// dangling from the garbage robot's claw and flung by the repair sequence.
#include <cmath>

#include "ai/controllers/AIController.h"
#include "ai/enemies/EnemyFactory.h"
#include "ai/enemies/RidableCharacter.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/util/NumberUtils.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/net/NetEntity.h"
#include "engine/net/NetSession.h"
#include "engine/physics/Rigidbody.h"
#include "flow/GameModeManager.h"
#include "flow/levels/LevelSpecificWorldRoot.h"
#include "robots/CharacterModel.h"
#include "robots/CharacterTracker.h"
#include "robots/FirstPersonMover.h"

using engine::Quaternion;
using engine::Vector3;
using engine::net::Network;

namespace {

// The length test keeps a near-zero vector from being divided by its own length. Callers get a
// zero vector instead, for instance when a repair target coincides with the robot's position.
Vector3 unitOrZero(const Vector3& v) { return v.magnitude() > 0.00001f ? v.normalized() : Vector3::zero(); }

// Wraps an angle into -180..180.
float signedAngle(float degrees) {
  // std::fmod keeps the sign of its input, so negative remainders are lifted by 360 before the
  // upper half is folded down. 270 becomes -90, -190 becomes 170, and both 180 and -180 come out
  // as 180.
  float wrapped = std::fmod(degrees, 360.0f);
  if (wrapped < 0.0f) wrapped += 360.0f;
  return wrapped > 180.0f ? wrapped - 360.0f : wrapped;
}

// Networked riding links are written only in a multiplayer mode, outside the editor.
bool writesRidingLink() { return !GameModeManager::IsInLevelEditor() && GameModeManager::IsMultiplayer(); }

// The repair's flight: x and z from where the robot is to the target over 1.8 s, easing out.
engine::Routine moveToRepairTarget(engine::Ref<FirstPersonMover> robot, Vector3 from, Vector3 to) {
  constexpr float duration = 1.8f;
  float elapsed = 0.0f;
  while (elapsed < duration) {
    // The wait suspends the routine, and the robot may be destroyed meanwhile, so the reference is
    // resolved again after every wait rather than held across it.
    co_await engine::Wait::NextFrame();
    FirstPersonMover* mover = robot.get();
    if (mover == nullptr) co_return;
    // Capping at the duration makes the last step run with t equal to 1 even after a long frame.
    // Without the cap the easing would be fed values above 1.
    elapsed = std::min(duration, elapsed + engine::Time::deltaTime());
    const float t = elapsed / duration;
    // The height is read afresh each frame, so the fall decides y while this routine steers only x
    // and z.
    const Vector3 at(NumberUtils::EaseOutCubic(from.x, to.x, t), mover->transform()->position().y,
                     NumberUtils::EaseOutCubic(from.z, to.z, t));
    mover->MoveXAndZToPosition(at);
  }
}

}  // namespace

// ---- mounting and dismounting --------------------------------------------------------------

bool FirstPersonMover::CanRideOthers() const {
  // A robot carrying a RidableCharacter component is itself a mount and is refused as a rider.
  return !DisableRidingOthers && GetComponent<RidableCharacter>() == nullptr;
}

// StopRiding leaves _lastCharacterWeRode in place, so this also answers for a mount the robot has
// already left.
bool FirstPersonMover::IsLastCharacterWeRodeStillAlive() const {
  const FirstPersonMover* last = _lastCharacterWeRode.get();
  return last != nullptr && last->IsAttachedAndAlive();
}

// Records the ride, hands the mount's keys and network control to the rider, then parents the
// rider to the seat. A null mount or the robot itself is ignored. StopRiding undoes the links,
// parenting and animation flags set here, so a change to one usually needs its counterpart in the
// other.
void FirstPersonMover::StartRiding(FirstPersonMover* characterToRide) {
  if (characterToRide == nullptr || characterToRide == this) return;
  IFirstPersonMoverState* moverState = GetState();
  // 1.
  if (writesRidingLink() && IsEntityOwner() && moverState != nullptr) {
    moverState->SetIsJumping(false);
    moverState->SetCharacterWeAreRidingID(characterToRide->GetNetworkID());
  }
  // 2.
  if (!IsDetached() && moverState != nullptr) {
    // From here the seat's parenting positions the rider, so the replicated transform has to let
    // go first or the two would compete. StopRiding binds it again for a rider that is still
    // alive.
    moverState->Transform().Unbind();
    // A rider not driven by AI steers the mount itself, so the mount's own AI must be off or both
    // would give orders. An AI rider leaves the mount's controller as it is.
    if (!moverState->IsAIControlled()) {
      _forwardKeysToCharacter = characterToRide;
      if (auto* mountAI = characterToRide->GetComponent<AIController>()) mountAI->SetEnabled(false);
    }
    engine::net::NetEntity* mountEntity = characterToRide->entity();
    // Only the server may pass control on. The mount goes to the rider's connection, or to the
    // server when the rider has no controller.
    if (Network::IsServer() && !GameModeManager::IsInLevelEditor() && mountEntity != nullptr) {
      const engine::net::NetEntity* riderEntity = entity();
      engine::net::NetConnection* riderController = riderEntity != nullptr ? riderEntity->controller() : nullptr;
      if (riderController != nullptr)
        mountEntity->AssignControl(*riderController);
      else
        mountEntity->TakeControl();
    }
  } else if (!IsAIControlled()) {
    // A robot off the network hands its keys over all the same.
    _forwardKeysToCharacter = characterToRide;
    if (auto* mountAI = characterToRide->GetComponent<AIController>()) mountAI->SetEnabled(false);
  }
  // 3.
  stopAirCleavingIfActive();
  SetFallingBools(false);
  SetIsJumpingBools(false);
  // 4.
  _characterWeAreRiding = characterToRide;
  // Three links are kept: the current mount, the mount remembered after dismounting, and the
  // mount's link back to its rider. The first and last must be set and cleared together.
  _lastCharacterWeRode = characterToRide;
  characterToRide->characterRidingUs = this;
  characterToRide->IsPlayerTeam = IsPlayerTeam;
  // 5.
  PauseRotationSmoothing();
  // 6. A taller rider sits lower in the seat.
  const float verticalScale = transform()->localScale().y;
  const CharacterModel* mountModel = characterToRide->GetCharacterModel();
  if (engine::Transform* seat = mountModel != nullptr ? mountModel->RiderContainer.get() : nullptr) {
    transform()->SetParent(seat, true);
    // The local pose replaces whatever the reparenting kept. With a vertical scale of 1.2 the
    // rider sits 0.2 * 0.35 = 0.07 below RidingOffsetY; a scale below 1 raises it.
    transform()->SetLocalPositionAndRotation(Vector3(0.0f, RidingOffsetY - (verticalScale - 1.0f) * 0.35f, 0.0f),
                                             Quaternion::identity());
  }
  // Pausing dropped the recorded angles, which were local to the old parent. Restoring them under
  // the seat would twist the rider, so smoothing stays idle until a command records new ones.
  ResumeRotationSmoothing();
  // 7.
  if (CharacterModel* model = _characterModel.get()) {
    model->SetObjectPusherActive(false);
    model->SetLegsBool("IsRiding", true);
  }
  // The immunity is registered on the mount's model, not the rider's, so StopRiding has to remove
  // it from that same model.
  if (CharacterModel* mountBody = characterToRide->GetCharacterModel()) mountBody->AddCharacterImmuneToWeapons(this);
  // 8.
  if (engine::Animator* cameraAnimator = GetCameraHolderAnimator()) {
    cameraAnimator->SetBool("IsRiding", true);
    // Keeping the world pose prevents the view from jumping at the moment of mounting.
    if (engine::Transform* holder = GetCameraHolder()) holder->SetParent(characterToRide->transform(), true);
  }
  // 9.
  if (GlobalEventManager* events = GlobalEventManager::Instance())
    events->Dispatch<FirstPersonMover*>(GlobalEvents::CharacterStartsRiding, this);
}

// Does nothing without a mount, so a repeated call is harmless. The mount is held in a local
// variable because the later steps still need it after the link has been cleared.
void FirstPersonMover::StopRiding() {
  FirstPersonMover* mount = _characterWeAreRiding.get();
  if (mount == nullptr) return;
  IFirstPersonMoverState* moverState = GetState();
  // 1.
  if (!IsDetached() && writesRidingLink() && IsEntityOwner() && moverState != nullptr) {
    // The zero ID is the dismount signal: onCharacterWeAreRidingIDChanged answers it by running
    // StopRiding where the change arrives.
    moverState->SetCharacterWeAreRidingID(engine::net::NetworkId());
    if (Network::IsServer()) {
      if (engine::net::NetEntity* mountEntity = mount->entity()) mountEntity->TakeControl();
      mount->ResetInputKeys();
    }
  }
  // 2.
  if (!IsDetached() && IsAlive() && moverState != nullptr) moverState->Transform().Bind(transform());
  // 3.
  SetVelocity(mount->GetVelocity() * 0.5f);
  // 4. Only the yaw survives the ride.
  PauseRotationSmoothing();
  // The world pose is kept so that the rider leaves from where it sat. Reparenting has to come
  // before the angles are read, since they must be relative to the level and not to the seat.
  transform()->SetParent(LevelSpecificWorldRoot::GetTransform(), true);
  transform()->SetLocalEulerAngles(Vector3(0.0f, transform()->localEulerAngles().y, 0.0f));
  ResumeRotationSmoothing();
  // 5.
  if (CharacterModel* model = _characterModel.get()) {
    // The pusher comes back only for robots on the player's team, although mounting switches it
    // off for every rider.
    model->SetObjectPusherActive(IsPlayerTeam);
    model->SetLegsBool("IsRiding", false);
  }
  if (CharacterModel* mountBody = mount->GetCharacterModel()) mountBody->RemoveCharacterImmuneToWeapons(this);
  // 6.
  _forwardKeysToCharacter = nullptr;
  // Forwarding is cut first, then the keys already passed on are cleared. Otherwise the mount
  // could go on acting on the last keys its rider held.
  mount->ResetInputKeys();
  mount->characterRidingUs = nullptr;
  _characterWeAreRiding = nullptr;
  // The offset feeds the torso's yaw and roll in setVerticalTiltOfCameraAndTorso, so a leftover
  // value would keep the robot twisted on foot.
  _ridingTorsoRotationOffset = 0.0f;
  // 7.
  if (engine::Animator* cameraAnimator = GetCameraHolderAnimator()) {
    cameraAnimator->SetBool("IsRiding", false);
    if (engine::Transform* holder = GetCameraHolder()) {
      holder->SetParent(transform(), true);
      holder->SetLocalPositionAndRotation(GetCameraHolderDefaultPosition(), Quaternion::identity());
    }
  }
  // 8.
  if (GlobalEventManager* events = GlobalEventManager::Instance())
    events->Dispatch<FirstPersonMover*>(GlobalEvents::CharacterStoppedRiding, this);
}

// Mounting is decided on the server, and only on a command's first execution, since running the
// same press again would toggle the ride. The event goes out for every accepted press, even when
// no mount is found.
void FirstPersonMover::tryUseThingsOrDismountCurrentMount(IFPMoveCommandInput& moveCommand, bool isFirstExecution) {
  if (!Network::IsServer() || !isFirstExecution || !moveCommand.UseKeyDown()) return;
  if (GlobalEventManager* events = GlobalEventManager::Instance())
    events->Dispatch<FirstPersonMover*>(GlobalEvents::PlayerPressUseKey, this);
  if (IsRidingOtherCharacter()) {
    StopRiding();
    // Returning here keeps one press from dismounting and mounting again at once.
    return;
  }
  // This check follows the dismount, so a rider can still get off in a mode that forbids mounting.
  if (!GameModeManager::AllowsMountingRidableRobots()) return;
  const CharacterTracker* tracker = CharacterTracker::Instance();
  if (FirstPersonMover* mount =
          tracker != nullptr ? tracker->GetClosestRidableCharacterThatCanBeMounted(this) : nullptr)
    StartRiding(mount);
}

// Only the cleared ID is acted on here; a non-zero ID does not start a ride. If the ride has
// already ended locally, StopRiding finds no mount and returns.
void FirstPersonMover::onCharacterWeAreRidingIDChanged() {
  const IFirstPersonMoverState* moverState = GetState();
  if (IsDetached() || moverState == nullptr) return;
  if (moverState->CharacterWeAreRidingID().IsZero()) StopRiding();
}

void FirstPersonMover::DisengageFromRidingPartners() {
  const auto randomDirection = [] {
    // The fixed 0.5 keeps the vector from being zero and makes it point upward. At the corner (1,
    // 0.5, 1) the length is 1.5, so the upward share is still a third.
    return unitOrZero(Vector3(engine::Random::Range(-1.0f, 1.0f), 0.5f, engine::Random::Range(-1.0f, 1.0f)));
  };
  if (FirstPersonMover* rider = characterRidingUs.get()) {
    // The ride has to end before the fall starts, so that the thrown robot is no longer parented
    // to a seat. The second block keeps the same order for our own ride.
    rider->StopRiding();
    rider->SendFalling(randomDirection(), 1.0f, 1.0f, 0.5f, nullptr);
  }
  if (IsRidingOtherCharacter()) {
    StopRiding();
    SendFalling(randomDirection(), 0.66f, 1.0f, 0.5f, nullptr);
  }
}

// Acts on the robot beneath us and not on our own keys. The ride itself continues, and nothing
// happens on foot.
void FirstPersonMover::ResetRidingCharacterInputs() {
  FirstPersonMover* mount = _characterWeAreRiding.get();
  if (mount == nullptr) return;
  mount->SetRightKeyDown(false);
  mount->SetLeftKeyDown(false);
  mount->SetUpKeyDown(false);
  mount->SetDownKeyDown(false);
  mount->SetVerticalMovement(0.0f);
  mount->SetHorizontalMovement(0.0f);
  mount->SetUseAbilityButtonDown(false);
  mount->SetUseAbilityButtonHeld(false);
  mount->SetJumpKeyDown(false);
}

// Destroys the robot on our back, not our mount. StopRiding is not called for it, so no dismount
// event is sent from here.
void FirstPersonMover::DestroyRidingCharacter() {
  if (FirstPersonMover* rider = characterRidingUs.get()) engine::Destroy(rider->gameObject());
  characterRidingUs = nullptr;
}

// ---- dangling from the garbage robot's claw ---------------------------------------------------

void FirstPersonMover::SetGrabbedByGarbageBot() {
  CharacterModel* model = _characterModel.get();
  if (IsDetached() || model == nullptr) return;
  SetJetpackEngaged(false);
  SetPlayerStartedAttack(false);
  stopAirCleavingIfActive();
  // While this flag is set, the tilt and smoothing code leaves the torso alone, because
  // renderDanglingRotation owns its angles.
  _isGrabbedByGarbageBot = true;
  model->PlayLegs("Dangling", engine::Random::Range(0.0f, 1.0f));
  model->PlayUpper("Idle_Dangling", engine::Random::Range(0.0f, 1.0f));
  model->SetUpperBool("IsDangling", true);
  if (IFirstPersonMoverState* moverState = GetState()) moverState->Transform().Unbind();
  // A knock-back still in progress would push the hanging robot, so it is cancelled along with the
  // velocity.
  ResetKnockbackVelocity();
  SetVelocity(Vector3::zero());
}

void FirstPersonMover::UnSetGrabbedByGarbageBot() {
  CharacterModel* model = _characterModel.get();
  if (IsDetached() || model == nullptr) return;
  // The swing state is zeroed as well as the pose; otherwise the next grab would start with the
  // old angle and speed.
  _danglingRotationX = _danglingRotationZ = _danglingSpeedX = _danglingSpeedZ = 0.0f;
  renderDanglingRotation(0.0f, 0.0f);
  _isGrabbedByGarbageBot = false;
  model->PlayLegs("Jump");
  model->PlayUpper("Idle_Sword");
  model->SetUpperBool("IsDangling", false);
  IFirstPersonMoverState* moverState = GetState();
  if (moverState != nullptr && IsEntityOwner()) {
    // Proxies learn of the upright pose through these values, which onDanglingChanged renders.
    moverState->SetDanglingX(0.0f);
    moverState->SetDanglingZ(0.0f);
  }
  if (moverState != nullptr) moverState->Transform().Bind(transform());
}

void FirstPersonMover::ResetKnockbackVelocity() {
  _isOnFloorFromKick = false;
  _isGettingUpFromKick = false;
  _distanceLeftToKnockBack = 0.0f;
  _temporaryKnockBackVelocity = Vector3::zero();
  _timeToStopBeingKnockedOver = -1.0f;
  _timeToEngageTemporaryVelocity = -1.0f;
  // The local fields are cleared wherever this runs, but the replicated flag is written by the
  // server alone.
  if (Network::IsServer())
    if (IFirstPersonMoverState* moverState = GetState()) moverState->SetIsOnFloorFromKick(false);
}

void FirstPersonMover::executeGrabbedByGarbageBotCommands(IFPMoveCommandInput& moveCommand, bool isFirstExecution) {
  // The swing accumulates in fields that are not rewound, so executing a command again would add
  // its acceleration a second time.
  if (!isFirstExecution) return;
  const float dt = networkTickDuration();
  const float a = DanglingAcceleration;
  // 1-2. The movement keys swing the robot.
  if (IsLeft(moveCommand))
    _danglingSpeedZ -= a * dt;
  else if (IsRight(moveCommand))
    _danglingSpeedZ += a * dt;
  if (IsUp(moveCommand))
    _danglingSpeedX -= a * dt;
  else if (IsDown(moveCommand))
    _danglingSpeedX += a * dt;
  // 3. Gravity pulls a moving swing back towards rest.
  if (_danglingSpeedX != 0.0f) _danglingSpeedX += signedAngle(_danglingRotationX) * (dt * a) / -20.0f;
  // The pull grows with the angle: at 20 degrees it equals the push of a held key, at 40 it is
  // twice that. Wrapping the angle first makes 350 count as -10, so the pull takes the short way
  // back.
  if (_danglingSpeedZ != 0.0f) _danglingSpeedZ += signedAngle(_danglingRotationZ) * (dt * a) / -20.0f;
  // 4.
  _danglingRotationX += _danglingSpeedX * dt;
  _danglingRotationZ += _danglingSpeedZ * dt;
  // The damping applies per command and is not scaled by dt. About 35 commands halve the speed, so
  // a different tick rate changes how long a swing lasts.
  _danglingSpeedX *= 0.98f;
  _danglingSpeedZ *= 0.98f;
  // 5.
  if (IsEntityOwner())
    if (IFirstPersonMoverState* moverState = GetState()) {
      moverState->SetDanglingX(_danglingRotationX);
      moverState->SetDanglingZ(_danglingRotationZ);
    }
  // 6.
  renderDanglingRotation(_danglingRotationX, _danglingRotationZ);
}

void FirstPersonMover::onDanglingChanged() {
  const IFirstPersonMoverState* moverState = GetState();
  // The machine with local control simulates its own swing, so replicated angles, which may lag
  // behind, must not overwrite it.
  if (HasLocalControl() || IsDetached() || moverState == nullptr) return;
  _danglingRotationX = moverState->DanglingX();
  _danglingRotationZ = moverState->DanglingZ();
  renderDanglingRotation(_danglingRotationX, _danglingRotationZ);
}

void FirstPersonMover::renderDanglingRotation(float danglingRotationX, float danglingRotationZ) {
  CharacterModel* model = _characterModel.get();
  if (model == nullptr || !model->SpineTransform || !model->TorsoTransform) return;
  if (engine::Transform* hips = model->HipsTransform.get())
    hips->SetLocalEulerAngles(Vector3(2.0f * danglingRotationX, 0.0f, 2.0f * danglingRotationZ));
  // Torso and spine turn against the hips, which bends the body. For an X angle of 10 the hips get
  // 20, the torso -10 and the spine -5.
  model->TorsoTransform->SetLocalEulerAngles(Vector3(-danglingRotationX, 0.0f, -danglingRotationZ));
  model->SpineTransform->SetLocalEulerAngles(Vector3(-0.5f * danglingRotationX, 0.0f, -0.5f * danglingRotationZ));
}

// ---- flung by the repair sequence -------------------------------------------------------------

void FirstPersonMover::RepairSendFlyingTowards(const Vector3& targetLocation) {
  const Vector3 d = unitOrZero(targetLocation - transform()->position());
  // The height is dropped without normalising again, so a steep target gives a weaker sideways
  // direction. An offset of (3, 4, 0) yields (0.6, 0.8, 0) and then (0.6, 0, 0).
  const Vector3 flat(d.x, 0.0f, d.z);
  if (auto* body = GetComponent<engine::Rigidbody>())
    body->SetVelocity(unitOrZero(transform()->up() - flat) * KickVelocityMagnitude);
  SendFalling(flat, 1.71f, 0.5f, 0.35f, nullptr);
  StartRoutine(moveToRepairTarget(engine::Ref<FirstPersonMover>(this), transform()->position(), targetLocation));
}

void FirstPersonMover::StartDebugRidingNewRaptor() {
  EnemyFactory* factory = EnemyFactory::Instance();
  engine::Transform* spawned =
      factory != nullptr
          ? factory->SpawnEnemyWithRotation(EnemyType::FireRaptor, transform()->position(), transform()->eulerAngles())
          : nullptr;
  auto* raptor = spawned != nullptr ? spawned->GetComponent<FirstPersonMover>() : nullptr;
  if (raptor == nullptr) return;
  StartRiding(raptor);
  // StartRiding does this only for a rider not driven by AI. Repeating it here gives the keys to
  // this robot whoever controls it.
  if (auto* raptorAI = raptor->GetComponent<AIController>()) raptorAI->SetEnabled(false);
  _forwardKeysToCharacter = raptor;
}
