/*
 * Lifts the closest living enemy on a moving pillar and releases it at the top. Both animation
 * messages lead to grab, which attaches the enemy and starts the mover; the mover's callback then
 * frees the enemy, and a routine sends the pillar down after two seconds.
 */
#include "story/chapters/DramaticPillar.h"

#include "ai/controllers/AIController.h"
#include "ai/controllers/AISwordsmanController.h"
#include "core/util/TwoPositionMover.h"
#include "flow/levels/LevelSpecificWorldRoot.h"
#include "robots/Character.h"
#include "robots/CharacterTracker.h"

VORNAK_DEFINE_LEVEL_EDITOR_FIELDS(
    DramaticPillar, void, ({}),
    ({VORNAK_ANIMATION_METHOD(DramaticPillar, GrabNearestEnemyAndStartMoving, CallFromAnimation{}),
      VORNAK_ANIMATION_METHOD(DramaticPillar, GrabNearestEnemyAndStartMovingQuickly, CallFromAnimation{})}))

DramaticPillar::DramaticPillar() {
  // The names registered here must match those the level's animation calls.
  RegisterMessage("GrabNearestEnemyAndStartMoving", &DramaticPillar::GrabNearestEnemyAndStartMoving);
  RegisterMessage("GrabNearestEnemyAndStartMovingQuickly", &DramaticPillar::GrabNearestEnemyAndStartMovingQuickly);
}

void DramaticPillar::GrabNearestEnemyAndStartMoving() { grab(nullptr); }
void DramaticPillar::GrabNearestEnemyAndStartMovingQuickly() { grab(&AlreadySeenOverrideHash); }

void DramaticPillar::grab(const TweenHash* overrideHash) {
  TwoPositionMover* mover = PillarMover.get();
  const CharacterTracker* tracker = CharacterTracker::Instance();
  if (mover == nullptr || tracker == nullptr) return;
  Character* enemy = tracker->GetClosestLivingEnemyCharacter(transform()->position());
  _characterOnPillar = enemy;
  // As a child of the mover the enemy travels with it. With no living enemy the pillar still
  // rises, empty.
  if (enemy != nullptr) enemy->transform()->SetParent(mover->transform(), true);
  mover->MoveToEndPosition(engine::Delegate<void()>::Bind(this, &DramaticPillar::onReachedTop), overrideHash);
}

void DramaticPillar::onReachedTop() {
  if (Character* enemy = _characterOnPillar.get()) {
    // The enemy must leave the pillar before the descent, or it would be carried down again.
    enemy->transform()->SetParent(LevelSpecificWorldRoot::GetTransform(), true);
    if (auto* ai = enemy->GetComponent<AIController>()) {
      ai->SetWaitingOnTrigger(false);
      ai->SetEnabled(true);
    }
    if (auto* swordsman = enemy->GetComponent<AISwordsmanController>()) swordsman->TriggerJetpackBurst();
  }
  // An enemy that has gone during the ride skips the release above, but the effect and the descent
  // still run.
  _characterOnPillar = nullptr;
  if (engine::ParticleSystem* release = ReleaseParticleSystem.get()) release->Play();
  StartRoutine(moveBackAfter(2.0f));
}

engine::Routine DramaticPillar::moveBackAfter(float wait) {
  co_await engine::Wait::Seconds(wait);
  if (TwoPositionMover* mover = PillarMover.get()) mover->MoveToStartPosition();
}
