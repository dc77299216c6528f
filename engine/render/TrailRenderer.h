#pragma once
// A strip left behind a moving object: a point is recorded whenever the
// object has moved minVertexDistance, and each point fades out after `time`
// seconds. Width and colour run from the head (start) to the tail (end).

#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/RibbonRenderer.h"

namespace engine {

class TrailRenderer : public RibbonRenderer {
 public:
  TrailRenderer();
  TrailRenderer(const TrailRenderer& other);

  float time() const { return _time; }
  void SetTime(float seconds) { _time = seconds; }
  float minVertexDistance() const { return _minDistance; }
  void SetMinVertexDistance(float d) { _minDistance = d; }
  bool emitting() const { return _emitting; }
  void SetEmitting(bool on) { _emitting = on; }

  void Clear() { _points.clear(); }
  int positionCount() const { return static_cast<int>(_points.size()); }
  Vector3 GetPosition(int index) const;
  // Records the object's position at `now` and drops expired points (LateUpdate calls it).
  void Sample(const Vector3& position, float now);

  Bounds bounds() const override;
  void Collect(const Camera& camera, DrawList& list) override;

 protected:
  void LateUpdate() override;

 private:
  struct Point {
    Vector3 position;
    float time;
  };
  float _time = 5, _minDistance = 0.1f;
  bool _emitting = true;
  float _now = 0;
  std::vector<Point> _points;  // oldest first
  std::vector<Vector3> _positions;
  std::vector<float> _pointWidths;
  std::vector<Color> _pointColors;
};

}  // namespace engine
