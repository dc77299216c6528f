#pragma once
// On a robot, on the server: looks straight down from time to time for lava
// triggers below it. A humanoid standing over one gets one body part set on
// lava fire (the first of a preference order that it still has); a mortar
// walker over one dies. A mortar walker is also checked when it starts to
// rise, and only while its head is no higher than the ray reaches.

#include <vector>

#include "core/util/MinMaxRange.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "voxels/MechBodyPartType.h"

class Character;
class FirstPersonMover;
class MortarWalker;
namespace engine {
class GameObject;
class TemplateValues;
}  // namespace engine

class CharacterOverLavaChecker : public engine::Behaviour {
 public:
  MinMaxRange TimeBetweenChecks{1.0f, 2.0f};
  std::vector<MechBodyPartType> BodyPartToSetOnFireOrder;
  float OverrideRaycastDistance = -1.0f;

  // One look down now.
  void Check();

  // Adds a checker to a robot's object (after its robot component), tuned by
  // data/templates/Hazards/CharacterOverLavaChecker.json; the robot's own
  // values may set "OverLavaRaycastDistance".
  static CharacterOverLavaChecker* AddTo(engine::GameObject& robot, const engine::TemplateValues& robotValues);

 protected:
  void Awake() override;
  void Update() override;

 private:
  float _timeForNextCheck = 0.0f;
  engine::Ref<FirstPersonMover> _firstPersonMover;
  engine::Ref<MortarWalker> _mortarWalker;
  engine::Ref<Character> _character;
  bool _wasVelocityYPositive = false;
};
