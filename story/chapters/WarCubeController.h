#pragma once
// A war cube of the chapter-three tower: a trigger zone releases it, it
// waits for the last sentence of whatever speech plays next, rolls forward
// and then to its target, takes off and flies up until it is removed. The
// first cube of a group to get high enough plays the cubes' destruction speech.

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/render/ParticleSystem.h"
#include "levels/objects/InspectorOptions.h"
#include "levels/objects/LevelEditorFields.h"
#include "levels/triggers/ITriggerActivationReceiver.h"

class WarCubeController : public engine::Behaviour,
                          public ITriggerActivationReceiver,
                          public IStringToggleList,
                          public IHasLevelEditorFields {
 public:
  // Comma-separated ids of the trigger zones that release the cube.
  std::string ActivateTriggers;
  // Units per second.
  float MoveSpeed = 6.0f;
  float FlyWhenReachedDistance = 2.0f;
  // Growth of the flying speed per second.
  float FlyAcceleration = 4.0f;
  engine::Ref<engine::ParticleSystem> FlyVFX;
  // Where the cube rolls to once it has rolled out, in world space (the
  // editor keeps it as three numbers, "TargetMovePositionX" and so on).
  engine::Vector3 TargetMovePosition;
  float DestroyOnceReachedHeight = 80.0f;

  // Shared by all war cubes: the destruction speech has been played.
  static inline bool _hasTriggeredCommetnatorDialogue = false;

  void ActivateFromTrigger(const std::string& zoneID) override;
  int GetTriggerPriority() override { return 0; }
  std::vector<ToggleListOption> GetOptions(const std::string& fieldName) override;
  bool IsOptionSelected(const std::string& option, const std::string& fieldName) override;
  bool HasOptions(const std::string&) override { return true; }

  bool HasActivated() const { return _hasActivated; }
  bool IsMoving() const { return _isMoving; }
  bool IsFlying() const { return _isFlying; }
  float GetFlySpeed() const { return _flySpeed; }

 protected:
  void Start() override;
  void FixedUpdate() override;
  void OnDestroy() override;

 private:
  void onLastSentenceStarted();

  bool _hasActivated = false;
  bool _isMoving = false;
  bool _isFlying = false;
  bool _isWaitingForSentence = false;
  float _flySpeed = 0.0f;
  float _timeSinceMoveStarted = 0.0f;

  VORNAK_LEVEL_EDITOR_FIELDS(WarCubeController)
};
