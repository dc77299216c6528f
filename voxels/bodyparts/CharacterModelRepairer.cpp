#include "voxels/bodyparts/CharacterModelRepairer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "robots/Character.h"
#include "voxels/bodyparts/MechBodyPart.h"

CharacterModelRepairer::CharacterModelRepairer(const CharacterModelRepairer& other)
    : engine::Behaviour(other),
      _rootBodyPart(other._rootBodyPart),
      _rootBodyPartSnapshot(other._rootBodyPartSnapshot),
      _owner(other._owner),
      _timeWaitedBeforeTakingSnapshot(other._timeWaitedBeforeTakingSnapshot) {
  // The dictionary points into the tree: index this copy's own tree.
  if (_rootBodyPartSnapshot) _rootBodyPartSnapshot->AddSelfAndChildrenToDictionary(_snapshotDictionary);
}

void CharacterModelRepairer::Start() {
  _rootBodyPart = gameObject()->GetComponentInChildrenBreadthFirst<MechBodyPart>();
  if (_rootBodyPart) _owner = _rootBodyPart->GetOwner();
}

void CharacterModelRepairer::Update() {
  if (_rootBodyPartSnapshot) return;
  if (_timeWaitedBeforeTakingSnapshot > SnapshotDelaySeconds) {
    // Without a part below the model there is nothing to copy.
    if (!_rootBodyPart) return;
    _rootBodyPartSnapshot = _rootBodyPart->TakeSnapshot();
    _rootBodyPartSnapshot->AddSelfAndChildrenToDictionary(_snapshotDictionary);
    return;
  }
  _timeWaitedBeforeTakingSnapshot += engine::Time::deltaTime();
}

const MechBodyPartSnapshot* CharacterModelRepairer::GetNextSnapshotToRestore(
    const MechBodyPartSnapshot* startingSnapshot) {
  if (!_rootBodyPartSnapshot) return nullptr;
  // Parts come and go while the robot fights and is rebuilt: find them afresh.
  if (_owner) _owner->OnNewBodyPartCreated();
  if (const MechBodyPartSnapshot* found = FindDamagedSnapshotUnderHierarchy(startingSnapshot)) return found;
  return FindDamagedSnapshotUnderHierarchy(&*_rootBodyPartSnapshot);
}

const MechBodyPartSnapshot* CharacterModelRepairer::GetSnapshot(const MechBodyPartID& bodyPartID) const {
  const auto it = _snapshotDictionary.find(bodyPartID);
  return it != _snapshotDictionary.end() ? it->second : nullptr;
}

const MechBodyPartSnapshot* CharacterModelRepairer::FindDamagedSnapshotUnderHierarchy(
    const MechBodyPartSnapshot* snapshot) {
  // Parts are looked up on the owner; a model without one has nothing to repair.
  if (snapshot == nullptr || !_owner) return nullptr;
  const MechBodyPart* part = _owner->GetBodyPart(snapshot->ID);
  if (part == nullptr || part->HasDestroyedNumVoxels(1)) return snapshot;
  for (const MechBodyPartSnapshot& child : snapshot->Children)
    if (const MechBodyPartSnapshot* found = FindDamagedSnapshotUnderHierarchy(&child)) return found;
  return nullptr;
}
