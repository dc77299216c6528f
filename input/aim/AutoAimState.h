#pragma once
// The aim-assist states. Each decides once per frame, after the frame's
// updates, whether the player's robot keeps, changes or drops its locked
// target and which state comes next; the controller makes one of each on
// start and runs the current one while a player robot exists.
//
//   FreeControlsState       lock-on is off
//   SearchForCurrentTarget  keeps a held target when no other qualifies
//   SearchForNewTarget      looks for the nearest opponent in range and in front
//   TargetLostState         one frame after a target is dropped
//   AutoTargetLockedState   an automatic or side-switched lock
//   CamTargetLockedState    a lock from camera aiming
//   TapTargetLockedState    a lock from tap targeting
//   AssistBowAimingState    the bow: the target under the bow square
//
// Events, with the controller: "OnTargetLocked" on entering a locked state,
// "OnTargetLost" on entering FreeControlsState, SearchForNewTarget or
// TargetLostState; with the bow state: "AutoAimBowStateEntered" and
// "AutoAimBowStateExited".

#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"

class AutoAimController;
class Character;

class AutoAimState {
 public:
  explicit AutoAimState(AutoAimController& context) : _context(context) {}
  virtual ~AutoAimState() = default;
  AutoAimState(const AutoAimState&) = delete;
  AutoAimState& operator=(const AutoAimState&) = delete;

  virtual void Update() = 0;
  virtual void EnterState() {}
  virtual void ExitState() {}
  // A new manual choice while a lock is held (the swipe detector's).
  virtual void ChangeLockedTarget(Character* /*character*/) {}
  AutoAimController& GetContext() const { return _context; }

 protected:
  AutoAimController& _context;
};

class FreeControlsState final : public AutoAimState {
 public:
  using AutoAimState::AutoAimState;
  void Update() override;
  void EnterState() override;
  // Lock-on is on and, in duels and last-bot-standing, aim assist between players is allowed.
  bool IsAutoAimAllowed() const;
};

class SearchForCurrentTarget final : public AutoAimState {
 public:
  using AutoAimState::AutoAimState;
  void Update() override;
};

class SearchForNewTarget final : public AutoAimState {
 public:
  using AutoAimState::AutoAimState;
  void Update() override;
  void EnterState() override;

 private:
  engine::Ref<Character> _prevTarget;
};

class TargetLostState final : public AutoAimState {
 public:
  using AutoAimState::AutoAimState;
  void Update() override;
  void EnterState() override;
};

// The rule the three locked states share: keep a living opposing target
// inside the pitch window, at any distance.
class TargetLockedState : public AutoAimState {
 public:
  using AutoAimState::AutoAimState;
  void Update() override;
  void EnterState() override;
  void ChangeLockedTarget(Character* character) override;

 protected:
  // Locks the character automatically and enters this state's own kind again.
  virtual void switchToSelf() = 0;
};

class AutoTargetLockedState final : public TargetLockedState {
 public:
  using TargetLockedState::TargetLockedState;
  void Update() override;

 protected:
  void switchToSelf() override;
};

class CamTargetLockedState final : public TargetLockedState {
 public:
  using TargetLockedState::TargetLockedState;

 protected:
  void switchToSelf() override;
};

class TapTargetLockedState final : public TargetLockedState {
 public:
  using TargetLockedState::TargetLockedState;
  void Update() override;

 protected:
  void switchToSelf() override;
};

class AssistBowAimingState final : public AutoAimState {
 public:
  using AutoAimState::AutoAimState;
  void Update() override;
  void EnterState() override;
  void ExitState() override;

  Character* GetTargetEnemy() const { return _targetEnemy.get(); }
  bool IsArrowNocked() const { return _wasArrowNocked; }
  bool HavePlayer() const;
  engine::Vector3 GetPlayerPosition() const;
  // The last bow target square, in viewport units.
  const engine::Rect& GetRangeRect() const { return _rangeRect; }

 private:
  bool _wasArrowNocked = false;
  engine::Ref<Character> _targetEnemy;
  engine::Rect _rangeRect;
};
