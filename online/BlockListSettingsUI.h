#pragma once
// The page of blocked players, opened from the settings. What is here so far: showing and hiding it as the UI root
// does; the list comes with the online code.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

class BlockListSettingsUI : public engine::Behaviour {
 public:
  void Show() { gameObject()->SetActive(true); }
  void Hide() { gameObject()->SetActive(false); }
};
