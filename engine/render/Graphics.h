#pragma once
// The active render device and immediate draws. The render module installs
// its device here; with none installed a built-in null device answers, so
// meshes, textures and cameras work in any test. DrawMesh / DrawMeshInstanced
// queue a draw for every camera of the current frame: the mesh and material
// must outlive that frame's rendering.

#include <span>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Renderer.h"

namespace engine {

class Camera;
class DrawList;
class Mesh;
class Material;

class Graphics {
 public:
  static RenderDevice& device();
  static void SetDevice(RenderDevice* device);  // null: back to the built-in null device

  // Whether one call can draw a mesh many times with a list of matrices.
  static bool supportsInstancing() { return device().supportsInstancing(); }

  static void DrawMesh(Mesh& mesh, const Matrix4x4& matrix, const Material& material, int layer = 0, int subMesh = 0);
  static void DrawMeshInstanced(Mesh& mesh, int subMesh, const Material& material, std::span<const Matrix4x4> matrices,
                                ShadowCastingMode castShadows = ShadowCastingMode::On, bool receiveShadows = true,
                                int layer = 0);

  // Adds the queued draws a camera sees (the renderer calls this per camera).
  static void CollectQueued(const Camera& camera, DrawList& list);
  // Forgets the queued draws (the renderer calls this after the frame).
  static void ClearQueued();
  static std::size_t queuedCount();

 private:
  struct Queued {
    Mesh* mesh;
    const Material* material;
    int subMesh, layer;
    std::size_t first, count;  // matrices
    bool cast, receive;
  };
  struct State {
    RenderDevice* device = nullptr;
    std::vector<Queued> queued;
    std::vector<Matrix4x4> matrices;
  };
  static State& s();
};

}  // namespace engine
