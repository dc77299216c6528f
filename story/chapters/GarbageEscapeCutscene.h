#pragma once
// The end of chapter one: the player runs through the city escape area and a
// trigger hands his robot to an animated camera rig that runs, jumps onto a
// barge and escapes, before the ghost's victory scene. The first human's
// escape is written to the story when the escape starts.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"

namespace engine {
class Animator;
class Camera;
class Collider;
}  // namespace engine
class CharacterModel;
class GhostWin1Cutscene;

class GarbageEscapeCutscene : public engine::Behaviour {
 public:
  // State "Escape".
  engine::Ref<engine::Animator> Animator;
  // The rig's camera; the player's camera moves into it.
  engine::Ref<engine::Camera> CutSceneCamera;
  // The animated point that carries the player's robot.
  engine::Ref<engine::Transform> PlayerFollowTarget;
  float InitialMoveTime = 0.5f;
  engine::Ref<engine::Transform> EscapeBargeTransform;
  engine::Ref<GhostWin1Cutscene> GhostWinScene;

  GarbageEscapeCutscene();
  // The city escape area behind the garbage shute, shown by the cutscene
  // manager: the quay's trigger, the rig (its camera, the point that carries
  // the robot, the barge) and the ghost's victory scene. Its root starts
  // switched off.
  static engine::Template MakeCityEscapeAreaTemplate();
  void StartCutscene();
  // Key frames of the escape.
  void StartSynchingPlayerCamera();
  void StartRunning();
  void StopRunning();
  void StartJumping();
  void StopJumping();
  void ReparentPlayerToBarge();
  void ShowGhostWinScene();
  // Also run by the cutscene manager when it hides the cutscene objects.
  void CleanUpCutscene();

  bool IsPlaying() const { return _isPlaying; }

 protected:
  void Start() override;

 private:
  CharacterModel* playerModel() const;

  bool _isPlaying = false;
  engine::Ref<CharacterModel> _playerCharacterModel;
  engine::Ref<engine::Transform> _playerTransform;
};

// The player stepping into the garbage chute opens the city escape area.
class GarbageShuteEnterTrigger : public engine::Behaviour {
 protected:
  void OnTriggerEnter(engine::Collider& other) override;
};

// The player reaching the barge's quay starts the escape.
class GarbageEscapeCutsceneTrigger : public engine::Behaviour {
 public:
  engine::Ref<GarbageEscapeCutscene> CutScene;

 protected:
  void OnTriggerEnter(engine::Collider& other) override;
};
