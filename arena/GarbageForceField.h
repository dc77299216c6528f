#pragma once
// The force field across the garbage shute's opening, which knocks player
// robots and arrows back out while it repels.
//
// What is here so far: whether it repels, its reset and its dismantling as
// the garbage manager drives them; the pushes and their effects come with the
// garbage room's code.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class GarbageForceField : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::GameObject>> ForcefieldRenderers;

  // Repulsion off and every visible part of the field shown.
  void ResetForcefield() {
    _isRepulsionDisabled = true;
    for (const engine::Ref<engine::GameObject>& part : ForcefieldRenderers)
      if (part) part->SetActive(true);
  }
  void SetRepulsionEnabled(bool enabled) { _isRepulsionDisabled = !enabled; }
  // Repulsion off and the field taken down.
  void DisableForcefieldWithAnimation() {
    _isRepulsionDisabled = true;
    for (const engine::Ref<engine::GameObject>& part : ForcefieldRenderers)
      if (part) part->SetActive(false);
  }
  bool IsRepulsionEnabled() const { return !_isRepulsionDisabled; }

 private:
  bool _isRepulsionDisabled = true;
};
