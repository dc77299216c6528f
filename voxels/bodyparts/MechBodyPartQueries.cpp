// Hierarchy and collider helpers of MechBodyPart: finding body parts under the
// robot's objects, the rigid body the part rides on, and the part behind a
// chunk collider.
#include "core/CacheManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "voxels/Chunk.h"
#include "voxels/Volume.h"
#include "voxels/bodyparts/MechBodyPart.h"

#include <algorithm>

namespace {

// Goes through the cache when a CacheManager exists and asks the object directly otherwise. Null
// in gives null out, which lets TryGetFromCollider pass on the end of a climb unchecked.
template <class T>
T* cachedComponent(engine::Transform* transform) {
  if (transform == nullptr) return nullptr;
  if (CacheManager::Instance() != nullptr) return CacheManager::GetCached<T>(transform);
  return transform->gameObject()->GetComponent<T>();
}

// Depth-first search that includes the given transform itself and stops at the first hit. The
// transform must not be null.
bool hasBodyPartOnOrBelow(const engine::Transform* transform) {
  if (transform->gameObject()->GetComponent<MechBodyPart>() != nullptr) return true;
  for (int i = 0; i < transform->childCount(); ++i) {
    if (hasBodyPartOnOrBelow(transform->GetChild(i))) return true;
  }
  return false;
}

}  // namespace

// Searches the objects that share this part's parent, and everything below them; what hangs below
// this part itself is not looked at.
bool MechBodyPart::HasBodyPartsInChildren() const {
  const engine::Transform* parent = transform()->parent();
  if (parent == nullptr) return false;
  for (int i = 0; i < parent->childCount(); ++i) {
    const engine::Transform* sibling = parent->GetChild(i);
    // Without skipping itself the part would be found by its own search, and the answer would be
    // true every time.
    if (sibling != transform() && hasBodyPartOnOrBelow(sibling)) return true;
  }
  return false;
}

// True if the target or anything below it carries a part from either list. A part in neither list
// does not end the search; its children are still visited.
bool MechBodyPart::childrenContainBodyPart(engine::Transform* target, const std::vector<MechBodyPart*>& list1,
                                           const std::vector<MechBodyPart*>& list2) {
  if (target == nullptr) return false;
  MechBodyPart* part = target->gameObject()->GetComponent<MechBodyPart>();
  if (part != nullptr && (std::find(list1.begin(), list1.end(), part) != list1.end() ||
                          std::find(list2.begin(), list2.end(), part) != list2.end())) {
    return true;
  }
  for (int i = 0; i < target->childCount(); ++i) {
    if (childrenContainBodyPart(target->GetChild(i), list1, list2)) return true;
  }
  return false;
}

void MechBodyPart::SetMeshColliderEnabledAndNotTrigger() {
  if (_volume == nullptr) return;
  // Cleared ahead of the mode change, so the flag is already false when the collision mode
  // switches.
  _volume->CollisionTrigger = false;
  _volume->ChangeCollisionMode(Cubrix::CollisionMode::MeshColliderConvex);
}

// Leaves CollisionTrigger as it is, so a trigger volume stays one.
void MechBodyPart::SetMeshColliderEnabled() {
  if (_volume == nullptr) return;
  _volume->ChangeCollisionMode(Cubrix::CollisionMode::MeshColliderConvex);
}

// Looks at the direct parent only. A result of null is remembered too, so a body added to the
// parent later is not picked up here; having no parent is not remembered, and the next call tries
// again.
engine::Rigidbody* MechBodyPart::GetRigidbodyInParent() {
  if (_hasCachedParentRigidBody) return _parentRigidbody;
  engine::Transform* parent = transform()->parent();
  if (parent == nullptr) return nullptr;
  _parentRigidbody = parent->gameObject()->GetComponent<engine::Rigidbody>();
  _hasCachedParentRigidBody = true;
  return _parentRigidbody;
}

MechBodyPart* MechBodyPart::TryGetFromCollider(const engine::Collider* collider) {
  if (collider == nullptr) return nullptr;
  engine::Transform* chunkTransform = collider->transform();
  // Colliders that do not sit on a chunk are turned away before the climb.
  if (cachedComponent<Cubrix::Chunk>(chunkTransform) == nullptr) return nullptr;
  // Chunk -> "Chunks" -> frame -> volume.
  engine::Transform* volumeTransform = chunkTransform;
  // Three steps up: the first reaches "Chunks", the second the frame, the third the volume. A
  // shorter hierarchy ends in null, and the lookup below then returns null.
  for (int level = 0; level < 3 && volumeTransform != nullptr; ++level) volumeTransform = volumeTransform->parent();
  if (cachedComponent<Cubrix::Volume>(volumeTransform) == nullptr) return nullptr;
  return cachedComponent<MechBodyPart>(volumeTransform);
}
