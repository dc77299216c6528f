#pragma once
// A loose piece the garbage system may collect: its collection state, the
// body-part kind it is sorted under and the moment it became collectable.
#include "engine/core/Behaviour.h"
#include "voxels/MechBodyPartType.h"

enum class GarbageState : int {
  None = 0,
  ReadyToCollect = 1,
  DestroyOnCollectStart = 6,
};

class GarbageTarget : public engine::Behaviour {
 public:
  GarbageState State = GarbageState::None;
  bool IsInterestingGarbage = false;
  MechBodyPartType SortingBodyPartType{};

  // Ready to collect from now; the collection of this piece waits 2 s.
  void MarkReadyToCollect();
  float ReadyToCollectTime() const { return _readyToCollectTime; }
  bool IsCollectionHeldOff() const;

  static constexpr float CollectionHoldOffSeconds = 2.0f;

 private:
  float _readyToCollectTime = -1.0f;
};
