#pragma once
// A pad that launches robots along its up direction (or an override's) at a
// fixed speed. In online games the server launches and tells every client;
// the robot controller also launches a robot it finds standing on a pad,
// which is how a client predicts its own launch.
//
// What is here so far: the launch of a robot and the pad's identity; the
// garbage flinging, the contact callback, AI seeking and the test ball come
// with the hazard code. JumpPadReference leads a pad model's colliders to the pad.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

class Character;

class JumpPad : public engine::Behaviour {
 public:
  float VelocityMagnitude = 0.0f;
  engine::Ref<engine::Transform> RepulseVFXPosition;
  bool IsRepulseVFXForward = false;
  engine::Ref<engine::Transform> LaunchDirecionOverride;
  // The pad's level-object unique index: identifies it to robots and in JumpPadEvent.
  int _uniqueSceneIndex = 0;

  engine::Vector3 GetLaunchDirection() const {
    const engine::Transform* source = LaunchDirecionOverride ? LaunchDirecionOverride.get() : transform();
    return source->up();
  }
  int GetUniqueSceneIndex() const { return _uniqueSceneIndex; }

  // Launches the robot: a multiplayer server tells every client; otherwise the
  // effect is shown here when asked. The robot jumps with the launch velocity.
  void SendCharacterFlying(Character* character, bool createVFX);
};

class JumpPadReference : public engine::Behaviour {
 public:
  engine::Ref<::JumpPad> JumpPad;
};
