#include "core/util/TwoPositionMover.h"

#include "engine/core/GameObject.h"

void TwoPositionMover::Start() {
  _startPosition = transform()->position();
  _endPosition = EndPosIndicator ? EndPosIndicator->position() : _startPosition;
  _tweenMover = GetComponent<TweenMover>();
}

void TwoPositionMover::SetToStartPosition() {
  transform()->SetPosition(_startPosition);
  if (_tweenMover) _tweenMover->StopAllTweens();
}

void TwoPositionMover::SetToEndPosition() {
  transform()->SetPosition(_endPosition);
  if (_tweenMover) _tweenMover->StopAllTweens();
}

void TwoPositionMover::MoveToStartPosition(const TweenMover::Callback& completeCallback) {
  if (_tweenMover) _tweenMover->MoveTo(_startPosition, MoveToStartHash, completeCallback);
}

void TwoPositionMover::MoveToEndPosition(const TweenMover::Callback& completeCallback, const TweenHash* overrideHash) {
  if (_tweenMover)
    _tweenMover->MoveTo(_endPosition, overrideHash != nullptr ? *overrideHash : MoveToEndHash, completeCallback);
}
