#pragma once
// Moves its object between its start position and the position of an end
// marker with tweens (doors, conveyor belts, a dramatic pillar). Needs a
// tween mover on the same object. The two positions are taken once: when the
// mover starts, or at its first command if that comes first (a mover whose
// object is switched off before its first frame never starts until it is
// switched on again, and the garbage shute moves its door as it switches it on).

#include "core/util/TweenHash.h"
#include "core/util/TweenMover.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

class TwoPositionMover : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> EndPosIndicator;
  TweenHash MoveToStartHash;
  TweenHash MoveToEndHash;

  void SetToStartPosition();
  void SetToEndPosition();
  void MoveToStartPosition(const TweenMover::Callback& completeCallback = nullptr);
  void MoveToEndPosition(const TweenMover::Callback& completeCallback = nullptr,
                         const TweenHash* overrideHash = nullptr);

 protected:
  void Start() override;

 private:
  void recordPositions();

  bool _hasRecordedPositions = false;
  engine::Vector3 _startPosition;
  engine::Vector3 _endPosition;
  engine::Ref<TweenMover> _tweenMover;
};
