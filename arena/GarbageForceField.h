#pragma once
// The force field across the garbage shute's opening. While it repels, a
// player-team robot that walks into it is knocked back out and an arrow shot
// into it flies back to its archer; every push gets a commentator remark and
// an effect on every peer. The garbage manager switches the repulsion on when
// the shute opens and off when it has closed, resets it and dismantles it.

#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/render/ParticleSystem.h"
#include "platform/SimpleAchievementEvent.h"

class ArrowProjectile;
class FirstPersonMover;

class GarbageForceField : public engine::Behaviour {
 public:
  engine::Vector3 RepulsionDirection = engine::Vector3(0.0f, 0.0f, -1.0f);
  engine::Ref<engine::Transform> RepulsionDirectionOverride;
  float RepulseMultiplier = 1.0f;
  bool ReflectArrowsBack = true;
  bool DisableCommentary = false;
  SimpleAchievementEvent AchievementEvent = SimpleAchievementEvent::None;
  engine::Ref<engine::ParticleSystem> ForcefieldRepulseVFX;
  engine::Ref<engine::ParticleSystem> ForcefieldDisableVFX;
  std::vector<engine::Ref<engine::GameObject>> ForcefieldRenderers;
  bool RepulseOnlyClones = false;
  std::string RepulsedSpeech;
  std::string ArrowRepulsedSpeech;
  engine::Ref<engine::Animator> FieldAnimator;

  // How long the same robot is left alone after a push, and an arrow remark
  // waits for the last one.
  static constexpr float kRepulseSameRobotInterval = 1.0f;
  static constexpr float kArrowSpeechInterval = 5.0f;

  // Repulsion off, the disable effect hidden and the field shown: visible,
  // but pushing nothing until the shute opens.
  void ResetForcefield();
  void SetRepulsionEnabled(bool enabled) { _isRepulsionDisabled = !enabled; }
  // Repulsion off and the field taken down over the next five seconds.
  void DisableForcefieldWithAnimation();
  bool IsRepulsionEnabled() const { return !_isRepulsionDisabled; }
  bool IsHiding() const { return _hideStage != 0; }

  // Server: sends the arrow back to its archer.
  void DeflectArrow(ArrowProjectile* arrow, bool sendDeflectEvent);

 protected:
  void OnTriggerEnter(engine::Collider& other) override;
  void Update() override;

 private:
  engine::Vector3 repulsionDirection() const;
  void hideStepOverload();
  void hideStepGone();

  bool _isRepulsionDisabled = true;
  engine::Ref<FirstPersonMover> _lastCharacterRepulsed;
  float _timeOfLastRepulsion = -1000.0f;
  float _timeOfLastArrowRepulsionSpeech = -1000.0f;
  // The hide routine: 0 idle, 1 before the overload, 2 before the field goes.
  int _hideStage = 0;
  float _hideStageDue = 0.0f;
};
