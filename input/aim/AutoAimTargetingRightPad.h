#pragma once
// The look pad as a target switcher while lock-on is on: pressing it may
// slow time, and every drag of a fifth of half the screen's width switches
// the lock to the next enemy on that side.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/input/mapping/TouchControls.h"
#include "engine/math/Vector2.h"

class AutoAimController;
struct GameplayVariablesData;

class AutoAimTargetingRightPad : public engine::Behaviour {
 public:
  engine::Ref<engine::mapping::TouchPad> _lookPad;
  engine::Ref<AutoAimController> _autoAimController;
  // Drag, as a fraction of half the screen width, that switches once.
  float _touchTravelDistanceToChangeTarget = 0.2f;
  // The tuning record; the controller's when not set.
  GameplayVariablesData* _gameVarData = nullptr;

  void OnInteractionStateChanged(engine::mapping::TouchPadInteractionState state);
  void OnValueChanged(engine::Vector2 delta);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  const GameplayVariablesData& tuning() const;
  void restoreTime();

  engine::Vector2 _touchStartPos;
  engine::mapping::TouchPadInteractionState _padState = engine::mapping::TouchPadInteractionState::Normal;
  bool _slowedTime = false;
};
