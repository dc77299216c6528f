#pragma once
// The ghost's scene at the end of chapter one: in slowed time a ghost face
// shows up in front of the player, speaks, turns to the garbage room's force
// field and floats back; at the end of its speech time runs again, the force
// field drops and the garbage flows three times as fast. Made by the
// cutscene manager when a level tagged for the garbage escape is won.

#include "core/util/TweenHash.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"

class ISpeechAnimator;
class TweenMover;

class GhostLowerForcefieldCutscene : public engine::Behaviour {
 public:
  engine::Ref<ISpeechAnimator> GhostFaceAnimator;
  engine::Ref<TweenMover> GhostFaceMover;
  // The game's time scale during the scene.
  float SlowedTimeScale = 0.01f;
  TweenHash GhostFaceMoveToForcefieldHash;
  TweenHash GhostFaceMoveBackHash;

  // Our scene: the ghost's face of floating voxels ahead of the player, a
  // little above his eyes.
  static engine::Template MakeTemplate();

  // Called by the cutscene manager right after it makes the scene.
  void Initialize();

  bool IsCutsceneActive() const { return _isCutsceneActive; }
  bool HasTurnedToForceField() const { return _hasTurned; }
  bool HasMovedFaceBack() const { return _hasMovedBack; }

 protected:
  void OnDisable() override;
  void OnDestroy() override;

 private:
  engine::Routine turnAfter(float gameSeconds);
  engine::Routine moveBackAfter(float gameSeconds);
  void rotateToForceField();
  void onSpeechFinished();
  void endCutscene();

  bool _isCutsceneActive = false;
  bool _isWaitingForSpeech = false;
  bool _hasTurned = false;
  bool _hasMovedBack = false;
};
