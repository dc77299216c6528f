#pragma once
// Objects of the upgrade room that are hidden while the fight is on: hidden
// when the lift arrives in the arena, shown again when the player is killed,
// the lift is placed or leaves, the game restarts, the ghost lowers the force
// field for the escape or the player skips a level.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class UpgradeRoomHider : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::GameObject>> ObjectsToHide;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void hide() { setShown(false); }
  void show() { setShown(true); }
  void setShown(bool shown);

  bool _hasAddedListeners = false;
};
