#pragma once
// A trigger under a robot that pushes the robot forward while something
// solid stays inside it (the server decides motion).
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class Character;

class PushCharacterIfTouchingEnvironment : public engine::Behaviour {
 public:
  // Forward acceleration while touching.
  float ForwardVelocityToAdd = 0.0f;

 protected:
  void Start() override;
  void OnTriggerStay(engine::Collider& other) override;

 private:
  engine::Ref<Character> _owner;
};
