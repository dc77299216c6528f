#pragma once
// The joint between a child body part and its parent: two aligned lists of
// flat voxel indices (element i of the child side touches element i of the
// parent side) and a severed flag that is set once and never cleared.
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
  // Builds the partner look-ups now, so a later cut finds them ready; they
  // are otherwise built at the first query.
  void PrepareLookups() { buildDictionaries(); }

 private:
  // One joint pair in a look-up sorted by `from`; `order` is the pair's place
  // in the lists, so that of two pairs with one `from` the later one answers.
  struct JointPair {
    int from;
    int order;
    int to;
  };
  using JointLookup = std::vector<JointPair>;
  // The last pair naming `from`, or null.
  static const JointPair* find(const JointLookup& lookup, int from);

  void buildDictionaries();
  bool _hasBeenSevered = false;
  bool _dictionariesBuilt = false;
  JointLookup _parentToChildDictionary;
  JointLookup _childToParentDictionary;
};
