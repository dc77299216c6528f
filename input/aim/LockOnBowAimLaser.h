#pragma once
// The bow laser: while lock-on is on and the player's living robot holds the
// bow, a line to the bow target's eyes; from the arrow holder in the glued
// colour while the robot's bow aim is locked onto its target (which it then
// keeps), else from the robot's eyes in the preview colour.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace engine {
class LineRenderer;
}
class AssistBowAimingState;
class AutoAimController;
class Character;

class LockOnBowAimLaser : public engine::Behaviour {
 public:
  engine::Ref<AutoAimController> _autoAimController;
  engine::Ref<engine::LineRenderer> _laserTarget;
  engine::Color _gluedToTargetColor{1.0f, 0.2705882f, 0.0f, 1.0f};
  engine::Color _targetPreviewColor{0.4f, 0.2f, 0.6f, 1.0f};

  void OnBowStateEntered(AssistBowAimingState* state);
  void OnBowStateExited(AssistBowAimingState* state);
  void OnPlayerKilled();
  bool IsLineOn() const;

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void setLine(bool on);
  AssistBowAimingState* bowAssistState() const;

  engine::Ref<AutoAimController> _bowAssistOwner;
  engine::Ref<Character> _lastEnemyTarget;
  bool _listening = false;
};
