#pragma once
// The relay on a robot's upper-body model: the upper-body clips' events
// (swings starting and cuts finishing, the shield bash probe, dropping the
// sword, welding, the construction props' flame jets, the dual-wield slam and
// the hammer spike wave) reach the robot's model through it. Its method names
// are what the clips call.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class CharacterModel;

class UpperBodyAnimator : public engine::Behaviour {
 public:
  engine::Ref<CharacterModel> OwnerModel;

  UpperBodyAnimator();
  UpperBodyAnimator(const UpperBodyAnimator& other) = default;

  void OnSwordSwingStarted();
  void OnSwordCutFinished();
  void OnDualWieldingSwingStarted();
  void OnSecondaryWeaponSwingStarted();
  void OnAirCleaveIntroFinished();
  void OnClawCrawlingDragJumpImpulse();
  void OnHeavyAttackExtraDash();
  void EnableShieldBashKickProbe();
  void DisableShieldBashKickProbe();
  void DropSword();
  void PlayWeldingSound();
  // The construction props' flame jets burn for 1.5 s.
  void EngageBussinessFlamethrowers();
  // Knocks over every living robot around the shockwave point, the slammer too.
  void SpawnDualWieldingSlamShockwave();
  void CreateSpikeWave();

 private:
  engine::Routine waitThenDisengageBussinessFlamethrowers();
};
