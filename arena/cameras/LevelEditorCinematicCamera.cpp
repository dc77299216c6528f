/*
 * Lends the player's own camera to a placed cinematic camera and takes care of the hand-back.
 * TurnOn stores the camera and its field of view, moves it under InnerCameraHolder and starts
 * listening for events that end the hold, and Update then re-aims it every frame.
 * _hasTakenOverPlayerCamera is the state the rest depends on: TurnOn refuses while it is set, and
 * TurnOff returns the camera only while it is set. In the level editor nothing is taken over;
 * there, value changes drive the small preview camera and the holder instead.
 */
#include "arena/cameras/LevelEditorCinematicCamera.h"

#include <algorithm>
#include <cmath>

#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "editor/workspace/LevelEditorScreenshotManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "flow/GameFlowManager.h"
#include "flow/GameModeManager.h"
#include "input/PlayerInputController.h"
#include "levels/objects/ObjectPlacedInLevel.h"
#include "robots/Character.h"
#include "robots/CharacterTracker.h"
#include "ui/photo/PhotoManager.h"
#include "ui/root/GameUIRoot.h"

VORNAK_DEFINE_LEVEL_EDITOR_FIELDS(
    LevelEditorCinematicCamera, void,
    ({VORNAK_FIELD(LevelEditorCinematicCamera, PreviewInLevelEditor, IncludeInLevelEditor::Plain()),
      VORNAK_FIELD(LevelEditorCinematicCamera, TakeOverTime, IncludeInLevelEditor::AtLeast(0).Animated()),
      VORNAK_FIELD(LevelEditorCinematicCamera, ReleaseTime, IncludeInLevelEditor::AtLeast(0).Animated()),
      VORNAK_FIELD(LevelEditorCinematicCamera, DisablePlayerInput, IncludeInLevelEditor::Plain()),
      VORNAK_FIELD(LevelEditorCinematicCamera, OffsetZ, IncludeInLevelEditor::Plain().Animated()),
      VORNAK_FIELD(LevelEditorCinematicCamera, FieldOfView, IncludeInLevelEditor::Range(0.5f, 180).Animated()),
      VORNAK_FIELD(LevelEditorCinematicCamera, DontTurnOffOnDisable, IncludeInLevelEditor::Plain()),
      VORNAK_FIELD(LevelEditorCinematicCamera, LookAtPlayer, IncludeInLevelEditor::Plain().Animated()),
      VORNAK_FIELD(LevelEditorCinematicCamera, LookAtPlayerTransitionTime,
                   IncludeInLevelEditor::AtLeast(0).Animated())}),
    ({VORNAK_ANIMATION_METHOD(LevelEditorCinematicCamera, TurnOn, CallFromAnimation{}),
      VORNAK_ANIMATION_METHOD(LevelEditorCinematicCamera, TurnOff, CallFromAnimation{})}))

using engine::Vector3;

namespace {

void dispatchPreviewChanged() {
  if (GlobalEventManager* events = GlobalEventManager::Instance())
    events->Dispatch(GlobalEvents::LevelEditorCinematicCameraPreviewChanged);
}

// Turns an angle difference into the shortest turn, above -180 and up to 180 degrees. Going from
// 350 to 10 gives -340, which Repeat makes 20, so the camera turns 20 degrees forward and not 340
// back; a difference of 350 becomes -10.
float wrapDegrees(float delta) {
  delta = engine::Mathf::Repeat(delta, 360.0f);
  return delta > 180.0f ? delta - 360.0f : delta;
}

// The input component and the HUD are looked up separately, so a robot without a
// PlayerInputController still gets its HUD switched.
void setPlayerControlsVisible(Character* player, bool on) {
  if (auto* input = player->gameObject()->GetComponent<PlayerInputController>()) input->SetEnabled(on);
  if (GameUIRoot* ui = GameUIRoot::Instance()) ui->SetPlayerHUDVisible(on);
}

}  // namespace

// Gives null when there is no tracker, no player or the player is dead, so callers need one null
// check for all three cases.
Character* LevelEditorCinematicCamera::livingPlayer() {
  const CharacterTracker* tracker = CharacterTracker::Instance();
  Character* player = tracker != nullptr ? tracker->GetPlayer() : nullptr;
  return player != nullptr && player->IsAlive() ? player : nullptr;
}

// ---- start and editor values ----------------------------------------------------------------------

void LevelEditorCinematicCamera::Start() {
  // Without a game flow there is neither an editor nor a match to serve: the preview is hidden,
  // the holder placed, and _objectPlacedInLevel stays empty.
  if (GameFlowManager::Instance() == nullptr) {
    SetPreviewCameraVisibility(false);
    applyOffsetZ();
    return;
  }
  _objectPlacedInLevel = gameObject()->GetComponent<ObjectPlacedInLevel>();
  ObjectPlacedInLevel* placed = _objectPlacedInLevel.get();
  const auto changed = ObjectPlacedInLevel::FieldNameCallback::Bind(this, &LevelEditorCinematicCamera::onValueChanged);
  // The editor needs both listeners, because a value can change by hand or through an animation.
  // During play, further down, only the animation listener is added.
  if (GameModeManager::IsInLevelEditor()) {
    if (placed != nullptr) {
      placed->AddValueChangedListener(changed);
      placed->AddFloatValueAnimationChangedListener(changed);
      _hasAddedValueListeners = true;
    }
    SetPreviewCameraVisibility(PreviewInLevelEditor);
    dispatchPreviewChanged();
    applyOffsetZ();
    return;
  }
  // While a screenshot is being taken no listener is added and the preview camera's visibility is
  // left as it is; only the holder gets its place.
  if (LevelEditorScreenshotManager::_isScreenshotting) {
    applyOffsetZ();
    return;
  }
  if (placed != nullptr) {
    placed->AddFloatValueAnimationChangedListener(changed);
    _hasAddedValueListeners = true;
  }
  SetPreviewCameraVisibility(false);
  applyOffsetZ();
}

// Handles the fields whose new value has to be pushed into another object. Others, such as
// LookAtPlayer and TakeOverTime, need no case here because applyAim and TurnOn read them when they
// run.
void LevelEditorCinematicCamera::onValueChanged(const std::string& fieldName) {
  if (fieldName == "PreviewInLevelEditor") {
    SetPreviewCameraVisibility(PreviewInLevelEditor);
    dispatchPreviewChanged();
  } else if (fieldName == "OffsetZ") {
    applyOffsetZ();
  } else if (fieldName == "FieldOfView") {
    applyFieldOfView();
  }
}

void LevelEditorCinematicCamera::SetPreviewCameraVisibility(bool turnOn) {
  if (engine::Camera* camera = PreviewCamera.get()) camera->gameObject()->SetActive(turnOn);
}

// An OffsetZ of 5 puts the holder at local (0, 0, -5). A camera that has been taken over hangs
// under the holder, so an animated offset moves it too.
void LevelEditorCinematicCamera::applyOffsetZ() {
  if (engine::Transform* holder = InnerCameraHolder.get()) holder->SetLocalPosition(Vector3(0.0f, 0.0f, -OffsetZ));
}

void LevelEditorCinematicCamera::applyFieldOfView() {
  if (engine::Camera* preview = PreviewCamera.get()) preview->SetFieldOfView(FieldOfView);
  // The player's camera is touched only during a hold; otherwise an animated FieldOfView would go
  // on changing the lens after the camera went home.
  if (_hasTakenOverPlayerCamera)
    if (engine::Camera* camera = _camera.get()) camera->SetFieldOfView(FieldOfView);
}

// ---- take-over and release ------------------------------------------------------------------------

void LevelEditorCinematicCamera::TurnOn() {
  // A second TurnOn during a hold must do nothing, or the stored field of view would be
  // overwritten with this camera's own.
  if (GameModeManager::IsInLevelEditor() || _hasTakenOverPlayerCamera) return;
  addEventListeners();
  Character* player = livingPlayer();
  // Returning here leaves photo mode and the player untouched. The listeners already added do no
  // harm without a hold, and TurnOff removes them.
  if (player == nullptr) return;
  PhotoManager::TryExitPhotoMode(true, false);
  // Photo mode stays locked for the length of the hold; TurnOff or onDisabledOldMainCamera unlocks
  // it.
  if (PhotoManager* photo = PhotoManager::Instance()) photo->SetPhotoModeActivatable(false);
  _camera = player->GetPlayerCamera();
  _hasTakenOverPlayerCamera = true;
  // A negative start time means that no look transition is running. With both values reset, a
  // camera that looks at the player begins a fresh transition in the applyAim call below, and one
  // that doesn't lines up with its holder at once.
  _cameraLookTransitionStartTime = -1.0f;
  _wasLookingAtPlayerLastFrame = false;
  // Must be read before applyFieldOfView below changes the lens, since TurnOff restores this
  // value.
  if (const engine::Camera* camera = _camera.get()) _fieldOfViewBeforeTakeOver = camera->fieldOfView();
  player->ReparentCamera(InnerCameraHolder.get(), TakeOverTime, !LookAtPlayer, nullptr);
  player->SetCameraAnimatorEnabled(false);
  if (DisablePlayerInput) setPlayerControlsVisible(player, false);
  // Comes after the reparenting because applyAim sets angles local to the camera's parent, which
  // by now is the holder.
  applyAim();
  applyFieldOfView();
  // Sent last, with the hold in place. Another cinematic camera that still has the player's camera
  // gives up its claim on hearing this, while this one ignores its own event.
  if (GlobalEventManager* events = GlobalEventManager::Instance())
    events->Dispatch<LevelEditorCinematicCamera*>(GlobalEvents::CinematicCameraTurnedOn, this);
}

void LevelEditorCinematicCamera::TurnOff() {
  // Runs before the check below, so listeners are also dropped when the take-over failed or the
  // hold has already been lost.
  removeEventListeners();
  if (!_hasTakenOverPlayerCamera || GameModeManager::IsInLevelEditor()) return;
  Character* player = livingPlayer();
  if (player != nullptr) {
    // The camera goes home with the lens it had when it was taken.
    if (engine::Camera* camera = _camera.get(); camera != nullptr && _fieldOfViewBeforeTakeOver > 0.0f)
      camera->SetFieldOfView(_fieldOfViewBeforeTakeOver);
    player->SetCameraAnimatorEnabled(true);
    player->MovePlayerCameraBackNextFrame(ReleaseTime);
    if (DisablePlayerInput) setPlayerControlsVisible(player, true);
  } else if (DisablePlayerInput) {
    // No robot to give the camera back to, but the HUD must not stay hidden.
    if (GameUIRoot* ui = GameUIRoot::Instance()) ui->SetPlayerHUDVisible(true);
  }
  // Reached with or without a living player, so the hold always ends here and a later TurnOn can
  // start afresh.
  _camera = nullptr;
  _fieldOfViewBeforeTakeOver = -1.0f;
  _hasTakenOverPlayerCamera = false;
  if (PhotoManager* photo = PhotoManager::Instance()) photo->SetPhotoModeActivatable(true);
}

// Takes over the camera of a player who was replaced during a cutscene. Clearing the flag gets
// past TurnOn's guard, and TakeOverTime is zero just for that call, so the new camera is there at
// once without a flight; the level maker's value is put back afterwards.
void LevelEditorCinematicCamera::TurnOnAfterMidCutscenePlayerReassignment() {
  _hasTakenOverPlayerCamera = false;
  const float takeOverTime = TakeOverTime;
  TakeOverTime = 0.0f;
  TurnOn();
  TakeOverTime = takeOverTime;
}

// With DontTurnOffOnDisable set, disabling the object leaves the hold in place until TurnOff is
// called or an event ends it.
void LevelEditorCinematicCamera::OnDisable() {
  if (!DontTurnOffOnDisable) TurnOff();
}

void LevelEditorCinematicCamera::OnDestroy() {
  removeEventListeners();
  if (_hasAddedValueListeners)
    if (ObjectPlacedInLevel* placed = _objectPlacedInLevel.get())
      placed->RemoveFloatValueAnimationChangedListener(
          ObjectPlacedInLevel::FieldNameCallback::Bind(this, &LevelEditorCinematicCamera::onValueChanged));
}

// ---- losing the camera ----------------------------------------------------------------------------

void LevelEditorCinematicCamera::addEventListeners() {
  // TurnOn can run again without a TurnOff in between, after a failed attempt or a player
  // reassignment; the flag keeps each handler registered once. With no event manager the flag
  // stays false, so the next TurnOn tries again.
  if (_hasAddedEventListeners) return;
  GlobalEventManager* events = GlobalEventManager::Instance();
  if (events == nullptr) return;
  events->AddEventListener(
      GlobalEvents::ConsciousnessTransferStarted,
      engine::Delegate<void()>::Bind(this, &LevelEditorCinematicCamera::onConsciousnessTransferStarted));
  events->AddEventListener<LevelEditorCinematicCamera*>(
      GlobalEvents::CinematicCameraTurnedOn, GlobalEventManager::TypedCallback<LevelEditorCinematicCamera*>::Bind(
                                                 this, &LevelEditorCinematicCamera::onCinematicCameraTurnedOn));
  events->AddEventListener<engine::Camera*>(GlobalEvents::DisabledOldMainCamera,
                                            GlobalEventManager::TypedCallback<engine::Camera*>::Bind(
                                                this, &LevelEditorCinematicCamera::onDisabledOldMainCamera));
  _hasAddedEventListeners = true;
}

void LevelEditorCinematicCamera::removeEventListeners() {
  if (!_hasAddedEventListeners) return;
  // Cleared before the manager is looked up, so the state is right even when the manager is
  // already gone. The delegates below name the same object and methods as those that were added.
  _hasAddedEventListeners = false;
  GlobalEventManager* events = GlobalEventManager::Instance();
  if (events == nullptr) return;
  events->RemoveEventListener(
      GlobalEvents::ConsciousnessTransferStarted,
      engine::Delegate<void()>::Bind(this, &LevelEditorCinematicCamera::onConsciousnessTransferStarted));
  events->RemoveEventListener<LevelEditorCinematicCamera*>(
      GlobalEvents::CinematicCameraTurnedOn, GlobalEventManager::TypedCallback<LevelEditorCinematicCamera*>::Bind(
                                                 this, &LevelEditorCinematicCamera::onCinematicCameraTurnedOn));
  events->RemoveEventListener<engine::Camera*>(GlobalEvents::DisabledOldMainCamera,
                                               GlobalEventManager::TypedCallback<engine::Camera*>::Bind(
                                                   this, &LevelEditorCinematicCamera::onDisabledOldMainCamera));
}

// Gives up the claim without touching the camera. Photo mode is not unlocked here, unlike in
// onDisabledOldMainCamera, because the camera that has just turned on needs it locked.
void LevelEditorCinematicCamera::onCinematicCameraTurnedOn(LevelEditorCinematicCamera* camera) {
  if (camera == this || !_hasTakenOverPlayerCamera) return;
  // The newer camera owns the player's camera; nothing flies back in between.
  _hasTakenOverPlayerCamera = false;
  _camera = nullptr;
  removeEventListeners();
}

void LevelEditorCinematicCamera::onDisabledOldMainCamera(engine::Camera* camera) {
  // Null is ruled out first, because an empty _camera would otherwise match a null argument.
  if (camera == nullptr || camera != _camera.get()) return;
  _hasTakenOverPlayerCamera = false;
  if (PhotoManager* photo = PhotoManager::Instance()) photo->SetPhotoModeActivatable(true);
  _camera = nullptr;
  removeEventListeners();
}

// ---- aim ------------------------------------------------------------------------------------------

void LevelEditorCinematicCamera::Update() {
  if (_hasTakenOverPlayerCamera && _camera) applyAim();
}

// Turns the camera towards the player or along its holder, easing between the two when
// LookAtPlayer changes. _wasLookingAtPlayerLastFrame is written on both paths, so the next call
// can spot the change and start a transition. A player who dies counts as a switch away from
// looking at the player.
void LevelEditorCinematicCamera::applyAim() {
  engine::Camera* camera = _camera.get();
  if (camera == nullptr) return;
  engine::Transform* view = camera->transform();
  const float now = engine::Time::time();
  const Character* player = livingPlayer();
  if (LookAtPlayer && player != nullptr) {
    const Vector3 aim = player->GetPositionForAIToAimAt(false);
    // Kept so that the way back, further down, can start from the last point looked at.
    _cameraLookAtPosition = aim;
    if (!_wasLookingAtPlayerLastFrame && LookAtPlayerTransitionTime > 0.0f) _cameraLookTransitionStartTime = now;
    const bool inTransition =
        _cameraLookTransitionStartTime >= 0.0f && now <= _cameraLookTransitionStartTime + LookAtPlayerTransitionTime;
    if (inTransition) {
      // LookAt serves here only to find the target angles, so the current ones must be read first;
      // the blend then replaces the result.
      const Vector3 from = view->localEulerAngles();
      view->LookAt(aim);
      const Vector3 to = view->localEulerAngles();
      // The step is a share of the angle still left, as the starting angles are read anew each
      // frame. Halfway through the transition, with a frame of 0.02 seconds, it is 0.5 * 0.02 * 10
      // = 0.1, a tenth of the remaining turn.
      const float s = std::min(1.0f, (now - _cameraLookTransitionStartTime) / LookAtPlayerTransitionTime *
                                         engine::Time::deltaTime() * 10.0f);
      view->SetLocalEulerAngles(Vector3(from.x + wrapDegrees(to.x - from.x) * s,
                                        from.y + wrapDegrees(to.y - from.y) * s,
                                        from.z + wrapDegrees(to.z - from.z) * s));
    } else {
      view->LookAt(aim);
    }
    _wasLookingAtPlayerLastFrame = true;
    return;
  }
  if (_wasLookingAtPlayerLastFrame && LookAtPlayerTransitionTime > 0.0f) _cameraLookTransitionStartTime = now;
  const engine::Transform* holder = InnerCameraHolder.get();
  const bool inTransition = holder != nullptr && _cameraLookTransitionStartTime >= 0.0f &&
                            now <= _cameraLookTransitionStartTime + LookAtPlayerTransitionTime;
  if (inTransition) {
    // The way back moves the point looked at in a straight line: 0.5 seconds into a 2 second
    // transition s is 0.25, a quarter of the way from the last aim to a point 20 units ahead of
    // the holder.
    const float s = (now - _cameraLookTransitionStartTime) / LookAtPlayerTransitionTime;
    const Vector3 ahead = holder->position() + holder->forward() * 20.0f;
    view->LookAt(Vector3::Lerp(_cameraLookAtPosition, ahead, s));
  } else {
    // Zero local angles mean the holder's own direction, which is where the transition above was
    // heading.
    view->SetLocalEulerAngles(Vector3::zero());
  }
  _wasLookingAtPlayerLastFrame = false;
}
