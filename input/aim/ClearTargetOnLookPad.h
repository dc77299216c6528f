#pragma once
// Holding the look pad clears a lock that lock-on's automatic mode does not
// own: the hold time adds up over separate presses (and while nothing is
// locked) until it reaches the clearing time with a target locked.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine::mapping {
class TouchPad;
}
class AutoAimController;
struct GameplayVariablesData;

class ClearTargetOnLookPad : public engine::Behaviour {
 public:
  engine::Ref<engine::mapping::TouchPad> _lookPad;
  engine::Ref<AutoAimController> _autoAimController;
  // The tuning record; the controller's when not set.
  GameplayVariablesData* _gameVarData = nullptr;

  void OnLookPadPressed();
  void OnLookPadReleased();
  float GetClearTargetTime() const { return _clearTargetTime; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  const GameplayVariablesData& tuning() const;

  bool _isHoldingDown = false;
  float _clearTargetTime = 0.0f;
};
