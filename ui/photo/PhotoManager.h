#pragma once
// Photo mode: freezes the game and hands the player's camera to a free
// camera; holding the left mouse button lets time run slowly, C toggles the
// key help and L arms photo mode to open at the next kill. Single player
// only. HideInPhotoMode marks objects that disappear while it is on;
// PhotoModeKeyListener reads the typed toggle character whatever the
// keyboard layout (the desktop edition of the mobile games service).

#include "core/Singleton.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"

class FlyingCameraController;
class Character;

class PhotoManager : public Singleton<PhotoManager> {
 public:
  // The free camera, made on first use (data/templates/Photo/FlyingCamera.json).
  engine::Template CameraControllerTemplate = MakeCameraControllerTemplate();
  float OverridePausedTimeScale = 0.1f;
  // A developer's switch: X and T make transparent shots in photo mode, and
  // the free camera then draws only robots' body parts and projectiles.
  bool UseTransparentScreenshotter = false;

  bool _isPhotoModeActivatable = true;

  // The scene's photo manager, its values from data/templates/PhotoManager.json.
  static engine::Template MakeTemplate();
  // The free camera with its flight tuning, the transparent-shot tool with
  // its shot cameras' templates, and the frame-sequence tool with its own
  // white- and black-backed cameras; both tools idle unless switched on.
  static engine::Template MakeCameraControllerTemplate();

  static bool IsInPhotoMode() {
    const PhotoManager* photo = Instance();
    return photo != nullptr && photo->_isInPhotoMode;
  }
  bool CanEnterPhotoMode() const;
  // Toggles photo mode (force: also within 0.2 s of the last toggle).
  void TriggerPhotoModeOnOff(bool exitInstantly, bool force);
  // Toggles only when photo mode is on.
  static void TryExitPhotoMode(bool exitInstantly = true, bool force = true) {
    if (PhotoManager* photo = Instance(); photo != nullptr && photo->_isInPhotoMode) {
      photo->TriggerPhotoModeOnOff(exitInstantly, force);
    }
  }
  void SetPhotoModeActivatable(bool activatable) { _isPhotoModeActivatable = activatable; }
  void OnPhotoModeKeyPressedFromGUI();
  static bool shouldUseKeyboardLayoutIndependentListener();
  bool IsWaitingForKill() const { return _isWaitingForKill; }
  FlyingCameraController* cameraController() const { return _cameraController.get(); }

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void onCharacterKilled(Character* character);
  void onTransferStarted();
  void onTransferComplete() { _isPhotoModeActivatable = true; }
  void onCutsceneEntered();
  void showErrorLabel(const char* key);

  bool _isInPhotoMode = false;
  bool _wasPlayerInputEnabled = false;
  engine::Ref<FlyingCameraController> _cameraController;
  bool _isWaitingForKill = false;
  bool _isControlScreenVisible = true;
  float _lastTimePhotoModeToggled = -1000.0f;
  bool _photoModeTriggerPending = false;
  bool _listening = false;
};

class HideInPhotoMode : public engine::Behaviour {
 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void onEntered();
  void onExited();
  bool _wasShowing = false;
  bool _listening = false;
};

class PhotoModeKeyListener : public engine::Behaviour {
 public:
  engine::Ref<PhotoManager> _photoManager;

 protected:
  void Update() override;
};
