#pragma once
// One sword trail: the edge points of a blade that keeps cutting after it
// struck, recorded as pairs into a zigzag line that draws a ribbon through
// the air, then collapses pair by pair toward each pair's middle. The line
// belongs to one attack at a time and is free again once its last pair is gone.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class LineRenderer;
}

class SwordLineRenderer : public engine::Behaviour {
 public:
  // The attack the line shows; below 0 the line is free.
  int AttackID = -1;

  // Appends a segment; successive segments alternate which edge comes first.
  void AddPoints(const engine::Vector3& point1, const engine::Vector3& point2);
  bool IsFree() const { return AttackID < 0; }
  const std::vector<engine::Vector3>& GetWorldPositions() const { return _worldPositions; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  bool _flip = false;
  std::vector<engine::Vector3> _worldPositions;
  engine::Ref<engine::LineRenderer> _lineRenderer;
};
