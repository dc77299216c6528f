#include "voxels/bodyparts/GarbageTarget.h"

#include "engine/core/Time.h"

void GarbageTarget::MarkReadyToCollect() {
  State = GarbageState::ReadyToCollect;
  _readyToCollectTime = engine::Time::time();
}

bool GarbageTarget::IsCollectionHeldOff() const {
  return _readyToCollectTime >= 0.0f && engine::Time::time() - _readyToCollectTime < CollectionHoldOffSeconds;
}
