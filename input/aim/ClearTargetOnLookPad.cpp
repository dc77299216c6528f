/*
 * Press and release events of the look pad set and drop a held flag, and the per-frame update
 * counts time while that flag is set. Once enough has gathered and the controller has a locked
 * target, the lock is replaced by null.
 */
#include "input/aim/ClearTargetOnLookPad.h"

#include "core/persistence/ExperimentalBranchManager.h"
#include "core/persistence/GameplayVariablesData.h"
#include "engine/Log.h"
#include "engine/core/Delegate.h"
#include "engine/core/Time.h"
#include "engine/input/mapping/TouchControls.h"
#include "input/aim/AutoAimController.h"
#include "input/touch/TouchAttackVector.h"

// Falls back in order to the controller's record and then the global one, so a reference comes
// back even without a controller.
const GameplayVariablesData& ClearTargetOnLookPad::tuning() const {
  if (_gameVarData != nullptr) return *_gameVarData;
  return _autoAimController ? _autoAimController->GetGameVarData() : ExperimentalBranchManager::GameVarData();
}

void ClearTargetOnLookPad::OnEnable() {
  if (!_lookPad) return;
  _lookPad->onPressDown().AddListener(engine::Delegate<void()>::Bind(this, &ClearTargetOnLookPad::OnLookPadPressed));
  _lookPad->onPressUp().AddListener(engine::Delegate<void()>::Bind(this, &ClearTargetOnLookPad::OnLookPadReleased));
}

void ClearTargetOnLookPad::OnDisable() {
  if (!_lookPad) return;
  _lookPad->onPressDown().RemoveListener(engine::Delegate<void()>::Bind(this, &ClearTargetOnLookPad::OnLookPadPressed));
  _lookPad->onPressUp().RemoveListener(engine::Delegate<void()>::Bind(this, &ClearTargetOnLookPad::OnLookPadReleased));
}

void ClearTargetOnLookPad::OnLookPadPressed() {
  if (tuning().ClearTargetIfHoldLookPad) _isHoldingDown = true;
}

void ClearTargetOnLookPad::OnLookPadReleased() { _isHoldingDown = false; }

void ClearTargetOnLookPad::Update() {
  AutoAimController* aim = _autoAimController.get();
  if (aim == nullptr || !_isHoldingDown || TouchAttackVector::IsAttackHeldDown()) return;
  if (aim->AutoLockingEnabled() && aim->BreakLockIfOutOfRange()) return;
  // Unscaled time keeps the count at real speed while the game is slowed. With a clearing time of
  // 0.5, holds of 0.3 and 0.25 seconds together are enough.
  _clearTargetTime += engine::Time::unscaledDeltaTime();
  if (aim->LockedTarget() != nullptr && _clearTargetTime >= tuning().HoldToClearTargetTime) {
    engine::Debug::Log("Clear Target");
    aim->LockOnEnemy(nullptr, true);
    _clearTargetTime = 0.0f;
    // Dropping the flag makes further counting wait for a fresh press, even if the finger never
    // left the pad.
    _isHoldingDown = false;
  }
}
