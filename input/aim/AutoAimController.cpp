/*
 * Runs lock-on as a state machine: LateUpdate() updates the current state, and that state calls
 * back into the queries, LockOnEnemy() and the state switch here. The queries take living
 * characters from the tracker, score them by angle, distance or screen position and, in two cases,
 * test the line of sight. LockOnEnemy() is the usual way to change the target; only switching
 * lock-on off clears it directly. The closest-enemy and clear-sight queries share two scratch
 * lists, so none of them may run while another is still using its list.
 */
#include "input/aim/AutoAimController.h"

#include <cmath>
#include <limits>

#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/PhysicsManager.h"
#include "core/WorldQueries.h"
#include "core/persistence/ExperimentalBranchManager.h"
#include "core/persistence/GameplayVariablesData.h"
#include "engine/Log.h"
#include "engine/core/Delegate.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "flow/GameFlowManager.h"
#include "input/aim/AutoAimState.h"
#include "robots/Character.h"
#include "robots/CharacterTracker.h"
#include "robots/FirstPersonMover.h"
#include "ui/settings/SettingsManager.h"
#include "ui/text/LocalizationManager.h"

// typeid on the dereferenced pointer gives the object's real class, so a derived state never
// matches its base: asking for TargetLockedState does not find the TapTargetLockedState instance.
bool AutoAimController::isExactly(const AutoAimState* state, const std::type_info& type) {
  return state != nullptr && typeid(*state) == type;
}

using engine::Vector3;

namespace {

// (b - a) wrapped into (-180, 180].
float signedAngleDelta(float a, float b) {
  // fmod keeps the sign of its first argument, so a negative result is lifted into [0, 360) before
  // the wrap. From 350 to 10 the difference is -340, which becomes 20; from 10 to 350 it is 340,
  // which becomes -20. Exactly half a turn stays +180.
  float delta = std::fmod(b - a, 360.0f);
  if (delta < 0.0f) delta += 360.0f;
  return delta > 180.0f ? delta - 360.0f : delta;
}

// Only a starting capacity: more candidates still fit, at the cost of an allocation.
constexpr std::size_t kReservedCandidates = 64;

}  // namespace

AutoAimController::AutoAimController() {
  // The order of the slots carries no meaning, because GetState() searches by type. A new state
  // class needs a slot here and a larger array in the header; without one, switching to it finds
  // null and does nothing.
  _states[0] = std::make_unique<FreeControlsState>(*this);
  _states[1] = std::make_unique<AutoTargetLockedState>(*this);
  _states[2] = std::make_unique<TargetLostState>(*this);
  _states[3] = std::make_unique<SearchForCurrentTarget>(*this);
  _states[4] = std::make_unique<SearchForNewTarget>(*this);
  _states[5] = std::make_unique<AssistBowAimingState>(*this);
  _states[6] = std::make_unique<CamTargetLockedState>(*this);
  _states[7] = std::make_unique<TapTargetLockedState>(*this);
  // Two is the most a query ever excludes: the player and the held target.
  _excluded.reserve(2);
  _candidates.reserve(kReservedCandidates);
}

AutoAimController::~AutoAimController() = default;

// ---------------------------------------------------------------- state

GameplayVariablesData& AutoAimController::GetGameVarData() const {
  return _gameVarData != nullptr ? *_gameVarData : ExperimentalBranchManager::GameVarData();
}

float AutoAimController::MaxDetectionDistance() const { return GetGameVarData().MaxDetectionDistance; }
float AutoAimController::MaxDetectionAngleX() const { return GetGameVarData().MaxDetectionAngleX; }
float AutoAimController::MaxDetectionAngleY() const { return GetGameVarData().MaxDetectionAngleY; }

bool AutoAimController::IsLockedInMelee() const {
  const Character* target = _lockedTarget.get();
  const FirstPersonMover* player = _player.get();
  return _lockingEnabled && target != nullptr && target->IsAlive() && player != nullptr &&
         player->HasMeleeWeaponEquipped();
}

SettingsManager* AutoAimController::GetSettingsManager() { return SettingsManager::Instance(); }

bool AutoAimController::PlayerHasBow() const {
  const FirstPersonMover* player = _player.get();
  return player != nullptr && player->HasBowEquiped();
}

// ---------------------------------------------------------------- the states

void AutoAimController::switchAimingState(AutoAimState* next) {
  // The new state becomes current before its EnterState() runs, so code called from there already
  // sees it as current. Entering the current state again skips ExitState() but repeats
  // EnterState(), which lets a state announce itself anew. The switch happens at once, inside the
  // caller's Update(), so a state should return right after asking for it.
  if (next == nullptr) return;
  if (_currentState != nullptr && _currentState != next) _currentState->ExitState();
  _currentState = next;
  next->EnterState();
}

void AutoAimController::DispatchEvent(const char* eventName) {
  if (GlobalEventManager* events = GlobalEventManager::Instance())
    events->Dispatch<AutoAimController*>(eventName, this);
}

// ---------------------------------------------------------------- locking

void AutoAimController::LockOnEnemy(Character* character, bool breakLockIfOutOfRange) {
  bool targetChanged = false;
  if (_lockedTarget.get() != character) {
    _lockedTarget = character;
    targetChanged = true;
  }
  // A change of mode alone counts as a change too: turning an automatic lock into a manual one on
  // the same target still writes the key state and sends the event. Both fields are set before the
  // dispatch, so listeners read the new values.
  const bool oldMode = _breakLockIfOutOfRange;
  _breakLockIfOutOfRange = breakLockIfOutOfRange;
  if (oldMode == breakLockIfOutOfRange && !targetChanged) return;
  if (FirstPersonMover* player = _player.get()) {
    // On a release only the flag is written and no new id, so the flag decides whether the id
    // matters.
    player->SetHaveCameraTarget(character != nullptr);
    if (character != nullptr) player->SetLockedTargetNetworkID(character->GetNetworkID());
  }
  DispatchEvent(GlobalEvents::LockedTargetChanged);
}

// Also returns a manual lock to automatic mode. With no target and the mode already automatic it
// does nothing, so states can call it repeatedly without sending more events.
void AutoAimController::DropTarget() { LockOnEnemy(nullptr, true); }

void AutoAimController::SetAutoLockingEnabled(bool value) {
  if (value) {
    const SettingsManager* settings = GetSettingsManager();
    // Without a settings manager lock-on is allowed; with one, its toggle decides.
    _lockingEnabled = settings == nullptr || settings->GetShowAutoAimToggle();
    if (_lockingEnabled) {
      DispatchEvent(GlobalEvents::LockingOnTargetEnabled);
      return;
    }
  }
  // Off, or refused by the settings: the target goes without changing the
  // lock mode and without a "LockedTargetChanged".
  _lockingEnabled = false;
  _lockedTarget = nullptr;
  if (FirstPersonMover* player = _player.get()) player->SetHaveCameraTarget(false);
  // Both events go out each time this ends in off, even if lock-on was off before, so listeners
  // must cope with repeats.
  DispatchEvent(GlobalEvents::LockingOnTargetDisabled);
  DispatchEvent(GlobalEvents::OnTargetLost);
}

// The shared gate of the searches: the round has started, and both the player and the tracker
// exist.
bool AutoAimController::canQuery() const {
  const GameFlowManager* flow = GameFlowManager::Instance();
  return flow != nullptr && flow->HasRoundStarted() && _player && _characterTracker;
}

bool AutoAimController::TryGetClosestEnemyInRange(Character*& enemy, bool exludeCurrentTarget) {
  enemy = nullptr;
  if (!canQuery()) return false;
  FirstPersonMover* player = _player.get();
  Character* target = _lockedTarget.get();
  _excluded.clear();
  _excluded.push_back(player);
  // Leaving out the held target lets any other valid opponent win. The fallback below then returns
  // the held target only when nobody else qualifies, and both search states rely on this to tell a
  // new enemy from the old one.
  if (exludeCurrentTarget && target != nullptr) _excluded.push_back(target);
  const GameplayVariablesData& data = GetGameVarData();
  const bool bow = player->HasBowEquiped();
  const float range = bow ? data.MaxBowTargetingDistance : data.MaxDetectionDistance;
  const float heightLimit = bow ? -1.0f : data.MaxYDiff;
  enemy = _characterTracker->GetClosestLivingActiveOpponentOf(player, _excluded, heightLimit, range,
                                                              data.MaxDetectionAngleY);
  // With no other opponent the held target stays the answer, unless it died.
  if (enemy == nullptr && target != nullptr && target->IsAlive()) enemy = target;
  // True does not prove that the enemy is near or in front: the fallback tests only that the held
  // target is alive.
  return enemy != nullptr;
}

float AutoAimController::GetRotationDeltaToPlayerY(float playerRotationY, const Vector3& playerPosition,
                                                   const Character* character) const {
  const Vector3 direction = GetAimPoint(character) - playerPosition;
  // A positive result means that the character lies at a larger yaw than the reference, which the
  // side query treats as right.
  return signedAngleDelta(playerRotationY, WorldQueries::GetRotationYFromDirection(direction));
}

float AutoAimController::GetRotationDeltaToPlayerX(float playerRotationX, const Vector3& playerPosition,
                                                   const Character* character) const {
  const Vector3 direction = GetAimPoint(character) - playerPosition;
  return signedAngleDelta(playerRotationX, WorldQueries::GetRotationXFromDirection(direction));
}

Character* AutoAimController::GetCharacterToTheSideOfPlayerRotation(bool directionIsRight) const {
  if (!canQuery()) return nullptr;
  const FirstPersonMover* player = _player.get();
  // Sides are measured from the robot's facing, not from the locked target. With enemies at 20, 50
  // and -10 degrees, right picks the one at 20 and left the one at -10. Neither range nor sight is
  // tested.
  const float referenceYaw = WorldQueries::GetRotationYFromDirection(player->transform()->forward());
  const Vector3 referencePoint = player->transform()->position();
  const Character* target = _lockedTarget.get();
  Character* best = nullptr;
  float bestDelta = std::numeric_limits<float>::infinity();
  for (Character* c : _characterTracker->GetAllLivingCharacters()) {
    if (c == nullptr || c == target || !CharacterTracker::IsEnemy(c)) continue;
    const float delta = GetRotationDeltaToPlayerY(referenceYaw, referencePoint, c);
    // An enemy at exactly 0 belongs to neither side, and one directly behind, at +180, counts as
    // right.
    if (directionIsRight ? !(delta > 0.0f) : !(delta < 0.0f)) continue;
    // The first of equal angles wins, as a stable ordering would give.
    if (std::fabs(delta) < bestDelta) {
      bestDelta = std::fabs(delta);
      best = c;
    }
  }
  return best;
}

// Rays are cast lazily, best score first, so usually few are needed. With scores 5, 12 and 8 the
// first is tested, then 8 if that one is blocked, then 12. Each blocked candidate is set to null,
// which shortens the search by one every round and guarantees that the loop ends.
Character* AutoAimController::pickWithClearSight() {
  for (;;) {
    std::size_t best = _candidates.size();
    for (std::size_t i = 0; i < _candidates.size(); ++i) {
      if (_candidates[i].character == nullptr) continue;
      // An index equal to the list size means that nothing has been picked yet. The strict
      // comparison keeps the earlier of two equal scores.
      if (best == _candidates.size() || _candidates[i].score < _candidates[best].score) best = i;
    }
    if (best == _candidates.size()) return nullptr;
    Character* c = _candidates[best].character;
    if (HasClearLineOfSight(GetAimPoint(c))) return c;
    _candidates[best].character = nullptr;
  }
}

Character* AutoAimController::GetCharacterClosestToPlayerCenterRotation() {
  if (!canQuery()) return nullptr;
  const FirstPersonMover* player = _player.get();
  const float referenceYaw = WorldQueries::GetRotationYFromDirection(player->transform()->forward());
  const float referencePitch = player->GetTorsoRotationX();
  const Vector3 referencePoint = player->GetCenterOfChestPosition();
  _candidates.clear();
  for (Character* c : _characterTracker->GetAllLivingCharacters()) {
    if (c == nullptr || !CharacterTracker::IsEnemy(c)) continue;
    // Yaw and pitch errors weigh the same: 10 degrees aside and 5 below score 15, which beats 16
    // degrees aside at level height. The locked target is not left out here, so it can be picked
    // again.
    const float score = std::fabs(GetRotationDeltaToPlayerY(referenceYaw, referencePoint, c)) +
                        std::fabs(GetRotationDeltaToPlayerX(referencePitch, referencePoint, c));
    _candidates.push_back({c, score});
  }
  return pickWithClearSight();
}

Character* AutoAimController::GetCharacterClosestToScreenCenter(const engine::Camera* camera) {
  if (camera == nullptr || !canQuery()) return nullptr;
  const engine::Rect pixels = camera->pixelRect();
  const float centreX = pixels.x() + pixels.width() * 0.5f;
  const float centreY = pixels.y() + pixels.height() * 0.5f;
  _candidates.clear();
  for (Character* c : _characterTracker->GetAllLivingCharacters()) {
    if (c == nullptr || !CharacterTracker::IsEnemy(c)) continue;
    const Vector3 screen = camera->WorldToScreenPoint(GetAimPoint(c));
    if (screen.z <= 0.0f) continue;  // behind the camera
    const float dx = screen.x - centreX;
    const float dy = screen.y - centreY;
    // The squared distance gives the same order without a square root; an offset of 30 by 40
    // pixels scores 2500. Points outside the view are kept, so a caller that needs the target
    // inside some area must test that itself.
    _candidates.push_back({c, dx * dx + dy * dy});
  }
  return pickWithClearSight();
}

bool AutoAimController::IsInRange(const Character* target) const {
  const FirstPersonMover* player = _player.get();
  if (player == nullptr || target == nullptr) return false;
  const GameplayVariablesData& data = GetGameVarData();
  const float range = player->HasBowEquiped() ? data.MaxBowTargetingDistance : data.MaxDetectionDistance;
  // Measured between the two transforms, not to the aim point; a target at exactly the range is
  // already out.
  return Vector3::Distance(player->transform()->position(), target->transform()->position()) < range;
}

void AutoAimController::TrySwitchTargetToSide(bool directionIsRight) {
  if (!_player) return;
  if (Character* c = GetCharacterToTheSideOfPlayerRotation(directionIsRight)) {
    // Passing false makes the lock manual, so AutoTargetLockedState neither swaps it for a nearer
    // enemy nor drops it for distance or pitch. With nobody on that side the old lock stays as it
    // was.
    LockOnEnemy(c, false);
    SwitchAimingState<AutoTargetLockedState>();
  }
}

std::string AutoAimController::GetAutoAimStateString() const {
  return LocalizationManager::GetTranslatedString(_lockingEnabled ? "Auto" : "Off", -1);
}

// ---------------------------------------------------------------- helpers

Vector3 AutoAimController::GetAimPoint(const Character* character) const {
  // The character must not be null. Without a player there is no chest position to aim from, so
  // the simpler form of the call is used.
  const FirstPersonMover* player = _player.get();
  if (player == nullptr) return character->GetPositionForAIToAimAt(false);
  return character->GetPositionForAIToAimAt(player->HasBowEquiped(), player->GetCenterOfChestPosition());
}

bool AutoAimController::HasClearLineOfSight(const Vector3& point) const {
  const FirstPersonMover* player = _player.get();
  if (player == nullptr) return false;
  const Vector3 eyes = player->GetPositionToRaycastFromEyes();
  const Vector3 offset = point - eyes;
  const float distance = offset.magnitude();
  // A point practically at the eyes has no usable direction; the zero vector avoids dividing by a
  // length near zero.
  const Vector3 direction = distance > 0.00001f ? offset / distance : Vector3::zero();
  // The ray ends at the point, so geometry behind it does not block, and the mask limits the test
  // to the environment.
  return !engine::Physics::Raycast(eyes, direction, distance, PhysicsManager::GetEnvironmentLayerMask());
}

engine::Camera* AutoAimController::GetPlayerViewCamera() const {
  if (const FirstPersonMover* player = _player.get()) {
    engine::Camera* own = player->GetPlayerCamera();
    // The robot's own camera may exist but be switched off; then it is not the one showing the
    // view.
    if (own != nullptr && own->isActiveAndEnabled()) return own;
  }
  return engine::Camera::main();
}

void AutoAimController::WriteKeyState(const Character* target) const {
  FirstPersonMover* player = _player.get();
  if (player == nullptr) return;
  player->SetHaveCameraTarget(true);
  // The flag above goes on in either case; a null or dead target is marked by an empty network id
  // instead.
  player->SetLockedTargetNetworkID(target != nullptr && target->IsAlive() ? target->GetNetworkID()
                                                                          : engine::net::NetworkId{});
}

bool AutoAimController::IsInsidePitchWindow(const Character* target) const {
  const FirstPersonMover* player = _player.get();
  if (player == nullptr || target == nullptr) return false;
  const float pitch = WorldQueries::GetRotationXFromDirection(GetAimPoint(target) - player->transform()->position());
  const float window = MaxDetectionAngleX();
  // Pitch is expected in [0, 360), so the window around the horizon splits into two pieces. With a
  // window of 30, pitches 10 and 350 pass, while 45 and exactly 330 do not.
  return (pitch >= 0.0f && pitch < window) || (pitch > 360.0f - window && pitch < 360.0f);
}

// ---------------------------------------------------------------- the player

void AutoAimController::OnCharacterControlGained(Character* character) {
  // The lock goes before the player changes, so that the camera-target flag is cleared on the old
  // robot and not on the new one.
  LockOnEnemy(nullptr, true);
  if (character != nullptr) ChangePlayer(character);
}

void AutoAimController::ChangePlayer(Character* newPlayer) {
  // The cast gives null both for a null argument and for another kind of character. LateUpdate()
  // then stops running the states until a suitable robot arrives.
  auto* mover = dynamic_cast<FirstPersonMover*>(newPlayer);
  _player = mover;
  if (mover == nullptr)
    engine::Debug::LogWarning("Player was changed into non firstPersonMover, auto aim will not work");
}

// ---------------------------------------------------------------- lifecycle

void AutoAimController::Start() {
  _characterTracker = CharacterTracker::Instance();
  _breakLockIfOutOfRange = true;
  SetAutoLockingEnabled(true);
  // Assigned directly, not through SwitchAimingState(): entering FreeControlsState turns lock-on
  // off and would undo the line above. This way its first Update() finds lock-on enabled and can
  // move on to the search.
  _currentState = GetState<FreeControlsState>();
  // Covers a player who gained control before the listener below exists; later changes arrive
  // through the event.
  OnCharacterControlGained(_characterTracker ? _characterTracker->GetPlayer() : nullptr);
  if (GlobalEventManager* events = GlobalEventManager::Instance()) {
    events->AddEventListener<Character*>(
        GlobalEvents::CharacterControlGained,
        engine::Delegate<void(Character*)>::Bind(this, &AutoAimController::OnCharacterControlGained));
    // Set only after a real registration, so OnDestroy() removes nothing that was never added.
    _listening = true;
  }
}

void AutoAimController::LateUpdate() {
  if (_player && _currentState != nullptr) _currentState->Update();
}

void AutoAimController::OnDestroy() {
  // The flag makes a second call do nothing. The delegate below binds the same object and method
  // as in Start(), so that it matches the registered one.
  if (!_listening) return;
  _listening = false;
  if (GlobalEventManager* events = GlobalEventManager::Instance())
    events->RemoveEventListener<Character*>(
        GlobalEvents::CharacterControlGained,
        engine::Delegate<void(Character*)>::Bind(this, &AutoAimController::OnCharacterControlGained));
}
