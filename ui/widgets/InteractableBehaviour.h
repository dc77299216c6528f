#pragma once
// The base of screens whose controls stop taking input while the pause menu
// is open: while enabled it listens to the pause menu's announcement and
// switches its canvas group's interaction off under it.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"

class InteractableBehaviour : public engine::Behaviour {
 public:
  engine::Ref<engine::CanvasGroup> _canvasGroup;

  virtual void disableInteractions(bool disable);

 protected:
  void OnEnable() override;
  void OnDisable() override;
};
