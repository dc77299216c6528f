#pragma once
// Keeps an emperor model standing on the floor while its legs animate: the
// model sinks by exactly as much as the animated legs collider rises.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

class CommentatorAnimator;

class EmperorHolder : public engine::Behaviour {
 public:
  bool DontLookAtPlayer = false;
  // May be empty.
  engine::Ref<::CommentatorAnimator> CommentatorAnimator;
  // Animated with the legs.
  engine::Ref<engine::Transform> LegsCollider;
  // Holds the model.
  engine::Ref<engine::Transform> ChildTransform;

 protected:
  void OnEnable() override;
  void Start() override;
  void Update() override;

 private:
  float _floorStartPositionY = 0.0f;
  engine::Vector3 _localPos;
  float _localStartY = 0.0f;
};
