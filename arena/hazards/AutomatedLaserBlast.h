#pragma once
// One automated laser beam (pooled by the laser manager): it locks on to a
// robot or an upgrade-drop station, speeds its targeting animation up and,
// after the manager's targeting time, fires; the robot is cracked apart and
// killed on the server, every peer plays the impact. Also the points beams
// start from and the aim point on an upgrade-drop station.

#include "engine/animation/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "robots/Character.h"

class UpgradeDropRobotStation;
class UpgradeDropRobotStationLaserTarget;

class AutomatedLaserBlast : public engine::Behaviour {
 public:
  float ScaleBeyondCharacter = 2.0f;
  float MaxTargetSpeedMultiplier = 3.0f;
  // How long a beam waits after its target died or vanished.
  static constexpr float kLingerAfterTargetGone = 3.0f;
  // The wait between firing and the impact.
  static constexpr float kImpactDelay = 0.1f;

  // The beam's clips call OnTargetingBeamVisible and OnLaserFinished.
  AutomatedLaserBlast();

  void Initialize(Character* target, bool abortOnExit, int id);
  void Initialize(UpgradeDropRobotStationLaserTarget* station, int id);
  int GetLaserBlastServerID() const { return _laserBlastServerID; }
  bool IsTargetingCharacter(const Character* character) const {
    return _isTargetingCharacter && character != nullptr && _targetCharacter.get() == character;
  }
  bool IsStillTargeting() const { return _isStillTargeting; }
  float GetTargetingSpeedMultiplier() const { return _targetingSpeedMultiplier; }
  void ActivateLaser();
  // Back to the manager's pool.
  void DestroyObject();
  // Steps the beam's animation calls.
  void OnTargetingBeamVisible();
  void OnLaserFinished() { DestroyObject(); }

 protected:
  void Update() override;

 private:
  void initializeCommon(int id);
  void aimAt(const engine::Vector3& point);
  void shatter();
  engine::Animator* animator();

  engine::Ref<Character> _targetCharacter;
  engine::Ref<UpgradeDropRobotStationLaserTarget> _dropStationTarget;
  bool _isStillTargeting = false;
  float _timeTargetedPlayer = 0.0f;
  float _timeToActivateLaser = 1.0f;
  engine::Ref<engine::Animator> _animator;
  bool _animatorLookedUp = false;
  bool _abortOnExit = false;
  bool _isTargetingCharacter = false;
  float _timeTargetCharacterDisappeared = -1.0f;
  int _laserBlastServerID = -1;
  float _targetingSpeedMultiplier = 1.0f;
  // The shatter routine's due time (-1: not running).
  float _timeToShatter = -1.0f;
};

// A point automated laser beams start from; the level manager tracks it.
class AutomatedLaserBlastSource : public engine::Behaviour {
 public:
  bool DepriotizeIfOthersPresent = false;
  bool PreserveTrackingAfterLevelCleanup = false;

  // Server: a beam at this source for the robot, announced to the clients.
  void CreateLaserBlast(Character* target, bool abortOnExit);
  // A station beam on this peer only.
  void CreateLaserBlast(UpgradeDropRobotStationLaserTarget* target);

 protected:
  void Start() override;
  void OnDestroy() override;
};

// The aim point on an upgrade-drop station.
class UpgradeDropRobotStationLaserTarget : public engine::Behaviour {
 public:
  engine::Ref<UpgradeDropRobotStation> ParentStation;
  void OnLaserExplosion();
};
