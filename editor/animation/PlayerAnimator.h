#pragma once
// A placed object that takes the player's robot (or the nearest allied robot)
// under its control while a level animation carries it through a cutscene:
// the robot is frozen, put under this object and moved with it, then let go
// upright where the animation left it. In the level editor it shows a
// preview robot in its place, so that the player's moves can be keyframed.

#include "editor/animation/PlayAnimationOnCharacter.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "levels/objects/LevelEditorFields.h"
#include "robots/ICharacterReference.h"

class PlayerAnimator : public engine::Behaviour, public ICharacterReference, public IHasLevelEditorFields {
 public:
  float SecondsToTweenPos = 1.0f;
  bool TargetNearestAlly = false;
  bool DontLockMovement = false;

  VORNAK_LEVEL_EDITOR_FIELDS(PlayerAnimator)

  // The held robot while there is one, else the editor's preview robot.
  Character* GetCharacter() const override;
  FirstPersonMover* GetFirstPersonMover() const override;

  // ---- called by method keyframes
  void TakeControlOfPlayer();
  void ReleasePlayer();

  FirstPersonMover* GetControlledRobot() const { return _controlledRobot.get(); }

 protected:
  void Start() override;

 private:
  void spawnPreviewRobot();

  engine::Ref<FirstPersonMover> _previewRobot;
  engine::Ref<FirstPersonMover> _controlledRobot;
  bool _aiWasEnabled = false;
};
