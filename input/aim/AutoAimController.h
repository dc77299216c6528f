#pragma once
// Lock-on and aim assist of the local player's robot. It holds the locked
// target, whether the lock is automatic (released out of range or angle,
// re-targeted to the nearest opponent) or manual (kept at any distance), and
// the switch that turns lock-on on and off; it owns one instance of each
// aim-assist state and runs the current one after the frame's updates. It
// never turns the robot: it writes the camera-target flag and the locked
// target's network id into the robot's key state, which the move command
// carries to the robot controller. The target-choice queries here serve the
// states and the touch aiming inputs; every query answers nothing before the
// round starts or without a player robot.
//
// Events, each with the controller: "LockedTargetChanged",
// "LockingOnTargetEnabled", "LockingOnTargetDisabled", "OnTargetLost".

#include <array>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "core/Singleton.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class Camera;
}

class AutoAimState;
class Character;
class CharacterTracker;
class FirstPersonMover;
class SettingsManager;
struct GameplayVariablesData;

class AutoAimController : public Singleton<AutoAimController> {
 public:
  AutoAimController();
  ~AutoAimController() override;

  // ---- state

  // The tuning record: the one set on the object, else the shared one.
  GameplayVariablesData& GetGameVarData() const;
  void SetGameVarData(GameplayVariablesData* data) { _gameVarData = data; }
  Character* LockedTarget() const { return _lockedTarget.get(); }
  FirstPersonMover* Player() const { return _player.get(); }
  bool BreakLockIfOutOfRange() const { return _breakLockIfOutOfRange; }
  bool AutoLockingEnabled() const { return _lockingEnabled; }
  float MaxDetectionDistance() const;
  float MaxDetectionAngleX() const;
  float MaxDetectionAngleY() const;
  // Camera aiming runs or lock-on is on.
  bool HaveAutoTargetingWorking() const { return _isUsingCameraTargeting || _lockingEnabled; }
  // Lock-on is on, a living target is locked and the robot holds a melee weapon.
  bool IsLockedInMelee() const;
  bool IsCameraTargetingInProgress() const { return _isUsingCameraTargeting; }
  static SettingsManager* GetSettingsManager();

  // ---- the states

  AutoAimState* CurrentState() const { return _currentState; }
  template <class T>
  T* GetState() const {
    for (const std::unique_ptr<AutoAimState>& state : _states)
      if (isExactly(state.get(), typeid(T))) return static_cast<T*>(state.get());
    return nullptr;
  }
  // The current state is exactly T (no subclass).
  template <class T>
  bool IsCurrentState() const {
    return isExactly(_currentState, typeid(T));
  }
  // Leaves the current state (when another) and enters T's instance, also
  // when it is the current one already.
  template <class T>
  void SwitchAimingState() {
    switchAimingState(GetState<T>());
  }

  // ---- locking

  // Sets the target (null releases it) and the lock mode; nothing happens and
  // nothing is sent when neither changes.
  void LockOnEnemy(Character* character, bool breakLockIfOutOfRange);
  // On: allowed only while the settings show the auto-aim toggle. Off (or a
  // refused on): the target is cleared without a "LockedTargetChanged".
  void SetAutoLockingEnabled(bool value);
  // The nearest valid opponent in range and in front; else the locked target
  // when it is alive.
  bool TryGetClosestEnemyInRange(Character*& enemy, bool exludeCurrentTarget);
  // The next enemy to that side of the robot's facing, by yaw alone.
  Character* GetCharacterToTheSideOfPlayerRotation(bool directionIsRight) const;
  // The enemy nearest the robot's line of view with clear sight.
  Character* GetCharacterClosestToPlayerCenterRotation();
  // The enemy whose aim point is nearest the centre of the camera's view, with clear sight.
  Character* GetCharacterClosestToScreenCenter(const engine::Camera* camera);
  // Signed yaw / pitch difference in (-180, 180] from the reference angle to
  // the direction from playerPosition to the character's aim point.
  float GetRotationDeltaToPlayerY(float playerRotationY, const engine::Vector3& playerPosition,
                                  const Character* character) const;
  float GetRotationDeltaToPlayerX(float playerRotationX, const engine::Vector3& playerPosition,
                                  const Character* character) const;
  // Nearer than the lock range (bow or not).
  bool IsInRange(const Character* target) const;
  // A manual lock on the next enemy to that side.
  void TrySwitchTargetToSide(bool directionIsRight);
  // The localised "Auto" while lock-on is on, else "Off".
  std::string GetAutoAimStateString() const;
  // Slow motion on attack is a switched-off feature.
  bool ShouldSlowTimeOnAttack() const { return false; }
  void IsUsingCameraTargeting() { _isUsingCameraTargeting = true; }
  void StoppedUsingCameraTargeting() { _isUsingCameraTargeting = false; }

  // ---- the player

  void OnCharacterControlGained(Character* character);
  // A robot that is not a humanoid leaves aim assist idle (a warning).
  void ChangePlayer(Character* newPlayer);

  // ---- helpers the states and the aiming inputs share

  // The player robot holds a bow.
  bool PlayerHasBow() const;
  // The point of the character that aiming uses (ranged with a bow), closest to the robot's chest.
  engine::Vector3 GetAimPoint(const Character* character) const;
  // A ray from the robot's eyes to the point meets no level geometry.
  bool HasClearLineOfSight(const engine::Vector3& point) const;
  // The camera that renders the player's view: the robot's own, else the scene's main camera.
  engine::Camera* GetPlayerViewCamera() const;
  // The camera-target flag (on for a target) and the target's network id.
  void WriteKeyState(const Character* target) const;
  // The pitch of the target's aim point lies within the allowed angle above or below the horizon.
  bool IsInsidePitchWindow(const Character* target) const;
  // Drops the target (an automatic lock on nothing).
  void DropTarget();
  void DispatchEvent(const char* eventName);

 protected:
  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  // Whether the state is of exactly that class (false for none). Defined
  // where the state class is complete.
  static bool isExactly(const AutoAimState* state, const std::type_info& type);
  struct Candidate {
    Character* character;
    float score;
  };

  void switchAimingState(AutoAimState* next);
  bool canQuery() const;
  // Of the candidates, the lowest score with clear sight (ties to the first).
  Character* pickWithClearSight();

  engine::Ref<FirstPersonMover> _player;
  engine::Ref<CharacterTracker> _characterTracker;
  engine::Ref<Character> _lockedTarget;
  bool _breakLockIfOutOfRange = true;
  bool _lockingEnabled = false;
  GameplayVariablesData* _gameVarData = nullptr;
  std::array<std::unique_ptr<AutoAimState>, 8> _states;
  AutoAimState* _currentState = nullptr;
  bool _isUsingCameraTargeting = false;
  bool _listening = false;
  // Reused by the queries so that a frame allocates nothing.
  std::vector<Character*> _excluded;
  std::vector<Candidate> _candidates;
};
