#pragma once
// The manoeuvres a cruiser AI may run beside its aiming and firing, each a
// behaviour on a child of the controller's object: ramming through the
// target, boosting toward it, dashing away, evasive manoeuvres once the
// shields are down, random strafing and rolling, escorting an ally, and a
// comment when the player's shields fall to a missile. A timed manoeuvre
// starts when it is idle, its enable time has passed and its condition holds;
// it then runs for a drawn duration, and the next may start only after that
// duration plus a drawn wait.

#include <string>

#include "ai/behaviours/AIBehaviour.h"
#include "core/util/MinMaxRange.h"
#include "engine/core/Ref.h"

class BattleCruiserAIController;
class BattleCruiserController;
class EscortSlotTracker;

class BattleCruiserAIBehaviour : public AIBehaviour {
 public:
  void Initialize(AIController* controller) override;

 protected:
  // The cruiser exists, is attached and alive, and has built its model.
  bool hasAliveBattleCruiser() const;
  // Plays the sequence when it is neither empty nor blank and nobody speaks.
  void trySpeak(const std::string& sequenceID) const;

  engine::Ref<BattleCruiserAIController> _battleCruiserAI;
  engine::Ref<BattleCruiserController> _battleCruiser;
};

// The three dashing manoeuvres: a drawn dash length, a drawn wait after it,
// a distance that ends the dash early and a line spoken as it starts.
class DashingBattleCruiserBehaviour : public BattleCruiserAIBehaviour {
 public:
  MinMaxRange WaitBetweenDashes;
  MinMaxRange MaxDashDuration;
  float DistanceToStopDashing;
  std::string SpeechToTrigger;

  bool IsDashing() const { return _isDashing; }

 protected:
  DashingBattleCruiserBehaviour(MinMaxRange wait, MinMaxRange duration, float stopDistance, float firstDashAt)
      : WaitBetweenDashes(wait),
        MaxDashDuration(duration),
        DistanceToStopDashing(stopDistance),
        _timeToEnableDashing(firstDashAt) {}
  // Starts a dash now: its end and the next one's earliest start are drawn.
  void startDash(float now);

  bool _isDashing = false;
  float _timeToStopDashing = 0.0f;
  float _timeToEnableDashing;
};

class RamBattleCruiserBehaviour : public DashingBattleCruiserBehaviour {
 public:
  RamBattleCruiserBehaviour() : DashingBattleCruiserBehaviour({6.0f, 10.0f}, {2.0f, 3.0f}, 40.0f, 0.0f) {}

  void Initialize(AIController* controller) override;
  void UpdateBehaviour(Character* target, const engine::Vector3& positionDiff, float relativeRotationX,
                       float relativeRotationY) override;
  bool DisableOtherTurningThisFrame() const override { return _isDashing; }
  bool DisableOtherMovementInputThisFrame() const override { return _isDashing; }

 private:
  bool _hasPassedThePlayer = false;
};

class BoostTowardsPlayerBehaviour : public DashingBattleCruiserBehaviour {
 public:
  BoostTowardsPlayerBehaviour() : DashingBattleCruiserBehaviour({5.0f, 8.0f}, {1.5f, 2.5f}, 60.0f, -1.0f) {}
  float DistanceToTrigger = 150.0f;

  void UpdateBehaviour(Character* target, const engine::Vector3& positionDiff, float relativeRotationX,
                       float relativeRotationY) override;
};

class DashAwayFromPlayerBattleCruiserBehaviour : public DashingBattleCruiserBehaviour {
 public:
  DashAwayFromPlayerBattleCruiserBehaviour()
      : DashingBattleCruiserBehaviour({5.0f, 8.0f}, {1.5f, 2.5f}, 120.0f, -1.0f) {}
  float DistanceToTrigger = 30.0f;

  void UpdateBehaviour(Character* target, const engine::Vector3& positionDiff, float relativeRotationX,
                       float relativeRotationY) override;
  bool DisableOtherTurningThisFrame() const override { return _isDashing; }
};

class EvasiveManeuversBattleCruiserBehaviour : public BattleCruiserAIBehaviour {
 public:
  MinMaxRange TimeToEvade{3.0f, 5.0f};
  MinMaxRange EvadeCooldown{6.0f, 9.0f};
  std::string SpeechSequenceID;

  void Initialize(AIController* controller) override;
  void UpdateBehaviour(Character* target, const engine::Vector3& positionDiff, float relativeRotationX,
                       float relativeRotationY) override;
  bool DisableOtherTurningThisFrame() const override { return _isUsingEvasiveManeuvers; }
  bool DisableOtherMovementInputThisFrame() const override { return _isUsingEvasiveManeuvers; }
  bool DisableOtherWeaponsFireThisFrame() const override { return _isUsingEvasiveManeuvers; }
  bool IsEvading() const { return _isUsingEvasiveManeuvers; }

 private:
  bool _isUsingEvasiveManeuvers = false;
  float _timeToStopEvading = 0.0f;
  float _timeToEnableEvading = 0.0f;
  bool _isRollingRight = false;
};

class RollAndStrafeRandomlyBattleCruiserBehaviour : public BattleCruiserAIBehaviour {
 public:
  MinMaxRange TimeToStrafe{1.0f, 2.0f};
  MinMaxRange WaitBetweenStrafes{3.0f, 6.0f};

  void Initialize(AIController* controller) override;
  void UpdateBehaviour(Character* target, const engine::Vector3& positionDiff, float relativeRotationX,
                       float relativeRotationY) override;
  bool IsStrafing() const { return _isStrafing; }

 private:
  float _timeToEnableStafing = 0.0f;
  float _timeToStopStrafing = 0.0f;
  bool _strafeIsLeft = false;
  bool _rollIsLeft = false;
  bool _isStrafing = false;
};

class EscortAllyBattleCruiserBehaviour : public BattleCruiserAIBehaviour {
 public:
  float WaitBetweenAllyRefreshes = 2.0f;
  float EscortDistance = 30.0f;
  bool FireSecondaryWeaponConstantly = false;

  void UpdateBehaviour(Character* target, const engine::Vector3& positionDiff, float relativeRotationX,
                       float relativeRotationY) override;
  bool DisableOtherTurningThisFrame() const override { return static_cast<bool>(_targetAlly); }
  bool DisableOtherMovementInputThisFrame() const override { return static_cast<bool>(_targetAlly); }
  bool DisableOtherWeaponsFireThisFrame() const override { return static_cast<bool>(_targetAlly); }
  BattleCruiserController* GetTargetAlly() const { return _targetAlly.get(); }
  // Where this escort flies: the ally's position offset by the escort's slot.
  engine::Vector3 GetEscortPoint() const;

 private:
  engine::Ref<BattleCruiserController> _targetAlly;
  engine::Ref<engine::Transform> _targetAllyTransform;
  engine::Ref<EscortSlotTracker> _targetAllyEscortTracker;
  float _lastAllyQueryTime = 0.0f;
};

class CommentOnPlayerShieldLossBehaviour : public BattleCruiserAIBehaviour {
 public:
  std::string SpeechSequenceID;

  void Initialize(AIController* controller) override;
  void UpdateBehaviour(Character* target, const engine::Vector3& positionDiff, float relativeRotationX,
                       float relativeRotationY) override;

 protected:
  void OnDestroy() override { stopListening(); }

 private:
  void onPlayerLostShields();
  void stopListening();

  bool _hasAddedEventListeners = false;
};
