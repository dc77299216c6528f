/*
 * Takes one spectator through a round trip in stages: out to the spawn point, a wait, the spawn,
 * another wait, and back to the seat. The flights end through tween callbacks, while the waits run
 * on a game-time deadline that Update checks, with the stage telling which step is due. The seat
 * is looked up by row and crowd generation at the start and again on return, when it is released.
 * Shortly afterwards the flyer goes back to its pool, so a new flight has to reset both timers.
 */
#include "arena/lift/AudienceSpawnEnemyAnimator.h"

#include "arena/lift/AudienceManager.h"
#include "core/WorldQueries.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "streaming/TwitchEnemySpawnManager.h"

using engine::Vector3;

namespace {

// The flyer faces along its x axis: yaw + 90 turns that axis toward the target.
Vector3 faceTowards(const Vector3& from, const Vector3& to) {
  const Vector3 direction = to - from;
  return Vector3(0.0f, WorldQueries::GetRotationYFromDirection(direction) + 90.0f,
                 WorldQueries::GetRotationXFromDirection(direction));
}

}  // namespace

void AudienceSpawnEnemyAnimator::Awake() {
  _animator = GetComponent<engine::Animator>();
  _tweenMover = GetComponent<TweenMover>();
  // The flights depend on a mover, so one is added when the object has none. An animator is
  // optional: play does nothing without it.
  if (!_tweenMover) _tweenMover = gameObject()->AddComponent<TweenMover>();
}

void AudienceSpawnEnemyAnimator::play(const char* state) {
  if (engine::Animator* animator = _animator.get()) animator->Play(state);
}

void AudienceSpawnEnemyAnimator::StartFlyingToEnemySpawnPoint(int ownerMatrixList, int audienceMemberIndex,
                                                              const Vector3& targetSpawnPosition,
                                                              const TwitchSpawnRequestHandle& twitchSpawnRequestData) {
  _ownerMatrixList = ownerMatrixList;
  _audienceMemberIndex = audienceMemberIndex;
  _targetSpawnPosition = targetSpawnPosition;
  _twitchSpawnRequestData = twitchSpawnRequestData;
  // Negative means no deadline. Both are cleared so that nothing left from an earlier flight fires
  // during this one.
  _timeToDestroy = -1.0f;
  _timeOfNextStep = -1.0f;
  AudienceManager* crowd = AudienceManager::Instance();
  // Kept for the way back, so that the seat is looked up in the crowd it was taken from and not by
  // row index alone.
  _crowdGeneration = crowd != nullptr ? crowd->GetCrowdGeneration() : -1;
  const AudienceBotMatrixList* row =
      crowd != nullptr ? crowd->GetMatrixListOfCrowd(ownerMatrixList, _crowdGeneration) : nullptr;
  // The index is checked against the row's own matrices before the seat's position, angles and
  // scale are copied. The copies are what the flight back uses, so it does not need the row again
  // until the seat is released.
  if (row != nullptr && audienceMemberIndex >= 0 &&
      static_cast<std::size_t>(audienceMemberIndex) < row->StartMatricies.size()) {
    const engine::Matrix4x4& seat = row->StartMatricies[static_cast<std::size_t>(audienceMemberIndex)];
    _originalPosition = seat.GetPosition();
    _originalRotation = seat.rotation().eulerAngles();
    _originalScale = seat.lossyScale();
  }
  engine::Transform* self = transform();
  self->SetPosition(_originalPosition);
  self->SetLocalEulerAngles(faceTowards(_originalPosition, _targetSpawnPosition));
  _stage = Stage::FlyingOut;
  _tweenMover->MoveTo(_targetSpawnPosition, MoveToSpawnPositionHash,
                      TweenMover::Callback::Bind(this, &AudienceSpawnEnemyAnimator::onArrivedAtSpawnPoint));
  play("Flying");
}

void AudienceSpawnEnemyAnimator::onArrivedAtSpawnPoint() {
  play("Spawn");
  _stage = Stage::Spawning;
  // With the default times, an arrival at 10.0 spawns the enemy at 10.5 and starts the flight back
  // at 11.5, each on the first Update at or after that time.
  _timeOfNextStep = engine::Time::time() + SpawnInstantiationTime;
}

void AudienceSpawnEnemyAnimator::spawnEnemy() {
  if (TwitchEnemySpawnManager* spawns = TwitchEnemySpawnManager::Instance()) {
    if (_twitchSpawnRequestData != nullptr) spawns->SpawnEnemy(_twitchSpawnRequestData, _targetSpawnPosition);
    spawns->OnSpawnedEnemyFromAudience();
  }
  _stage = Stage::WaitingAfterSpawn;
  _timeOfNextStep = engine::Time::time() + SpawnWaitAfterInstantiateTime;
}

void AudienceSpawnEnemyAnimator::flyBack() {
  _stage = Stage::FlyingBack;
  // No timed step is due while flying; the arrival callback carries on from here.
  _timeOfNextStep = -1.0f;
  engine::Transform* self = transform();
  self->SetLocalEulerAngles(faceTowards(self->position(), _originalPosition));
  _tweenMover->MoveTo(_originalPosition, MoveBackHash,
                      TweenMover::Callback::Bind(this, &AudienceSpawnEnemyAnimator::onArrivedBack));
  // Turns to the seat's rotation during the flight. Only the move has a callback, so it alone
  // decides when the flyer has arrived.
  _tweenMover->RotateTo(_originalRotation, RotateBackHash);
}

void AudienceSpawnEnemyAnimator::onArrivedBack() {
  AudienceManager* crowd = AudienceManager::Instance();
  // The row may be null by now, and then there is no seat to release, but the flyer still finishes
  // and leaves.
  if (AudienceBotMatrixList* row =
          crowd != nullptr ? crowd->GetMatrixListOfCrowd(_ownerMatrixList, _crowdGeneration) : nullptr)
    row->ReleaseTwitchSpawnIndex(_audienceMemberIndex);
  play("Idle");
  _stage = Stage::Returned;
  // Lets go of the request here, so that a flyer resting in the pool does not keep hold of it.
  _twitchSpawnRequestData = nullptr;
  _timeToDestroy = engine::Time::time() + 0.25f;
}

void AudienceSpawnEnemyAnimator::Update() {
  const float now = engine::Time::time();
  // Runs at most one step per frame: spawnEnemy sets a new deadline and stage, and these are
  // looked at in the next Update at the earliest.
  if (_timeOfNextStep >= 0.0f && now >= _timeOfNextStep) {
    if (_stage == Stage::Spawning) {
      spawnEnemy();
    } else if (_stage == Stage::WaitingAfterSpawn) {
      flyBack();
    }
  }
  if (_timeToDestroy >= 0.0f && now > _timeToDestroy) {
    // Cleared before the hand-over, so the return happens once per flight even if Update runs
    // again.
    _timeToDestroy = -1.0f;
    _stage = Stage::Idle;
    if (AudienceManager* crowd = AudienceManager::Instance()) {
      crowd->ReturnSpawnEnemyAnimatorToPool(this);
    } else {
      engine::Destroy(gameObject());
    }
  }
}
