/*
 * Tells whether a joint still holds by pairing voxel indices of parent and child and testing which
 * of those voxels are live. Queries that start from given points or indices use two sorted
 * look-ups, built once; the whole-joint checks walk the lists directly. Both lists must therefore
 * be complete before the first such query or PrepareLookups, as a later change to them does not
 * reach the look-ups.
 */
#include "voxels/bodyparts/BodyPartConnection.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "voxels/Frame.h"
#include "voxels/bodyparts/MechBodyPart.h"

namespace {
// A missing frame counts as having no live voxel.
bool liveAt(const Cubrix::Frame* frame, int index) {
  return frame != nullptr && MechBodyPart::IsLive(frame->GetVoxelAtArrayPosition(index));
}
}  // namespace

// With both parts set, empty lists make the live-voxel checks report a broken joint.
void BodyPartConnection::ClearPositions() {
  PositionsInParent = {};
  PositionsInChild = {};
}

// Two sorted arrays rather than hash maps: a joint holds tens of pairs, and
// the arrays cost two allocations where the maps cost one per pair.
void BodyPartConnection::buildDictionaries() {
  if (_dictionariesBuilt) return;
  _dictionariesBuilt = true;
  // Only complete pairs count; surplus entries of the longer list are ignored.
  const std::size_t n = std::min(PositionsInParent.size(), PositionsInChild.size());
  _parentToChildDictionary.clear();
  _childToParentDictionary.clear();
  _parentToChildDictionary.reserve(n);
  _childToParentDictionary.reserve(n);
  for (std::size_t i = 0; i < n; ++i) {
    const int order = static_cast<int>(i);
    _parentToChildDictionary.push_back({PositionsInParent[i], order, PositionsInChild[i]});
    _childToParentDictionary.push_back({PositionsInChild[i], order, PositionsInParent[i]});
  }
  const auto byKey = [](const JointPair& a, const JointPair& b) {
    // std::sort does not keep equal keys in order, so the place in the lists decides. Pairs 7 to 2
    // and 7 to 5 stay in that order, and a search for 7 gives 5.
    return a.from != b.from ? a.from < b.from : a.order < b.order;
  };
  std::sort(_parentToChildDictionary.begin(), _parentToChildDictionary.end(), byKey);
  std::sort(_childToParentDictionary.begin(), _childToParentDictionary.end(), byKey);
}

const BodyPartConnection::JointPair* BodyPartConnection::find(const JointLookup& lookup, int from) {
  // The last of equal keys is the one a later assignment would have kept.
  const auto after = std::upper_bound(lookup.begin(), lookup.end(), from,
                                      [](int key, const JointPair& pair) { return key < pair.from; });
  // upper_bound lands just past the last equal key, so the match, if there is one, is the entry
  // before it. The test against begin must come first, because nothing precedes the first entry.
  if (after == lookup.begin() || std::prev(after)->from != from) return nullptr;
  return &*std::prev(after);
}

int BodyPartConnection::ParentIndexOfChild(int childIndex) {
  buildDictionaries();
  const JointPair* pair = find(_childToParentDictionary, childIndex);
  return pair == nullptr ? -1 : pair->to;
}

int BodyPartConnection::ChildIndexOfParent(int parentIndex) {
  buildDictionaries();
  const JointPair* pair = find(_parentToChildDictionary, parentIndex);
  return pair == nullptr ? -1 : pair->to;
}

// Tests membership in the joint only; whether the voxels are still live plays no part.
bool BodyPartConnection::ParentPositionsContainAnyPoint(const std::vector<Cubrix::CubrixPoint>& parentPositions,
                                                        const Cubrix::Frame& parentFrame) {
  buildDictionaries();
  for (const auto& p : parentPositions)
    if (find(_parentToChildDictionary, parentFrame.GetArrayIndex(p)) != nullptr) return true;
  return false;
}

// Only the child's partner voxel is tested for life; the parent positions are taken as given.
bool BodyPartConnection::AreParentPositionsConnectedToChild(const std::vector<Cubrix::CubrixPoint>& parentPositions,
                                                            const Cubrix::Frame& parentFrame) {
  if (ChildBodyPart == nullptr || PositionsInChild.empty()) return false;
  buildDictionaries();
  const Cubrix::Frame* childFrame = ChildBodyPart->currentFrame();
  for (const auto& p : parentPositions) {
    const JointPair* pair = find(_parentToChildDictionary, parentFrame.GetArrayIndex(p));
    if (pair != nullptr && liveAt(childFrame, pair->to)) return true;
  }
  return false;
}

// The reverse direction: here the parent's partner voxel must be live, and the child positions are
// taken as given.
bool BodyPartConnection::AreChildPositionsConnectedToParent(const std::vector<Cubrix::CubrixPoint>& positionsInChild) {
  if (ParentBodyPart == nullptr || ChildBodyPart == nullptr || PositionsInChild.empty()) return false;
  const Cubrix::Frame* childFrame = ChildBodyPart->currentFrame();
  const Cubrix::Frame* parentFrame = ParentBodyPart->currentFrame();
  if (childFrame == nullptr || parentFrame == nullptr) return false;
  buildDictionaries();
  for (const auto& p : positionsInChild) {
    const JointPair* pair = find(_childToParentDictionary, childFrame->GetArrayIndex(p));
    if (pair == nullptr) continue;
    const int parentIndex = pair->to;
    // A stored index may not fit the parent's current frame. With 100 voxels, index 100 is logged
    // and skipped, and the remaining points are still tried.
    if (parentIndex < 0 || parentIndex >= static_cast<int>(parentFrame->Voxels.size())) {
      engine::Transform* parentObject = ParentBodyPart->transform()->parent();
      engine::Debug::LogWarning(
          "AreChildPositionsConnectedToParent Invalid parent position: " + std::to_string(parentIndex) + " in " +
          (parentObject ? parentObject->name() : ParentBodyPart->name()));
      continue;
    }
    if (liveAt(parentFrame, parentIndex)) return true;
  }
  return false;
}

bool BodyPartConnection::HasAnyConnectionPointsInChildToParent(const Cubrix::Frame* childFrame) const {
  // A joint lacking either part counts as connected here, but as destroyed in
  // AreAllConnenctionPointsInParentDestroyed.
  if (ChildBodyPart == nullptr || ParentBodyPart == nullptr) return true;
  // Looks at the child's side alone, in the frame passed in, so lost parent voxels do not change
  // the answer.
  for (int index : PositionsInChild)
    if (liveAt(childFrame, index)) return true;
  return false;
}

bool BodyPartConnection::AreAllConnenctionPointsInParentDestroyed(const Cubrix::Frame* parentFrame) const {
  if (ChildBodyPart == nullptr || ParentBodyPart == nullptr) return true;
  const Cubrix::Frame* childFrame = ChildBodyPart->currentFrame();
  const std::size_t n = std::min(PositionsInParent.size(), PositionsInChild.size());
  for (std::size_t i = 0; i < n; ++i) {
    const int parentIndex = PositionsInParent[i];
    // Without a parent frame the length is 0, so each pair is logged and skipped and the result is
    // true.
    const int length = parentFrame ? static_cast<int>(parentFrame->Voxels.size()) : 0;
    if (parentIndex < 0 || parentIndex >= length) {
      engine::Debug::LogError("PositionsInParent[i] invalid po sition: " + std::to_string(parentIndex) +
                              ", parentFrame.Voxels.Length: " + std::to_string(length));
      continue;
    }
    // A pair holds only while both of its voxels live. With pairs 3-8 and 4-9, losing parent voxel
    // 3 and child voxel 9 destroys the joint, although 8 and 4 remain.
    if (liveAt(parentFrame, parentIndex) && liveAt(childFrame, PositionsInChild[i])) return false;
  }
  return true;
}
