#pragma once
// One small piece of a composable robot's conduct. A behaviour sits on a
// child of its controller's object; every physics step the controller hands
// it the target and the geometry towards it, and the behaviour writes the
// robot's keys. A behaviour may claim this step's turning, movement or
// weapons for itself, which the controller and later behaviours respect.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

class AIController;
class AIComposableBehaviourController;
class Character;
class FirstPersonMover;

class AIBehaviour : public engine::Behaviour {
 public:
  // Stores the controller and its robot.
  virtual void Initialize(AIController* controller);
  virtual void UpdateBehaviour(Character* targetOpponentCharacter, const engine::Vector3& positionDiff,
                               float relativeRotationX, float relativeRotationY);
  virtual void OnUpdateAllBehavioursAboutToStart() {}
  virtual bool DisableOtherTurningThisFrame() const { return false; }
  virtual bool DisableOtherMovementInputThisFrame() const { return false; }
  virtual bool DisableOtherWeaponsFireThisFrame() const { return false; }

 protected:
  AIController* controller() const { return _controller.get(); }
  Character* character() const { return _character.get(); }

  engine::Ref<AIController> _controller;
  engine::Ref<Character> _character;
};

// A behaviour that drives a humanoid robot under a composable controller.
class ComposableFirstPersonMoverBehaviour : public AIBehaviour {
 public:
  void Initialize(AIController* controller) override;

 protected:
  // The robot is present, attached, alive and has its model.
  bool hasAliveCharacter() const;
  FirstPersonMover* mover() const { return _firstPersonMover.get(); }
  AIComposableBehaviourController* composable() const { return _composableController.get(); }

  engine::Ref<FirstPersonMover> _firstPersonMover;
  engine::Ref<AIComposableBehaviourController> _composableController;
};

// Angles in degrees wrapped into (-180, 180].
float NormalizeRelativeAngle(float degrees);
