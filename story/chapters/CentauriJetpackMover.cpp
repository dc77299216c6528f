/*
 * Flies a robot in two tweened legs chained by callbacks: LaunchFromShipAndMoveTo starts the drop,
 * onLaunched starts the flight with its shrinking, and onArrived retires the object.
 */
#include "story/chapters/CentauriJetpackMover.h"

#include "core/PooledTemplate.h"
#include "core/util/TweenMover.h"
#include "engine/core/Transform.h"

TweenMover* CentauriJetpackMover::mover() {
  TweenMover* tweens = GetComponent<TweenMover>();
  return tweens != nullptr ? tweens : gameObject()->AddComponent<TweenMover>();
}

void CentauriJetpackMover::LaunchFromShipAndMoveTo(const engine::Vector3& destination) {
  // A reused robot still has the small scale of its last flight, so full size is restored first.
  transform()->SetLocalScale(engine::Vector3(1.0f, 1.0f, 1.0f));
  // Kept in a member because onLaunched takes no arguments and needs it for the second leg.
  _targetDestination = destination;
  if (engine::GameObject* flame = ParticleSystemObject.get()) flame->SetActive(false);
  mover()->MoveTo(transform()->position() + MoveFromShip, MoveFromShipHash,
                  engine::Delegate<void()>::Bind(this, &CentauriJetpackMover::onLaunched));
}

void CentauriJetpackMover::onLaunched() {
  if (engine::GameObject* flame = ParticleSystemObject.get()) flame->SetActive(true);
  TweenMover* tweens = mover();
  tweens->MoveTo(_targetDestination, MoveToStationHash,
                 engine::Delegate<void()>::Bind(this, &CentauriJetpackMover::onArrived));
  tweens->ScaleTo(TargetScale, ScaleDownHash);
}

void CentauriJetpackMover::onArrived() {
  // Without a pool reference the object is just deactivated.
  if (auto* pool = GetComponent<PooledTemplateReference>()) {
    pool->DestroyOrReturnToPool();
  } else {
    gameObject()->SetActive(false);
  }
}
