#pragma once
// The timeline of the developers' streams.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

class DevStreamTimeline : public engine::Behaviour {
 public:
  void Show() { gameObject()->SetActive(true); }
  void Hide() { gameObject()->SetActive(false); }
};
