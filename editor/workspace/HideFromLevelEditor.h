#pragma once
// Marks an arena piece that the editor camera hides while it looks at the
// arena from that piece's side: -1 or +1 names the sign of the view
// direction's x or z that hides it, 0 never hides it on that axis.

#include "engine/core/Behaviour.h"

class HideFromLevelEditor : public engine::Behaviour {
 public:
  int HideForViewDirectionX = 0;
  int HideForViewDirectionZ = 0;

 protected:
  // Registers with the editor camera's manager.
  void Start() override;
};
