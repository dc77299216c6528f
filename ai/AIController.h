#pragma once
// The AI of a computer-driven robot: its enabled switch is the robot's AI
// switch, and its behaviours drive the robot by writing the robot's keys.
//
// What is here so far: the switch, the opponent it targets (dropped when the
// robot dies), whether opposing robots ignore it, the test the robot registry
// makes of a locally owned robot whose AI is off, and the waiting for a
// trigger zone that level zones and spawners set; target choice and the
// behaviours come with the AI code.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/net/NetSession.h"

class Character;

class AIController : public engine::Behaviour {
 public:
  // Opponents leave a robot with this set alone.
  bool IgnoredByOpposingTeam = false;

  Character* GetTargetOpponent() const { return _targetOpponent.get(); }
  void SetTargetOpponent(Character* opponent) { _targetOpponent = opponent; }

  // The robot died: its target is dropped.
  virtual void OnDeath() { _targetOpponent = nullptr; }

  // This peer owns the robot (the server owns every robot) and the AI is off.
  bool IsLocalAndAIDisabled() const { return engine::net::Network::IsServer() && !enabled(); }

  // Waiting for a trigger zone: the zone switches the controller on when it fires.
  void SetWaitingOnTrigger(bool waiting) {
    _isWaitingOnTrigger = waiting;
    if (waiting) _hasEverWaitedForATrigger = true;
  }
  bool IsWaitingOnTrigger() const { return _isWaitingOnTrigger; }
  bool HasEverWaitedForATrigger() const { return _hasEverWaitedForATrigger; }

 private:
  engine::Ref<Character> _targetOpponent;
  bool _isWaitingOnTrigger = false;
  bool _hasEverWaitedForATrigger = false;
};
