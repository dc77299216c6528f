/*
 * Decides frame by frame whether the robot searches for a target, holds one or aims a bow. With
 * lock-on enabled, control runs from free controls through the two searches to a lock, and a lost
 * lock goes through TargetLostState back to the searches; a bow diverts the searches and locks to
 * its own state. The melee lock lives in the controller, so it survives a state change unless a
 * state drops it. Each Update() asks for at most one switch and then returns, so a chain of states
 * takes several frames.
 */
#include "input/aim/AutoAimState.h"

#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/persistence/GameplayVariablesData.h"
#include "engine/render/Camera.h"
#include "flow/GameModeManager.h"
#include "input/aim/AutoAimController.h"
#include "robots/Character.h"
#include "robots/FirstPersonMover.h"

namespace {

bool isAlive(const Character* c) { return c != nullptr && c->IsAlive(); }

// The player robot exists, lives and has its model.
bool playerReady(const FirstPersonMover* player) {
  return player != nullptr && player->IsAlive() && player->HasCharacterModel();
}

// A locked target that died or stands on the player's side is let go, so the
// search that follows looks for a fresh one instead of holding on to it.
void dropUnfitTarget(AutoAimController& context) { context.DropTarget(); }

bool isOnPlayersTeam(const Character* target, const FirstPersonMover* player) { return target->IsOnSameTeam(player); }

// What every locked state checks first: a bow hands over to the bow assist, a
// lock on the player himself is lost, and a dead or team-mate target is
// dropped for a new search. True when the state was left.
bool leftForBowOrUnfitTarget(AutoAimController& context, const FirstPersonMover* player, Character* target) {
  // The caller must have checked the player already. The bow comes first because its state drops
  // the lock on entry anyway. A null target passes all tests and gives false, which leaves the
  // caller to handle it.
  if (player->HasBowEquiped()) {
    context.SwitchAimingState<AssistBowAimingState>();
    return true;
  }
  if (target == player) {
    context.DropTarget();
    context.SwitchAimingState<TargetLostState>();
    return true;
  }
  if (target != nullptr && (!target->IsAlive() || isOnPlayersTeam(target, player))) {
    dropUnfitTarget(context);
    context.SwitchAimingState<SearchForNewTarget>();
    return true;
  }
  return false;
}

}  // namespace

// ---------------------------------------------------------------- lock-on off

bool FreeControlsState::IsAutoAimAllowed() const {
  // Outside non-cooperative multiplayer the lock-on switch alone decides; inside it the gameplay
  // flag must be set as well.
  return _context.AutoLockingEnabled() &&
         (!GameModeManager::IsNonCoopMultiplayer() || GameplayVariablesData::EnableAutoAimInPvPMultiplayer);
}

void FreeControlsState::EnterState() {
  // Dropped first, while the target is still known, so that LockedTargetChanged goes out;
  // switching lock-on off clears the target without that event.
  _context.DropTarget();
  _context.SetAutoLockingEnabled(false);
  _context.DispatchEvent(GlobalEvents::OnTargetLost);
}

void FreeControlsState::Update() {
  if (IsAutoAimAllowed()) _context.SwitchAimingState<SearchForCurrentTarget>();
}

// ---------------------------------------------------------------- searching

void SearchForCurrentTarget::Update() {
  if (!_context.AutoLockingEnabled()) {
    _context.SwitchAimingState<FreeControlsState>();
    return;
  }
  const FirstPersonMover* player = _context.Player();
  if (!isAlive(player)) return;
  if (player->HasBowEquiped()) {
    _context.SwitchAimingState<AssistBowAimingState>();
    return;
  }
  Character* target = _context.LockedTarget();
  // This is the normal path after a lost lock, because DropTarget() has already cleared the
  // target.
  if (!isAlive(target)) {
    _context.SwitchAimingState<SearchForNewTarget>();
    return;
  }
  Character* enemy = nullptr;
  // The query leaves out the held target and falls back to it only when no other opponent
  // qualifies, so equality means that it is the sole choice. It is then locked again in automatic
  // mode.
  if (_context.TryGetClosestEnemyInRange(enemy, true) && enemy == target) {
    _context.LockOnEnemy(target, true);
    _context.SwitchAimingState<AutoTargetLockedState>();
  }
}

void SearchForNewTarget::EnterState() { _context.DispatchEvent(GlobalEvents::OnTargetLost); }

void SearchForNewTarget::Update() {
  if (!_context.AutoLockingEnabled()) {
    _context.SwitchAimingState<FreeControlsState>();
    return;
  }
  const FirstPersonMover* player = _context.Player();
  if (!isAlive(player)) return;
  if (player->HasBowEquiped()) {
    _context.SwitchAimingState<AssistBowAimingState>();
    return;
  }
  // When the tuning asks for it, the search pauses in the air and resumes on landing.
  if (_context.GetGameVarData().BlockAutoAimWhileJumping && !player->IsOnGround()) return;
  // Remembered before the query so that its fallback, the old target, is not taken for a new
  // enemy.
  _prevTarget = _context.LockedTarget();
  Character* enemy = nullptr;
  if (_context.TryGetClosestEnemyInRange(enemy, true) && enemy != _prevTarget.get()) {
    _context.LockOnEnemy(enemy, true);
    _context.SwitchAimingState<AutoTargetLockedState>();
    return;
  }
  // Nobody new was found but a target is still held, so the other search decides about it. With no
  // target at all the state stays and tries again next frame.
  if (_context.LockedTarget() != nullptr) _context.SwitchAimingState<SearchForCurrentTarget>();
}

void TargetLostState::EnterState() { _context.DispatchEvent(GlobalEvents::OnTargetLost); }

// A lock lost in frame N reaches this in N+1, SearchForCurrentTarget in N+2 and SearchForNewTarget
// in N+3, which is the earliest frame for a new lock.
void TargetLostState::Update() { _context.SwitchAimingState<SearchForCurrentTarget>(); }

// ---------------------------------------------------------------- locked

void TargetLockedState::EnterState() { _context.DispatchEvent(GlobalEvents::OnTargetLocked); }

void TargetLockedState::ChangeLockedTarget(Character* character) {
  _context.LockOnEnemy(character, true);
  // Re-enters the concrete state through the override, so its entry code runs again for the new
  // target.
  switchToSelf();
}

void TargetLockedState::Update() {
  const FirstPersonMover* player = _context.Player();
  if (!playerReady(player)) return;
  Character* target = _context.LockedTarget();
  if (leftForBowOrUnfitTarget(_context, player, target)) return;
  // This lock is bounded by pitch but not by distance, and it does not check the lock-on switch.
  if (target != nullptr && _context.IsInsidePitchWindow(target)) {
    _context.WriteKeyState(target);
    return;
  }
  _context.DropTarget();
  _context.SwitchAimingState<TargetLostState>();
}

void AutoTargetLockedState::switchToSelf() { _context.SwitchAimingState<AutoTargetLockedState>(); }
void CamTargetLockedState::switchToSelf() { _context.SwitchAimingState<CamTargetLockedState>(); }
void TapTargetLockedState::switchToSelf() { _context.SwitchAimingState<TapTargetLockedState>(); }

void AutoTargetLockedState::Update() {
  const FirstPersonMover* player = _context.Player();
  if (!playerReady(player)) return;
  if (!_context.AutoLockingEnabled()) {
    _context.SwitchAimingState<FreeControlsState>();
    return;
  }
  Character* target = _context.LockedTarget();
  if (leftForBowOrUnfitTarget(_context, player, target)) return;
  // An automatic lock follows the nearest valid opponent, except mid-swing.
  if (_context.BreakLockIfOutOfRange() && !player->IsSwingingMeleeWeapon(-1)) {
    Character* nearest = nullptr;
    // Here the current target competes too, so it is kept while it remains the nearest. Without
    // any valid opponent the query returns it again if it is alive.
    if (_context.TryGetClosestEnemyInRange(nearest, false) && nearest != target) {
      _context.LockOnEnemy(nearest, true);
      target = nearest;
    }
  }
  // A manual lock skips both tests and ends only through the other checks. An automatic one needs
  // pitch and range together: a target in range but too steeply above is released.
  const bool kept = target != nullptr && (!_context.BreakLockIfOutOfRange() ||
                                          (_context.IsInsidePitchWindow(target) && _context.IsInRange(target)));
  if (kept && target->IsAlive()) {
    _context.WriteKeyState(target);
    return;
  }
  _context.DropTarget();
  _context.SwitchAimingState<TargetLostState>();
}

void TapTargetLockedState::Update() {
  const GameplayVariablesData& data = _context.GetGameVarData();
  // One tuning flag covers tap locks with lock-on enabled, the other with it disabled. If the
  // matching flag is off, the state leaves for whichever state fits the switch.
  if (_context.AutoLockingEnabled() && !data.AutoTarOn_ActiveTapTargeting) {
    _context.SwitchAimingState<SearchForNewTarget>();
    return;
  }
  if (!_context.AutoLockingEnabled() && !data.AutoTarOff_ActiveTapTargeting) {
    _context.SwitchAimingState<FreeControlsState>();
    return;
  }
  TargetLockedState::Update();
}

// ---------------------------------------------------------------- the bow

bool AssistBowAimingState::HavePlayer() const { return _context.Player() != nullptr; }

engine::Vector3 AssistBowAimingState::GetPlayerPosition() const {
  const FirstPersonMover* player = _context.Player();
  return player != nullptr ? player->GetCenterOfChestPosition() : engine::Vector3::zero();
}

void AssistBowAimingState::EnterState() {
  // While the bow is out, this state keeps its choice in _targetEnemy and writes the robot's key
  // state itself, without locking through the controller.
  _context.DropTarget();
  // Lets the first update write a target even if an arrow is already nocked.
  _wasArrowNocked = false;
  if (GlobalEventManager* events = GlobalEventManager::Instance())
    events->Dispatch<AssistBowAimingState*>(GlobalEvents::AutoAimBowStateEntered, this);
}

void AssistBowAimingState::ExitState() {
  if (GlobalEventManager* events = GlobalEventManager::Instance())
    events->Dispatch<AssistBowAimingState*>(GlobalEvents::AutoAimBowStateExited, this);
  // Cleared after the event, so listeners can still read the last target.
  _targetEnemy = nullptr;
}

void AssistBowAimingState::Update() {
  if (!_context.AutoLockingEnabled()) {
    _context.SwitchAimingState<FreeControlsState>();
    return;
  }
  FirstPersonMover* player = _context.Player();
  if (!isAlive(player)) return;
  if (!player->HasBowEquiped()) {
    _context.SwitchAimingState<SearchForNewTarget>();
    return;
  }
  // The target under the bow square, as the player's view shows it.
  _targetEnemy = nullptr;
  if (const engine::Camera* camera = _context.GetPlayerViewCamera()) {
    // Only the enemy nearest the centre is tested against the rectangle; if it falls outside, no
    // second one is tried.
    Character* candidate = _context.GetCharacterClosestToScreenCenter(camera);
    _rangeRect =
        _context.GetGameVarData().RecalculateBowTargetSelectRangeRect(camera->pixelWidth(), camera->pixelHeight());
    if (candidate != nullptr) {
      const engine::Vector3 viewport =
          camera->WorldToViewportPoint(candidate->GetPositionForAIToAimAt(true, player->GetCenterOfChestPosition()));
      // The lower edges are inside and the upper ones outside: with xMin 0.25 and width 0.5, x =
      // 0.25 counts and 0.75 does not.
      if (_rangeRect.xMin() <= viewport.x && viewport.x < _rangeRect.xMin() + _rangeRect.width() &&
          _rangeRect.yMin() <= viewport.y && viewport.y < _rangeRect.yMin() + _rangeRect.height())
        _targetEnemy = candidate;
    }
  }
  // While an arrow stays nocked the target chosen at the nock holds.
  const bool nocked = player->IsArrowNocked();
  // For nocked values false, true, true, false the key state is written in frames one, two and
  // four and held in frame three. _targetEnemy itself still follows the view during the hold.
  if (!nocked || !_wasArrowNocked) {
    Character* target = _targetEnemy.get();
    player->SetHaveCameraTarget(target != nullptr);
    if (target != nullptr) player->SetLockedTargetNetworkID(target->GetNetworkID());
  }
  // Stored last, because the test above needs the previous frame's value.
  _wasArrowNocked = nocked;
}
