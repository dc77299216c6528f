#pragma once
// The key help shown in photo mode.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

class PhotoModeControlsDisplay : public engine::Behaviour {
 public:
  void SetVisibility(bool visible) { gameObject()->SetActive(visible); }
};
