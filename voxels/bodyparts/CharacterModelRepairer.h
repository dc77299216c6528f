#pragma once
// Sits on a robot model that can be repaired while it fights. Shortly after
// the model starts it takes a deep copy of the whole body-part tree, and from
// then on names the parts a repair robot should rebuild next and hands out
// the copy of any part by its id.
#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "voxels/bodyparts/MechBodyPartSnapshot.h"

class Character;
class MechBodyPart;

class CharacterModelRepairer : public engine::Behaviour {
 public:
  // Frame time the model runs before the tree is copied.
  static constexpr float SnapshotDelaySeconds = 0.3f;

  CharacterModelRepairer() = default;
  // A copy keeps the copied tree and indexes its own copy of it.
  CharacterModelRepairer(const CharacterModelRepairer& other);

  // The first damaged snapshot at or below `startingSnapshot` (none: start
  // at the root), else the first damaged one in the whole tree; none when
  // nothing is damaged or the tree has not been copied yet.
  const MechBodyPartSnapshot* GetNextSnapshotToRestore(const MechBodyPartSnapshot* startingSnapshot);
  // The copy of that part, or none (also before the tree has been copied).
  const MechBodyPartSnapshot* GetSnapshot(const MechBodyPartID& bodyPartID) const;
  // The snapshot itself when the owner lacks its part or that part has lost
  // a voxel; otherwise the first such snapshot among its children, depth first.
  const MechBodyPartSnapshot* FindDamagedSnapshotUnderHierarchy(const MechBodyPartSnapshot* snapshot);

 protected:
  void Start() override;
  void Update() override;

 private:
  engine::Ref<MechBodyPart> _rootBodyPart;
  std::optional<MechBodyPartSnapshot> _rootBodyPartSnapshot;
  engine::Ref<Character> _owner;
  float _timeWaitedBeforeTakingSnapshot = 0.0f;
  MechBodyPartSnapshot::Dictionary _snapshotDictionary;
};
