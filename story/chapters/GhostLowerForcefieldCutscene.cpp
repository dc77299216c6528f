/*
 * Plays the ghost's speech in slowed time while a coroutine moves his face to the garbage
 * forcefield and back. Initialize attaches the scene to the player, starts speech, music, slow
 * motion and tint, locks the input and starts the timed moves. The end does not depend on those
 * moves: the speech-finished event calls onSpeechFinished, which undoes the slowdown, look target,
 * tint and input lock, opens the way and destroys the scene. Two flags record what is still owed,
 * the cutscene state and the event subscription, so an early disable or destroy can settle them.
 */
#include "story/chapters/GhostLowerForcefieldCutscene.h"

#include "arena/GarbageForceField.h"
#include "arena/GarbageManager.h"
#include "arena/cameras/ColorGradingSwapper.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/TimeManager.h"
#include "core/WorldQueries.h"
#include "core/audio/AudioLibrary.h"
#include "core/audio/AudioManager.h"
#include "core/util/TweenMover.h"
#include "engine/Log.h"
#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "input/PlayerInputController.h"
#include "robots/CharacterTracker.h"
#include "robots/FirstPersonMover.h"
#include "story/cutscenes/CutSceneManager.h"
#include "story/speech/SpeechAudioManager.h"
#include "story/speech/SpeechFaceTemplates.h"

namespace {

using Callback = GlobalEventManager::Callback;

FirstPersonMover* playerRobot() {
  const CharacterTracker* tracker = CharacterTracker::Instance();
  return tracker != nullptr ? tracker->GetPlayerRobot() : nullptr;
}

// Null when there is no main camera or it carries no swapper; the tint is then skipped.
ColorGradingSwapper* mainCameraGrading() {
  engine::Camera* camera = engine::Camera::main();
  return camera != nullptr ? camera->GetComponent<ColorGradingSwapper>() : nullptr;
}

void setPlayerInputEnabled(FirstPersonMover* robot, bool enabled) {
  if (robot == nullptr) return;
  if (PlayerInputController* input = robot->GetPlayerInputController()) input->SetEnabled(enabled);
}

}  // namespace

engine::Template GhostLowerForcefieldCutscene::MakeTemplate() {
  return engine::Template("Story/GhostLowerForcefield", [](engine::GameObject& root, const engine::TemplateValues& v) {
    auto* scene = root.AddComponent<GhostLowerForcefieldCutscene>();
    engine::GameObject* holder = engine::GameObject::Create("GhostFaceHolder", root.transform());
    holder->transform()->SetLocalPosition(v.GetVector3("facePosition", engine::Vector3(0.0f, 2.4f, 4.0f)));
    engine::GameObject* face = engine::Instantiate(SpeechFaceTemplates::GhostFace(), holder->transform());
    // If the face template yields nothing, an empty object takes its place, so the mover still has
    // something to carry and the scene runs on without a visible face.
    if (face == nullptr) face = engine::GameObject::Create("GhostFace", holder->transform());
    face->transform()->SetLocalPosition(engine::Vector3::zero());
    scene->GhostFaceMover = face->AddComponent<TweenMover>();
    scene->GhostFaceAnimator = face->GetComponentInChildren<ISpeechAnimator>();
    scene->SlowedTimeScale = v.GetFloat("slowedTimeScale", 0.01f);
    scene->GhostFaceMoveToForcefieldHash.TimeToTravel = v.GetFloat("moveToForcefieldTime", 0.02f);
    scene->GhostFaceMoveBackHash.TimeToTravel = v.GetFloat("moveBackTime", 0.02f);
    // The way back is given in the holder's space, where zero is the face's resting place. The way
    // out uses a world position, so its settings stay as they are.
    scene->GhostFaceMoveBackHash.IsLocal = true;
  });
}

void GhostLowerForcefieldCutscene::Initialize() {
  _isCutsceneActive = true;
  CutSceneManager::SetIsInCutscene(true);
  FirstPersonMover* robot = playerRobot();
  if (robot != nullptr) {
    // Parented without keeping the world pose and then zeroed, so the scene sits exactly on the
    // player and the face holder hangs in front of him. Without a robot the scene stays where it
    // was made, and the speech still plays.
    transform()->SetParent(robot->transform(), false);
    transform()->SetLocalPosition(engine::Vector3::zero());
    transform()->SetLocalRotation(engine::Quaternion::identity());
  }
  if (SpeechAudioManager* speech = SpeechAudioManager::Instance()) {
    // The animator is set before the sequence starts, so that the ghost's first line already has a
    // face to drive.
    speech->SetSpeechAnimator(SpeakerNames::Ghost, GhostFaceAnimator.get());
    speech->PlaySequence("GhostLowerForcefield", false, SlowedTimeScale, nullptr);
  }
  AudioManager* audio = AudioManager::Instance();
  if (const AudioLibrary* library = AudioLibrary::Instance(); audio != nullptr && library != nullptr)
    audio->PlayMusicClip(library->GhostSpeechMusic, true, true);
  // Slowed until the speech's end restores it.
  if (TimeManager* time = TimeManager::Instance()) time->SetTimeScaleForSeconds(SlowedTimeScale, 10000.0f, false);
  if (ColorGradingSwapper* grading = mainCameraGrading()) grading->SwapColorToGhostBlue();
  setPlayerInputEnabled(robot, false);
  if (GlobalEventManager* events = GlobalEventManager::Instance()) {
    events->AddEventListenerOnce(GlobalEvents::SpeechSequenceFinished,
                                 Callback::Bind(this, &GhostLowerForcefieldCutscene::onSpeechFinished));
    // Remembers that a listener is outstanding, so OnDestroy knows whether there is one to remove.
    _isWaitingForSpeech = true;
  }
  // Seven real seconds in slowed time.
  StartRoutine(turnAfter(7.0f * SlowedTimeScale));
}

// Waits in game time. At a scale of 0.01 the 7 s become 0.07 game seconds, and the follow-up's 5 s
// become 0.05, so the face starts back about 12 real seconds after the start. The follow-up is
// started even if the turn was given up.
engine::Routine GhostLowerForcefieldCutscene::turnAfter(float gameSeconds) {
  co_await engine::Wait::Seconds(gameSeconds);
  rotateToForceField();
  StartRoutine(moveBackAfter(5.0f * SlowedTimeScale));
}

// Checks everything it needs before touching anything: with one part absent it logs the first one
// found and leaves rotation, camera and face as they were.
void GhostLowerForcefieldCutscene::rotateToForceField() {
  const GarbageManager* garbage = GarbageManager::Instance();
  const char* missing = nullptr;
  if (garbage == nullptr) {
    missing = "GarbageManager.Instance is null";
  } else if (garbage->GarbageForceField.get() == nullptr) {
    missing = "GarbageManager.Instance.GarbageForceField is null";
  } else if (GhostFaceMover.get() == nullptr) {
    missing = "GhostFaceMover is null";
  } else if (CharacterTracker::Instance() == nullptr) {
    missing = "CharacterTracker.Instance is null";
  }
  if (missing != nullptr) {
    engine::Debug::Log("[GhostLowerForcefieldCutscene.rotateToForceField()] : {}", missing);
    return;
  }
  const engine::Vector3 field = garbage->GarbageForceField->transform()->position();
  const engine::Vector3 d = field - transform()->position();
  // Only the yaw is used, so the scene stays upright when the field lies higher or lower than the
  // player.
  transform()->SetRotation(engine::Quaternion::Euler(0.0f, WorldQueries::GetRotationYFromDirection(d), 0.0f));
  if (FirstPersonMover* robot = playerRobot()) {
    robot->SetCameraLookAtTarget(garbage->GarbageForceField->transform());
    // Cancels the slow motion for the camera's turn: at 0.01 the multiplier is 100.
    robot->SetCameraLookAtSpeedMultiplier(1.0f / SlowedTimeScale);
  }
  const float length = d.magnitude();
  // Guards the division when the scene stands on the field itself; the direction is then zero and
  // the face merely rises.
  const engine::Vector3 direction = length < 0.00001f ? engine::Vector3::zero() : d / length;
  TweenMover* face = GhostFaceMover.get();
  // Read after the rotation, which has already swung the face round to the field's side. With the
  // field 30 units straight ahead on +z and level with the player, a face at (0, 2.4, 4) from him
  // goes 20 forward and 5 up, to (0, 7.4, 24).
  face->MoveTo(face->transform()->position() + direction * (length - 10.0f) + engine::Vector3(0.0f, 5.0f, 0.0f),
               GhostFaceMoveToForcefieldHash);
  _hasTurned = true;
}

engine::Routine GhostLowerForcefieldCutscene::moveBackAfter(float gameSeconds) {
  co_await engine::Wait::Seconds(gameSeconds);
  _hasMovedBack = true;
  // The return's settings make the point local.
  if (TweenMover* face = GhostFaceMover.get()) face->MoveTo(engine::Vector3::zero(), GhostFaceMoveBackHash);
}

// Normal time, the camera and the input come back first, and do not depend on a garbage manager
// being there.
void GhostLowerForcefieldCutscene::onSpeechFinished() {
  _isWaitingForSpeech = false;
  if (TimeManager* time = TimeManager::Instance()) time->RestoreTimeScale();
  if (FirstPersonMover* robot = playerRobot()) {
    robot->ClearCameraLookAtTarget();
    robot->SetCameraLookAtSpeedMultiplier(1.0f);
    setPlayerInputEnabled(robot, true);
  }
  // The tint is reset in both branches; collection, forcefield and belt need the manager.
  if (GarbageManager* garbage = GarbageManager::Instance()) {
    garbage->StartGarbageCollection();
    if (ColorGradingSwapper* grading = mainCameraGrading()) grading->SwapColorToDefault();
    garbage->DisableGarbageForcefield();
    garbage->SetGarbageConveyorBeltSpeedMultiplier(3.0f);
  } else if (ColorGradingSwapper* grading = mainCameraGrading()) {
    grading->SwapColorToDefault();
  }
  if (SpeechAudioManager* speech = SpeechAudioManager::Instance())
    speech->PlaySequence("GhostLowerForcefieldReaction", true, 8.0f, nullptr);
  // Sent even without a garbage manager, so listeners must not take it as proof that the field was
  // switched off.
  if (GlobalEventManager* events = GlobalEventManager::Instance())
    events->Dispatch(GlobalEvents::GhostLoweredForcefieldForEscape);
  // Ends the cutscene state at once instead of leaving it to the destruction that follows; the
  // calls from OnDisable and OnDestroy then find nothing to do.
  endCutscene();
  engine::Destroy(gameObject());
}

// Reached from three places, and the flag lets the first call alone clear the manager's state. A
// later one could otherwise end a cutscene that has started since.
void GhostLowerForcefieldCutscene::endCutscene() {
  if (!_isCutsceneActive) return;
  _isCutsceneActive = false;
  if (CutSceneManager::Instance() != nullptr) CutSceneManager::SetIsInCutscene(false);
}

void GhostLowerForcefieldCutscene::OnDisable() { endCutscene(); }

void GhostLowerForcefieldCutscene::OnDestroy() {
  endCutscene();
  // True only if the scene goes before the speech has ended. The listener must then be removed, or
  // the event would call into a destroyed object.
  if (!_isWaitingForSpeech) return;
  _isWaitingForSpeech = false;
  if (GlobalEventManager* events = GlobalEventManager::Instance())
    events->RemoveEventListener(GlobalEvents::SpeechSequenceFinished,
                                Callback::Bind(this, &GhostLowerForcefieldCutscene::onSpeechFinished));
}
