// The humanoid robot's life cycle: creation, the attach handler with every
// replicated-state callback, gaining control, the player's camera rig and
// input, the wait for construction at a spawn point, enabling and
// destruction.
#include "robots/FirstPersonMover.h"

#include "arena/PlayerCameraManager.h"
#include "combat/abilities/Ability.h"
#include "combat/upgrades/UpgradeCollection.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/TimeManager.h"
#include "core/util/StringUtils.h"
#include "engine/Log.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/net/NetSession.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "flow/GameModeManager.h"
#include "flow/levels/LevelManager.h"
#include "input/PlayerInputController.h"
#include "online/MultiplayerMatchManager.h"
#include "online/MultiplayerPlayerInfoManager.h"
#include "online/MultiplayerSpawnPoint.h"
#include "online/SpeedHackCommandMonitor.h"
#include "robots/CharacterModel.h"
#include "robots/CharacterTracker.h"
#include "ui/root/GameUIRoot.h"

using engine::net::Network;

// Defined here instead of in the header because the class holds a unique_ptr to
// SpeedHackCommandMonitor, which the header merely forward-declares. Construction and destruction
// of that member need the full type, and this file includes it.
FirstPersonMover::FirstPersonMover() = default;

// A copy (a robot built from a stored template) takes the template's designer
// values; its run-time state starts fresh.
FirstPersonMover::FirstPersonMover(const FirstPersonMover& other)
    : Character(other),
      CharacterModelTemplate(other.CharacterModelTemplate),
      AttackSpeed(other.AttackSpeed),
      OverrideDefaultUpperBodyAnimator(other.OverrideDefaultUpperBodyAnimator),
      KillOnHeadDamage(other.KillOnHeadDamage),
      IsMindSpaceCharacter(other.IsMindSpaceCharacter),
      HammerIdleRightFractionPerMoveRight(other.HammerIdleRightFractionPerMoveRight),
      HammerIdleRightFractionPerRotation(other.HammerIdleRightFractionPerRotation),
      BaseAnimatorRunSpeed(other.BaseAnimatorRunSpeed),
      OneLeggedAnimatorRunSpeedMultiplier(other.OneLeggedAnimatorRunSpeedMultiplier),
      HorizontalMovementRequiredForSideStrike(other.HorizontalMovementRequiredForSideStrike),
      RotationForSideStrike(other.RotationForSideStrike),
      CrawlingMoveSpeedMultiplier(other.CrawlingMoveSpeedMultiplier),
      KillIfNoLegs(other.KillIfNoLegs),
      FloorColliderOffserMultiplier(other.FloorColliderOffserMultiplier),
      WeaponEnvironmentImpactPitch(other.WeaponEnvironmentImpactPitch),
      ScaleKickProbesWithCharacter(other.ScaleKickProbesWithCharacter),
      JumpVelocity(other.JumpVelocity),
      NotGroundedTimeToAllowJump(other.NotGroundedTimeToAllowJump),
      AdditionalGroundedBuffer(other.AdditionalGroundedBuffer),
      CenterOfCharacterOffset(other.CenterOfCharacterOffset),
      GravityMultiplier(other.GravityMultiplier),
      BigTargetJumpAngle(other.BigTargetJumpAngle),
      CrawlingDragJumpVelocity(other.CrawlingDragJumpVelocity),
      CursorRotationSpeedHorizontal(other.CursorRotationSpeedHorizontal),
      CursorRotationSpeedVertical(other.CursorRotationSpeedVertical),
      MinCameraTilt(other.MinCameraTilt),
      MinCameraTiltHammer(other.MinCameraTiltHammer),
      MaxCameraTilt(other.MaxCameraTilt),
      RidingTorsoAttackOffset(other.RidingTorsoAttackOffset),
      IsUsingMagBoots(other.IsUsingMagBoots) {}

// Must stay in a source file that includes SpeedHackCommandMonitor.h: deleting through the
// unique_ptr needs the complete type.
FirstPersonMover::~FirstPersonMover() = default;

// The cached pointer is not cleared on detaching; this test hides it instead. Read the state
// through here and not through _state, or a detached robot may use a state that no longer belongs
// to it.
IFirstPersonMoverState* FirstPersonMover::GetState() const { return IsDetached() ? nullptr : _state; }

// False also while detached, so a false result does not prove that the robot is still being built.
bool FirstPersonMover::HasConstructionFinished() const {
  const IFirstPersonMoverState* moverState = GetState();
  return moverState != nullptr && moverState->HasConstructionFinished();
}

// True in both stages of building: waiting for the start (waiting true), and started but not done
// (waiting false, finished false). With waiting false and finished true it is false. A detached
// robot gives false here and in HasConstructionFinished, so the two are not opposites.
bool FirstPersonMover::IsBeingConstructed() const {
  const IFirstPersonMoverState* moverState = GetState();
  if (moverState == nullptr) return false;
  return moverState->IsWaitingForConstruction() || !moverState->HasConstructionFinished();
}

// Hands out the address of a template shared by all robots; the caller does not own it.
const engine::Template* FirstPersonMover::GetCameraHolderTemplate() const {
  return &PlayerCameraManager::MechCameraTransformTemplate;
}

// ---- creation, enabling, destruction ---------------------------------------

void FirstPersonMover::Awake() {
  Character::Awake();
  // Room for 32 characters is set aside once, so storing a hit reaction's name up to that length
  // needs no allocation in the middle of a fight.
  _hitReactionName.reserve(32);
  _lastAttackIDsLanded.Clear();
  _lastAttackIDsDeflected.Clear();
  _moveSpeedMultiplier = 1.0f;
  // The component references are looked up once and kept. Either may come back empty, which is why
  // the controller is tested before its radius is read below.
  _upgradeCollection = GetComponent<UpgradeCollection>();
  _characterController = GetComponent<engine::CharacterController>();
  _cameraLookAtSpeedMultiplier = 1.0f;
  _timeToStopBeingKnockedOver = -1.0f;
  _characterModelTargetX = 0.0f;
  _latestServerFrameWithKickGarbageSoundPlayed = -1;
  _headArrayPositionsForLethalDamage.clear();
  // The capsule radius is in local units, so it is scaled by the transform's x scale: a radius of
  // 0.5 at scale 2 gives a ray-cast radius of 1. It is computed once here, so a later change of
  // scale does not reach it through this code.
  if (const engine::CharacterController* controller = _characterController.get())
    _rayCastCollisionRadius = controller->radius() * transform()->localScale().x;
  createPlayerCamera(false);
  // The input clock starts at creation. Left at its default of 0, a robot created 300 s into the
  // game would look as if it had been without input for 300 s.
  _lastInputReceivedTime = engine::Time::time();
}

// Enabling can come before the robot has a model, and then there are no weapon animator properties
// to refresh.
void FirstPersonMover::OnEnable() {
  Character::OnEnable();
  if (_characterModel) RefreshWeaponAnimatorProperties();
}

void FirstPersonMover::OnDestroy() {
  destroyStunnedIdleParticles();
  // Empties the list but leaves the optional set, so a later GetAbility finds an empty list and
  // returns null.
  if (_abilities) _abilities->clear();
  // The event manager may already be gone when the game shuts down. While it lives, the delegates
  // bound to this robot have to be taken out, or a later dispatch would call into a destroyed
  // object. Each flag tells whether its listener was added, and the delegate is bound to the same
  // object and method as when it was added.
  if (GlobalEventManager* events = GlobalEventManager::Instance()) {
    if (_hasAddedUpgradeListener)
      events->RemoveEventListener<UpgradeDescription*>(
          GlobalEvents::UpgradeCompleted,
          engine::Delegate<void(UpgradeDescription*)>::Bind(this, &FirstPersonMover::onUpgradeCompleted));
    if (_hasAddedEventListeners)
      events->RemoveEventListener(
          GlobalEvents::PlayerPushesGarbageSettingChanged,
          engine::Delegate<void()>::Bind(this, &FirstPersonMover::onPlayerPushesGarbageSettingUpdated));
  }
  // The base class goes last, after this class has let go of its own particles, abilities and
  // listeners.
  Character::OnDestroy();
}

// ---- the attach handler and the state callbacks -----------------------------

void FirstPersonMover::Attached() {
  // The base class attaches first, then the state is cached, since every later step here reads or
  // writes it. If the state is not of the humanoid kind, the handler stops before any callback or
  // listener is registered.
  Character::Attached();
  _state = dynamic_cast<IFirstPersonMoverState*>(state());
  IFirstPersonMoverState* moverState = GetState();
  if (moverState == nullptr) return;
  // The entity's transform slot follows this robot's own transform (the
  // package binds the object it built the entity for).
  if (IsEntityOwner()) {
    // In multiplayer, isReadyToInitializeCharacter holds back the model and upgrades until this
    // flag is true, so the owner raises it as part of attaching.
    moverState->SetHasInitialNetworkPackageBeenSent(true);
    // An index of -1 means that no emote is playing.
    moverState->SetActiveEmoteIndex(-1);
  }
  // Every robot starts with its camera rig and input off. ControlGained switches them on for the
  // robot that the local player steers, so other robots on this peer do not compete for the view
  // or the keys.
  SetCameraHolderEnabled(false);
  DisableMainPlayerInput();
  registerStateCallbacks(*moverState);
  // The monitor exists just on a multiplayer server and for robots that are not run by AI, whose
  // commands come from a player. Elsewhere the pointer stays null and must be tested before use.
  if (Network::IsServer() && !Network::IsSinglePlayer() && !moverState->IsAIControlled())
    _speedHackCommandMonitor = std::make_unique<SpeedHackCommandMonitor>(this);
  if (moverState->IsAIControlled()) SetCameraAnimatorEnabled(false);
  const LevelManager* levels = LevelManager::Instance();
  // Remembers whether the level was still being spawned at this moment; without a level manager
  // the answer is false.
  _simulationWaitingForLevelToSpawn = levels != nullptr && levels->IsSpawningCurrentLevel();
  // Called directly as well as through its callback, so that a summoner already present in the
  // state at attach time is picked up without waiting for a change.
  refreshBeingSummonedByLink();
  // The flag keeps a second attach from adding the listener twice, and OnDestroy uses it to decide
  // on removal.
  if (!_hasAddedEventListeners) {
    _hasAddedEventListeners = true;
    if (GlobalEventManager* events = GlobalEventManager::Instance())
      events->AddEventListener(
          GlobalEvents::PlayerPushesGarbageSettingChanged,
          engine::Delegate<void()>::Bind(this, &FirstPersonMover::onPlayerPushesGarbageSettingUpdated));
  }
}

// Binds one handler to each replicated property. The handlers take no arguments: each reads the
// new value from the state when it runs, so it sees the current value and not the one that
// triggered it. Properties are matched by their text names, so renaming one in the state means
// changing the string here too; the compiler will not notice a mismatch.
void FirstPersonMover::registerStateCallbacks(IFirstPersonMoverState& moverState) {
  engine::net::NetState& s = moverState.NetworkState();
  using Callback = engine::Delegate<void()>;
  auto add = [&](const char* property, void (FirstPersonMover::*handler)()) {
    s.AddCallback(property, Callback::Bind(this, handler));
  };
  add("IsWaitingForConstruction", &FirstPersonMover::onWaitingForConstructionChanged);
  add("IsMoving", &FirstPersonMover::onIsMovingChanged);
  add("IsJumping", &FirstPersonMover::onIsJumpingChanged);
  add("IsMovingBack", &FirstPersonMover::onIsMovingBackChanged);
  add("RotationY", &FirstPersonMover::onRotationYChanged);
  add("TorsoTiltX", &FirstPersonMover::onTorsoTiltXChanged);
  add("CharacterModelRotationY", &FirstPersonMover::onCharacterModelRotationYChanged);
  add("LatestAttackServerFrame", &FirstPersonMover::onLatestAttackServerFrameChanged);
  add("LatestKickServerFrame", &FirstPersonMover::onLatestKickServerFrameChanged);
  add("IsAirCleaving", &FirstPersonMover::onIsAirCleavingChanged);
  add("PlayFabID", &FirstPersonMover::onPlayFabIDChanged);
  add("IsJetpackEngaged", &FirstPersonMover::onJetpackEngagedChanged);
  add("IsFalling", &FirstPersonMover::onIsFallingChanged);
  add("IsStunned", &FirstPersonMover::onIsStunnedChanged);
  add("AttackDirection", &FirstPersonMover::onAttackDirectionChanged);
  add("EquippedWeaponType", &FirstPersonMover::onEquippedWeaponTypeChanged);
  add("HammerIdleRight", &FirstPersonMover::onHammerIdleRightChanged);
  add("IsUsingCurrentAbility", &FirstPersonMover::onUsingCurrentAbilityChanged);
  add("NockedArrowRotation", &FirstPersonMover::onNockedArrowRotationChanged);
  add("CharacterWeAreRidingID", &FirstPersonMover::onCharacterWeAreRidingIDChanged);
  // Both dangling axes share a handler, so a change to either one refreshes the pair.
  add("DanglingX", &FirstPersonMover::onDanglingChanged);
  add("DanglingZ", &FirstPersonMover::onDanglingChanged);
  add("CurrentAbilityIndex", &FirstPersonMover::onCurrentAbilityIndexChanged);
  add("BeingSummonedBy", &FirstPersonMover::refreshBeingSummonedByLink);
  add("GetUpCount", &FirstPersonMover::onGetUpCountChanged);
  add("ActiveEmoteIndex", &FirstPersonMover::onActiveEmoteIndexChanged);
  add("IsOnFloorFromKick", &FirstPersonMover::onIsOnFloorFromKickChanged);
  add("HasRestrictedYRotationForMeleeAttack", &FirstPersonMover::onHasRestrictedYRotationForMeleeAttackChanged);
  add("LockedTorsoAngleYForMeleeAttack", &FirstPersonMover::onLockedTorsoAngleYForMeleeAttackChanged);
  add("LookForPlayerState", &FirstPersonMover::onLookForPlayerStateChanged);
  add("PlayerStartedAttack", &FirstPersonMover::onPlayerStartedAttackChanged);
  add("HoldAttackDirection", &FirstPersonMover::OnPlayerHoldAttackDirectionChanged);
}

// The peer with local control sets these flags while it runs its own commands; letting the
// replicated value in would overwrite its prediction with an older one. The state is used without
// a null test because these callbacks are registered only once Attached has found one, which
// leaves detachment as the case to check.
void FirstPersonMover::onIsMovingChanged() {
  if (HasLocalControl() || IsDetached()) return;
  SetIsMovingBools(GetState()->IsMoving());
}

void FirstPersonMover::onIsJumpingChanged() {
  if (HasLocalControl() || IsDetached()) return;
  SetIsJumpingBools(GetState()->IsJumping());
}

// Unlike the two handlers above, this one has no test for local control, so the controlling peer's
// legs follow the replicated flag too. It needs the model, which may not exist yet when the first
// change arrives.
void FirstPersonMover::onIsMovingBackChanged() {
  if (IsDetached() || !_characterModel) return;
  _characterModel->SetLegsBool("IsMovingBack", GetState()->IsMovingBack());
}

// Handles the end of the move alone; a change to true does nothing here. The owner and the
// controller are left out because they run the move themselves.
void FirstPersonMover::onIsAirCleavingChanged() {
  if (IsDetached() || IsEntityOwner() || HasLocalControl()) return;
  if (!GetState()->IsAirCleaving()) stopAirCleavingIfActive();
}

void FirstPersonMover::onPlayFabIDChanged() {
  if (IsDetached()) return;
  if (GlobalEventManager* events = GlobalEventManager::Instance())
    events->Dispatch<Character*>(GlobalEvents::CharacterGotPlayFabID, this);
}

// ---- gaining control ---------------------------------------------------------

void FirstPersonMover::ControlGained() {
  Character::ControlGained();
  IFirstPersonMoverState* moverState = GetState();
  // AI robots also gain control on the peer that runs them, but must not take over the camera,
  // input or tracked player. A missing state does not stop the method.
  if (moverState != nullptr && moverState->IsAIControlled()) return;
  // Outside multiplayer only the main player passes; in multiplayer any robot not run by AI does.
  if (!IsMainPlayer() && !GameModeManager::IsMultiplayer()) return;
  SetCameraHolderEnabled(true);
  // On a client the call above activates the rig's object but not the camera itself, so the camera
  // is switched on separately.
  if (Network::IsClient() && GameModeManager::IsMultiplayer()) SetPlayerCameraEnabled(true);
  // With false, a robot that lacks an input controller is not given one, yet the control-gained
  // event is still sent.
  EnableMainPlayerInput(false);
  CharacterTracker* tracker = CharacterTracker::Instance();
  // Outside multiplayer a living player keeps its place in the tracker; in multiplayer the robot
  // just gained always replaces it.
  if (tracker != nullptr && (!tracker->IsAnyPlayerAlive() || GameModeManager::IsMultiplayer()))
    tracker->SetPlayer(this);
  // A robot waiting to be built shows the upgrading camera and skips the clone activation, which
  // would otherwise play on a body that is not there yet.
  if (moverState != nullptr && moverState->IsWaitingForConstruction()) {
    if (engine::Animator* cameraAnimator = GetCameraHolderAnimator())
      cameraAnimator->SetBool("UpgradingInMultiplayer", true);
  } else if (GameModeManager::ShouldPlayCloneActivationOnControlGained()) {
    PlayCloneActivationAnimation();
  }
  if (GameUIRoot* root = GameUIRoot::Instance()) root->RefreshCursorEnabled();
  // The rest is for peers that are not the server: the client event and the clean-up of stray
  // listeners.
  if (Network::IsServer()) return;
  if (GlobalEventManager* events = GlobalEventManager::Instance())
    events->Dispatch(GlobalEvents::ClientGainedControlOfCharacter);
  if (!IsMainPlayer()) return;
  // One listener hears the game: the one on this robot's own camera.
  const std::vector<engine::AudioListener*> listeners = engine::AudioListener::registered();
  if (listeners.size() < 2) return;
  const engine::Camera* ownCamera = GetPlayerCamera();
  // Walks a copy of the registry, so a listener that leaves it when its object is switched off
  // does not disturb the loop. With three listeners, one of them on this robot's camera, the other
  // two are logged and switched off.
  for (engine::AudioListener* listener : listeners) {
    if (listener == nullptr) continue;
    if (ownCamera != nullptr && listener->gameObject() == ownCamera->gameObject()) continue;
    engine::Debug::Log(StringUtils::AddColor("We found audioListenrs that should not be here: ", engine::Color::red()) +
                       listener->gameObject()->name());
    // Switches off the whole object that carries the listener, along with everything else on it.
    listener->gameObject()->SetActive(false);
  }
}

// ---- camera rig and the player's input ----------------------------------------

void FirstPersonMover::SetCameraHolderEnabled(bool isEnabled) {
  GlobalEventManager* events = GlobalEventManager::Instance();
  // A client, a single-player game or a game without a network switches the whole rig object. Any
  // other case falls through to the server's branch at the end.
  if (Network::IsClient() || Network::IsSinglePlayer() || !Network::IsRunning()) {
    if (engine::Transform* holder = GetCameraHolder()) holder->gameObject()->SetActive(isEnabled);
    if (!isEnabled) return;
    // Has to follow the activation above, because refreshCameraWeaponBools skips an animator that
    // is not active and the camera would keep its old weapon flags.
    refreshCameraWeaponBools();
    if (events != nullptr) events->Dispatch(GlobalEvents::DestroyTemporaryPlayerCameras);
    return;
  }
  // A multiplayer server keeps the rig and switches only the camera.
  SetPlayerCameraEnabled(isEnabled);
  if (isEnabled && events != nullptr) events->Dispatch(GlobalEvents::DestroyTemporaryPlayerCameras);
}

// At most one of the two flags is true; with any other weapon in hand, or none, both are cleared.
void FirstPersonMover::refreshCameraWeaponBools() {
  engine::Animator* cameraAnimator = GetCameraHolderAnimator();
  if (cameraAnimator == nullptr || !cameraAnimator->isActiveAndEnabled()) return;
  cameraAnimator->SetBool("HasBow", _currentWeapon == WeaponType::Bow);
  cameraAnimator->SetBool("HasSpear", _currentWeapon == WeaponType::Spear);
}

// Looks the component up on first use and keeps it. While none is found, each call searches again,
// so a controller added later is still picked up; callers must expect null.
PlayerInputController* FirstPersonMover::GetPlayerInputController() {
  if (!_playerInputController) _playerInputController = GetComponent<PlayerInputController>();
  return _playerInputController.get();
}

void FirstPersonMover::EnableMainPlayerInput(bool addPlayerControllerIfMissing) {
  PlayerInputController* input = GetPlayerInputController();
  if (input == nullptr && addPlayerControllerIfMissing) {
    input = gameObject()->AddComponent<PlayerInputController>();
    // Stored at once, so that later calls return the new component without searching for it.
    _playerInputController = input;
  }
  if (input != nullptr) input->SetEnabled(true);
  refreshPlayerGarbagePusher();
  // Sent even when there is no input controller, so listeners must not take one for granted.
  if (GlobalEventManager* events = GlobalEventManager::Instance())
    events->Dispatch<Character*>(GlobalEvents::CharacterControlGained, this);
}

void FirstPersonMover::DisableMainPlayerInput() {
  if (PlayerInputController* input = GetPlayerInputController()) input->SetEnabled(false);
}

// ---- readiness and the wait for construction -------------------------------------

bool FirstPersonMover::isReadyToInitializeCharacter() const {
  // Outside multiplayer there is nothing to wait for. Online, the level, the state and the initial
  // package must all be there first; after that, either the player's upgrades and customization
  // have arrived or the robot carries a preconfigured upgrade collection. A player robot whose
  // record has not arrived and that has no such collection stays not ready.
  if (!GameModeManager::IsMultiplayer()) return true;
  if (!MultiplayerMatchManager::HasLoadedCurrentLevel()) return false;
  const IFirstPersonMoverState* moverState = GetState();
  if (moverState == nullptr || !moverState->HasInitialNetworkPackageBeenSent()) return false;
  const std::string playFabID = moverState->PlayFabID();
  if (!playFabID.empty() && MultiplayerPlayerInfoManager::HasPlayerStateWithUpgradesAndCustomization(playFabID))
    return true;
  return dynamic_cast<const PreconfiguredUpgradeCollection*>(_upgradeCollection.get()) != nullptr;
}

// Drives building from the replicated flag. Waiting hides body, armour and weapons; when waiting
// ends and construction is not finished, the closest spawn point plays the sequence. If
// construction has already finished, the sequence is not played again. Without a model or a spawn
// point that part is skipped.
void FirstPersonMover::onWaitingForConstructionChanged() {
  IFirstPersonMoverState* moverState = GetState();
  if (moverState == nullptr) return;
  const bool waiting = moverState->IsWaitingForConstruction();
  if (_characterModel) {
    if (waiting) {
      _characterModel->HideAllBodyPartsandArmor();
      _characterModel->SetAllWeaponModelsInactive();
    } else if (!moverState->HasConstructionFinished()) {
      if (MultiplayerSpawnPoint* point = MultiplayerMatchManager::GetSpawnPointClosestTo(transform()->position()))
        point->PlayConstructionSequenceForPlayer(this);
    }
  }
  // Runs whether or not the model exists, so the camera leaves the upgrading view as soon as
  // waiting ends.
  if (engine::Animator* cameraAnimator = GetCameraHolderAnimator())
    cameraAnimator->SetBool("UpgradingInMultiplayer", waiting);
}

engine::Routine FirstPersonMover::trySpawningPlayerWhoCouldNotFindSpawnPoint() {
  co_await engine::Wait::Seconds(1.0f);
  // One more try only: a robot that still finds no pad stays unbuilt.
  const IFirstPersonMoverState* moverState = GetState();
  // The state is read after the pause, since the robot may have been detached, sent back to
  // waiting or finished within that second. The search goes on only with waiting false and
  // finished false, the case of a robot whose building was due but has not completed.
  if (moverState == nullptr || moverState->IsWaitingForConstruction() || moverState->HasConstructionFinished())
    co_return;
  if (MultiplayerSpawnPoint* point = MultiplayerMatchManager::GetSpawnPointClosestTo(transform()->position()))
    point->PlayConstructionSequenceForPlayer(this);
}
