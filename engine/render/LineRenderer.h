#pragma once
// A strip through a list of points that always faces the camera, with width
// and colour from start to end (widthMultiplier scales the width). Points are
// in world space, or in the object's space when useWorldSpace is off.

#include <memory>
#include <span>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/RibbonRenderer.h"

namespace engine {

class LineRenderer : public RibbonRenderer {
 public:
  LineRenderer();
  LineRenderer(const LineRenderer& other);

  int positionCount() const { return static_cast<int>(_points.size()); }
  void SetPositionCount(int count);
  // Out-of-range indices are ignored (get returns zero).
  void SetPosition(int index, const Vector3& position);
  Vector3 GetPosition(int index) const;
  void SetPositions(std::span<const Vector3> positions);
  const std::vector<Vector3>& positions() const { return _points; }

  bool useWorldSpace() const { return _worldSpace; }
  void SetUseWorldSpace(bool on) { _worldSpace = on; }
  bool loop() const { return _loop; }
  void SetLoop(bool on) { _loop = on; }

  Bounds bounds() const override;
  void Collect(const Camera& camera, DrawList& list) override;

 private:
  Vector3 World(const Vector3& p) const;
  std::vector<Vector3> _points;
  bool _worldSpace = true, _loop = false;
  std::vector<Vector3> _scratch;
};

}  // namespace engine
