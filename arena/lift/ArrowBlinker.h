#pragma once
// Makes a row of floor arrows glow in a running pattern: every
// `TimeToGlowChange` seconds of game time the arrows whose index plus the
// step count is a multiple of `NumNotActiveBetweenActives` are lit, so the
// lit arrows move one place towards the start of the row per step.

#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class GroundArrow;

class ArrowBlinker : public engine::Behaviour {
 public:
  std::int32_t NumNotActiveBetweenActives = 3;
  float TimeToGlowChange = 0.2f;
  std::vector<engine::Ref<GroundArrow>> Arrows;

 protected:
  void Update() override;

 private:
  std::int32_t _glowOffset = 0;
  float _timeToChangeGlow = 0.0f;
};
