#pragma once
// A spectator that leaves its seat for a viewer: it flies from the seat to
// the spawn point, spawns the viewer's enemy there, flies back and turns to
// the seat's rotation, then frees the seat and returns to its pool. While it
// is away the crowd draws that seat's robot where the flyer is.

#include "core/util/TweenHash.h"
#include "core/util/TweenMover.h"
#include "engine/animation/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "streaming/TwitchSpawnRequestData.h"

class AudienceSpawnEnemyAnimator : public engine::Behaviour {
 public:
  TweenHash MoveToSpawnPositionHash;
  TweenHash MoveBackHash;
  TweenHash RotateBackHash;
  engine::Ref<engine::Transform> Container;
  float SpawnWaitAfterInstantiateTime = 1.0f;
  float SpawnInstantiationTime = 0.5f;

  // Leaves seat `audienceMemberIndex` of row `ownerMatrixList` (an index
  // into the crowd's rows) for the spawn position.
  void StartFlyingToEnemySpawnPoint(int ownerMatrixList, int audienceMemberIndex,
                                    const engine::Vector3& targetSpawnPosition,
                                    const TwitchSpawnRequestHandle& twitchSpawnRequestData);

  // Where the flight is: out, at the spawn point, back, or done.
  enum class Stage { Idle, FlyingOut, Spawning, WaitingAfterSpawn, FlyingBack, Returned };
  Stage GetStage() const { return _stage; }
  int GetAudienceMemberIndex() const { return _audienceMemberIndex; }
  const engine::Vector3& GetOriginalScale() const { return _originalScale; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  void onArrivedAtSpawnPoint();
  void spawnEnemy();
  void flyBack();
  void onArrivedBack();
  void play(const char* state);

  int _ownerMatrixList = -1;
  int _crowdGeneration = -1;
  engine::Vector3 _originalPosition;
  engine::Vector3 _originalRotation;
  engine::Vector3 _originalScale = engine::Vector3::one();
  std::int32_t _audienceMemberIndex = -1;
  engine::Vector3 _targetSpawnPosition;
  float _timeToDestroy = -1.0f;
  TwitchSpawnRequestHandle _twitchSpawnRequestData;
  engine::Ref<engine::Animator> _animator;
  engine::Ref<TweenMover> _tweenMover;
  Stage _stage = Stage::Idle;
  // Game time of the spawn routine's next step; -1 = not waiting.
  float _timeOfNextStep = -1.0f;
};
