#pragma once
// An AI controller whose conduct is a list of small behaviours. Every physics
// step it chooses its target, works out the geometry towards it once, lets
// each behaviour act in list order, gathers their claims on turning,
// movement and weapons, and steers by itself (turn towards the opponent, walk
// at it) only where no behaviour claimed that.

#include <optional>
#include <string>
#include <vector>

#include "ai/controllers/AIController.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"

class AIBehaviour;
class FirstPersonMover;

class AIComposableBehaviourController : public AIController {
 public:
  // The default walk runs only while the opponent is farther than this.
  float DistanceToMoveTowardsOpponent = 0.0f;
  // Cursor movement per step while the target is more than 20 degrees aside.
  float ConstantTurnSpeed = 0.0f;
  // Cursor movement per degree otherwise, and always for pitch.
  float NearTurnSpeed = 0.0f;
  // Whether the controller steers by itself at all.
  bool DefaultMoveAndRotate = true;
  // The behaviours, in the order they run.
  std::vector<engine::Template> AIBehaviourTemplates;

  // Reads the tuning and the behaviour list ("AIBehaviours.<i>" names a
  // behaviour template) of a composable robot's values.
  void ApplyValues(const engine::TemplateValues& values, const std::string& prefix = {});

  // One step's turning input towards a target this far off (degrees; a
  // negative pitch means the target is above the aim).
  void RotateTowardsTarget(float relativeRotationX, float relativeRotationY);
  bool IsTurningInputDisabledByAnyAIBehaviour() const { return _disableTurningFromAIBehaviour; }
  bool IsMovementInputDisabledByAnyAIBehaviour() const { return _disableMovementFromAIBehaviour; }
  bool IsWeaponInputDisabledByAnyAIBehaviour() const { return _disableWeaponsFromAIBehaviour; }

  // Creates the behaviours once (nothing without a humanoid robot).
  void tryInitializeAIBehaviours();
  const std::vector<engine::Ref<AIBehaviour>>* GetAIBehaviours() const {
    return _aiBehaviours ? &*_aiBehaviours : nullptr;
  }
  // The first behaviour of kind T, or null.
  template <class T>
  T* GetBehaviour() const {
    if (!_aiBehaviours) return nullptr;
    for (const engine::Ref<AIBehaviour>& behaviour : *_aiBehaviours)
      if (T* match = dynamic_cast<T*>(behaviour.get())) return match;
    return nullptr;
  }

  // The physics step (public for the fixed-step driver and tests).
  virtual void Step();

 protected:
  void OnEnable() override;
  void FixedUpdate() override { Step(); }
  FirstPersonMover* mover() const { return _firstPersonMover.get(); }
  void setFirstPersonMover(FirstPersonMover* mover);
  // Lets every behaviour act with the geometry towards the target and applies
  // the default steering where nothing claimed it.
  void updateBehaviours(Character* target, engine::Transform* targetTransform);

 private:
  std::optional<std::vector<engine::Ref<AIBehaviour>>> _aiBehaviours;
  bool _disableTurningFromAIBehaviour = false;
  bool _disableMovementFromAIBehaviour = false;
  bool _disableWeaponsFromAIBehaviour = false;
  engine::Ref<FirstPersonMover> _firstPersonMover;
};
