#pragma once
// A level component whose presence keeps the chapter loading screen up a
// little longer after the level has loaded.

#include "engine/core/Behaviour.h"

class DelayLoadingScreenHiding : public engine::Behaviour {
 public:
  float DelaySeconds = 1.0f;
};
