#pragma once
// A cinematic camera a level maker places: switched on (by the level's
// keyframe animation) it takes the player's own camera over, flying it into
// its holder, optionally switching the player's input and HUD off and
// keeping the camera on the player's robot; switched off it flies the camera
// back to the robot with the field of view it had.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "levels/objects/LevelEditorFields.h"

class Character;
class ObjectPlacedInLevel;

class LevelEditorCinematicCamera : public engine::Behaviour, public IHasLevelEditorFields {
 public:
  bool PreviewInLevelEditor = false;
  float TakeOverTime = 0.0f;
  float ReleaseTime = 0.0f;
  bool DisablePlayerInput = true;
  float OffsetZ = 0.0f;
  float FieldOfView = 60.0f;
  bool DontTurnOffOnDisable = false;
  bool LookAtPlayer = false;
  float LookAtPlayerTransitionTime = 0.0f;
  engine::Ref<engine::Camera> PreviewCamera;
  engine::Ref<engine::Transform> InnerCameraHolder;

  void TurnOn();
  void TurnOff();
  void TurnOnAfterMidCutscenePlayerReassignment();
  bool HasTakenOverPlayerCamera() const { return _hasTakenOverPlayerCamera; }
  ObjectPlacedInLevel* GetObjectPlacedInLevel() const { return _objectPlacedInLevel.get(); }
  void SetPreviewCameraVisibility(bool turnOn);

  VORNAK_LEVEL_EDITOR_FIELDS(LevelEditorCinematicCamera)

 protected:
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void applyOffsetZ();
  void applyFieldOfView();
  void applyAim();
  void addEventListeners();
  void removeEventListeners();
  void onValueChanged(const std::string& fieldName);
  void onConsciousnessTransferStarted() { _hasTakenOverPlayerCamera = false; }
  void onCinematicCameraTurnedOn(LevelEditorCinematicCamera* camera);
  void onDisabledOldMainCamera(engine::Camera* camera);
  void dropCamera();
  static Character* livingPlayer();

  bool _hasTakenOverPlayerCamera = false;
  bool _hasAddedEventListeners = false;
  engine::Ref<ObjectPlacedInLevel> _objectPlacedInLevel;
  engine::Ref<engine::Camera> _camera;
  bool _wasLookingAtPlayerLastFrame = false;
  engine::Vector3 _cameraLookAtPosition;
  float _cameraLookTransitionStartTime = 0.0f;
  // The player's camera's field of view at the take-over, given back on release.
  float _fieldOfViewBeforeTakeOver = -1.0f;
  bool _hasAddedValueListeners = false;
};
