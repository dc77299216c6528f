#pragma once
// The base of every computer-driven robot's AI. A controller never moves the
// body: it writes the robot's key state, the same one a player's input
// writes, and the robot turns that into its move commands. The base chooses
// the opponent to fight or the ally to follow, holds the robot back while it
// waits for a level trigger or a stealth controller, and releases every key
// when it is switched off. Each subclass runs its own step and calls the
// target refresh at its start.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}
class Character;

class AIController : public engine::Behaviour {
 public:
  // For a robot on the player's team: opponents farther than this are not
  // taken; not above 0 means no limit. Other robots ignore it.
  float MaxEnemyTargetDistance = -1.0f;
  // This AI never takes an opponent.
  bool IgnoreOpposingTeam = false;
  // Opponents never choose this robot as their target.
  bool IgnoredByOpposingTeam = false;
  // Choosing an opponent (or an enemy finding none) keeps the followed ally.
  bool DontUnsetAllyWhenTargetingOpponent = false;

  Character* GetCharacter() const;
  Character* GetTargetOpponentCharacter() const;
  Character* GetTargetAllyCharacter() const;
  // Game seconds since the controller was last enabled.
  float GetTimeSinceControllerEnabled() const;

  // Waiting for a level trigger: the trigger enables the AI when it fires.
  void SetWaitingOnTrigger(bool value);
  bool IsWaitingOnTrigger() const { return _isWaitingOnTrigger; }
  bool HasEverWaitedForATrigger() const { return _hasEverWaitedForATrigger; }
  bool IsWaitingOnTriggerOrHasStealthController() const {
    return _isWaitingOnTrigger || _hasStealthControllerControllingActivation;
  }
  // From now on a stealth controller decides when this AI is switched on.
  void SetHasStealthControllerControllingActivation() { _hasStealthControllerControllingActivation = true; }
  bool HasStealthControllerControllingActivation() const { return _hasStealthControllerControllingActivation; }
  // Set by a level's enemy spawner.
  void SetTargetOverrides(bool alwaysPlayer, bool alwaysAlly) {
    _alwaysTargetPlayer = alwaysPlayer;
    _alwaysTargetPlayerAlly = alwaysAlly;
  }
  void SetTargetAllyCharacter(Character* followAllyCharacter);

  // The robot died: the opponent is dropped.
  virtual void OnDeath();
  // A jump pad has just launched the robot.
  virtual void OnJumpedOnJumpPad() {}

  // The robot is set, this machine owns it, and this AI is off.
  bool IsLocalAndAIDisabled() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Chooses the opponent or the ally to follow (at most once per 0.5-2 s).
  void refreshTargetCharacterOnOpposingTeam();

  engine::Transform* targetOpponentTransform() const { return _targetOpponentTransform.get(); }
  engine::Transform* followAllyTransform() const { return _followAllyTransform.get(); }
  engine::Transform* overrideMoveTarget() const { return _overrideMoveTarget.get(); }

  engine::Ref<Character> _character;

 private:
  void SetTargetOpponentCharacter(Character* character);

  bool _isWaitingOnTrigger = false;
  bool _hasEverWaitedForATrigger = false;
  bool _hasStealthControllerControllingActivation = false;
  engine::Ref<Character> _targetOpponentCharacter;
  engine::Ref<engine::Transform> _targetOpponentTransform;
  engine::Ref<Character> _followAllyCharacter;
  engine::Ref<engine::Transform> _followAllyTransform;
  engine::Ref<engine::Transform> _overrideMoveTarget;
  float _timeToRefreshTargetOpponent = 0.0f;
  bool _alwaysTargetPlayer = false;
  bool _alwaysTargetPlayerAlly = false;
  float _timeOfControllerEnabled = -1.0f;
};
