#pragma once
// What one camera draws this frame, filled by the renderers' Collect() and
// handed to the device as a pass. Storage is kept between frames, so a steady
// frame allocates nothing.

#include <cstdint>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"
#include "engine/render/RenderDevice.h"

namespace engine {

class Material;
class Mesh;

class DrawList {
 public:
  void Begin(RenderDevice& device, const Vector3& cameraPosition, const Vector3& cameraForward, bool shadows = false,
             float shadowDistance = 0);

  // Whether this pass has a shadow map, and whether a caster at `bounds` is
  // close enough to the camera to be in it.
  bool wantsShadows() const { return _shadows; }
  bool InShadowRange(const Bounds& bounds) const;
  // Grows the box the shadow map has to cover.
  void AddCaster(const Bounds& bounds);
  bool hasCasters() const { return _hasCasters; }
  const Bounds& casterBounds() const { return _casterBounds; }

  // One sub-mesh of `mesh` with `material` under `model`.
  void Add(Mesh& mesh, int subMesh, const Material& material, const GpuMatrix& model, bool castShadows,
           bool receiveShadows, bool shadowsOnly = false);
  // Many copies of one sub-mesh; the matrices are copied.
  void AddInstanced(Mesh& mesh, int subMesh, const Material& material, const Matrix4x4* matrices, std::size_t count,
                    bool castShadows, bool receiveShadows);

  // Sorts opaque items by queue then front to back, transparent ones back to front.
  void Finish();

  const std::vector<DrawItem>& opaque() const { return _opaque; }
  const std::vector<DrawItem>& transparent() const { return _transparent; }
  RenderDevice& device() const { return *_device; }
  const Vector3& cameraPosition() const { return _cameraPosition; }

  static GpuMatrix ToGpu(const Matrix4x4& m);

 private:
  DrawItem* NewItem(Mesh& mesh, int subMesh, const Material& material);
  RenderDevice* _device = nullptr;
  bool _shadows = false;
  float _shadowDistance = 0;
  bool _hasCasters = false;
  Bounds _casterBounds;
  Vector3 _cameraPosition;
  Vector3 _cameraForward;
  std::vector<DrawItem> _opaque;
  std::vector<DrawItem> _transparent;
  std::vector<GpuMatrix> _instanceMatrices;
  struct InstanceRange {
    bool transparent;
    std::size_t item, first, count;
  };
  std::vector<InstanceRange> _instanceRanges;
};

}  // namespace engine
