#include "arena/CloneArea.h"

#include "flow/CloneManager.h"
#include "robots/FirstPersonMover.h"

engine::Vector3 CloneArea::GetClonePosition(int cloneIndex) const {
  const engine::Vector3 end = CloneEndPoint ? CloneEndPoint->position() : transform()->position();
  return end + CloneSpacing * static_cast<float>(cloneIndex);
}

FirstPersonMover* CloneArea::SpawnCloneInCloneArea() {
  CloneManager* clones = CloneManager::Instance();
  if (clones == nullptr) return nullptr;
  return clones->SpawnClone(CloneSpawnPoint ? CloneSpawnPoint.get() : transform(), CloneRotation);
}

void CloneArea::CreateNewClone(bool /*initiatedByPlayer*/) {
  CloneManager* clones = CloneManager::Instance();
  if (clones == nullptr) return;
  const int index = clones->GetNumCloneBodies();
  if (FirstPersonMover* clone = SpawnCloneInCloneArea()) clone->transform()->SetPosition(GetClonePosition(index));
}

void CloneArea::CreateNewRepairClone() { CreateNewClone(false); }
