#pragma once
// The joint between a child body part and its parent: two aligned lists of
// flat voxel indices (element i of the child side touches element i of the
// parent side) and a severed flag that is set once and never cleared.
#include <unordered_map>
#include <vector>

#include "voxels/CubrixPoint.h"

namespace Cubrix {
class Frame;
}
class MechBodyPart;

class BodyPartConnection {
 public:
  MechBodyPart* ChildBodyPart = nullptr;
  MechBodyPart* ParentBodyPart = nullptr;
  std::vector<int> PositionsInParent;
  std::vector<int> PositionsInChild;

  bool HasBeenSevered() const { return _hasBeenSevered; }
  void MarkSevered() { _hasBeenSevered = true; }
  void ClearPositions();
  bool ParentPositionsContainAnyPoint(const std::vector<Cubrix::CubrixPoint>& parentPositions,
                                      const Cubrix::Frame& parentFrame);
  bool AreParentPositionsConnectedToChild(const std::vector<Cubrix::CubrixPoint>& parentPositions,
                                          const Cubrix::Frame& parentFrame);
  bool AreChildPositionsConnectedToParent(const std::vector<Cubrix::CubrixPoint>& positionsInChild);
  bool HasAnyConnectionPointsInChildToParent(const Cubrix::Frame* childFrame) const;
  bool AreAllConnenctionPointsInParentDestroyed(const Cubrix::Frame* parentFrame) const;
  // The partner of a joint voxel, or -1 when the index is no joint voxel.
  int ParentIndexOfChild(int childIndex);
  int ChildIndexOfParent(int parentIndex);

 private:
  void buildDictionaries();
  bool _hasBeenSevered = false;
  bool _dictionariesBuilt = false;
  std::unordered_map<int, int> _parentToChildDictionary;
  std::unordered_map<int, int> _childToParentDictionary;
};
