#pragma once
// Switches the sets of guide arrows on the arena and upgrade-room floors on
// and off, so the player sees where to go next: out of the lift into the
// arena, back to the lift after a won level, from the upgrade room to the lift
// or to the upgrade station while skill points are unspent. The sets keep
// their scene state until the first lift, skill-point or defeat event.

#include <vector>

#include "core/Singleton.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class ArenaArrowManager : public Singleton<ArenaArrowManager> {
 public:
  using ArrowSet = std::vector<engine::Ref<engine::GameObject>>;

  ArrowSet TopGotoArenaArrows;
  ArrowSet TopGotoElevatorArrows;
  ArrowSet UpgradeRoomGoToArenaArrows;
  ArrowSet UpgradeRoomGoToUpgradeArrows;
  // A story escape route's arrows; the story scene shows and hides them.
  engine::Ref<engine::GameObject> GarbageEscapeArrows;

  void RefreshArrowVisibility();
  static void SetVisible(const ArrowSet& arrows, bool visible);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  bool _hasAddedListeners = false;
};
