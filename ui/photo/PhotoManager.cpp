/*
 * Turns photo mode on and off and handles its keys while it is on. Requests come from a key read
 * in Update, from a pending flag set outside it, or from a kill that was waited for, and they meet
 * in TriggerPhotoModeOnOff. That method pauses the game, hands the player's camera to a flying
 * controller and undoes both on the way out. Events registered in Start also end photo mode or
 * block entry. HideInPhotoMode objects follow the entered and exited events, and
 * PhotoModeKeyListener sets the pending flag from typed characters.
 */
#include "ui/photo/PhotoManager.h"

#include "combat/abilities/EnergyUI.h"
#include "core/GameVersionManager.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/TimeManager.h"
#include "core/audio/AudioLibrary.h"
#include "core/audio/AudioManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "flow/GameModeManager.h"
#include "input/PlayerInputController.h"
#include "online/FlyingCameraController.h"
#include "robots/Character.h"
#include "robots/CharacterTracker.h"
#include "story/cutscenes/CutSceneManager.h"
#include "ui/photo/PhotoModeControlsDisplay.h"
#include "ui/photo/TransparentShots.h"
#include "ui/root/EscMenu.h"
#include "ui/root/GameUIRoot.h"
#include "ui/text/LocalizationManager.h"

namespace {

using engine::Input;
using engine::KeyCode;

// While one of these is held, Update ignores the toggle key, so Shift with backquote does not
// toggle through the key path.
bool modifierHeld() {
  return Input::GetKey(KeyCode::LeftAlt) || Input::GetKey(KeyCode::LeftCommand) ||
         Input::GetKey(KeyCode::RightCommand) || Input::GetKey(KeyCode::LeftShift) ||
         Input::GetKey(KeyCode::RightShift);
}

Character* playerRobot() {
  const CharacterTracker* tracker = CharacterTracker::Instance();
  return tracker != nullptr ? tracker->GetPlayer() : nullptr;
}

// Null without a UI root or when its reference is empty, so callers test the result before use.
PhotoModeControlsDisplay* keyHelp() {
  GameUIRoot* root = GameUIRoot::Instance();
  return root != nullptr ? root->PhotoModeControlsDisplay.get() : nullptr;
}

}  // namespace

// Each value falls back to the component's own default, so a template only has to name what it
// changes.
engine::Template PhotoManager::MakeTemplate() {
  return engine::Template("PhotoManager", [](engine::GameObject& root, const engine::TemplateValues& values) {
    auto* photo = root.AddComponent<PhotoManager>();
    photo->OverridePausedTimeScale = values.GetFloat("OverridePausedTimeScale", photo->OverridePausedTimeScale);
    photo->UseTransparentScreenshotter =
        values.GetBool("UseTransparentScreenshotter", photo->UseTransparentScreenshotter);
  });
}

// Builds the object that carries the flying controller and both screenshot tools. The
// screenshotter's camera templates are filled in first because the sequence tool's two cameras are
// made from them further down.
engine::Template PhotoManager::MakeCameraControllerTemplate() {
  return engine::Template("Photo/FlyingCamera", [](engine::GameObject& root, const engine::TemplateValues& values) {
    auto* shots = root.AddComponent<TransparentScreenshotter>();
    shots->WhiteCameraTemplate = TransparentImage::ShotCameraTemplate(
        values.GetString("WhiteCameraTemplate", TransparentImage::WhiteShotCamera));
    shots->BlackCameraTemplate = TransparentImage::ShotCameraTemplate(
        values.GetString("BlackCameraTemplate", TransparentImage::BlackShotCamera));
    auto* flying = root.AddComponent<FlyingCameraController>();
    const auto tune = [&values](const char* key, float& field) { field = values.GetFloat(key, field); };
    tune("CursorRotationSpeedHorizontal", flying->CursorRotationSpeedHorizontal);
    tune("CursorRotationSpeedVertical", flying->CursorRotationSpeedVertical);
    tune("TiltRotationSpeed", flying->TiltRotationSpeed);
    tune("MoveSpeed", flying->MoveSpeed);
    tune("SprintSpeedMultiplier", flying->SprintSpeedMultiplier);
    tune("MoveUpDownSpeed", flying->MoveUpDownSpeed);
    tune("MinCameraTilt", flying->MinCameraTilt);
    tune("MaxCameraTilt", flying->MaxCameraTilt);
    tune("MinFieldOfView", flying->MinFieldOfView);
    tune("MaxFieldOfView", flying->MaxFieldOfView);
    tune("FieldOfViewMultiplier", flying->FieldOfViewMultiplier);
    // The sequence tool films the flown view: its two cameras sit on the free
    // camera, where the flown camera is held.
    auto* sequence = root.AddComponent<TransparentBackgroundShotController>();
    sequence->FolderBasePath = values.GetString("FolderBasePath", sequence->FolderBasePath);
    sequence->FramesPerSecond = values.GetInt("FramesPerSecond", sequence->FramesPerSecond);
    sequence->CaptureNFrames = values.GetInt("CaptureNFrames", sequence->CaptureNFrames);
    // Gives null for an invalid template or a failed instantiation. Otherwise the new camera is a
    // child of the root with no offset or rotation of its own, so it shares the root's view.
    const auto sequenceCamera = [&root](const engine::Template& shape) -> engine::Camera* {
      engine::GameObject* object = shape.valid() ? engine::Instantiate(shape, root.transform()) : nullptr;
      if (object == nullptr) return nullptr;
      object->transform()->SetLocalPosition(engine::Vector3::zero());
      object->transform()->SetLocalRotation(engine::Quaternion::identity());
      return object->GetComponent<engine::Camera>();
    };
    sequence->WhiteCamera = sequenceCamera(shots->WhiteCameraTemplate);
    sequence->BlackCamera = sequenceCamera(shots->BlackCameraTemplate);
    // Starts disabled; entering photo mode sets it from UseTransparentScreenshotter.
    sequence->SetEnabled(false);
  });
}

bool PhotoManager::shouldUseKeyboardLayoutIndependentListener() { return GameVersionManager::IsGooglePlayPCBuild(); }

// Governs entry only. Once photo mode is on, Update keeps running and the toggle can still leave
// it, even when this is false.
bool PhotoManager::CanEnterPhotoMode() const { return _isPhotoModeActivatable && !CutSceneManager::IsInCutscene(); }

void PhotoManager::Start() {
  _isPhotoModeActivatable = true;
  _isControlScreenVisible = true;
  if (GlobalEventManager* events = GlobalEventManager::Instance()) {
    events->AddEventListener<Character*>(
        GlobalEvents::CharacterKilled,
        GlobalEventManager::TypedCallback<Character*>::Bind(this, &PhotoManager::onCharacterKilled));
    events->AddEventListener(GlobalEvents::ConsciousnessTransferStarted,
                             GlobalEventManager::Callback::Bind(this, &PhotoManager::onTransferStarted));
    events->AddEventListener(GlobalEvents::ConsciousnessTransferComplete,
                             GlobalEventManager::Callback::Bind(this, &PhotoManager::onTransferComplete));
    events->AddEventListener(GlobalEvents::CutsceneEntered,
                             GlobalEventManager::Callback::Bind(this, &PhotoManager::onCutsceneEntered));
    // Set only if the listeners were really added, so OnDestroy knows whether there is anything to
    // remove.
    _listening = true;
  }
  if (shouldUseKeyboardLayoutIndependentListener()) {
    // The listener does nothing until it has this reference back to the manager.
    gameObject()->AddComponent<PhotoModeKeyListener>()->_photoManager = this;
  }
}

// Mirrors the registrations in Start; a listener added there needs its counterpart here. The event
// manager is looked up again because it may be gone by now.
void PhotoManager::OnDestroy() {
  if (!_listening) return;
  if (GlobalEventManager* events = GlobalEventManager::Instance()) {
    events->RemoveEventListener<Character*>(
        GlobalEvents::CharacterKilled,
        GlobalEventManager::TypedCallback<Character*>::Bind(this, &PhotoManager::onCharacterKilled));
    events->RemoveEventListener(GlobalEvents::ConsciousnessTransferStarted,
                                GlobalEventManager::Callback::Bind(this, &PhotoManager::onTransferStarted));
    events->RemoveEventListener(GlobalEvents::ConsciousnessTransferComplete,
                                GlobalEventManager::Callback::Bind(this, &PhotoManager::onTransferComplete));
    events->RemoveEventListener(GlobalEvents::CutsceneEntered,
                                GlobalEventManager::Callback::Bind(this, &PhotoManager::onCutsceneEntered));
  }
}

void PhotoManager::showErrorLabel(const char* key) {
  GameUIRoot* root = GameUIRoot::Instance();
  if (root != nullptr && root->EnergyUI) root->EnergyUI->SetErrorLabelVisible(key);
}

void PhotoManager::Update() {
  if (!CanEnterPhotoMode() && !_isInPhotoMode) {
    // Drops a request made while entry is blocked, so it cannot open photo mode later, once entry
    // is possible again.
    _photoModeTriggerPending = false;
    return;
  }
  const bool keyDown = (Input::GetKeyDown(KeyCode::BackQuote) || Input::GetKeyDown(KeyCode::Tilde)) && !modifierHeld();
  // The key and the pending request are merged, and the flag cleared, before acting: both in one
  // frame give one toggle, not on and off again.
  const bool toggle = keyDown || _photoModeTriggerPending;
  _photoModeTriggerPending = false;
  if (toggle) {
    // A refusal in multiplayer ends the frame here, so the keys below are not read either.
    if (GameModeManager::IsMultiplayer()) {
      showErrorLabel("Photo Mode not enabled!");
      return;
    }
    TriggerPhotoModeOnOff(false, false);
  }
  // L does not enter at once: it arms a wait, and the next CharacterKilled event makes the toggle
  // in onCharacterKilled.
  if (CanEnterPhotoMode() && Input::GetKeyDown(KeyCode::L)) {
    if (GameModeManager::IsMultiplayer()) {
      showErrorLabel("Photo Mode not enabled!");
      return;
    }
    if (GameModeManager::IsOnTitleScreen()) return;
    _isWaitingForKill = true;
    if (GlobalEventManager* events = GlobalEventManager::Instance())
      events->Dispatch(GlobalEvents::PhotoModeWaitingForKill);
    showErrorLabel("Photo Mode Waiting for KILL! :D");
  }
  // Tested after the toggle, so the keys below work in the very frame of entry and stop in the
  // frame of exit.
  if (!_isInPhotoMode) return;
  if (TimeManager* time = TimeManager::Instance()) {
    // Holding the left button applies OverridePausedTimeScale, but only if the player's input was
    // enabled on entry. The release restores it without that condition.
    if (Input::GetMouseButton(0) && _wasPlayerInputEnabled) {
      time->SetOverridePausedTimeScale(OverridePausedTimeScale);
    } else if (Input::GetMouseButtonUp(0)) {
      time->RestoreOverridePausedTimeScale();
    }
  }
  // The choice outlives photo mode: the next entry shows or hides the key help as it was left
  // here.
  if (Input::GetKeyDown(KeyCode::C)) {
    _isControlScreenVisible = !_isControlScreenVisible;
    if (PhotoModeControlsDisplay* help = keyHelp()) help->SetVisibility(_isControlScreenVisible);
  }
  if (!UseTransparentScreenshotter) return;
  // X and T need the screenshotter on the flying camera's object, which does not exist before the
  // first entry has created it.
  const FlyingCameraController* flown = _cameraController.get();
  auto* shots = flown != nullptr ? flown->GetComponent<TransparentScreenshotter>() : nullptr;
  if (shots == nullptr) return;
  if (Input::GetKeyDown(KeyCode::X)) shots->HideTargetFromCamera();
  if (Input::GetKeyDown(KeyCode::T)) shots->TakeShot();
}

// Flips the mode, or returns with nothing changed when there is no player, entry is not allowed or
// the last toggle was too recent. force skips only the time check. exitInstantly matters only on
// the way out, where the camera's return gets 0 instead of 0.1.
void PhotoManager::TriggerPhotoModeOnOff(bool exitInstantly, bool force) {
  Character* player = playerRobot();
  if (player == nullptr) return;
  const GameUIRoot* root = GameUIRoot::Instance();
  const bool escMenuOpen = root != nullptr && root->EscMenu && root->EscMenu->gameObject()->activeSelf();
  // These conditions hold back entry only; an open escape menu or a cutscene does not prevent
  // leaving.
  if (!_isInPhotoMode && (!CanEnterPhotoMode() || escMenuOpen)) return;
  const float now = engine::Time::realtimeSinceStartup();
  // Real time is used because it keeps running while the game is paused. After a toggle at 10.0
  // seconds, a request at 10.1 is dropped and one at 10.3 passes. A dropped request does not
  // restart the interval, since the time is stored after this test.
  if (!force && now - _lastTimePhotoModeToggled < 0.2f) return;
  _lastTimePhotoModeToggled = now;
  // Flipped before the work below, so event listeners called from here already see the new state.
  _isInPhotoMode = !_isInPhotoMode;
  GlobalEventManager* events = GlobalEventManager::Instance();
  PlayerInputController* input = player->GetComponent<PlayerInputController>();
  if (!_isInPhotoMode) {
    // The transparent camera is undone first, while the controller's object is still active and
    // before the camera goes back to the player.
    if (UseTransparentScreenshotter && _cameraController) _cameraController->UnsetTransparentCamera();
    if (TimeManager* time = TimeManager::Instance()) time->OnGameUnPaused();
    if (_cameraController) _cameraController->gameObject()->SetActive(false);
    player->MovePlayerCameraBack(exitInstantly ? 0.0f : 0.1f);
    player->SetCameraAnimatorEnabled(true);
    if (AudioManager* audio = AudioManager::Instance()) audio->RestoreMusic();
    // Sent once time, camera and music have been handled, but before the player's input is
    // restored.
    if (events != nullptr) events->Dispatch(GlobalEvents::ExitedPhotoMode);
    if (PhotoModeControlsDisplay* help = keyHelp()) help->SetVisibility(false);
    // Restores the state saved on entry, so input that was already disabled then stays disabled.
    if (input != nullptr) input->SetEnabled(_wasPlayerInputEnabled);
  } else {
    if (TimeManager* time = TimeManager::Instance()) time->OnGamePaused();
    // Created only when the reference is empty; exit merely deactivates the object, so later
    // entries reuse it. Without a valid template photo mode still starts, but the camera is not
    // handed over.
    if (!_cameraController && CameraControllerTemplate.valid()) {
      if (engine::GameObject* flying = engine::Instantiate(CameraControllerTemplate))
        _cameraController = flying->GetComponent<FlyingCameraController>();
    }
    if (_cameraController) {
      // The frame-sequence tool (C) answers only the developer's switch.
      if (auto* sequence = _cameraController->GetComponent<TransparentBackgroundShotController>())
        sequence->SetEnabled(UseTransparentScreenshotter);
      _cameraController->ReparentCameraToController(player->GetPlayerCamera());
    }
    player->SetCameraAnimatorEnabled(false);
    const AudioLibrary* library = AudioLibrary::Instance();
    if (AudioManager* audio = AudioManager::Instance(); audio != nullptr && library != nullptr) {
      audio->OverrideMusicClip(library->PhotoClipMusic);
    }
    if (events != nullptr) events->Dispatch(GlobalEvents::EnteredPhotoMode);
    if (PhotoModeControlsDisplay* help = keyHelp()) help->SetVisibility(_isControlScreenVisible);
    if (input != nullptr) {
      // Must be read before the next line disables the input; in the other order it would record
      // false and exit would leave the player without control. Update also reads it for the time
      // scale.
      _wasPlayerInputEnabled = input->enabled();
      input->SetEnabled(false);
    }
  }
  // Runs after entry and exit alike, once the listeners have shown or hidden their objects.
  if (GameUIRoot* ui = GameUIRoot::Instance()) ui->RefreshCursorEnabled();
}

// Only records the request. The next Update carries it out, so the multiplayer check there applies
// to it too.
void PhotoManager::OnPhotoModeKeyPressedFromGUI() {
  if (CanEnterPhotoMode() || _isInPhotoMode) _photoModeTriggerPending = true;
}

// Any character's death counts, as the argument is ignored. The wait is cleared before the toggle,
// so one press of L leads to one toggle at most.
void PhotoManager::onCharacterKilled(Character*) {
  if (!_isWaitingForKill) return;
  _isWaitingForKill = false;
  TriggerPhotoModeOnOff(false, false);
}

// Asks for the exit first, then blocks entry; CanEnterPhotoMode stays false until the flag is set
// again.
void PhotoManager::onTransferStarted() {
  TryExitPhotoMode(true, true);
  _isPhotoModeActivatable = false;
}

void PhotoManager::onCutsceneEntered() {
  // Cancels the wait, so a kill during the cutscene does not toggle photo mode. No entry flag is
  // needed here because CanEnterPhotoMode asks the cutscene manager itself.
  _isWaitingForKill = false;
  TryExitPhotoMode(true, true);
}

// The listeners stay registered while the object is inactive. They have to, since onEntered
// deactivates this very object and onExited must still be called to bring it back.
void HideInPhotoMode::Start() {
  if (GlobalEventManager* events = GlobalEventManager::Instance()) {
    events->AddEventListener(GlobalEvents::EnteredPhotoMode,
                             GlobalEventManager::Callback::Bind(this, &HideInPhotoMode::onEntered));
    events->AddEventListener(GlobalEvents::ExitedPhotoMode,
                             GlobalEventManager::Callback::Bind(this, &HideInPhotoMode::onExited));
    _listening = true;
  }
}

void HideInPhotoMode::OnDestroy() {
  if (!_listening) return;
  if (GlobalEventManager* events = GlobalEventManager::Instance()) {
    events->RemoveEventListener(GlobalEvents::EnteredPhotoMode,
                                GlobalEventManager::Callback::Bind(this, &HideInPhotoMode::onEntered));
    events->RemoveEventListener(GlobalEvents::ExitedPhotoMode,
                                GlobalEventManager::Callback::Bind(this, &HideInPhotoMode::onExited));
  }
}

void HideInPhotoMode::onEntered() {
  // Saved before hiding, so an object that was already inactive on entry is still inactive after
  // the exit.
  _wasShowing = gameObject()->activeSelf();
  gameObject()->SetActive(false);
}

void HideInPhotoMode::onExited() { gameObject()->SetActive(_wasShowing); }

void PhotoModeKeyListener::Update() {
  if (!_photoManager) return;
  // Typed characters arrive however the keyboard is laid out; the key path
  // above sees the physical key. A frame with both toggles once.
  if (Input::GetKeyDown(KeyCode::BackQuote) || Input::GetKeyDown(KeyCode::Tilde)) return;
  const std::string_view typed = Input::inputString();
  if (typed.find('`') == std::string_view::npos && typed.find('~') == std::string_view::npos) return;
  // Shift is not tested here, unlike in modifierHeld, because many layouts need it to type a
  // tilde.
  if (Input::GetKey(KeyCode::LeftAlt) || Input::GetKey(KeyCode::RightAlt) || Input::GetKey(KeyCode::LeftCommand) ||
      Input::GetKey(KeyCode::RightCommand)) {
    return;
  }
  // Sets only the pending flag, so the toggle happens in this frame or the next, depending on
  // which component updates first.
  _photoManager->OnPhotoModeKeyPressedFromGUI();
}
