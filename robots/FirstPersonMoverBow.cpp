// The bow and grenades of a humanoid robot: drawing, turning, loosing and
// cancelling an arrow, slow-motion aiming, and taking, aiming and throwing a
// grenade. The owner and the controller both run the commands; the server of
// a networked game tells every client of each draw, release and cancel.
#include <cmath>

#include "combat/abilities/EnergySource.h"
#include "combat/melee/ArrowCutArea.h"
#include "combat/melee/WeaponModel.h"
#include "combat/projectiles/ArrowProjectile.h"
#include "combat/projectiles/Grenade.h"
#include "combat/projectiles/ProjectileManager.h"
#include "combat/upgrades/UpgradeCollection.h"
#include "combat/upgrades/UpgradeDescription.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/TimeManager.h"
#include "core/audio/AudioLibrary.h"
#include "core/audio/AudioManager.h"
#include "core/audio/WorldAudioSource.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/net/NetSession.h"
#include "engine/render/Camera.h"
#include "flow/levels/LevelSpecificWorldRoot.h"
#include "net/schema/events/CancelArrowDrawEvent.h"
#include "net/schema/events/CreateAndDrawArrowEvent.h"
#include "net/schema/events/FireArrowEvent.h"
#include "robots/CharacterAnimationManager.h"
#include "robots/CharacterModel.h"
#include "robots/FirstPersonMover.h"

using engine::Quaternion;
using engine::Vector3;
using engine::net::Network;

namespace {

// The server of a networked game (not single player) tells the clients.
bool isNetworkedServer() { return Network::IsServer() && !Network::IsSinglePlayer(); }

// The cost that could not be paid goes along as the event's argument.
void dispatchInsufficientEnergy(float cost) {
  if (GlobalEventManager* events = GlobalEventManager::Instance())
    events->Dispatch<float>(GlobalEvents::InsufficientEnergyAttempt, cost);
}

// The draw and the refund on cancelling both read the price here, so they stay equal as long as
// the manager's value does not change in between. Without a manager it is 0.
float arrowEnergyCost() {
  const ProjectileManager* projectiles = ProjectileManager::Instance();
  return projectiles != nullptr ? projectiles->ArrowEnergyCost : 0.0f;
}

void setActive(engine::Transform* transform, bool active) {
  if (transform != nullptr) transform->gameObject()->SetActive(active);
}

}  // namespace

// ---- the bow -------------------------------------------------------------------------------

void FirstPersonMover::tryExecuteBowCommands(IFPMoveCommandInput& moveCommand, bool isFirstExecution, bool isOwner) {
  // Running the same command again must not roll the arrow twice or pay for a second draw, so
  // everything below belongs to the first execution.
  if (!isFirstExecution || _isUnbalanced || IsUsingAbility(UpgradeType::FlameBreath)) return;
  // 1. A turn of the wheel rolls the nocked arrow by a quarter, at most every 0.66 s.
  if (ArrowProjectile* arrow = _nockedArrow.get(); arrow != nullptr && moveCommand.ScrollWheelDelta() != 0.0f) {
    // Time comes from the network clock, and it is stored only when a roll is accepted. Wheel
    // turns inside the 0.66 s are dropped, not saved up.
    const float now = TimeManager::GetNetworkServerTime();
    if (now - _lastArrowRotationTime > 0.66f) {
      _lastArrowRotationTime = now;
      Vector3 euler = arrow->transform()->localEulerAngles();
      euler.z += 90.0f;
      arrow->transform()->SetLocalEulerAngles(euler);
      // The roll is read back from the transform after it was set, so the shared state holds the
      // angle the transform reports. Remote copies pick it up in onNockedArrowRotationChanged.
      if (isOwner)
        if (IFirstPersonMoverState* moverState = GetState())
          moverState->SetNockedArrowRotation(arrow->transform()->localEulerAngles().z);
    }
  }
  // 2. Only an arrow already on the string can be loosed by this command.
  if (!_nockedArrow) {
    // A held key is enough to draw, so a draw refused during a kick starts once the kick is over,
    // without a new press. As drawing and loosing are separate branches, a command that draws
    // can't also loose.
    if (moveCommand.AttackKeyDown() || moveCommand.AttackKeyHeld()) tryDrawBow(moveCommand);
  } else {
    tryReleaseNockedArrow(moveCommand);
  }
  // 3.
  tryEnageAimTime();
}

// Energy is tested before it is taken, so a robot that is short of it neither pays nor draws. A
// robot without an energy source draws for free.
void FirstPersonMover::tryDrawBow(IFPMoveCommandInput& moveCommand) {
  if (_isKicking) return;
  EnergySource* energy = GetEnergySource();
  const float cost = arrowEnergyCost();
  if (energy != nullptr && !energy->CanConsume(cost)) {
    // The warning is tied to the press and not to the held key; otherwise holding the key without
    // energy would repeat it with each command.
    if (IsMainPlayer() && moveCommand.AttackKeyDown()) dispatchInsufficientEnergy(cost);
    return;
  }
  if (energy != nullptr) energy->Consume(cost);
  // An id of -1 means that none was given, and the arrow keeps the one it already has.
  CreateArrowAndDrawBow(-1);
  const FPMoveCommand* command = FPMoveCommand::Of(&moveCommand);
  // The frame of the command itself is preferred, as it tells when the player acted. Input that is
  // not an FPMoveCommand falls back to the current server frame.
  _serverFrameBowDrawStartedOrTargetChanged =
      command != nullptr ? command->serverFrame() : TimeManager::GetNetworkServerFrame();
}

// Local draws arrive through tryDrawBow, which has already paid. This method takes no energy
// itself, so a caller with an id from elsewhere can set up the same arrow without a charge.
void FirstPersonMover::CreateArrowAndDrawBow(int arrowID) {
  // 1.
  if (isImmobilized() || _isOnFloorFromKick || _isFalling) return;
  // Model, weapon and manager are all fetched before anything changes, so a missing one leaves no
  // sound, pose or visible holder behind.
  CharacterModel* model = _characterModel.get();
  WeaponModel* weaponModel = _currentWeaponModel.get();
  if (model == nullptr || weaponModel == nullptr) return;
  ProjectileManager* projectiles = ProjectileManager::Instance();
  if (projectiles == nullptr) return;
  // 2.
  stopBowDrawSound();
  AudioManager* audio = AudioManager::Instance();
  const AudioLibrary* library = AudioLibrary::Instance();
  if (audio != nullptr && library != nullptr)
    if (WorldAudioSource* sound = audio->PlayClipAtTransform(library->BowDraw, weaponModel->transform())) {
      // The source is remembered together with its play count, because the source may later be
      // playing something else. stopBowDrawSound compares the two.
      _bowDrawSound = sound;
      _bowDrawSoundPlayCount = sound->GetPlayCount();
    }
  model->PlayUpper("Bow_DrawBack");
  setActive(model->ArrowHolder.get(), true);
  // 3.
  const bool hasFireArrow = HasUpgrade(UpgradeType::FireArrow);
  ArrowProjectile* arrow = projectiles->CreateInactiveArrow(hasFireArrow);
  if (arrow == nullptr) return;
  _nockedArrow = arrow;
  // The id has to be in place before the draw event is filled in, since the event carries it to
  // the clients.
  if (arrowID != -1) arrow->SetProjectileID(arrowID);
  // 4.
  if (isNetworkedServer() && !IsDetached())
    if (auto* drawEvent = CreateAndDrawArrowEvent::Create(engine::net::GlobalTargets::AllClients)) {
      // The clients get the id of this very arrow, so their copy can carry the same number as the
      // server's.
      drawEvent->SetProperties(arrow->GetProjectileID(), GetNetworkID());
      drawEvent->Send();
    }
  // 5.
  if (engine::Transform* holder = model->ArrowHolder.get()) {
    // The arrow takes its place from the holder alone: the parent is set without keeping the world
    // pose, then position, rotation and scale are put back to neutral.
    arrow->transform()->SetParent(holder, false);
    arrow->transform()->SetLocalPositionAndRotation(Vector3::zero(), Quaternion::identity());
    arrow->transform()->SetLocalScale(Vector3::one());
  }
  const UpgradeCollection* upgrades = GetUpgradeCollection();
  // With no upgrade the width is set to 1.0 explicitly, so the blade does not depend on a width it
  // had before.
  arrow->SetBladeWidth(upgrades != nullptr ? upgrades->GetUpgradedFloat(UpgradeType::ArrowWidth, 1.0f) : 1.0f);
  if (ArrowCutArea* blade = arrow->BladeCutArea.get()) {
    const FireUpgrade* fire = GetUpgrade<FireUpgrade>(UpgradeType::FireArrow);
    // The fire definition is written on every draw, with null for a plain arrow, so that a blade
    // is not left burning by an earlier setting.
    blade->SetFireSpreadDefinition(fire != nullptr ? fire->GetFireSpreadDefinition() : nullptr);
    // 6. A mounted archer does not cut its own mount.
    if (FirstPersonMover* mount = _characterWeAreRiding.get()) blade->AddImmuneCharacter(mount);
  }
  // 7.
  if (IsPlayerCameraActive()) {
    // A mounted robot keeps its present offset; the sideways shift of the model applies on foot.
    // Loosing or cancelling sets the target back to 0.
    if (!IsRidingOtherCharacter())
      if (const CharacterAnimationManager* animations = CharacterAnimationManager::Instance())
        _characterModelTargetX = animations->BowDrawHorizontalOffset;
    if (engine::Animator* cameraAnimator = GetCameraHolderAnimator()) {
      cameraAnimator->SetBool("HasNockedArrow", true);
      // The server of a networked game also starts the camera state directly from its beginning,
      // in addition to raising the flag.
      if (isNetworkedServer()) cameraAnimator->Play("AimingBow", 0, 0.0f);
    }
  }
  // 8.
  model->SetUpperBool("HasNockedArrow", true);
}

void FirstPersonMover::tryReleaseNockedArrow(IFPMoveCommandInput& moveCommand) {
  ArrowProjectile* arrow = _nockedArrow.get();
  if (arrow == nullptr) return;
  // The arrow stays on the string while the key is down or held and not reported as released. A
  // command with all three flags false looses it too, so the release does not hang on seeing the
  // key-up itself.
  if (!moveCommand.AttackKeyUp() && (moveCommand.AttackKeyHeld() || moveCommand.AttackKeyDown())) return;
  engine::Transform* cameraHolder = GetCameraHolder();
  const Vector3 direction = cameraHolder != nullptr ? cameraHolder->forward() : transform()->forward();
  const Vector3 holderPosition = GetArrowHolderPosition();
  Vector3 start = holderPosition;
  if (IsPlayerCameraActive()) {
    const Vector3 cameraPosition = GetPlayerCamera()->transform()->position();
    // The arrow starts on the camera's line of sight, as far from the camera as the holder is, so
    // it flies where the player looks. With the camera at (0, 2, 0) looking along z and the holder
    // at (0.3, 1.6, 0), the distance is 0.5 and the start is (0, 2, 0.5).
    start = cameraPosition + direction * Vector3::Distance(cameraPosition, holderPosition);
  }
  const FPMoveCommand* command = FPMoveCommand::Of(&moveCommand);
  const int frame = command != nullptr ? command->serverFrame() : TimeManager::GetNetworkServerFrame();
  // The roll must be read before the release: afterwards the arrow hangs under the level root, and
  // its local angles no longer refer to the holder.
  ReleaseNockedArrow(frame, start, direction, arrow->transform()->localEulerAngles().z);
  stopSlowMoAiming();
}

// A local release and one announced by the server both pass through here, so arrows fly by the
// same code. With no arrow on the string nothing happens, not even the release animation.
void FirstPersonMover::ReleaseNockedArrow(int serverFrame, const Vector3& startPosition,
                                          const Vector3& startFlyDirection, float rotationZ) {
  ArrowProjectile* arrow = _nockedArrow.get();
  if (arrow == nullptr) return;
  // 1.
  _lastestArrowReleasedServerFrame = serverFrame;
  CharacterModel* model = _characterModel.get();
  if (model != nullptr) {
    model->PlayUpper("Bow_Release");
    model->SetUpperBool("HasNockedArrow", false);
    setActive(model->ArrowHolder.get(), false);
  }
  // 2.
  arrow->transform()->SetParent(LevelSpecificWorldRoot::GetTransform(), true);
  // 3.
  const bool hasFireArrow = HasUpgrade(UpgradeType::FireArrow);
  AudioManager* audio = AudioManager::Instance();
  const AudioLibrary* library = AudioLibrary::Instance();
  engine::Transform* soundAt = _currentWeaponModel ? _currentWeaponModel->transform() : transform();
  if (audio != nullptr && library != nullptr)
    audio->PlayClipAtTransform(hasFireArrow ? library->FireBowLaunch : library->BowRelease, soundAt);
  // The handle is dropped without stopping the source, so the draw sound may run out under the
  // release sound.
  _bowDrawSound = nullptr;
  // 4.
  arrow->StartFlying(startPosition, startFlyDirection, !IsMainPlayer(), this, hasFireArrow, serverFrame, rotationZ);
  // 5.
  if (HasUpgrade(UpgradeType::SeekingArrows)) {
    const UpgradeCollection* upgrades = GetUpgradeCollection();
    // The seek speed is set after the flight has begun and falls back to 0 when there is no
    // upgrade collection.
    arrow->SetSeekTargetAtSpeed(upgrades != nullptr ? upgrades->GetUpgradedFloat(UpgradeType::SeekingArrows, 0.0f)
                                                    : 0.0f);
  }
  // 6.
  if (isNetworkedServer() && !IsDetached())
    if (auto* fireEvent = FireArrowEvent::Create(engine::net::GlobalTargets::AllClients)) {
      // The event repeats the exact values this release used, and clients feed them back into
      // ReleaseNockedArrow through ProcessFireArrowEvent. They are not servers, so they do not
      // send it on.
      fireEvent->SetProperties(static_cast<float>(arrow->GetProjectileID()), GetNetworkID(), startPosition,
                               startFlyDirection, serverFrame, rotationZ);
      fireEvent->Send();
    }
  // 7.
  _nockedArrow = nullptr;
  if (IsPlayerCameraActive()) {
    _characterModelTargetX = 0.0f;
    engine::Animator* cameraAnimator = GetCameraHolderAnimator();
    if (cameraAnimator != nullptr && cameraAnimator->isActiveAndEnabled())
      cameraAnimator->SetBool("HasNockedArrow", false);
  }
}

// Position, direction, frame and roll all come from the event, so the camera and aim of the local
// copy play no part.
void FirstPersonMover::ProcessFireArrowEvent(const FireArrowEvent& fireArrowEvent) {
  ReleaseNockedArrow(fireArrowEvent.StartServerFrame(), fireArrowEvent.StartPosition(),
                     fireArrowEvent.StartFlyDirection(), fireArrowEvent.StartRotationZ());
}

// Without a nocked arrow this does nothing, so a second cancel can't refund the energy twice.
void FirstPersonMover::CancelArrowDrawn() {
  if (!_nockedArrow) return;
  // A key still counted as held would let the next bow command draw again straight after the
  // cancel.
  SetAttackKeyHeld(false);
  SetAttackShipLaserKeyHeld(false);
  if (isNetworkedServer() && !IsDetached())
    if (auto* cancelEvent = CancelArrowDrawEvent::Create(engine::net::GlobalTargets::AllClients)) {
      cancelEvent->SetPlayerID(GetNetworkID());
      cancelEvent->Send();
    }
  // The full price of the draw is returned, whatever time the bow was held.
  if (EnergySource* energy = GetEnergySource()) energy->Credit(arrowEnergyCost());
  stopBowDrawSound();
  unequipNockedArrow();
}

// This clears away the arrow and the pose but neither refunds energy nor tells the clients;
// CancelArrowDrawn does both before calling it. Without a model the arrow stays as it is.
void FirstPersonMover::unequipNockedArrow() {
  CharacterModel* model = _characterModel.get();
  if (model == nullptr) return;
  setActive(model->ArrowHolder.get(), false);
  if (ArrowProjectile* arrow = _nockedArrow.get()) arrow->DestroyProjectile();
  _nockedArrow = nullptr;
  engine::Animator* cameraAnimator = GetCameraHolderAnimator();
  if (cameraAnimator != nullptr && cameraAnimator->isActiveAndEnabled())
    cameraAnimator->SetBool("HasNockedArrow", false);
  model->SetUpperBool("HasNockedArrow", false);
  _characterModelTargetX = 0.0f;
}

void FirstPersonMover::stopBowDrawSound() {
  WorldAudioSource* sound = _bowDrawSound.get();
  // The count guards against cutting off a foreign sound: if it was 7 when the draw began and is 8
  // now, the source has been started again for something else and is left playing.
  if (sound != nullptr && sound->IsInUse() && sound->GetPlayCount() == _bowDrawSoundPlayCount) sound->StopPlaying();
  _bowDrawSound = nullptr;
}

// Only a copy that is neither locally controlled nor on the server follows the shared state. The
// others set the roll themselves in tryExecuteBowCommands, and overwriting it could turn their
// arrow back.
void FirstPersonMover::onNockedArrowRotationChanged() {
  ArrowProjectile* arrow = _nockedArrow.get();
  const IFirstPersonMoverState* moverState = GetState();
  if (arrow == nullptr || moverState == nullptr || HasLocalControl() || Network::IsServer()) return;
  arrow->transform()->SetLocalEulerAngles(Vector3(0.0f, 0.0f, moverState->NockedArrowRotation()));
}

float FirstPersonMover::GetNockedArrowRotation() const {
  const ArrowProjectile* arrow = _nockedArrow.get();
  return arrow != nullptr ? arrow->transform()->localEulerAngles().z : 0.0f;
}

// A true result also means that GetPlayerCamera is not null, which tryReleaseNockedArrow relies
// on.
bool FirstPersonMover::IsPlayerCameraActive() const {
  const engine::Camera* camera = GetPlayerCamera();
  return camera != nullptr && camera->isActiveAndEnabled();
}

// ---- slow-motion aiming ------------------------------------------------------------------

void FirstPersonMover::tryEnageAimTime() {
  // This runs after each first bow command, so the test for running aim keeps the time scale from
  // being set over and over. It is limited to the main player because the scale applies to the
  // whole game. After a release there is no arrow, so aiming does not start again.
  if (!IsMainPlayer() || !_nockedArrow || _isSlowMoAiming) return;
  const AimTimeUpgrade* aimTime = GetUpgrade<AimTimeUpgrade>(UpgradeType::AimTime);
  // A scale of zero or less is refused, since the draw speed below is its reciprocal.
  if (aimTime == nullptr || aimTime->NewTimeScale <= 0.0f) return;
  _isSlowMoAiming = true;
  _slowMoAimEnergyDrain = aimTime->EnergyDrainPerSecond;
  if (TimeManager* time = TimeManager::Instance()) time->SetBaseTimeScale(aimTime->NewTimeScale);
  // The bow is drawn faster by the amount that time is slowed: at a scale of 0.25 the multiplier
  // is 4, and the two cancel out.
  if (CharacterModel* model = _characterModel.get())
    model->SetUpperFloat("BowDrawMultiplier", 1.0f / aimTime->NewTimeScale);
  if (engine::Animator* cameraAnimator = GetCameraHolderAnimator()) cameraAnimator->SetBool("IsSlowMoAiming", true);
}

void FirstPersonMover::stopSlowMoAiming() {
  // Robots that never slowed time also pass through here on release. The flag keeps them from
  // resetting the time scale of a player who is aiming.
  if (!_isSlowMoAiming) return;
  _isSlowMoAiming = false;
  if (TimeManager* time = TimeManager::Instance()) time->SetBaseTimeScale(1.0f);
  if (CharacterModel* model = _characterModel.get()) model->SetUpperFloat("BowDrawMultiplier", 1.0f);
  if (engine::Animator* cameraAnimator = GetCameraHolderAnimator()) cameraAnimator->SetBool("IsSlowMoAiming", false);
}

// ---- grenades ------------------------------------------------------------------------------

void FirstPersonMover::tryExecuteGrenadeCommands(IFPMoveCommandInput& moveCommand, bool isFirstExecution,
                                                 bool /*isOwner*/) {
  if (!isFirstExecution || _isUnbalanced || IsUsingAbility(UpgradeType::FlameBreath)) return;
  // Aiming comes before throwing, so a command that holds both the press and the release takes and
  // throws a grenade at once. The bow needs two commands for that.
  if ((!_aimingGrendade && moveCommand.AttackKeyDown()) || moveCommand.AttackKeyHeld()) tryAimGrenade();
  if (_aimingGrendade && moveCommand.AttackKeyUp()) tryThrowGrenade();
}

void FirstPersonMover::tryAimGrenade() {
  // A held key calls this with each command, so without this test it would pay for a new grenade
  // every time.
  if (_aimingGrendade) return;
  // Only the robot's own energy pays for a grenade (never a mount's).
  if (EnergySource* energy = Character::GetEnergySource()) {
    // Without the upgrade the price is 0, and the check below is made against that.
    const GrenadeUpgrade* grenadeUpgrade = GetUpgrade<GrenadeUpgrade>(UpgradeType::FireGrenade);
    const float cost = grenadeUpgrade != nullptr ? grenadeUpgrade->EnergyCost : 0.0f;
    if (!energy->CanConsume(cost)) {
      if (IsMainPlayer()) dispatchInsufficientEnergy(cost);
      return;
    }
    energy->Consume(cost);
  }
  ProjectileManager* projectiles = ProjectileManager::Instance();
  Grenade* grenade = projectiles != nullptr ? projectiles->CreateMortarProjectile(this) : nullptr;
  if (grenade == nullptr) return;
  _aimingGrendade = grenade;
  CharacterModel* model = _characterModel.get();
  if (WeaponModel* hand = model != nullptr ? model->GetWeaponModel(WeaponType::Grenade) : nullptr) {
    // The grenade takes the hand's position and rotation and follows it until the throw. Without a
    // hand model it stays where it was created.
    grenade->transform()->SetParent(hand->transform(), true);
    grenade->transform()->SetLocalPositionAndRotation(Vector3::zero(), Quaternion::identity());
  }
  if (model != nullptr) model->PlayUpper("AimGrenade");
}

void FirstPersonMover::tryThrowGrenade() {
  Grenade* grenade = _aimingGrendade.get();
  if (CharacterModel* model = _characterModel.get()) model->PlayUpper("ThrowGrenade");
  if (grenade != nullptr) {
    // The grenade is freed from the hand before it is thrown, so the hand's movement no longer
    // carries it along.
    grenade->transform()->SetParent(nullptr, true);
    grenade->Throw(GetGrenadeLaunchVelocity());
  }
  // The handle is cleared even if the grenade no longer exists, so the next press can take a new
  // one.
  _aimingGrendade = nullptr;
}
