// The robot's lifecycle on the network, its control, teams, AI and input
// switches, and the small services every robot kind shares.
#include "robots/Character.h"

#include <cmath>

#include "ai/controllers/AIController.h"
#include "ai/controllers/AIManager.h"
#include "arena/AutomatedLaserManager.h"
#include "combat/abilities/EnergySource.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/WorldQueries.h"
#include "core/persistence/ExperimentalBranchManager.h"
#include "engine/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/net/NetSession.h"
#include "engine/net/NetworkModule.h"
#include "engine/physics/Rigidbody.h"
#include "flow/GameModeManager.h"
#include "input/PlayerInputController.h"
#include "online/MultiplayerPlayerInfoManager.h"
#include "online/MultiplayerSpectateManager.h"
#include "robots/CharacterTracker.h"
#include "story/space/EscortSlotTracker.h"
#include "voxels/bodyparts/DamageSourceType.h"

using engine::net::Network;

// Awake resets the life flags and finds components, then Attached and Detached record whether the
// robot has a network entity. IsDetached joins that flag to the live session, and the identity
// queries ask it before they touch entity() or state(), which may be null. A kill announced by the
// server arrives as a replicated flag, is stamped with a time in a callback and is acted on in
// Update. The robot enters CharacterTracker in Start and Attached and leaves it in OnDestroy, or
// earlier in Detached where the game mode wants that.
Character::Character() = default;

// A copy (a robot built from a stored template) starts its own life: nothing
// of the source's network, control, damage or camera carries over.
Character::Character(const Character& other)
    : EntityEventListener<ICharacterState>(other),
      CharacterType(other.CharacterType),
      CharacterCategory(other.CharacterCategory),
      CharacterName(other.CharacterName),
      CharacterPortraitSprite(other.CharacterPortraitSprite),
      IsPlayerTeam(other.IsPlayerTeam),
      IsNeutral(other.IsNeutral),
      MaxSpeed(other.MaxSpeed),
      MaxLegsRotation(other.MaxLegsRotation),
      CollisionRadius(other.CollisionRadius),
      SpawnID(other.SpawnID),
      SpawnCost(other.SpawnCost),
      MinTwitchAutoSpawnTier(other.MinTwitchAutoSpawnTier),
      MaxTwitchAutoSpawnTier(other.MaxTwitchAutoSpawnTier),
      EliteBitsCost(other.EliteBitsCost),
      NameTagAttachOverride(other.NameTagAttachOverride),
      KickedVelocityMagnitude(other.KickedVelocityMagnitude),
      DisableMindTransfers(other.DisableMindTransfers),
      DisableMindTransfersIfInactive(other.DisableMindTransfersIfInactive),
      CanBeEscorted(other.CanBeEscorted),
      SupportPartialMoveSpeed(other.SupportPartialMoveSpeed),
      _cameraLookAtSpeedMultiplier(other._cameraLookAtSpeedMultiplier) {}

// ---- lifecycle -------------------------------------------------------------

void Character::Awake() {
  _isAlive = true;
  _isDetached = false;
  _hasNameTag = false;
  // Negative means that no kill has been reported; Update tests for a value above 0. The speed
  // override below works alike: GetBaseMoveSpeed falls back to MaxSpeed unless it is above 0.
  _timeKilledByServer = -1.0f;
  _moveSpeedOverride = -1.0f;
  _timeCreated = engine::Time::time();
  _killedByAttackID = -1;
  // Room for 64 attack ids up front, so recording a hit does not allocate until the robot has been
  // damaged by more attacks than that.
  _damagedByAttackIDs.reserve(kAttacksRemembered);
  _rigidBody = GetComponent<engine::Rigidbody>();
  _aiController = GetComponent<AIController>();
  _energySource = GetComponent<EnergySource>();
}

// Const although it may fill the cache, because the reference is mutable; GetVelocity depends on
// that. The result can be null, so callers check it.
engine::Rigidbody* Character::rigidBody() const {
  // A body added after the robot woke is found on first use.
  if (!_rigidBody.assigned()) _rigidBody = GetComponent<engine::Rigidbody>();
  return _rigidBody.get();
}

AIController* Character::aiController() const {
  if (!_aiController.assigned()) _aiController = GetComponent<AIController>();
  return _aiController.get();
}

EnergySource* Character::GetEnergySource() const {
  if (!_energySource.assigned()) _energySource = GetComponent<EnergySource>();
  return _energySource.get();
}

void Character::OnEnable() {
  // The flag starts false, so the first enabling does nothing here; the rest is for a robot that
  // lost its entity and is switched on again.
  if (!_isDetached) return;
  // Only the server can put an object back on the network.
  engine::net::NetSession* session = Network::session();
  // The template id stays 0 until Attached has seen an entity, so a robot that never was on the
  // network has nothing to be attached with.
  if (session == nullptr || !session->IsServer() || _networkTemplateId == 0) return;
  engine::net::NetEntity* entity = engine::net::AttachObject(*session, _networkTemplateId, *gameObject());
  if (entity == nullptr) return;
  // ControlLost may have cleared _hasLocalControl by now, so the lasting flag decides whether
  // control is taken back.
  if (_hasEverHadLocalControl) {
    engine::Debug::Log("Character. OnEnable. Network.TakeControl");
    entity->TakeControl();
  }
  // Who drives the robot is held in the replicated state and not in the robot, so it is written
  // once the entity exists.
  if (!IsPlayerTeam) {
    if (ICharacterState* characterState = state()) characterState->SetIsAIControlled(true);
  }
}

void Character::Start() {
  // Tracking comes before the event, so a CharacterStarted listener already finds the robot
  // tracked. Attached makes the same call, so the tracker can be told of one robot twice.
  if (CharacterTracker* tracker = CharacterTracker::Instance())
    tracker->TrackLivingCharacter(this);
  else
    engine::Debug::LogError("CharacterTracker.Instance is null!");
  if (GlobalEventManager* events = GlobalEventManager::Instance())
    events->Dispatch<Character*>(GlobalEvents::CharacterStarted, this);
}

void Character::OnDestroy() {
  // Detached stops tracking only in some game modes; in the others this call is what removes the
  // robot.
  if (CharacterTracker* tracker = CharacterTracker::Instance()) tracker->StopTrackingCharacter(this);
}

void Character::Update() {
  // A client never keeps a robot alive more than 2 s after the server said it
  // was killed, even when the killing blow was not replayed here.
  if (Network::IsClient() && _isAlive && _timeKilledByServer > 0.0f &&
      engine::Time::time() > _timeKilledByServer + 2.0f) {
    // The flag goes down before onDeath, which expects its callers to have done so, and this also
    // keeps the branch from running again next frame. With a stamp of 10.0 it runs on the first
    // frame later than 12.0. Killer, damage type and attack are unknown here, hence null, None and
    // -1.
    _isAlive = false;
    onDeath(nullptr, DamageSourceType::None, -1);
  }
  updateCameraRotation();
}

// ---- network ---------------------------------------------------------------

void Character::Attached() {
  ICharacterState* characterState = state();
  // The server runs the AI of computer robots.
  if (characterState != nullptr && characterState->IsAIControlled() && Network::IsClient() && Network::IsRunning()) {
    if (AIController* ai = aiController()) ai->SetEnabled(false);
  }
  _isDetached = false;
  // Remembered now because the entity is gone by the time OnEnable needs the id.
  if (entity() != nullptr) _networkTemplateId = entity()->templateId();
  if (GameModeManager::ShouldDisableAllAIOnStart()) DisableAI();
  if (characterState != nullptr)
    characterState->AddCallback("HasBeenKilled",
                                engine::Delegate<void()>::Bind(this, &Character::onHasBeenKilledChanged));
  if (CharacterTracker* tracker = CharacterTracker::Instance()) tracker->TrackLivingCharacter(this);
}

void Character::Detached() {
  // The delegate is built again from the same object and method as in Attached. Change the two
  // together, or the callback stays registered.
  if (ICharacterState* characterState = state())
    characterState->NetworkState().RemoveCallback(
        "HasBeenKilled", engine::Delegate<void()>::Bind(this, &Character::onHasBeenKilledChanged));
  _isDetached = true;
  if (GameModeManager::ShouldStopTrackingDetachedCharacters()) {
    if (CharacterTracker* tracker = CharacterTracker::Instance()) tracker->StopTrackingCharacter(this);
  }
}

// Only a kill starts the 2 s count: the first state a client receives carries
// the flag too, unset, and must not doom a living robot.
void Character::onHasBeenKilledChanged() {
  const ICharacterState* characterState = state();
  if (characterState != nullptr && characterState->HasBeenKilled()) _timeKilledByServer = engine::Time::time();
}

void Character::ControlGained() {
  _hasLocalControl = true;
  // ControlLost leaves this flag set; OnEnable reads it when the robot returns to the network.
  _hasEverHadLocalControl = true;
}

void Character::ControlLost() { _hasLocalControl = false; }

// False is a promise to callers that entity() and state() are both non-null, and many dereference
// them straight after asking. The entity is checked before its session is fetched, since the
// session is reached through it.
bool Character::IsDetached() const {
  if (_isDetached) return true;
  // The robot's own network (one per game; tests run several in one process).
  const engine::net::NetEntity* networkEntity = entity();
  if (networkEntity == nullptr) return true;
  const engine::net::NetSession& session = networkEntity->session();
  return !session.IsRunning() || !session.IsConnected() || !networkEntity->IsAttached() || state() == nullptr;
}

bool Character::IsEntityOwner() const { return Network::IsServer(); }

engine::net::NetworkId Character::GetNetworkID() const {
  if (IsDetached()) return {};
  return entity()->networkId();
}

engine::net::NetConnection* Character::GetControllerConnectionServer() const {
  if (IsDetached() || !Network::IsServer()) return nullptr;
  return entity()->controller();
}

std::string Character::GetPlayFabID() const {
  if (IsDetached()) return {};
  return state()->PlayFabID();
}

bool Character::IsBeingSpectated() const {
  const MultiplayerSpectateManager* spectating = MultiplayerSpectateManager::Instance();
  if (spectating == nullptr) return false;
  const std::string& spectated = spectating->GetCurrentlySpectatedPlayFabID();
  // The empty test matters: a detached robot's id is empty too and would otherwise match when
  // nobody is being spectated.
  return !spectated.empty() && spectated == GetPlayFabID();
}

// A detached robot asks with the empty id, so the manager decides which index that gives.
int Character::GetMultiplayerTeamIndex() const { return MultiplayerPlayerInfoManager::GetTeamIndex(GetPlayFabID()); }

void Character::DestroyIfAlive() {
  if (!IsAttachedAndAlive()) return;
  // IsAttachedAndAlive has ensured that the entity exists. The session is fetched first because
  // the entity is given up below. On a client in multiplayer neither branch applies and the robot
  // stays.
  engine::net::NetSession& session = entity()->session();
  if (session.IsSinglePlayer()) {
    // The entity goes with its object, as destroying a networked object does.
    session.Detach(entity());
    engine::Destroy(gameObject());
  } else if (session.IsServer()) {
    session.Destroy(entity());
  }
}

float Character::GetTimeSinceCreation() const { return engine::Time::time() - _timeCreated; }

void Character::detachFromNetwork() {
  if (engine::net::NetEntity* networkEntity = entity()) networkEntity->session().Detach(networkEntity);
  // Set even when there was no entity, so IsDetached is true from here on and a later OnEnable
  // takes the re-attach path.
  _isDetached = true;
}

// ---- who the robot is ------------------------------------------------------

bool Character::IsAIControlled() const { return !IsDetached() && state()->IsAIControlled(); }

// Does not ask whether the robot is alive; IsAlivePlayer does. A detached robot is neither a
// player nor AI-controlled, so one answer is not the negation of the other. The IsDetached test
// must stay ahead of state().
bool Character::IsPlayer() const { return IsPlayerTeam && !IsNeutral && !IsDetached() && !state()->IsAIControlled(); }

bool Character::IsAliveAndNotAIControlled() const { return _isAlive && !IsDetached() && !state()->IsAIControlled(); }

bool Character::IsAlivePlayer() const { return IsPlayerTeam && !IsNeutral && IsAliveAndNotAIControlled(); }

bool Character::IsMainPlayer() const {
  const CharacterTracker* tracker = CharacterTracker::Instance();
  return tracker != nullptr && tracker->GetPlayer() == this;
}

// Looks at the local AI component, while IsAIControlled reads the replicated flag. They can
// differ: on a client, Attached switches off the component of a robot whose flag is set.
bool Character::IsAIEnabled() const {
  const AIController* ai = aiController();
  return ai != nullptr && ai->enabled();
}

bool Character::IsOnSameTeam(const Character* other) const {
  // In these modes one setting answers for everybody and `other` is not looked at, so even null
  // can give true.
  if (GameModeManager::IsBattleRoyale() || GameModeManager::IsMultiplayerDuel()) {
    return GameplayVariablesData::IsAnotherPlayerInLBSorDuelInTheSameTeam();
  }
  return other != nullptr && other->IsPlayerTeam == IsPlayerTeam;
}

bool Character::IsOnSameTeamAndNeutrality(const Character* other) const {
  // The null test is still needed after IsOnSameTeam, which may return true for null in the modes
  // above.
  return IsOnSameTeam(other) && other != nullptr && other->IsNeutral == IsNeutral;
}

// ---- AI and input ----------------------------------------------------------

void Character::DisableAI() {
  if (AIController* ai = aiController()) ai->SetEnabled(false);
}

void Character::ActivateAI() {
  // Switching on needs a living, attached robot, while DisableAI works at any time.
  if (!IsAttachedAndAlive()) return;
  if (AIController* ai = aiController()) ai->SetEnabled(true);
}

void Character::WaitThenActivateAI(float waitTime) { StartRoutine(waitThenActivateAI(waitTime)); }

engine::Routine Character::waitThenActivateAI(float waitTime) {
  co_await engine::Wait::Seconds(waitTime);
  // The life and network checks run after the wait, so a robot that died or was detached meanwhile
  // keeps its AI off.
  ActivateAI();
}

// Stops both drivers, AI and player. EnablePlayerInput brings back only the player's side; the AI
// needs ActivateAI.
void Character::DisableInput() {
  if (AIController* ai = aiController()) ai->SetEnabled(false);
  if (auto* input = GetComponent<PlayerInputController>()) input->SetEnabled(false);
}

void Character::EnablePlayerInput() {
  auto* input = GetComponent<PlayerInputController>();
  if (input == nullptr) return;
  input->SetEnabled(true);
  // Sent after the controller is enabled, and not at all for a robot without one. The event does
  // not say which robot it was.
  if (GlobalEventManager* events = GlobalEventManager::Instance()) events->Dispatch(GlobalEvents::PlayerInputEnabled);
}

// ---- other services --------------------------------------------------------

bool Character::IsValidMindTransferTarget() const {
  if (DisableMindTransfers) return false;
  if (DisableMindTransfersIfInactive && !IsAIEnabled()) return false;
  return !AutomatedLaserManager::IsTargetedByLaser(this);
}

bool Character::HasEscortSlotOpen() const {
  if (!CanBeEscorted) return false;
  const EscortSlotTracker* tracker = _escortSlotTracker.get();
  // No tracker means that GetEscortSlotTracker has not been called yet, so no slot can be taken.
  // This query does not create one.
  return tracker == nullptr || tracker->HasFreeEscortSlot();
}

EscortSlotTracker* Character::GetEscortSlotTracker() {
  if (!_escortSlotTracker) _escortSlotTracker = gameObject()->AddComponent<EscortSlotTracker>();
  return _escortSlotTracker.get();
}

// Negative puts `a` first. If one robot targets `a` at 20 units and two target `b` at 5 units, the
// result is -1, as distance counts only between equal target counts. Without an AIManager both
// counts are 0 and distance alone decides. Neither argument may be null.
int Character::CompareByTargetCountAndDistanceToThis(const Character* a, const Character* b) const {
  const AIManager* ai = AIManager::Instance();
  const int targetingA = ai != nullptr ? ai->GetNumEnemiesTargetingCharacter(a) : 0;
  const int targetingB = ai != nullptr ? ai->GetNumEnemiesTargetingCharacter(b) : 0;
  if (targetingA != targetingB) return targetingA < targetingB ? -1 : 1;
  const engine::Vector3 here = transform()->position();
  // Squared lengths sort the same way as lengths and spare the square roots.
  const float distanceA = (a->transform()->position() - here).sqrMagnitude();
  const float distanceB = (b->transform()->position() - here).sqrMagnitude();
  if (distanceA == distanceB) return 0;
  return distanceA < distanceB ? -1 : 1;
}

float Character::getRotationDiffFromMove(bool movedThisFrame, bool isMovingBack, bool isMovingForward,
                                         bool isMovingLeft, bool isMovingRight,
                                         const engine::Vector3& moveDirection) const {
  if (!movedThisFrame) return 0.0f;
  const float ownYaw = transform()->eulerAngles().y;
  const float moveYaw = WorldQueries::GetRotationYFromDirection(moveDirection);
  float difference = 0.0f;
  // Backing up counts only when no other direction is flagged. It adds half a turn so that the
  // legs stay in line with the body: with own yaw 0 and move yaw 180 the difference is 360, which
  // wraps to 0.
  if (isMovingForward || isMovingLeft || isMovingRight)
    difference = moveYaw - ownYaw;
  else if (isMovingBack)
    difference = moveYaw + 180.0f - ownYaw;
  else
    return 0.0f;
  // Wrapped into -180 .. 180, then limited to what the legs can turn.
  difference = std::fmod(difference, 360.0f);
  // The remainder keeps its sign and lies strictly between -360 and 360, so a single correction is
  // enough. Moving toward 10 with own yaw 350 gives -340, which becomes 20.
  if (difference > 180.0f) difference -= 360.0f;
  if (difference < -180.0f) difference += 360.0f;
  // A 90 degree sidestep with a limit of 45 turns the legs by 45; a limit of 0 keeps them
  // straight.
  return engine::Mathf::Clamp(difference, -MaxLegsRotation, MaxLegsRotation);
}

// The base aims at the robot's origin for every kind of attack. The overload with a closest
// position and GetPositionToRaycastFromEyes both call this one, so an override changes their
// results as well unless they are overridden too.
engine::Vector3 Character::GetPositionForAIToAimAt(bool /*isRangedAttack*/) const { return transform()->position(); }

engine::Vector3 Character::GetPositionToDeflectArrowsAt() const { return transform()->position(); }

engine::Vector3 Character::GetPositionForCharacterCollisionRadiusCheck(const Character* /*askingCharacter*/) const {
  return transform()->position();
}

// ---- velocity --------------------------------------------------------------

void Character::SetVelocity(const engine::Vector3& velocity) {
  if (engine::Rigidbody* body = rigidBody()) body->SetVelocity(velocity);
}

void Character::AddVelocity(const engine::Vector3& velocity) {
  // Builds on the body's present velocity, so pushes add up, whereas SetVelocity discards what was
  // there.
  if (engine::Rigidbody* body = rigidBody()) body->SetVelocity(body->velocity() + velocity);
}

engine::Vector3 Character::GetVelocity() const {
  const engine::Rigidbody* body = rigidBody();
  // Zero also stands for a robot without a body, so callers cannot tell that from standing still.
  return body != nullptr ? body->velocity() : engine::Vector3::zero();
}
