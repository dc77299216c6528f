/*
 * Draws a two-point line from the player's robot to a target, deciding anew on each update whether
 * it may be seen. The bow events adopt a controller and switch the line at once, and the next
 * update confirms or overrules that. The end point comes from a remembered target, which follows
 * the bow state's target while previewing and is held while the bow aim is locked.
 */
#include "input/aim/LockOnBowAimLaser.h"

#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "engine/core/Delegate.h"
#include "engine/render/LineRenderer.h"
#include "input/aim/AutoAimController.h"
#include "input/aim/AutoAimState.h"
#include "robots/Character.h"
#include "robots/FirstPersonMover.h"

using Callback = engine::Delegate<void(AssistBowAimingState*)>;

void LockOnBowAimLaser::Start() {
  if (GlobalEventManager* events = GlobalEventManager::Instance()) {
    events->AddEventListener<AssistBowAimingState*>(GlobalEvents::AutoAimBowStateEntered,
                                                    Callback::Bind(this, &LockOnBowAimLaser::OnBowStateEntered));
    events->AddEventListener<AssistBowAimingState*>(GlobalEvents::AutoAimBowStateExited,
                                                    Callback::Bind(this, &LockOnBowAimLaser::OnBowStateExited));
    events->AddEventListener(GlobalEvents::PlayerKilled,
                             engine::Delegate<void()>::Bind(this, &LockOnBowAimLaser::OnPlayerKilled));
    _listening = true;
  }
}

void LockOnBowAimLaser::OnDestroy() {
  if (!_listening) return;
  _listening = false;
  if (GlobalEventManager* events = GlobalEventManager::Instance()) {
    events->RemoveEventListener<AssistBowAimingState*>(GlobalEvents::AutoAimBowStateEntered,
                                                       Callback::Bind(this, &LockOnBowAimLaser::OnBowStateEntered));
    events->RemoveEventListener<AssistBowAimingState*>(GlobalEvents::AutoAimBowStateExited,
                                                       Callback::Bind(this, &LockOnBowAimLaser::OnBowStateExited));
    events->RemoveEventListener(GlobalEvents::PlayerKilled,
                                engine::Delegate<void()>::Bind(this, &LockOnBowAimLaser::OnPlayerKilled));
  }
}

AssistBowAimingState* LockOnBowAimLaser::bowAssistState() const {
  return _bowAssistOwner ? _bowAssistOwner->GetState<AssistBowAimingState>() : nullptr;
}

bool LockOnBowAimLaser::IsLineOn() const { return _laserTarget && _laserTarget->enabled(); }

// Touches the renderer only on a change, since Update asks for the same state frame after frame.
void LockOnBowAimLaser::setLine(bool on) {
  if (_laserTarget && _laserTarget->enabled() != on) _laserTarget->SetEnabled(on);
}

void LockOnBowAimLaser::OnBowStateEntered(AssistBowAimingState* state) {
  if (!_bowAssistOwner && state != nullptr) _bowAssistOwner = &state->GetContext();
  setLine(true);
}

void LockOnBowAimLaser::OnBowStateExited(AssistBowAimingState* /*state*/) { setLine(false); }

// Forgetting the target as well means that a glued aim after this draws nothing until an unglued
// frame has set a new one.
void LockOnBowAimLaser::OnPlayerKilled() {
  _lastEnemyTarget = nullptr;
  setLine(false);
}

void LockOnBowAimLaser::Update() {
  const AssistBowAimingState* bow = bowAssistState();
  // The controller set on this component wins over the adopted one. The bow state still comes from
  // the adopted one, so nothing is drawn before a bow state has announced itself.
  const AutoAimController* aim = _autoAimController ? _autoAimController.get() : _bowAssistOwner.get();
  const FirstPersonMover* player = aim != nullptr ? aim->Player() : nullptr;
  if (bow == nullptr || aim == nullptr || !aim->AutoLockingEnabled() || player == nullptr || !player->IsAlive() ||
      !player->HasBowEquiped()) {
    setLine(false);
    return;
  }
  Character* target = bow->GetTargetEnemy();
  // This applies to the glued line too: it hides when the bow state has no living target, even if
  // the remembered one lives.
  if (target == nullptr || !target->IsAlive()) {
    setLine(false);
    return;
  }
  setLine(true);
  const bool glued = player->IsBowAutoAimingLockedToCurrentTarget;
  if (glued) {
    // If the remembered target is A and the bow state moves on to B, the glued line stays on A; if
    // A dies, the line hides instead of jumping to B.
    if (!_lastEnemyTarget || !_lastEnemyTarget->IsAlive()) {
      setLine(false);
      return;
    }
  } else {
    _lastEnemyTarget = target;
  }
  if (!_laserTarget) return;
  // Both paths above leave a remembered target here, either found alive or just assigned, so it
  // needs no further test.
  const engine::Vector3 end = _lastEnemyTarget->GetPositionToRaycastFromEyes();
  const engine::Vector3 start = glued ? player->GetArrowHolderPosition() : player->GetPositionToRaycastFromEyes();
  const engine::Color color = glued ? _gluedToTargetColor : _targetPreviewColor;
  _laserTarget->SetPositionCount(2);
  _laserTarget->SetPosition(0, start);
  _laserTarget->SetPosition(1, end);
  _laserTarget->SetStartColor(color);
  _laserTarget->SetEndColor(color);
}
