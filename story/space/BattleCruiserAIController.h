#pragma once
// Flies a battle cruiser that is not the player's, as every AI in the game
// drives its robot: each physics step it writes the ship's key state (turn
// inputs, thrust, roll, boost, laser and rocket keys), and the cruiser flies
// and fires from those keys. It turns toward its target and fires its laser,
// gatling bursts and missiles on timers that the other AI cruisers push back
// when they fire; its manoeuvre behaviours (ramming, boosting, dashing away,
// evading, strafing, escorting, comments) may take turning, thrust or weapons
// for a step.

#include <vector>

#include "ai/controllers/AIController.h"
#include "core/util/MinMaxRange.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/math/Vector3.h"

class AIBehaviour;
class BattleCruiserController;
class Character;

class BattleCruiserAIController : public AIController {
 public:
  static constexpr float WeaponConeDegrees = 70.0f;

  bool UseLaser = true;
  MinMaxRange FireLaserCooldown{2.0f, 4.0f};
  MinMaxRange GlobalFireLaserCooldown{0.6f, 1.2f};
  bool UseGatlingGun = false;
  bool GatlingUsesSecondaryAttackKey = false;
  MinMaxRange FireGatlingDuration{1.0f, 2.0f};
  MinMaxRange FireGatlingCooldown{2.0f, 3.5f};
  MinMaxRange GlobalFireGatlingCooldown{0.5f, 1.0f};
  bool UseMissile = false;
  MinMaxRange MissileWaitTime{3.0f, 5.0f};
  MinMaxRange GlobalMissileCooldown{1.0f, 2.0f};
  int NumMissilesBeforeLongerWait = 3;
  MinMaxRange LongerMissileWaitTime{7.0f, 9.0f};
  float ConstantTurnSpeed = 1.2f;
  float NearTurnSpeed = 0.06f;
  float DistanceToMoveTowardsPlayer = 60.0f;
  float AimingYOffset = 0.0f;
  std::vector<const engine::Template*> AIBehaviourTemplates;

  bool IsMovementInputDisabledByAIBehaviourThisFrame() const { return _disableMovementFromAIBehaviour; }
  bool IsTurningInputDisabledByAIBehaviourThisFrame() const { return _disableTurningFromAIBehaviour; }
  bool IsWeaponInputDisabledByAIBehaviourThisFrame() const { return _disableWeaponsFromAIBehaviour; }
  void RotateTowardsTarget(float relativeRotationX, float relativeRotationY);
  BattleCruiserController* GetBattleCruiser() const;
  const std::vector<engine::Ref<AIBehaviour>>& GetAIBehaviours() const { return _aiBehaviours; }
  float GetNextTimeToFireLaser() const { return _nextTimeToFireLaser; }
  float GetNextTimeForMissile() const { return _nextTimeForMissile; }
  float GetNextTimeToFireGatlingGun() const { return _nextTimeToFireGatlingGun; }
  int GetMissilesFiredBeforeLongWait() const { return _missilesFiredBeforeLongWait; }
  // One step of the weapons with these relative angles (the physics step calls it).
  void updateWeapons(float relativeRotationX, float relativeRotationY);

 protected:
  void OnEnable() override;
  void OnDestroy() override;
  void FixedUpdate() override;

 private:
  void onOtherFiredLaser(BattleCruiserAIController* other);
  void onOtherFiredMissile(BattleCruiserAIController* other);
  void onOtherFiredGatling(BattleCruiserAIController* other);
  void removeEventListeners();

  float _nextTimeToFireLaser = 0.0f;
  float _nextTimeToFireGatlingGun = 0.0f;
  float _timeToStopFiringGatlingGun = -1.0f;
  float _nextTimeForMissile = 0.0f;
  int _missilesFiredBeforeLongWait = 0;
  bool _hasAddedEventListeners = false;
  bool _hasCreatedBehaviours = false;
  std::vector<engine::Ref<AIBehaviour>> _aiBehaviours;
  bool _disableTurningFromAIBehaviour = false;
  bool _disableMovementFromAIBehaviour = false;
  bool _disableWeaponsFromAIBehaviour = false;
};
