#pragma once
// The component that makes an object a voxel object: it owns the object's
// frames, holds the settings that shape their meshes and colliders, places the
// frames under its pivot, keeps the hit box around the voxel grid, forwards
// voxel reads and writes to the current frame and can blow spherical holes
// into its voxels.

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "voxels/Batch.h"
#include "voxels/CollisionMode.h"
#include "voxels/CubrixPoint.h"
#include "voxels/FillMode.h"
#include "voxels/MeshingMode.h"
#include "voxels/Voxel.h"

namespace Cubrix {

class Frame;

// How Explode compares a voxel's Value with its filter.
enum class ExplodeValueFilterOperation : int {
  LessThan = 0,
  LessThanOrEqualTo = 1,
  EqualTo = 2,
  GreaterThanOrEqualTo = 3,
  GreaterThan = 4,
};

class Volume : public engine::Behaviour {
 public:
  Volume() = default;
  Volume(const Volume& other);

  int XChunkSize = 16, YChunkSize = 16, ZChunkSize = 16;
  int XSize = 32, YSize = 32, ZSize = 32;
  float VoxelSize = 0.1f;
  float OverlapAmount = 0.0f;
  engine::Vector3 Pivot = engine::Vector3::zero();
  int CurrentFrame = 0;
  std::vector<engine::Ref<Frame>> Frames;
  engine::Ref<engine::BoxCollider> Hitbox;
  Cubrix::MeshingMode MeshingMode = Cubrix::MeshingMode::Greedy;
  Cubrix::MeshingMode MeshColliderMeshingMode = Cubrix::MeshingMode::Greedy;
  bool GenerateMeshColliderSeparately = false;
  std::shared_ptr<engine::Material> Material;
  std::shared_ptr<engine::PhysicMaterial> PhysicMaterial;
  bool CollisionTrigger = false;
  Cubrix::CollisionMode CollisionMode = Cubrix::CollisionMode::None;
  float SelfShadingIntensity = 0.2f;
  engine::ShadowCastingMode CastShadows = engine::ShadowCastingMode::On;
  bool ReceiveShadows = true;
  int ChunkLayer = 0;
  std::array<engine::Color, 25> PaletteColors{};
  bool RuntimOnlyMesh = false;

  // Frame access.
  int NumFrames() const { return static_cast<int>(Frames.size()); }
  // Throws std::logic_error when the volume has no frame.
  Frame& GetCurrentFrame() const;
  std::optional<Voxel> GetVoxelAtWorldPosition(const engine::Vector3& pos) const;
  std::optional<Voxel> GetVoxelAtArrayPosition(int x, int y, int z) const;
  engine::Vector3 SetVoxelAtWorldPosition(const engine::Vector3& pos, const Voxel& voxel);
  engine::Vector3 SetVoxelStateAtWorldPosition(const engine::Vector3& pos, VoxelState state);
  void SetVoxelAtArrayPosition(int x, int y, int z, const Voxel& voxel);
  void SetVoxelAtArrayPosition(const CubrixPoint& p, const Voxel& voxel);
  void SetVoxelStateAtArrayPosition(int x, int y, int z, VoxelState state);
  void SetVoxelStateAtArrayPosition(const CubrixPoint& p, VoxelState state);
  engine::Vector3 GetVoxelPosition(const engine::Vector3& pos) const;
  CubrixPoint GetVoxelArrayPosition(const engine::Vector3& pos) const;
  engine::Vector3 GetVoxelWorldPosition(int x, int y, int z) const;
  void UpdateChunks(bool immediate);
  void UpdateAllChunks();
  void UpdateAllChunksNextFrame();
  void RefreshMaterial();
  void SetFrame(int index);
  void NextFrame();
  void PrevFrame();
  void ChangeFrame();

  // Geometry and settings.
  void CreateChunks();
  void UpdatePivot();
  void UpdateBoxCollider();
  void ChangeCollisionMode(Cubrix::CollisionMode mode);
  Batch Explode(const engine::Vector3& position, float explosionRadius, int valueFilter,
                ExplodeValueFilterOperation valueFilterOperation);
  static bool FilterExplosion(int value, int valueFilter, ExplodeValueFilterOperation operation);
  // Turns every active voxel into debris particles (and, when asked, hides it).
  void Destruct(float particleVelocity, bool actuallyDestroyVoxels);

  // Editing.
  void AddFrame(int where);
  void DeleteFrame();
  void MoveFrameLeft();
  void MoveFrameRight();
  void UpdateFrameNames();
  void GenerateBasic(FillMode fillMode);
  void RotateX();
  void RotateY();
  void RotateZ();
  void ScrollX(int amount, bool allFrames);
  void ScrollY(int amount, bool allFrames);
  void ScrollZ(int amount, bool allFrames);
  void Rebuild();
  void SaveForSerialize();

  // The hit box's size and centre, as the box collider on the child "Hitbox"
  // carries them.
  engine::Vector3 HitboxSize() const;
  engine::Vector3 HitboxCenter() const;

  void OnBeforeStore() override {}
  void OnAfterRestore() override {}

 protected:
  void Awake() override;

 private:
  template <class Fn>
  void ForEachFrame(Fn fn);
  // Turns every frame's voxels to the volume's new sizes.
  void RotateFrames(void (*rotate)(std::vector<Voxel>&, const CubrixPoint&));
  engine::Color Tint() const;
};

}  // namespace Cubrix
