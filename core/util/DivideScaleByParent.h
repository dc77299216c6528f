#pragma once
// Keeps its object's apparent size along the chosen axes however its parent
// is scaled: each matched local scale component becomes 1 / the parent's.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

class DivideScaleByParent : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> ParentTransform;
  bool MatchX = false;
  bool MatchY = false;
  bool MatchZ = false;

 protected:
  void Update() override {
    const engine::Transform* parent = ParentTransform.get();
    if (parent == nullptr) return;
    const engine::Vector3 p = parent->localScale();
    engine::Vector3 own = transform()->localScale();
    const bool changed =
        match(MatchX, p.x, _lastX, own.x) | match(MatchY, p.y, _lastY, own.y) | match(MatchZ, p.z, _lastZ, own.z);
    if (changed) transform()->SetLocalScale(own);
  }

 private:
  static bool match(bool enabled, float parentScale, float& last, float& own) {
    if (!enabled || parentScale == 0.0f || parentScale == last) return false;
    own = 1.0f / parentScale;
    last = parentScale;
    return true;
  }
  float _lastX = 0.0f;
  float _lastY = 0.0f;
  float _lastZ = 0.0f;
};
