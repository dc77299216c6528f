#pragma once
// Added to a waiting clone: it presses the clone's forward key exactly while
// the clone lies on the floor after a kick, so a knocked-over clone gets up;
// it removes itself once the clone is gone or no longer neutral.
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "robots/FirstPersonMover.h"

class CloneUpgradeRoomController : public engine::Behaviour {
 protected:
  void Awake() override { _firstPersonMover = GetComponent<FirstPersonMover>(); }
  void Update() override {
    FirstPersonMover* clone = _firstPersonMover.get();
    if (clone == nullptr || !clone->IsNeutral) {
      engine::Destroy(this);
      return;
    }
    clone->SetUpKeyDown(clone->IsOnFloorFromKick());
  }

 private:
  engine::Ref<FirstPersonMover> _firstPersonMover;
};
