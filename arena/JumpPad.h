#pragma once
// A pad that launches robots along its up direction (or an override's) at a
// fixed speed and flings loose garbage with a little random spread. In online
// games the server launches and tells every client; the robot controller also
// launches a robot it finds standing on a pad, which is how a client predicts
// its own launch. AIs are told when they are launched, and the level manager
// keeps the pads so AIs can seek one. JumpPadReference leads a pad model's
// colliders to the pad; JumpPadSpawner places a pad from a template; a
// LevelHazard marks its object as a hazard while it exists.

#include "arena/props/TemplateInstantiator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "levels/objects/LevelEditorFields.h"

class Character;
class JumpPadEvent;

class JumpPad : public engine::Behaviour, public IHasLevelEditorFields {
 public:
  float VelocityMagnitude = 0.0f;
  // AIs seek this pad only within this distance; 0 or less: any distance.
  float AIMaxSeekDistance = 0.0f;
  engine::Ref<engine::Transform> RepulseVFXPosition;
  bool IsRepulseVFXForward = false;
  engine::Ref<engine::Transform> LaunchDirecionOverride;
  const engine::Template* TestBallTemplate = nullptr;
  // The pad's level-object unique index: identifies it to robots and in JumpPadEvent.
  int _uniqueSceneIndex = 0;

  engine::Vector3 GetLaunchDirection() const {
    const engine::Transform* source = LaunchDirecionOverride ? LaunchDirecionOverride.get() : transform();
    return source->up();
  }
  int GetUniqueSceneIndex() const { return _uniqueSceneIndex; }

  // Launches the robot: a multiplayer server tells every client; otherwise the
  // effect is shown here when asked. The robot jumps with the launch velocity
  // and its AI hears of it.
  void SendCharacterFlying(Character* character, bool createVFX);
  // Shows the launch in the level editor: a ball fired from just above the pad.
  void SpawnTestBall();
  engine::GameObject* GetCurrentTestBall() const { return _currentTestBall.get(); }

  // A client's handling of the server's launch message: the robot that launched
  // itself from that pad re-applies the launch (never faster than the pad
  // launches), any other robot's launch shows the effect. A message not raised
  // by the server is dropped. Returns whether it was acted on.
  static bool ProcessJumpPadEvent(const JumpPadEvent& jumpEvent);

  VORNAK_LEVEL_EDITOR_FIELDS(JumpPad)

 protected:
  void Start() override;
  void OnDestroy() override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  void playEffect() const;
  static JumpPad* findPad(int uniqueSceneIndex);

  engine::Ref<engine::GameObject> _currentTestBall;
  float _lastTimeRepulsedGarbage = 0.0f;
  bool _isTracked = false;
};

class JumpPadReference : public engine::Behaviour {
 public:
  engine::Ref<::JumpPad> JumpPad;
};

class JumpPadSpawner : public TemplateInstantiator {
 public:
  float VelocityMagnitude = 0.0f;
  float AIMaxSeekDistance = -1.0f;

 protected:
  void OnTemplateInstantiated(engine::GameObject& instance) override;
};

// Registers its object with the level manager as a hazard while it exists.
class LevelHazard : public engine::Behaviour {
 protected:
  void Start() override;
  void OnDestroy() override;
};
