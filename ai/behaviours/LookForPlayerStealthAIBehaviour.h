#pragma once
// The search of a stealth enemy: while unaware it glances for the player now
// and then; a glimpse makes it suspicious and turn towards what it saw, a
// longer look sends it to investigate, and watching the player long enough,
// seeing the player close by or seeing whoever hurt it switches its combat AI
// on. It also follows arrows flying past and sounds nearby, and walks back to
// where it stood when an investigation finds nothing. Its state and the
// spotted meter replicate through the robot, so every peer shows them.

#include "ai/behaviours/RobotAIBehaviour.h"
#include "core/util/MinMaxRange.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "robots/LookForPlayerState.h"

class ArrowProjectile;
class Character;
class StealthGameEnemyAIController;

class LookForPlayerStealthAIBehaviour : public RobotAIBehaviour {
 public:
  // Accumulated sighting that turns suspicion into an investigation.
  float WaitBeforeInvestigating = 1.0f;
  // Pause between glances while unaware.
  MinMaxRange WaitBetweenCanSeePlayerChecks{0.2f, 0.4f};
  // Accumulated sighting during an investigation that switches combat on.
  float TimeSeeingPlayerFromAfarBeforeActivating = 1.5f;
  float InvestigatingWithoutMovingTimeout = 5.0f;
  float WaitBeforeWalkingBackAfterInvestigating = 3.0f;
  float DistanceToWalkWhenInvestigatingArrows = 60.0f;

  void Initialize(AIController* controller) override;
  void UpdateBehaviour(Character* targetOpponentCharacter, const engine::Vector3& positionDiff, float relativeRotationX,
                       float relativeRotationY) override;
  bool DisableOtherTurningThisFrame() const override { return isBusy(); }
  bool DisableOtherMovementInputThisFrame() const override { return isBusy(); }

  bool IsState(LookForPlayerState state) const;
  bool IsInMaybeSawSomethingMode() const { return IsState(LookForPlayerState::MaybeSawSomething); }
  bool IsActivelyInvestigating() const { return IsState(LookForPlayerState::Investigating); }
  bool IsActivelyInvestigatingOrMaybeSawSomething() const {
    return IsActivelyInvestigating() || IsInMaybeSawSomethingMode();
  }
  bool IsWalkingBackAfterInvestigating() const;
  float GetDurationOfSeeingPlayerFromAfar() const { return _durationOfSeeingPlayerFromAfar; }
  const engine::Vector3& GetPositionToInvestigate() const { return _positionToInvestigate; }

  // From the robot's eyes: strictly within the horizontal field of view,
  // nearer than the sight range and with no level geometry in between.
  bool canSeePosition(const engine::Vector3& position, float fieldOfView) const;
  void startMaybeSawSomethingMode(const engine::Vector3& position);
  void startInvestigatingPosition(const engine::Vector3& position);
  void activateCombatAI();

 protected:
  void OnDestroy() override;

 private:
  bool isBusy() const;
  void setState(LookForPlayerState state);
  void setDurationOfSeeingPlayerFromAfar(float value);
  float sightRange() const;
  float playerRangeToStartMove() const;
  void evaluatePlayerVisibility(Character* target);
  void updateStateForPlayerInView(const engine::Vector3& targetPosition, Character* targetCharacter);
  void updateInvestigateArrows();
  void updateInvestigateSounds();
  void updateInvestigateCharacterWhoDamagedUs();
  void updateMoveTowardsInvestigationTarget();
  void onArrivedAtInvestigationTarget();
  void updateWalkBackAfterInvestigation();
  void onFacingSuspicion();
  void onArrivedBackAtStart();
  void onCharacterDamaged(Character* damaged);
  void onSoundPlayedAtPosition(engine::Vector3 position);

  float _timeToCheckIfWeCanSeeThePlayer = 0.0f;
  engine::Ref<StealthGameEnemyAIController> _stealthController;
  engine::Vector3 _positionToInvestigate;
  bool _shouldWalkFurtherAferWalkTargetFinalRotation = false;
  float _durationOfSeeingPlayerFromAfar = 0.0f;
  float _instantActivationRange = 30.0f;
  engine::Vector3 _startPosition;
  float _startRotationY = 0.0f;
  float _timeToWalkBackAfterInvestigation = 0.0f;
  bool _hasArrivedBackAtOriginalPosition = false;
  float _lastSoundHeardTime = 0.0f;
  float _lastTimeOfSeeingPlayerFromAfar = 0.0f;
  engine::Vector3 _lastSoundHeardPosition;
  engine::Ref<ArrowProjectile> _lastSeenArrow;
  engine::Ref<Character> _characterDamagedUsLastFrame;
  bool _shouldRotateTowardsTargetInMaybeSawSomethingMode = false;
  float _timeToExitMaybeSawSomethingMode = 0.0f;
  float _lastStateSwitchTime = 0.0f;
  bool _hasAddedListeners = false;
};
