#pragma once
// An attack of a composable robot: it activates when the target is in range
// (and, when asked, high enough above the aim), the cooldown has passed and
// the robot can swing in its first step's direction; then it aims (levelled,
// or at the target's aim point raised by an offset), takes its first step,
// keeps its range and presses the attack once its delay is over. It stays
// active until the action has ended, claiming movement and weapons (and the
// turning when it aims itself) meanwhile.

#include <stdexcept>

#include "ai/behaviours/AIBehaviour.h"
#include "robots/AttackDirection.h"
#include "robots/FacingDirection.h"

class AttackAIBehaviour : public ComposableFirstPersonMoverBehaviour {
 public:
  float WaitBeforeFirstUse = 0.0f;
  float Cooldown = 0.0f;
  float MinRange = -1.0f;
  float MaxRange = -1.0f;
  bool HasMinRotationX = false;
  float MinRotationX = 0.0f;
  bool ResetTiltToZero = false;
  bool DisableTurning = false;
  bool OverrideTilt = false;
  float OverrideTiltYOffset = 0.0f;
  float OverrideTiltYOffset_LegsCutOff = 0.0f;
  FacingDirection InitialMoveDirection = FacingDirection::Forward;
  float InitialMoveDuration = 0.0f;
  float DelayBeforeAttack = 0.0f;
  bool KeepRangeToTarget = true;
  float MoveBackIfRangeLessThan = -1.0f;
  float MoveForwardIfRangeMoreThan = -1.0f;
  bool IsRangedAttack = false;
  float PauseInPlaceAfterDamageStopped = -1.0f;

  void UpdateBehaviour(Character* targetOpponentCharacter, const engine::Vector3& positionDiff, float relativeRotationX,
                       float relativeRotationY) override;
  bool DisableOtherTurningThisFrame() const override {
    return _isBehaviourActive && (ResetTiltToZero || OverrideTilt || DisableTurning);
  }
  bool DisableOtherMovementInputThisFrame() const override { return _isBehaviourActive; }
  bool DisableOtherWeaponsFireThisFrame() const override { return _isBehaviourActive; }

  // The strike direction of a step: sideways steps swing across the body.
  // Throws std::logic_error for a value outside the eight directions.
  static AttackDirection GetAttackDirection(FacingDirection direction);
  bool IsBehaviourActive() const { return _isBehaviourActive; }

 protected:
  // Presses the attack; true once the action has been performed.
  virtual bool tryPerformAction();
  // True once the robot no longer swings its melee weapon.
  virtual bool isNoLongerPerformingAction();
  void moveInDirection(FacingDirection direction);
  void keepRangeToTarget(float rangeToTarget);

 private:
  bool _isBehaviourActive = false;
  float _lastActivationTime = 0.0f;
  bool _hasPerformedAction = false;
  bool _hasDamageStarted = false;
  float _timeDamageStopped = -1.0f;
};
