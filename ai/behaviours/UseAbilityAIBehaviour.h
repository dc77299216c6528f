#pragma once
// An attack that uses an ability: it cycles the robot's abilities until the
// asked one is current, then presses the ability button once or holds it for
// a random time.

#include "ai/behaviours/AttackAIBehaviour.h"
#include "core/persistence/records/UpgradeType.h"
#include "core/util/MinMaxRange.h"

class UseAbilityAIBehaviour : public AttackAIBehaviour {
 public:
  UpgradeType AbilityToUse = UpgradeType::None;
  MinMaxRange HeldDuration;

 protected:
  bool tryPerformAction() override;
  bool isNoLongerPerformingAction() override;

 private:
  float _timeToStopHoldingAbiliyButton = -1.0f;
};
