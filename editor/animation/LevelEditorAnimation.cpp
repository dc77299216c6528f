/*
 * Drives one keyframed animation in a level, in play and in the editor. Start turns the stored
 * text into tracks, Play fixes a start time, and Update turns the clock into a frame that
 * SetCurrentFrame applies to the target of each enabled track. The last rendered frame is shared
 * state: event keyframes fire for the span between it and the new frame, so it moves on only after
 * the tracks are done. The editing methods change the same track list, refresh the cached last
 * frame and then send global events. The text is rebuilt from the tracks only when the level is
 * about to be saved.
 */
#include "editor/animation/LevelEditorAnimation.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "ai/controllers/AIController.h"
#include "ai/controllers/AIManager.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/SceneTransitionManager.h"
#include "core/TimeManager.h"
#include "core/audio/AudioLibrary.h"
#include "core/audio/AudioManager.h"
#include "editor/animation/AnimationTrackData.h"
#include "editor/animation/LevelEditorAnimationManager.h"
#include "editor/animation/PlayAnimationOnCharacter.h"
#include "editor/animation/PlayRealtimeSpeech.h"
#include "editor/animation/PlaySpeechSequence.h"
#include "editor/workspace/LevelEditorObjectPlacementManager.h"
#include "editor/workspace/LevelEditorScreenshotManager.h"
#include "engine/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "flow/GameFlowManager.h"
#include "input/InputManager.h"
#include "input/PlayerInputController.h"
#include "levels/objects/LevelEditorPlaySound.h"
#include "levels/objects/ObjectPlacedInLevel.h"
#include "levels/triggers/SimpleTriggerReceiver.h"
#include "robots/Character.h"
#include "robots/ICharacterReference.h"

// The track list itself is not a field here. Edits to it reach the level through TrackData, which
// serializeAnimationData rewrites on the about-to-save event.
VORNAK_DEFINE_LEVEL_EDITOR_FIELDS(
    LevelEditorAnimation, void,
    ({VORNAK_FIELD(LevelEditorAnimation, AnimationName, IncludeInLevelEditor::Plain(false, true)),
      VORNAK_FIELD(LevelEditorAnimation, TrackData, IncludeInLevelEditor::Plain(true, true)),
      VORNAK_FIELD(LevelEditorAnimation, Looping, IncludeInLevelEditor::Plain()),
      VORNAK_FIELD(LevelEditorAnimation, OnlyPlayOnce, IncludeInLevelEditor::Plain()),
      VORNAK_FIELD(LevelEditorAnimation, AutoPlay, IncludeInLevelEditor::Plain()),
      VORNAK_FIELD(LevelEditorAnimation, PlayTriggers, IncludeInLevelEditor::Plain()),
      VORNAK_FIELD(LevelEditorAnimation, StopTriggers, IncludeInLevelEditor::Plain()),
      VORNAK_FIELD(LevelEditorAnimation, IgnoreTimeScale, IncludeInLevelEditor::Plain().HiddenFromNonEngineEditor())}),
    ({}))

namespace {

// Without an event manager the event is dropped, so callers need no check of their own.
void dispatch(const char* eventName) {
  if (GlobalEventManager* events = GlobalEventManager::Instance()) events->Dispatch(eventName);
}

bool inEditor() { return GameFlowManager::IsInEditorMode(); }

bool isTriggerField(const std::string& fieldName) { return fieldName == "PlayTriggers" || fieldName == "StopTriggers"; }

// Null stands both for an unknown object and for no placement manager; the callers here treat the
// two alike, as a missing object.
ObjectPlacedInLevel* objectWithID(int objectID, const engine::Transform* levelRoot) {
  const LevelEditorObjectPlacementManager* placement = LevelEditorObjectPlacementManager::Instance();
  return placement != nullptr ? placement->GetObjectWithID(objectID, levelRoot) : nullptr;
}

}  // namespace

// ---------------------------------------------------------------- lifecycle

void LevelEditorAnimation::SetTracks(TrackList tracks) {
  // Marking the tracks as present keeps a later Start from replacing them with what TrackData
  // holds. Clearing the keep flag lets the next save write this list, even if it is empty.
  Tracks = std::move(tracks);
  _hasTracks = true;
  _keepUnreadableTrackData = false;
}

void LevelEditorAnimation::Start() {
  // Nothing below runs during screenshots: no listeners, no tracks read and no autoplay.
  if (LevelEditorScreenshotManager::IsTakingScreenshots()) return;
  _currentFrame = 0;
  _stringBuffer.clear();
  _stringBuffer.reserve(16);
  ObjectPlacedInLevel* placed = GetObjectPlacedInLevel();
  if (inEditor()) {
    if (placed != nullptr) {
      // Any field change of the placed object comes back through onOwnValueChanged, which keeps
      // the display name equal to AnimationName.
      placed->AddValueChangedListener(
          ObjectPlacedInLevel::FieldNameCallback::Bind(this, &LevelEditorAnimation::onOwnValueChanged));
      placed->SetDisplayName(AnimationName);
    }
  } else {
    // Zones are registered only in play, so triggers do not start animations while a level is
    // edited. A zone named in both lists plays, because ActivateFromTrigger tests PlayTriggers
    // first.
    RegisterReceiverWithZones(this, PlayTriggers);
    RegisterReceiverWithZones(this, StopTriggers);
  }
  addListeners();
  // The order matters from here on: tracks must exist before Initialize ties them to this
  // animation, and the refresh comes last so that _maxFrame covers what was read.
  if (!_hasTracks) readTrackData();
  for (const auto& track : Tracks) track->Initialize(this);
  refreshKeyframeData();
  // Playback waits for the next Update instead of starting inside Start, so Play runs with tracks
  // initialized and _maxFrame known.
  if (AutoPlay && !inEditor()) _shouldStartPlayingNextUpdate = true;
}

void LevelEditorAnimation::readTrackData() {
  // Set before the read, so text that fails to parse still counts as handled.
  _hasTracks = true;
  // Cleared before reading: if Read throws, the list stays empty, which is the state
  // serializeAnimationData looks for before it leaves the old text alone.
  Tracks.clear();
  try {
    AnimationTrackData::ReadResult read = AnimationTrackData::Read(TrackData);
    Tracks = std::move(read.Tracks);
    if (read.DroppedTracks > 0 || read.DroppedKeyframes > 0)
      engine::Debug::LogWarning(
          "[LevelEditorAnimation] \"{}\": left out {} tracks and {} keyframes of its stored track data "
          "that do not fit their kind",
          AnimationName, read.DroppedTracks, read.DroppedKeyframes);
  } catch (const std::exception& e) {
    // Played levels come from anywhere: the animation runs without tracks
    // and its text is saved back as it was until it gets new tracks.
    _keepUnreadableTrackData = true;
    engine::Debug::LogWarning(
        "[LevelEditorAnimation] \"{}\": its stored track data cannot be read ({}); it plays without "
        "tracks",
        AnimationName, e.what());
  }
}

// Registers one of two sets of listeners, depending on the mode. The flags make a repeated call
// harmless, and with no event manager they stay false, so a later call can still register.
void LevelEditorAnimation::addListeners() {
  GlobalEventManager* events = GlobalEventManager::Instance();
  if (events == nullptr) return;
  if (inEditor() && !_hasAddedEditorListeners) {
    events->AddEventListener(GlobalEvents::LevelEditorLevelAboutToSave,
                             GlobalEventManager::Callback::Bind(this, &LevelEditorAnimation::serializeAnimationData));
    events->AddEventListener(GlobalEvents::LevelEditorAnimationKeyframeChanged,
                             GlobalEventManager::Callback::Bind(this, &LevelEditorAnimation::onKeyframesChanged));
    events->AddEventListener(GlobalEvents::LevelEditorAnimationKeyframesDeleted,
                             GlobalEventManager::Callback::Bind(this, &LevelEditorAnimation::onKeyframesChanged));
    _hasAddedEditorListeners = true;
  }
  if (!inEditor() && !_hasAddedPlayListeners) {
    // Both events mean that a robot may be under control again, so they share one handler, which
    // works out for itself which tracks to let go.
    events->AddEventListener(
        GlobalEvents::AIControllerEnabled,
        GlobalEventManager::Callback::Bind(this, &LevelEditorAnimation::releaseRobotsFromAnimation));
    events->AddEventListener(
        GlobalEvents::PlayerInputEnabledFromAnimation,
        GlobalEventManager::Callback::Bind(this, &LevelEditorAnimation::releaseRobotsFromAnimation));
    _hasAddedPlayListeners = true;
  }
}

// Goes by the flags set in addListeners and not by the current mode, so what was registered is
// removed even if the mode has changed since. Each callback is bound to the same object and method
// as when it was added; a listener added there needs its counterpart here.
void LevelEditorAnimation::removeListeners() {
  GlobalEventManager* events = GlobalEventManager::Instance();
  if (events == nullptr) return;
  if (_hasAddedEditorListeners) {
    events->RemoveEventListener(
        GlobalEvents::LevelEditorLevelAboutToSave,
        GlobalEventManager::Callback::Bind(this, &LevelEditorAnimation::serializeAnimationData));
    events->RemoveEventListener(GlobalEvents::LevelEditorAnimationKeyframeChanged,
                                GlobalEventManager::Callback::Bind(this, &LevelEditorAnimation::onKeyframesChanged));
    events->RemoveEventListener(GlobalEvents::LevelEditorAnimationKeyframesDeleted,
                                GlobalEventManager::Callback::Bind(this, &LevelEditorAnimation::onKeyframesChanged));
    _hasAddedEditorListeners = false;
  }
  if (_hasAddedPlayListeners) {
    events->RemoveEventListener(
        GlobalEvents::AIControllerEnabled,
        GlobalEventManager::Callback::Bind(this, &LevelEditorAnimation::releaseRobotsFromAnimation));
    events->RemoveEventListener(
        GlobalEvents::PlayerInputEnabledFromAnimation,
        GlobalEventManager::Callback::Bind(this, &LevelEditorAnimation::releaseRobotsFromAnimation));
    _hasAddedPlayListeners = false;
  }
}

// The tracks are told while they are still in the list. The listeners must go as well, since their
// callbacks are bound to this object and would otherwise be called after its end.
void LevelEditorAnimation::OnDestroy() {
  for (const auto& track : Tracks) track->OnAnimationDestroyed();
  removeListeners();
}

// The changed field's name is ignored: any change sets the display name again and tells the
// editor.
void LevelEditorAnimation::onOwnValueChanged(const std::string&) {
  if (ObjectPlacedInLevel* placed = GetObjectPlacedInLevel()) placed->SetDisplayName(AnimationName);
  dispatch(GlobalEvents::LevelEditorAnimationValuesChanged);
}

// Has to follow any change to the tracks or their keyframes. _maxFrame is a cached value that Play
// and Update rely on for the end of the animation; if stale, playback would stop early or run past
// the last keyframe.
void LevelEditorAnimation::refreshKeyframeData() {
  for (const auto& track : Tracks) track->RefreshKeyframeSubclassList();
  _maxFrame = GetMaxFrame();
}

void LevelEditorAnimation::serializeAnimationData() {
  // The text could not be read and no track has replaced it, so TrackData keeps its old content.
  // Writing the empty list here would erase the stored animation on the first save.
  if (_keepUnreadableTrackData && Tracks.empty()) return;
  TrackData = AnimationTrackData::Write(Tracks);
  if (ObjectPlacedInLevel* placed = GetObjectPlacedInLevel())
    placed->SetCustomInspectorStringValue("LevelEditorAnimation", "TrackData", TrackData);
}

// ---------------------------------------------------------------- triggers

void LevelEditorAnimation::ActivateFromTrigger(const std::string& zoneID) {
  // Whole entries only: zone "1" is not in "10,11".
  if (IsCommaSeparatedEntry(PlayTriggers, zoneID))
    Play();
  else if (IsCommaSeparatedEntry(StopTriggers, zoneID))
    StopPlaying();
}

// Both trigger fields choose from the same zone IDs; any other field gets an empty list, in step
// with HasOptions.
std::vector<ToggleListOption> LevelEditorAnimation::GetOptions(const std::string& fieldName) {
  return isTriggerField(fieldName) ? AIManager::GetEnableAIZoneIDOptions() : std::vector<ToggleListOption>{};
}

bool LevelEditorAnimation::IsOptionSelected(const std::string& option, const std::string& fieldName) {
  if (fieldName == "PlayTriggers") return IsCommaSeparatedEntry(PlayTriggers, option);
  if (fieldName == "StopTriggers") return IsCommaSeparatedEntry(StopTriggers, option);
  return false;
}

bool LevelEditorAnimation::HasOptions(const std::string& fieldName) { return isTriggerField(fieldName); }

// ---------------------------------------------------------------- clock and playback

int LevelEditorAnimation::samplesPerSecond() const { return LevelEditorAnimationManager::CurrentSamplesPerSecond(); }

// The time base for Play and Update, which are only meaningful together if both read the same one.
// Normal playback follows the network server's time, an animation that ignores the time scale uses
// real time, and local time stands in while disconnecting.
double LevelEditorAnimation::clock() const {
  if (IgnoreTimeScale) return engine::Time::realtimeSinceStartupAsDouble();
  const SceneTransitionManager* transitions = SceneTransitionManager::Instance();
  if (transitions != nullptr && transitions->IsDisconnecting()) return engine::Time::timeAsDouble();
  return static_cast<double>(TimeManager::GetNetworkServerTime());
}

// Turns elapsed time into a frame. At 30 samples per second, 0.5 seconds is frame 15. Without
// looping the result is held at maxFrame, so 5 seconds into a 60 frame animation gives 60 and not
// 150. Negative time gives frame 0.
int LevelEditorAnimation::FrameForElapsedTime(double elapsedSeconds, int samplesPerSecond, int maxFrame, bool looping) {
  if (looping) {
    // A loop without length would make the total 0, and fmod by 0 is not a number, which has no
    // valid conversion to int.
    if (maxFrame <= 0) return 0;
    const double total = static_cast<double>(maxFrame) / samplesPerSecond;
    // With maxFrame 60 at 30 samples per second the loop lasts 2 seconds, so 2.5 seconds becomes
    // 0.5 and shows frame 15. The remainder stays below the total, but rounding can still reach
    // the last frame: 1.99 seconds is 59.7 and shows frame 60.
    elapsedSeconds = std::fmod(elapsedSeconds, total);
  }
  // Halves go to the even frame (the default rounding mode).
  const int frame = std::max(static_cast<int>(std::nearbyint(elapsedSeconds * samplesPerSecond)), 0);
  return looping ? frame : std::min(frame, maxFrame);
}

void LevelEditorAnimation::Play() {
  // A second call during playback changes nothing; in particular it does not restart the
  // animation.
  if (_isPlaying) return;
  // Standing at the end means it has already run: it either starts over from frame 0 or, with
  // OnlyPlayOnce, stays there. From any earlier frame it goes on where it is.
  if (_currentFrame >= _maxFrame) {
    if (OnlyPlayOnce) return;
    _currentFrame = 0;
  }
  _isPlaying = true;
  _hasRenderedAnyFrame = false;
  // One frame back, because events fire for frames after the last rendered one. Starting at frame
  // 0 sets -1, so a keyframe on frame 0 still fires.
  _lastFrameRendered = _currentFrame - 1;
  // Puts the start in the past by the time already covered. At frame 45 with 30 samples per second
  // it lies 1.5 seconds back, so the first Update computes frame 45 again and not 0.
  _startTime = clock() - static_cast<double>(_currentFrame) / samplesPerSecond();
  // Takes back what releaseRobotsFromAnimation did in an earlier run, so a robot's transform
  // tracks carry it again.
  for (const auto& track : Tracks) track->SetDisabled(false);
  // The objects told of the start are remembered, so StopPlaying tells the same ones even if the
  // tracks change during playback.
  _referencedObjects.clear();
  for (ObjectPlacedInLevel* object : GetAllObjectsReferencedByTracks()) {
    _referencedObjects.emplace_back(object);
    object->OnAnimationStarted(this);
  }
}

void LevelEditorAnimation::StopPlaying() {
  // In the editor the last pose stays: the frame is shown again, still as
  // playing, so nothing that fired fires twice.
  if (inEditor()) SetCurrentFrame(_currentFrame);
  // When nothing is playing there is no list from Play to rely on, so the objects are looked up
  // from the tracks and still get their stop call.
  if (!_isPlaying) {
    const std::vector<ObjectPlacedInLevel*> referenced = GetAllObjectsReferencedByTracks();
    _referencedObjects.assign(referenced.begin(), referenced.end());
  }
  _isPlaying = false;
  // The list is moved to a local before the calls, so an object that starts or stops this
  // animation from OnAnimationStopped does not change the list being walked. A reference that no
  // longer gives an object is skipped.
  const std::vector<engine::Ref<ObjectPlacedInLevel>> told = std::move(_referencedObjects);
  _referencedObjects.clear();
  for (const auto& object : told)
    if (ObjectPlacedInLevel* alive = object.get()) alive->OnAnimationStopped(this);
}

void LevelEditorAnimation::Update() {
  if (const SceneTransitionManager* transitions = SceneTransitionManager::Instance();
      transitions != nullptr && transitions->IsDisconnecting())
    return;
  if (_shouldStartPlayingNextUpdate) {
    _shouldStartPlayingNextUpdate = false;
    engine::Debug::Log("_shouldStartPlayingNextUpdate");
    Play();
  }
  if (!_isPlaying) return;
  // The frame is computed from the start time and not counted up, so a slow update skips frames
  // instead of slowing the animation down. The frames skipped are covered by the span since
  // _lastFrameRendered.
  const int frame = FrameForElapsedTime(clock() - _startTime, samplesPerSecond(), _maxFrame, Looping);
  SetCurrentFrame(frame);
  // The last frame is shown before stopping. _currentFrame then stays at _maxFrame, which is how
  // the next Play knows that the animation has finished.
  if (!Looping && frame == _maxFrame) StopPlaying();
}

// Applies one frame to the targets, for playback and for scrubbing alike; _isPlaying decides
// between the two. Playing, event tracks cover the span since the last rendered frame; otherwise
// they look only at what belongs to this frame.
void LevelEditorAnimation::SetCurrentFrame(int frame) {
  _currentFrame = frame;
  for (const auto& track : Tracks) {
    // A disabled track is one whose robot has been released; it is left out until the next Play.
    if (!track->HasAnyKeyframes() || track->IsDisabled()) continue;
    ObjectPlacedInLevel* target = track->GetTargetObject();
    if (target == nullptr) continue;
    // Reported before the track is rendered, and only in playback, so scrubbing over keyframes
    // tells no one.
    if (KeyframeReached != nullptr && _isPlaying) reportKeyframesPassed(*track, frame);
    renderTrack(*track, *target, frame);
    // The buffer is shared by the tracks, so it must be empty before the next one; otherwise one
    // object's strings would be run on another.
    _stringBuffer.clear();
  }
  // Moved on only after the loop, so the tracks see the same span. Scrubbing leaves it alone; Play
  // sets it anew.
  if (_isPlaying) {
    _hasRenderedAnyFrame = true;
    _lastFrameRendered = frame;
  }
  dispatch(GlobalEvents::LevelEditorAnimationCurrentFrameChanged);
}

void LevelEditorAnimation::reportKeyframesPassed(const AnimatedPropertyTrack& track, int frame) const {
  const int last = _lastFrameRendered;
  for (const auto& keyframe : track.Keyframes) {
    const int at = keyframe->Frame;
    // Going forward, the span excludes the last frame and includes the new one: from 10 to 13 it
    // reports 11, 12 and 13. A smaller new frame means the loop wrapped: from 58 to 3 it reports
    // keyframes after 58 and those up to 3. The same frame twice reports nothing.
    const bool passed = frame >= last ? at > last && at <= frame : at > last || at <= frame;
    if (passed) KeyframeReached(*this, track, *keyframe);
  }
}

// Fills the buffer with the string keyframes due now. In playback these are the ones between the
// last rendered frame and this one, so a slow update can yield several. Otherwise it is at most
// one: the latest at or before the frame if beforeOrOn is set, else only one exactly on it. The
// buffer holds pointers into the track's keyframes, so it must not outlast them.
void LevelEditorAnimation::gatherStrings(const AnimatedStringTrack& track, int frame, bool beforeOrOn) {
  if (_isPlaying) {
    track.WriteAllValuesToBuffer(_lastFrameRendered, frame, _stringBuffer);
  } else if (const AnimatedStringKeyframe* k = beforeOrOn ? track.GetValueBeforeOrOn(frame) : track.GetValueOn(frame)) {
    _stringBuffer.push_back(k);
  }
}

// The static casts below rely on the track's class fitting its PropertyType.
// AnimationTrackData::Read leaves out tracks that do not, and CreateTrackForObject picks the class
// by type; a track put in the list in some other way must keep to this too.
void LevelEditorAnimation::renderTrack(AnimatedPropertyTrack& track, ObjectPlacedInLevel& target, int frame) {
  engine::Transform* transform = target.transform();
  switch (track.PropertyType) {
    case AnimatedPropertyType::Position:
      // Each transform case tells the target before writing, while the old value is still in
      // place.
      target.OnPositionAboutToChange();
      // Position is set in world space, but rotation and scale below are local. Recorded keyframes
      // must use the same spaces.
      transform->SetPosition(static_cast<AnimatedVector3Track&>(track).GetValueAt(frame));
      break;
    case AnimatedPropertyType::Rotation:
      target.OnRotationAboutToChange();
      transform->SetLocalRotation(static_cast<AnimatedVector3Track&>(track).GetQuaternionValueAt(frame));
      break;
    case AnimatedPropertyType::Scale:
      target.OnScaleAboutToChange();
      transform->SetLocalScale(static_cast<AnimatedVector3Track&>(track).GetValueAt(frame));
      break;
    case AnimatedPropertyType::ChildRotation: {
      auto& child = static_cast<AnimatedVector3ChildTrack&>(track);
      PlayAnimationOnCharacter* character = target.GetComponent<PlayAnimationOnCharacter>();
      if (character == nullptr) break;
      // The upper body and the legs are switched to manual posing separately. If the half this
      // track belongs to is not, the keyframes are ignored and do not fight the animation that is
      // running there.
      if (child.IsUpperBody ? character->ManualUpperAnimationOn : character->ManualLegsAnimationOn)
        character->SetChildRotationFromAnimation(child.IsUpperBody, child.ChildName, child.GetQuaternionValueAt(frame));
      break;
    }
    case AnimatedPropertyType::PlayUpperAnimation:
    case AnimatedPropertyType::PlayLegsAnimation: {
      PlayAnimationOnCharacter* character = target.GetComponent<PlayAnimationOnCharacter>();
      if (character == nullptr) break;
      const bool upper = track.PropertyType == AnimatedPropertyType::PlayUpperAnimation;
      gatherStrings(static_cast<AnimatedStringTrack&>(track), frame, true);
      // Scrubbed to before the first animation keyframe: the preview goes back to idle, or the
      // pose from a later frame would stay on the character.
      if (!_isPlaying && inEditor() && _stringBuffer.empty()) character->SetToIdleAnimationLevelEditorPreview();
      for (const AnimatedStringKeyframe* k : _stringBuffer) {
        if (!k->Value) continue;
        if (!inEditor() || _isPlaying) {
          upper ? character->PlayUpperAnimation(*k->Value) : character->PlayLegsAnimation(*k->Value);
        } else {
          // Scrubbing shows a still pose instead of starting the animation. With a keyframe on
          // frame 60 and the view at frame 75, at 30 samples per second, it is the pose 0.5
          // seconds in.
          const float seconds = static_cast<float>(frame - k->Frame) / static_cast<float>(samplesPerSecond());
          upper ? character->RenderUpperAnimationFrame(*k->Value, seconds)
                : character->RenderLowerAnimationFrame(*k->Value, seconds);
        }
      }
      break;
    }
    case AnimatedPropertyType::FloatValue: {
      auto& field = static_cast<AnimatedFloatTrack&>(track);
      target.SetFloatValueFromAnimation(field.ClassName, field.FieldName, field.GetValueAt(frame));
      break;
    }
    case AnimatedPropertyType::BoolValue: {
      auto& field = static_cast<AnimatedBoolTrack&>(track);
      target.SetBoolValueFromAnimation(field.ClassName, field.FieldName, field.GetValueAt(frame));
      break;
    }
    case AnimatedPropertyType::CallMethod:
      // Passing false means that outside playback only a keyframe exactly on the frame calls its
      // method; landing between two keyframes calls none.
      gatherStrings(static_cast<AnimatedStringTrack&>(track), frame, false);
      for (const AnimatedStringKeyframe* k : _stringBuffer)
        if (k->Value) target.ExecuteMethodFromAnimation(*k->Value);
      break;
    case AnimatedPropertyType::PlaySound: {
      if (!_isPlaying) break;  // scrubbing never sounds
      LevelEditorPlaySound* sound = target.GetComponent<LevelEditorPlaySound>();
      if (sound == nullptr) break;
      const auto& events = static_cast<AnimatedStringTrack&>(track);
      // Applies to the first frame of a playback in the editor only. Later frames, and play
      // outside the editor, start sounds from their beginning as their keyframes are passed.
      if (inEditor() && !_hasRenderedAnyFrame) {
        // Playing from the middle of a sound: it starts that far in.
        const AnimatedStringKeyframe* k = events.GetValueBeforeOrOn(frame);
        const LevelEditorAnimationManager* manager = LevelEditorAnimationManager::Instance();
        if (k == nullptr || !k->Value || manager == nullptr) break;
        const float since = static_cast<float>(frame - k->Frame) / static_cast<float>(samplesPerSecond());
        // A keyframe on frame 30 with playback starting at frame 75, at 30 samples per second, is
        // 1.5 seconds back: a 2 second sound starts 1.5 seconds in, a 1 second sound is over and
        // stays silent. A keyframe right on the frame starts at 0.
        if (manager->GetDurationForPlaySoundKeyframe(*k->Value, track) > since) sound->PlaySound(*k->Value, since);
        break;
      }
      gatherStrings(events, frame, false);
      for (const AnimatedStringKeyframe* k : _stringBuffer)
        if (k->Value) sound->PlaySound(*k->Value, 0.0f);
      break;
    }
    case AnimatedPropertyType::Speak: {
      const auto& events = static_cast<AnimatedStringTrack&>(track);
      // Only the latest line in the span is spoken, so a slow update that passes several does not
      // start them together.
      const AnimatedStringKeyframe* k =
          _isPlaying ? events.GetLatestValue(_lastFrameRendered, frame) : events.GetValueOn(frame);
      if (!_isPlaying || k == nullptr || !k->Value || k->Value->empty()) break;
      if (PlayRealtimeSpeech* voice = target.GetComponent<PlayRealtimeSpeech>()) voice->Speak(*k->Value);
      break;
    }
    case AnimatedPropertyType::PlaySpeechSentence: {
      if (!_isPlaying) break;
      const auto& events = static_cast<AnimatedStringTrack&>(track);
      const AnimatedStringKeyframe* k = events.GetLatestValue(_lastFrameRendered, frame);
      if (k == nullptr || !k->Value || k->Value->empty()) break;
      PlaySpeechSequence* speech = target.GetComponent<PlaySpeechSequence>();
      if (speech == nullptr) break;
      const AnimatedStringKeyframe* next = events.GetKeyframeAfter(frame);
      // The sentence that follows is handed over with the current one. It is null when no later
      // keyframe exists or that keyframe has no value; otherwise it points into the keyframe
      // itself.
      speech->PlaySentenceFromKeyframeData(*k->Value, next != nullptr && next->Value ? &*next->Value : nullptr);
      break;
    }
    default: break;
  }
}

void LevelEditorAnimation::releaseRobotsFromAnimation() {
  // A robot that its AI or its player drives again leaves the transform
  // tracks that carried it; the rest of the animation goes on.
  for (const auto& track : Tracks) {
    const AnimatedPropertyType type = track->PropertyType;
    if (type != AnimatedPropertyType::Position && type != AnimatedPropertyType::Rotation &&
        type != AnimatedPropertyType::Scale)
      continue;
    ObjectPlacedInLevel* target = track->GetTargetObject();
    const ICharacterReference* reference = target != nullptr ? target->GetComponent<ICharacterReference>() : nullptr;
    const Character* robot = reference != nullptr ? reference->GetCharacter() : nullptr;
    if (robot == nullptr) continue;
    const AIController* ai = robot->GetComponent<AIController>();
    const PlayerInputController* input = robot->GetComponent<PlayerInputController>();
    // The AI decides if there is one: a robot with a disabled AI is not released, even if its
    // player input is active. Player input counts only for a robot without an AI.
    const bool drivenAgain = (ai != nullptr && ai->isActiveAndEnabled()) ||
                             (ai == nullptr && input != nullptr && input->isActiveAndEnabled());
    // A track that is already released is skipped, so a further event does not send its target
    // another stop call.
    if (!drivenAgain || track->IsDisabled()) continue;
    track->SetDisabled(true);
    target->OnAnimationStopped(this);
  }
}

// ---------------------------------------------------------------- queries

int LevelEditorAnimation::GetMaxFrame() const {
  // Starts from 0, so an animation without tracks or keyframes ends at frame 0.
  int maxFrame = 0;
  for (const auto& track : Tracks) maxFrame = std::max(maxFrame, track->GetMaxFrame());
  return maxFrame;
}

// Lists each target once, in the order of its first track, so an object with position and rotation
// tracks gets one start and one stop call. Folders have no target, and tracks whose object is gone
// add nothing.
std::vector<ObjectPlacedInLevel*> LevelEditorAnimation::GetAllObjectsReferencedByTracks() const {
  std::vector<ObjectPlacedInLevel*> objects;
  for (const auto& track : Tracks) {
    ObjectPlacedInLevel* target = track->IsFolder() ? nullptr : track->GetTargetObject();
    if (target != nullptr && std::find(objects.begin(), objects.end(), target) == objects.end())
      objects.push_back(target);
  }
  return objects;
}

ObjectPlacedInLevel* LevelEditorAnimation::GetObjectPlacedInLevel() {
  // Looked up on first use and again whenever the kept reference is empty.
  if (!_objectPlacedInLevel) _objectPlacedInLevel = GetComponent<ObjectPlacedInLevel>();
  return _objectPlacedInLevel.get();
}

engine::Transform* LevelEditorAnimation::GetLevelRoot() {
  const ObjectPlacedInLevel* placed = GetObjectPlacedInLevel();
  return placed != nullptr ? placed->GetLevelRoot() : nullptr;
}

// Sorts higher object IDs first; an animation without a placed object counts as 0. The comparison
// must stay strict, since std::sort does not allow equal elements to compare as less.
bool LevelEditorAnimation::CompareByObjectID(LevelEditorAnimation* a, LevelEditorAnimation* b) {
  const ObjectPlacedInLevel* pa = a->GetObjectPlacedInLevel();
  const ObjectPlacedInLevel* pb = b->GetObjectPlacedInLevel();
  return (pa != nullptr ? pa->GetUniqueIndex() : 0) > (pb != nullptr ? pb->GetUniqueIndex() : 0);
}

// ---------------------------------------------------------------- finding and making tracks

AnimatedPropertyTrack* LevelEditorAnimation::GetTrackForObject(ObjectPlacedInLevel* object,
                                                               AnimatedPropertyType type) const {
  return object != nullptr ? GetTrackForObject(object->GetUniqueIndex(), type) : nullptr;
}

// Returns the first match. That is enough for types an object has one track of, but float, bool
// and child rotation tracks can occur several times per object, so those go through the narrower
// lookups below.
AnimatedPropertyTrack* LevelEditorAnimation::GetTrackForObject(int objectID, AnimatedPropertyType type) const {
  for (const auto& track : Tracks)
    if (track->TargetObjectID == objectID && track->PropertyType == type) return track.get();
  return nullptr;
}

// The body part's name is part of the key, because one character can have a rotation track for
// each of several parts.
AnimatedVector3ChildTrack* LevelEditorAnimation::GetChildRotationTrackForObject(int objectID, AnimatedPropertyType type,
                                                                                const std::string& bodyPartName) const {
  for (const auto& track : Tracks) {
    auto* child = dynamic_cast<AnimatedVector3ChildTrack*>(track.get());
    if (child != nullptr && child->TargetObjectID == objectID && child->PropertyType == type &&
        child->ChildName == bodyPartName)
      return child;
  }
  return nullptr;
}

namespace {
// A field track is identified by object, type, class name and field name together: two classes on
// one object may each have a field of the same name. The cast passes over tracks of other classes.
template <class T>
T* findFieldTrack(const LevelEditorAnimation::TrackList& tracks, int objectID, AnimatedPropertyType type,
                  const std::string& className, const std::string& fieldName) {
  for (const auto& track : tracks) {
    auto* field = dynamic_cast<T*>(track.get());
    if (field != nullptr && field->TargetObjectID == objectID && field->PropertyType == type &&
        field->ClassName == className && field->FieldName == fieldName)
      return field;
  }
  return nullptr;
}
}  // namespace

AnimatedFloatTrack* LevelEditorAnimation::GetFloatTrackForObject(int objectID, AnimatedPropertyType type,
                                                                 const std::string& className,
                                                                 const std::string& fieldName) const {
  return findFieldTrack<AnimatedFloatTrack>(Tracks, objectID, type, className, fieldName);
}

AnimatedBoolTrack* LevelEditorAnimation::GetBoolTrackForObject(int objectID, AnimatedPropertyType type,
                                                               const std::string& className,
                                                               const std::string& fieldName) const {
  return findFieldTrack<AnimatedBoolTrack>(Tracks, objectID, type, className, fieldName);
}

AnimatedPropertyTrack* LevelEditorAnimation::CreateTrackForObject(ObjectPlacedInLevel* object,
                                                                  AnimatedPropertyType type) {
  return object != nullptr ? CreateTrackForObject(object->GetUniqueIndex(), type, {}, {}) : nullptr;
}

// Compares pointers, so it finds this very track and not an equal one; -1 means it is not in the
// list.
int LevelEditorAnimation::indexOf(const AnimatedPropertyTrack* track) const {
  for (std::size_t i = 0; i < Tracks.size(); ++i)
    if (Tracks[i].get() == track) return static_cast<int>(i);
  return -1;
}

void LevelEditorAnimation::insertTrack(std::shared_ptr<AnimatedPropertyTrack> track) {
  // Among the target's tracks, before the first that sorts after it; else
  // right after the target's last track; a new target goes at the end.
  std::size_t at = Tracks.size();
  bool found = false;
  for (std::size_t i = 0; i < Tracks.size(); ++i) {
    const AnimatedPropertyTrack& other = *Tracks[i];
    if (other.IsFolder() || other.TargetObjectID != track->TargetObjectID) continue;
    // Strictly greater, so a track of equal priority goes after those already there. If the
    // target's tracks at 4 and 5 have priorities 1 and 3, a new one with 2 passes the first, stops
    // at the second and is inserted at 5.
    if (other.GetPropertySortPriority() > track->GetPropertySortPriority()) {
      at = i;
      found = true;
      break;
    }
    at = i + 1;
  }
  (void)found;
  Tracks.insert(Tracks.begin() + static_cast<std::ptrdiff_t>(at), std::move(track));
}

void LevelEditorAnimation::fileChanged() const { dispatch(GlobalEvents::LevelEditorLevelChanged); }

namespace {
void playTrackCreatedSound() {
  AudioManager* audio = AudioManager::Instance();
  const AudioLibrary* library = AudioLibrary::Instance();
  if (audio != nullptr && library != nullptr) audio->PlayClipGlobal(library->LevelEditorTrackCreated);
}
}  // namespace

// Makes, places and announces a track, with class and field name used by field tracks only. It
// sends the level-changed event but not the track-created one; the AddOrUpdate methods send that
// themselves once the track is ready. A folder or a type without a class throws before the list is
// touched.
AnimatedPropertyTrack* LevelEditorAnimation::CreateTrackForObject(int objectID, AnimatedPropertyType type,
                                                                  const std::string& className,
                                                                  const std::string& fieldName) {
  std::shared_ptr<AnimatedPropertyTrack> track =
      type == AnimatedPropertyType::Folder ? nullptr : AnimationTrackData::CreateTrackOfType(type);
  if (track == nullptr)
    throw std::logic_error("No class mapped to track type: " + std::string(AnimatedPropertyTypeName(type)));
  if (auto* field = dynamic_cast<AnimatedFieldTrack*>(track.get())) {
    field->ClassName = className;
    field->FieldName = fieldName;
  }
  // The target must be set before insertTrack, which uses it to find the object's other tracks.
  track->TargetObjectID = objectID;
  // A new track joins the folder its object's tracks are in. Without this it would land among them
  // without the mark and cut the folder short, since a folder's members end at the first track not
  // marked.
  track->IsInFolder = std::any_of(Tracks.begin(), Tracks.end(), [objectID](const auto& t) {
    return !t->IsFolder() && t->TargetObjectID == objectID && t->IsInFolder;
  });
  // Taken before the move, which leaves the shared pointer empty; the list owns the track from
  // then on.
  AnimatedPropertyTrack* raw = track.get();
  insertTrack(std::move(track));
  _hasTracks = true;
  _keepUnreadableTrackData = false;
  raw->Initialize(this);
  playTrackCreatedSound();
  fileChanged();
  return raw;
}

// Added at the end, so it starts with no members: a folder holds the marked tracks that directly
// follow it. Unlike CreateTrackForObject, this sends the track-created event itself.
AnimatedTracksFolder* LevelEditorAnimation::CreateNewFolder() {
  auto folder = std::make_shared<AnimatedTracksFolder>();
  folder->FolderName = "New Folder";
  folder->IsOpen = true;
  AnimatedTracksFolder* raw = folder.get();
  Tracks.push_back(std::move(folder));
  _hasTracks = true;
  _keepUnreadableTrackData = false;
  raw->Initialize(this);
  playTrackCreatedSound();
  fileChanged();
  dispatch(GlobalEvents::LevelEditorAnimationTrackCreated);
  return raw;
}

// ---------------------------------------------------------------- recording keyframes

namespace {
// Keys the value at the frame, then tells the timeline.
template <class K, class V>
void setKeyframe(LevelEditorAnimation& animation, AnimatedPropertyTrack& track, int frame, const V& value) {
  // A keyframe already on the frame gets the new value, so recording twice at one frame leaves one
  // keyframe. K must be the class the track holds. The refresh comes before the event, so
  // listeners see the new last frame.
  track.GetOrCreateKeyframe<K>(frame)->Value = value;
  animation.refreshKeyframeData();
  dispatch(GlobalEvents::LevelEditorAnimationKeyframeChanged);
}
}  // namespace

void LevelEditorAnimation::AddOrUpdateVector3Keyframe(int objectID, AnimatedPropertyType type,
                                                      const engine::Vector3& value, int frame) {
  AnimatedPropertyTrack* track = GetTrackForObject(objectID, type);
  if (track == nullptr) {
    track = CreateTrackForObject(objectID, type, {}, {});
    // Sent before the keyframe is written, so listeners meet the new track while it still has no
    // keyframes.
    dispatch(GlobalEvents::LevelEditorAnimationTrackCreated);
  }
  setKeyframe<AnimatedVector3Keyframe>(*this, *track, frame, value);
}

void LevelEditorAnimation::AddOrUpdateChildRotationKeyframe(int objectID, const std::string& bodyPartName,
                                                            const engine::Vector3& value, bool isUpperBody, int frame) {
  AnimatedPropertyTrack* track =
      GetChildRotationTrackForObject(objectID, AnimatedPropertyType::ChildRotation, bodyPartName);
  if (track == nullptr) {
    track = CreateTrackForObject(objectID, AnimatedPropertyType::ChildRotation, {}, {});
    auto* child = static_cast<AnimatedVector3ChildTrack*>(track);
    // Name and body half are set only after creation, so the track-created event has to wait for
    // them. Without the name the next lookup for this part would miss the track and create
    // another.
    child->ChildName = bodyPartName;
    child->IsUpperBody = isUpperBody;
    dispatch(GlobalEvents::LevelEditorAnimationTrackCreated);
  }
  setKeyframe<AnimatedVector3Keyframe>(*this, *track, frame, value);
}

// The value may be absent. Such a keyframe is stored all the same, and renderTrack passes over it
// when its turn comes.
void LevelEditorAnimation::AddOrUpdateStringKeyframe(int objectID, AnimatedPropertyType type,
                                                     const std::optional<std::string>& value, int frame) {
  AnimatedPropertyTrack* track = GetTrackForObject(objectID, type);
  if (track == nullptr) {
    track = CreateTrackForObject(objectID, type, {}, {});
    dispatch(GlobalEvents::LevelEditorAnimationTrackCreated);
  }
  setKeyframe<AnimatedStringKeyframe>(*this, *track, frame, value);
}

void LevelEditorAnimation::AddOrUpdateFloatKeyframe(int objectID, const std::string& className,
                                                    const std::string& fieldName, float value, int frame) {
  ObjectPlacedInLevel* target = objectWithID(objectID, GetLevelRoot());
  // Unlike the vector and string versions, the object must exist: otherwise no track is created
  // and nothing is recorded.
  if (target == nullptr) return;
  // The object is told before the track and keyframe are made, and so before the animation can
  // write to the field.
  target->OnFloatValueAboutToChangeFromAnimation(className, fieldName);
  AnimatedPropertyTrack* track =
      GetFloatTrackForObject(objectID, AnimatedPropertyType::FloatValue, className, fieldName);
  if (track == nullptr) {
    track = CreateTrackForObject(objectID, AnimatedPropertyType::FloatValue, className, fieldName);
    dispatch(GlobalEvents::LevelEditorAnimationTrackCreated);
  }
  setKeyframe<AnimatedFloatKeyframe>(*this, *track, frame, value);
}

void LevelEditorAnimation::AddOrUpdateBoolKeyframe(int objectID, const std::string& className,
                                                   const std::string& fieldName, bool value, int frame) {
  ObjectPlacedInLevel* target = objectWithID(objectID, GetLevelRoot());
  if (target == nullptr) return;
  target->OnBoolValueAboutToChangeFromAnimation(className, fieldName);
  AnimatedPropertyTrack* track = GetBoolTrackForObject(objectID, AnimatedPropertyType::BoolValue, className, fieldName);
  if (track == nullptr) {
    track = CreateTrackForObject(objectID, AnimatedPropertyType::BoolValue, className, fieldName);
    dispatch(GlobalEvents::LevelEditorAnimationTrackCreated);
  }
  setKeyframe<AnimatedBoolKeyframe>(*this, *track, frame, value);
}

void LevelEditorAnimation::AddOrUpdateVector3KeyframeAtCurrentFrame(ObjectPlacedInLevel* object,
                                                                    AnimatedPropertyType type,
                                                                    const engine::Vector3& value) {
  if (object == nullptr) return;
  const int objectID = object->GetUniqueIndex();
  AddOrUpdateVector3Keyframe(objectID, type, value, _currentFrame);
  const AnimatedPropertyTrack* track = GetTrackForObject(objectID, type);
  // One keyframe after adding means there was no earlier one to animate from. Recording at frame
  // 30 on a new track then gives two keyframes, 30 with the new value and 0 with the old. At frame
  // 0 the keyframe just written is the start itself.
  if (track == nullptr || track->Keyframes.size() != 1 || _currentFrame == 0) return;
  // The object's first recorded change at a later frame moves it from where
  // it stood. The kept position is local; position keys are world positions.
  engine::Vector3 before = object->GetValueBeforeAnimation(type);
  if (type == AnimatedPropertyType::Position) {
    // Without a parent, local and world position are the same, so the value is used as it is.
    // Rotation and scale keep their local values, as renderTrack applies them.
    if (const engine::Transform* parent = object->transform()->parent()) before = parent->TransformPoint(before);
  }
  AddOrUpdateVector3Keyframe(objectID, type, before, 0);
}

// Records only the given value; the starting keyframe at frame 0 is added by the overload that
// takes the object.
void LevelEditorAnimation::AddOrUpdateVector3KeyframeAtCurrentFrame(int objectID, AnimatedPropertyType type,
                                                                    const engine::Vector3& value) {
  AddOrUpdateVector3Keyframe(objectID, type, value, _currentFrame);
}

void LevelEditorAnimation::TrySelectKeyFrameAt(int objectID, AnimatedPropertyType type, int frame) {
  const AnimatedPropertyTrack* track = GetTrackForObject(objectID, type);
  if (track == nullptr) return;
  if (AnimatedPropertyKeyframe* keyframe = track->GetKeyframeAt(frame)) keyframe->SetSelected(true);
}

void LevelEditorAnimation::TryDeleteKeyframeAt(int objectID, AnimatedPropertyType type, int frame) {
  if (AnimatedPropertyTrack* track = GetTrackForObject(objectID, type)) {
    track->TryDeleteKeyframe(frame);
    // The deleted keyframe may have been the last one, in which case the animation gets shorter.
    refreshKeyframeData();
  }
}

// ---------------------------------------------------------------- selection and deleting

std::vector<AnimatedPropertyTrack*> LevelEditorAnimation::GetSelectedTracks() const {
  std::vector<AnimatedPropertyTrack*> selected;
  for (const auto& track : Tracks)
    if (track->IsSelectedInLevelEditor()) selected.push_back(track.get());
  return selected;
}

void LevelEditorAnimation::DeselectAllTracks() {
  for (const auto& track : Tracks) track->SetSelectedInLevelEditor(false);
  dispatch(GlobalEvents::LevelEditorTrackSelectionChanged);
}

void LevelEditorAnimation::DeselectAllKeyframes() {
  for (const auto& track : Tracks) track->DeslectAllKeyframes();
}

void LevelEditorAnimation::DeselectKeyframesNotBeloningToObject(int objectID) {
  for (const auto& track : Tracks)
    if (track->TargetObjectID != objectID) track->DeslectAllKeyframes();
}

bool LevelEditorAnimation::HasSelectedKeyframes() const {
  return std::any_of(Tracks.begin(), Tracks.end(), [](const auto& t) { return t->HasSelectedKeyframes(); });
}

void LevelEditorAnimation::DeleteSelectedKeyframes() {
  bool removed = false;
  // The call stands left of the operator on purpose: the other way round, || would skip the
  // remaining tracks once one had removed something.
  for (const auto& track : Tracks) removed = track->TryDeleteSelectedKeyframes() || removed;
  refreshKeyframeData();
  if (removed) dispatch(GlobalEvents::LevelEditorAnimationKeyframesDeleted);
}

// Deleting a folder deletes its contents. The selection is first spread from each selected folder
// to its members, and then a single pass removes what is selected.
void LevelEditorAnimation::DeleteSelectedProtertyTracks() {
  for (std::size_t i = 0; i < Tracks.size(); ++i) {
    if (!Tracks[i]->IsFolder() || !Tracks[i]->IsSelectedInLevelEditor()) continue;
    // Members are the marked tracks right after the folder, so the walk ends at the next folder or
    // the first unmarked track.
    for (std::size_t j = i + 1; j < Tracks.size() && !Tracks[j]->IsFolder() && Tracks[j]->IsInFolder; ++j)
      Tracks[j]->SetSelectedInLevelEditor(true);
  }
  std::erase_if(Tracks, [](const auto& t) { return t->IsSelectedInLevelEditor(); });
  refreshKeyframeData();
  fileChanged();
  dispatch(GlobalEvents::LevelEditorAnimationTrackDeleted);
}

// Needs the placement manager to be present: without it each object counts as missing and only the
// folders would remain.
void LevelEditorAnimation::RemoveTracksWithObjectMissing() {
  engine::Transform* root = GetLevelRoot();
  std::erase_if(Tracks,
                [root](const auto& t) { return !t->IsFolder() && objectWithID(t->TargetObjectID, root) == nullptr; });
  refreshKeyframeData();
}

void LevelEditorAnimation::CommitDraggedKeyframeValues(int dragOffset) {
  for (const auto& track : Tracks) track->CommitDraggedKeyframeValues(dragOffset);
  refreshKeyframeData();
  dispatch(GlobalEvents::LevelEditorAnimationKeyframeChanged);
  // Shows the current frame again, since moved keyframes can change the pose there. During
  // playback the next Update does this.
  if (!_isPlaying) SetCurrentFrame(_currentFrame);
}

// Pastes so that the earliest copied keyframe lands on the current frame and the others keep their
// distance: copies from 20 and 35 pasted at 100 go to 100 and 115. The copies must be separate
// from this animation's tracks, because keyframes are added while the copies' lists are being
// walked.
void LevelEditorAnimation::PasteKeyframes(const TrackList& copiedTracks) {
  // Leaves only the pasted keyframes selected at the end, ready to be moved together.
  DeselectAllKeyframes();
  int baseFrame = -1;
  bool oneTarget = true;
  for (const auto& copy : copiedTracks) {
    for (const auto& keyframe : copy->Keyframes)
      baseFrame = baseFrame < 0 ? keyframe->Frame : std::min(baseFrame, keyframe->Frame);
    oneTarget = oneTarget && copy->TargetObjectID == copiedTracks.front()->TargetObjectID;
  }
  // Still -1 when the copies hold no keyframes. Frames start at 0, so -1 cannot be mistaken for
  // one.
  if (baseFrame < 0) return;
  int redirectTo = -1;
  const LevelEditorObjectPlacementManager* placement = LevelEditorObjectPlacementManager::Instance();
  const bool alt = InputManager::IsAltKeyDown();
  // With Alt held, keyframes copied from one object go to the single other object selected. Copies
  // from several objects keep their own targets, as they could not share one without overwriting
  // each other.
  if (oneTarget && alt && placement != nullptr) {
    const std::vector<ObjectPlacedInLevel*> selection = placement->GetSelectedSceneObjects();
    if (selection.size() == 1 && selection.front()->GetUniqueIndex() != copiedTracks.front()->TargetObjectID)
      redirectTo = selection.front()->GetUniqueIndex();
  }
  for (const auto& copy : copiedTracks) {
    const int objectID = redirectTo >= 0 ? redirectTo : copy->TargetObjectID;
    for (const auto& keyframe : copy->Keyframes) {
      const int frame = _currentFrame + (keyframe->Frame - baseFrame);
      AnimatedPropertyTrack* written = nullptr;
      // Child tracks are handled first because they hold plain vector keyframes too. The next
      // branch would take them and file them by object and type alone, losing the body part.
      if (const auto* child = dynamic_cast<const AnimatedVector3ChildTrack*>(copy.get());
          child != nullptr || copy->PropertyType == AnimatedPropertyType::ChildRotation) {
        const auto* value = dynamic_cast<const AnimatedVector3Keyframe*>(keyframe.get());
        if (child == nullptr || value == nullptr) continue;
        AddOrUpdateChildRotationKeyframe(objectID, child->ChildName, value->Value, child->IsUpperBody, frame);
        written = GetChildRotationTrackForObject(objectID, AnimatedPropertyType::ChildRotation, child->ChildName);
      } else if (const auto* v = dynamic_cast<const AnimatedVector3Keyframe*>(keyframe.get())) {
        AddOrUpdateVector3Keyframe(objectID, copy->PropertyType, v->Value, frame);
        written = GetTrackForObject(objectID, copy->PropertyType);
      } else if (const auto* s = dynamic_cast<const AnimatedStringKeyframe*>(keyframe.get())) {
        AddOrUpdateStringKeyframe(objectID, copy->PropertyType, s->Value, frame);
        written = GetTrackForObject(objectID, copy->PropertyType);
      } else if (const auto* f = dynamic_cast<const AnimatedFloatKeyframe*>(keyframe.get())) {
        const auto* field = dynamic_cast<const AnimatedFieldTrack*>(copy.get());
        // Without class and field name there is no way to tell which field the value belongs to,
        // so the keyframe is skipped.
        if (field == nullptr) continue;
        AddOrUpdateFloatKeyframe(objectID, field->ClassName, field->FieldName, f->Value, frame);
        written =
            GetFloatTrackForObject(objectID, AnimatedPropertyType::FloatValue, field->ClassName, field->FieldName);
      } else if (const auto* b = dynamic_cast<const AnimatedBoolKeyframe*>(keyframe.get())) {
        const auto* field = dynamic_cast<const AnimatedFieldTrack*>(copy.get());
        if (field == nullptr) continue;
        AddOrUpdateBoolKeyframe(objectID, field->ClassName, field->FieldName, b->Value, frame);
        written = GetBoolTrackForObject(objectID, AnimatedPropertyType::BoolValue, field->ClassName, field->FieldName);
      } else {
        const AnimatedPropertyKeyframe& copied = *keyframe;
        throw std::logic_error(std::string("Paste method not implemented for keyframe type: ") + typeid(copied).name());
      }
      // The track is looked up again after writing, since the paste may have created it. It is
      // null if the object for a float or bool keyframe does not exist; then there is nothing to
      // select.
      if (written != nullptr)
        if (AnimatedPropertyKeyframe* pasted = written->GetKeyframeAt(frame)) pasted->SetSelected(true);
    }
  }
}

// Moves the selection next to the drop target, keeping its order. A selected folder takes its
// members along, and one selected track takes the other tracks of its object, so they stay
// together.
void LevelEditorAnimation::TryCommitTrackDragging(AnimatedPropertyTrack* dragTargetTrack, bool isPlacementAbove,
                                                  bool dragIntoFolder) {
  const std::vector<AnimatedPropertyTrack*> selected = GetSelectedTracks();
  if (selected.empty() || dragTargetTrack == nullptr) return;
  TrackList moving;
  bool inMovingFolder = false;
  for (const auto& track : Tracks) {
    bool moves = false;
    if (track->IsFolder()) {
      inMovingFolder = track->IsSelectedInLevelEditor();
      moves = inMovingFolder;
    } else if (inMovingFolder && track->IsInFolder) {
      // Members of a moving folder keep their mark, as they land right behind the folder again.
      moves = true;
    } else {
      // An unmarked track ends the folder's run, so marked tracks are no longer counted as its
      // members.
      inMovingFolder = false;
      moves = std::any_of(selected.begin(), selected.end(), [&track](const AnimatedPropertyTrack* s) {
        return !s->IsFolder() && s->TargetObjectID == track->TargetObjectID;
      });
      if (moves) track->IsInFolder = dragIntoFolder;
    }
    if (moves) moving.push_back(track);
  }
  // Dropping the selection onto part of itself gives no place to insert at, so the order stays as
  // it is.
  if (std::any_of(moving.begin(), moving.end(),
                  [dragTargetTrack](const auto& t) { return t.get() == dragTargetTrack; }))
    return;
  // The shared pointers in moving keep the tracks alive while they are out of the list.
  std::erase_if(Tracks,
                [&moving](const auto& t) { return std::find(moving.begin(), moving.end(), t) != moving.end(); });
  // Looked up after the removal, which shifts positions. Moving B below D in A, B, C, D leaves A,
  // C, D with the target at 2, so B goes in at 3.
  const int target = indexOf(dragTargetTrack);
  if (target < 0) return;
  const auto at = Tracks.begin() + target + (isPlacementAbove ? 0 : 1);
  Tracks.insert(at, moving.begin(), moving.end());
  dispatch(GlobalEvents::LevelEditorAnimationTrackOrderChanged);
}

bool LevelEditorAnimation::HasTransformTracksForObject(ObjectPlacedInLevel* object) const {
  return GetTrackForObject(object, AnimatedPropertyType::Position) != nullptr ||
         GetTrackForObject(object, AnimatedPropertyType::Rotation) != nullptr ||
         GetTrackForObject(object, AnimatedPropertyType::Scale) != nullptr;
}

// Finds the first track of the same object, folders left aside, and checks that it is this very
// one. A track not in this list gives false.
bool LevelEditorAnimation::IsFirstTrackForObject(const AnimatedPropertyTrack* track) const {
  for (const auto& t : Tracks)
    if (!t->IsFolder() && t->TargetObjectID == track->TargetObjectID) return t.get() == track;
  return false;
}

// The same test from the end of the list.
bool LevelEditorAnimation::IsLastTrackForObject(const AnimatedPropertyTrack* track) const {
  for (auto it = Tracks.rbegin(); it != Tracks.rend(); ++it)
    if (!(*it)->IsFolder() && (*it)->TargetObjectID == track->TargetObjectID) return it->get() == track;
  return false;
}

// Membership is by position: the marked tracks directly after the folder, up to the next folder or
// the first unmarked track. A folder not in this list gives an empty result.
std::vector<AnimatedPropertyTrack*> LevelEditorAnimation::GetAllTracksInFolder(
    const AnimatedPropertyTrack* folder) const {
  std::vector<AnimatedPropertyTrack*> members;
  const int at = indexOf(folder);
  if (at < 0) return members;
  for (std::size_t i = static_cast<std::size_t>(at) + 1; i < Tracks.size(); ++i) {
    if (Tracks[i]->IsFolder() || !Tracks[i]->IsInFolder) break;
    members.push_back(Tracks[i].get());
  }
  return members;
}
