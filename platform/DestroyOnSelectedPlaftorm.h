#pragma once
// Removes its object as soon as it is made on the platforms ticked for it
// (the Windows desktop player, PS4, Xbox One, Nintendo Switch); on every
// other platform, phones included, the object stays.

#include "core/GameVersionManager.h"
#include "engine/core/Behaviour.h"

class DestroyOnSelectedPlaftorm : public engine::Behaviour {
 public:
  bool _nintendoSwitch = false;
  bool _pc = false;
  bool _ps4 = false;
  bool _xBoxOne = false;

  // Whether the object goes on a build of that flavour running on Windows or not.
  bool ShouldDestroy(BuildFlavour flavour, bool runsOnWindows) const;

 protected:
  void Awake() override;
};
