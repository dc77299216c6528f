#pragma once
// One blade of a divided sword: its two ends and where they stood at the end
// of the previous physics step.
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

struct BladeEdgePoints {
  engine::Ref<engine::Transform> EdgePoint1;
  engine::Ref<engine::Transform> EdgePoint2;
  engine::Vector3 _lastEdgePosition1;
  engine::Vector3 _lastEdgePosition2;

  engine::Vector3 GetPosition1() const { return EdgePoint1 ? EdgePoint1->position() : engine::Vector3::zero(); }
  engine::Vector3 GetPosition2() const { return EdgePoint2 ? EdgePoint2->position() : engine::Vector3::zero(); }
  void CaptureLastPositions() {
    _lastEdgePosition1 = GetPosition1();
    _lastEdgePosition2 = GetPosition2();
  }
  const engine::Vector3& GetLastPosition1() const { return _lastEdgePosition1; }
  const engine::Vector3& GetLastPosition2() const { return _lastEdgePosition2; }
};
