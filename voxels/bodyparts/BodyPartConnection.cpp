#include "voxels/bodyparts/BodyPartConnection.h"

#include "engine/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "voxels/Frame.h"
#include "voxels/bodyparts/MechBodyPart.h"

namespace {
bool liveAt(const Cubrix::Frame* frame, int index) {
  return frame != nullptr && MechBodyPart::IsLive(frame->GetVoxelAtArrayPosition(index));
}
}  // namespace

void BodyPartConnection::ClearPositions() {
  PositionsInParent = {};
  PositionsInChild = {};
}

void BodyPartConnection::buildDictionaries() {
  if (_dictionariesBuilt) return;
  _dictionariesBuilt = true;
  const std::size_t n = std::min(PositionsInParent.size(), PositionsInChild.size());
  for (std::size_t i = 0; i < n; ++i) {
    _parentToChildDictionary[PositionsInParent[i]] = PositionsInChild[i];
    _childToParentDictionary[PositionsInChild[i]] = PositionsInParent[i];
  }
}

int BodyPartConnection::ParentIndexOfChild(int childIndex) {
  buildDictionaries();
  auto it = _childToParentDictionary.find(childIndex);
  return it == _childToParentDictionary.end() ? -1 : it->second;
}

int BodyPartConnection::ChildIndexOfParent(int parentIndex) {
  buildDictionaries();
  auto it = _parentToChildDictionary.find(parentIndex);
  return it == _parentToChildDictionary.end() ? -1 : it->second;
}

bool BodyPartConnection::ParentPositionsContainAnyPoint(const std::vector<Cubrix::CubrixPoint>& parentPositions,
                                                        const Cubrix::Frame& parentFrame) {
  buildDictionaries();
  for (const auto& p : parentPositions)
    if (_parentToChildDictionary.count(parentFrame.GetArrayIndex(p)) != 0) return true;
  return false;
}

bool BodyPartConnection::AreParentPositionsConnectedToChild(const std::vector<Cubrix::CubrixPoint>& parentPositions,
                                                            const Cubrix::Frame& parentFrame) {
  if (ChildBodyPart == nullptr || PositionsInChild.empty()) return false;
  buildDictionaries();
  const Cubrix::Frame* childFrame = ChildBodyPart->currentFrame();
  for (const auto& p : parentPositions) {
    auto it = _parentToChildDictionary.find(parentFrame.GetArrayIndex(p));
    if (it != _parentToChildDictionary.end() && liveAt(childFrame, it->second)) return true;
  }
  return false;
}

bool BodyPartConnection::AreChildPositionsConnectedToParent(const std::vector<Cubrix::CubrixPoint>& positionsInChild) {
  if (ParentBodyPart == nullptr || ChildBodyPart == nullptr || PositionsInChild.empty()) return false;
  const Cubrix::Frame* childFrame = ChildBodyPart->currentFrame();
  const Cubrix::Frame* parentFrame = ParentBodyPart->currentFrame();
  if (childFrame == nullptr || parentFrame == nullptr) return false;
  buildDictionaries();
  for (const auto& p : positionsInChild) {
    auto it = _childToParentDictionary.find(childFrame->GetArrayIndex(p));
    if (it == _childToParentDictionary.end()) continue;
    if (it->second < 0 || it->second >= static_cast<int>(parentFrame->Voxels.size())) {
      engine::Transform* parentObject = ParentBodyPart->transform()->parent();
      engine::Debug::LogWarning(
          "AreChildPositionsConnectedToParent Invalid parent position: " + std::to_string(it->second) + " in " +
          (parentObject ? parentObject->name() : ParentBodyPart->name()));
      continue;
    }
    if (liveAt(parentFrame, it->second)) return true;
  }
  return false;
}

bool BodyPartConnection::HasAnyConnectionPointsInChildToParent(const Cubrix::Frame* childFrame) const {
  if (ChildBodyPart == nullptr || ParentBodyPart == nullptr) return true;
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
    const int length = parentFrame ? static_cast<int>(parentFrame->Voxels.size()) : 0;
    if (parentIndex < 0 || parentIndex >= length) {
      engine::Debug::LogError("PositionsInParent[i] invalid po sition: " + std::to_string(parentIndex) +
                              ", parentFrame.Voxels.Length: " + std::to_string(length));
      continue;
    }
    if (liveAt(parentFrame, parentIndex) && liveAt(childFrame, PositionsInChild[i])) return false;
  }
  return true;
}
