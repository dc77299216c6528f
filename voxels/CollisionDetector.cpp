/*
 * Looks up tagged objects, takes their Volume component and asks whether a world position falls on
 * an active voxel. Detect does this for a set of points and raises Collided; DetectCollision
 * answers one position for its caller and stops at the first hit.
 */
#include "voxels/CollisionDetector.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "voxels/Volume.h"

namespace Cubrix {

namespace {

std::optional<Voxel> ActiveVoxelAt(const Volume& volume, const engine::Vector3& worldPos) {
  if (volume.NumFrames() == 0) return std::nullopt;
  std::optional<Voxel> voxel = volume.GetVoxelAtWorldPosition(worldPos);
  if (voxel && voxel->Active()) return voxel;
  return std::nullopt;
}

}  // namespace

void CollisionDetector::Detect() {
  // Without listeners there is nobody to tell, so the search for tagged objects is skipped.
  if (!gameObject()->activeInHierarchy() || DetectionPoints.empty() || Collided.listenerCount() == 0) return;
  const engine::Vector3 here = transform()->position();
  for (engine::GameObject* object : engine::GameObject::FindGameObjectsWithTag("CubrixVolume")) {
    if (object == gameObject() || !object->activeInHierarchy()) continue;
    Volume* volume = object->GetComponent<Volume>();
    if (volume == nullptr) continue;
    for (const engine::Vector3& offset : DetectionPoints) {
      const engine::Vector3 point = here + offset;
      if (std::optional<Voxel> voxel = ActiveVoxelAt(*volume, point)) {
        Collided.Invoke(volume, *voxel, point);
        // One event per volume and step: with several points inside the same volume, the earliest
        // in DetectionPoints is reported.
        break;
      }
    }
  }
}

bool CollisionDetector::DetectCollision(const engine::Vector3& worldPos, Voxel& voxel, Volume*& hitObject) const {
  for (engine::GameObject* object : engine::GameObject::FindGameObjectsWithTag("CubrixObject")) {
    Volume* volume = object->GetComponent<Volume>();
    if (volume == nullptr) continue;
    if (std::optional<Voxel> found = ActiveVoxelAt(*volume, worldPos)) {
      hitObject = volume;
      voxel = *found;
      return true;
    }
  }
  // A miss overwrites both outputs, so nothing from an earlier call remains in them.
  hitObject = nullptr;
  voxel = Voxel();
  return false;
}

}  // namespace Cubrix
