/*
 * Adds a hit-triggered trail to the blade's swing. Striking an opponent starts it, and switching
 * damage on or off stops it, so a swing that strikes nobody draws none. Points are filed under the
 * current attack ID.
 */
#include "combat/melee/SwordHitArea.h"

#include "engine/core/Time.h"
#include "robots/FirstPersonMover.h"
#include "robots/SwordLineRenderManager.h"

void SwordHitArea::SetDamageActive(bool value) {
  BladeCutArea::SetDamageActive(value);
  _addToLineRenderer = false;
}

void SwordHitArea::FixedUpdate() { swordStep(); }

void SwordHitArea::swordStep() {
  bladeStep();
  if (!_isDamageActive || !_addToLineRenderer) return;
  _timeSinceAddedSwordPoints += engine::Time::deltaTime();
  // The timer restarts from 0 after a point, so at most one is added per step: steps of 0.004 s
  // add one on the third, at 0.012 s.
  if (_timeSinceAddedSwordPoints < kTrailPointInterval) return;
  if (SwordLineRenderManager* trails = SwordLineRenderManager::Instance())
    trails->AddPoints(_attackID, edge1(), edge2());
  _timeSinceAddedSwordPoints = 0.0f;
}

void SwordHitArea::onStruckOpponent(Character* limbOwner) {
  if (FirstPersonMover* owner = Owner()) owner->OnStruckOpponent(limbOwner, _attackID);
  _addToLineRenderer = true;
}

void SwordHitArea::OnCollidedWithSword(FirstPersonMover* opponent, BlockSwordEvent* blockSwordEvent,
                                       bool localIsPlayer1) {
  if (FirstPersonMover* owner = Owner()) owner->OnSwordHitSword(opponent, blockSwordEvent, localIsPlayer1);
}
