/*
 * Records the local heights of legs and model on enabling, then derives the model's height afresh
 * from them every update, so no error adds up over the frames.
 */
#include "story/chapters/EmperorHolder.h"

#include "story/speech/CommentatorAnimator.h"

void EmperorHolder::OnEnable() {
  if (const engine::Transform* legs = LegsCollider.get()) _floorStartPositionY = legs->localPosition().y;
  if (const engine::Transform* child = ChildTransform.get()) {
    _localPos = child->localPosition();
    _localStartY = _localPos.y;
  }
}

void EmperorHolder::Start() {
  if (::CommentatorAnimator* animator = CommentatorAnimator.get()) animator->DontLookAtPlayer = DontLookAtPlayer;
}

void EmperorHolder::Update() {
  const engine::Transform* legs = LegsCollider.get();
  engine::Transform* child = ChildTransform.get();
  if (legs == nullptr || child == nullptr) return;
  const float rise = legs->localPosition().y - _floorStartPositionY;
  // Legs that rise from 0.5 to 0.8 bring a child that started at 1.0 down to 0.7.
  child->SetLocalPosition(engine::Vector3(_localPos.x, _localStartY - rise, _localPos.z));
}
