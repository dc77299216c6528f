#pragma once
// The AI component of the summon walker: it marks the robot as AI-driven and
// has no behaviour of its own beyond the base.
#include "ai/controllers/AIController.h"
#include "core/util/MinMaxRange.h"

class AISummonWalker : public AIController {
 public:
  // Kept with the walker's tuning; nothing reads it.
  MinMaxRange SummonInterval;
};
