/*
 * Records two positions once and sends the object between them, by jumping or through the tween
 * mover; every command records first, so it also works before Start.
 */
#include "core/util/TwoPositionMover.h"

#include "engine/core/GameObject.h"

void TwoPositionMover::Start() { recordPositions(); }

void TwoPositionMover::recordPositions() {
  // Recording again after a move would take the moved position as the start.
  if (_hasRecordedPositions) return;
  _hasRecordedPositions = true;
  _startPosition = transform()->position();
  // Without a marker both ends are the same point.
  _endPosition = EndPosIndicator ? EndPosIndicator->position() : _startPosition;
  _tweenMover = GetComponent<TweenMover>();
}

void TwoPositionMover::SetToStartPosition() {
  recordPositions();
  transform()->SetPosition(_startPosition);
  // A move still running would pull the object away again at its next step.
  if (_tweenMover) _tweenMover->StopAllTweens();
}

void TwoPositionMover::SetToEndPosition() {
  recordPositions();
  transform()->SetPosition(_endPosition);
  if (_tweenMover) _tweenMover->StopAllTweens();
}

void TwoPositionMover::MoveToStartPosition(const TweenMover::Callback& completeCallback) {
  recordPositions();
  if (_tweenMover) _tweenMover->MoveTo(_startPosition, MoveToStartHash, completeCallback);
}

void TwoPositionMover::MoveToEndPosition(const TweenMover::Callback& completeCallback, const TweenHash* overrideHash) {
  recordPositions();
  if (_tweenMover)
    _tweenMover->MoveTo(_endPosition, overrideHash != nullptr ? *overrideHash : MoveToEndHash, completeCallback);
}
