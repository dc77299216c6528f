/*
 * Plays library sounds for a placed object and, in the level editor, ties its clip field to the
 * selected animation. Previewing copies the keyed name into the inspector field, while an edit by
 * the user runs the other way: it writes a keyframe and plays the clip. A flag keeps the first
 * path from setting off the second. The last started sound is remembered with its source's play
 * count, so that stopping it can't cut off a sound that later reused the source.
 */
#include "levels/objects/LevelEditorPlaySound.h"

#include <stdexcept>

#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/audio/AudioLibrary.h"
#include "core/audio/AudioManager.h"
#include "core/audio/WorldAudioSource.h"
#include "editor/animation/LevelEditorAnimationManager.h"
#include "flow/GameFlowManager.h"
#include "levels/objects/ObjectPlacedInLevel.h"
#include "story/speech/SpeechAudioManager.h"

VORNAK_DEFINE_LEVEL_EDITOR_FIELDS(
    LevelEditorPlaySound, void,
    ({VORNAK_FIELD(LevelEditorPlaySound, AudioClipName, IncludeInLevelEditor::Plain()),
      VORNAK_FIELD(LevelEditorPlaySound, IsGlobal, IncludeInLevelEditor::Plain()),
      VORNAK_FIELD(LevelEditorPlaySound, MaxDistanceMultiplier, IncludeInLevelEditor::Plain()),
      VORNAK_FIELD(LevelEditorPlaySound, Pitch, IncludeInLevelEditor::Range(0.1f, 100.0f).Animated())}),
    ({VORNAK_ANIMATION_METHOD(LevelEditorPlaySound, StopLastSoundPlayed, CallFromAnimation{})}))

namespace {
constexpr const char* kClassName = "LevelEditorPlaySound";
constexpr const char* kAudioClipName = "AudioClipName";
}  // namespace

void LevelEditorPlaySound::Start() {
  if (!GameFlowManager::IsInEditorMode()) return;
  if (ObjectPlacedInLevel* placed = GetComponent<ObjectPlacedInLevel>()) {
    placed->AddValueChangedListener(
        ObjectPlacedInLevel::FieldNameCallback::Bind(this, &LevelEditorPlaySound::onValueChanged));
    placed->AddAnimationStoppedListener(
        ObjectPlacedInLevel::AnimationCallback::Bind(this, &LevelEditorPlaySound::onAnimationStopped));
  }
  // The flag keeps a second run from adding the global listeners twice and tells OnDestroy whether
  // there is anything to remove. It stays false when there is no event manager.
  if (!_hasAddedEventListeners) {
    if (GlobalEventManager* events = GlobalEventManager::Instance()) {
      const auto preview = GlobalEventManager::Callback::Bind(this, &LevelEditorPlaySound::onPreviewFrameChanged);
      events->AddEventListener(GlobalEvents::LevelEditorAnimationCurrentFrameChanged, preview);
      events->AddEventListener(GlobalEvents::LevelEditorSelectionChanged, preview);
      _hasAddedEventListeners = true;
    }
  }
}

void LevelEditorPlaySound::OnDestroy() {
  if (!_hasAddedEventListeners) return;
  if (GlobalEventManager* events = GlobalEventManager::Instance()) {
    // Binds the same object and method as Start did, since removal has to match the listener that
    // was added.
    const auto preview = GlobalEventManager::Callback::Bind(this, &LevelEditorPlaySound::onPreviewFrameChanged);
    events->RemoveEventListener(GlobalEvents::LevelEditorAnimationCurrentFrameChanged, preview);
    events->RemoveEventListener(GlobalEvents::LevelEditorSelectionChanged, preview);
  }
  _hasAddedEventListeners = false;
}

// A single clip of this name wins over a set of variants. Nothing here stops the earlier sound;
// the new one only takes its place as the sound that StopLastSoundPlayed acts on.
void LevelEditorPlaySound::PlaySound(const std::string& audioClipName, float startTime) {
  const AudioLibrary* library = AudioLibrary::Instance();
  AudioManager* audio = AudioManager::Instance();
  if (library == nullptr || audio == nullptr) return;
  WorldAudioSource* played = nullptr;
  bool found = false;
  if (const AudioClipDefinition* clip = library->GetAudioClip(audioClipName)) {
    found = true;
    played = IsGlobal
                 ? audio->PlayClipGlobal(*clip, 0.0f, false, Pitch, startTime)
                 : audio->PlayClipAtTransform(*clip, transform(), 0.0f, false, MaxDistanceMultiplier, Pitch, startTime);
  } else if (const AudioLibrary::Clips* clips = library->GetAudioClips(audioClipName)) {
    found = true;
    played = IsGlobal
                 ? audio->PlayClipGlobal(clips, 0.0f, Pitch, startTime)
                 : audio->PlayClipAtTransform(clips, transform(), 0.0f, false, MaxDistanceMultiplier, Pitch, startTime);
  }
  if (!found) return;  // the last sound stays the last one
  // A known name whose playback gave no source still replaces the last sound, by null, so a later
  // stop does nothing.
  _latestSoundPlayed = played;
  if (played != nullptr) {
    _latestSoundPlayCount = played->GetPlayCount();
    played->SetDoneCallback(WorldAudioSource::DoneCallback::Bind(this, &LevelEditorPlaySound::onSoundDone));
  }
}

WorldAudioSource* LevelEditorPlaySound::GetLatestSoundPlayed() const {
  WorldAudioSource* source = _latestSoundPlayed.get();
  // The sound is lost when its source is gone, has ended or was reused. If the count was 7 at our
  // start and is 8 now, the source is playing something else and null is returned.
  if (source == nullptr || source->GetPlayCount() != _latestSoundPlayCount || !source->IsInUse()) return nullptr;
  return source;
}

void LevelEditorPlaySound::StopLastSoundPlayed() {
  if (WorldAudioSource* source = GetLatestSoundPlayed()) source->StopPlaying();
  _latestSoundPlayed = nullptr;
}

// Only the clip name has options; any other field throws. Without a library the list is empty.
DropdownOptionList LevelEditorPlaySound::GetDropdownOptions(const std::string& fieldName) {
  if (fieldName != kAudioClipName) throw std::invalid_argument("Unknown fieldName: " + fieldName);
  const AudioLibrary* library = AudioLibrary::Instance();
  return DropdownStringOptionData::GetOptionsData(library != nullptr ? library->GetAudioClipNames()
                                                                     : std::vector<std::string>{});
}

bool LevelEditorPlaySound::ShouldShowDropdownOptions(const std::string&) {
  return LevelEditorAnimationManager::HasSelectedAnimation();
}

void LevelEditorPlaySound::onPreviewFrameChanged() {
  if (!LevelEditorAnimationManager::HasSelectedAnimation()) return;
  ObjectPlacedInLevel* placed = GetComponent<ObjectPlacedInLevel>();
  if (placed == nullptr) return;
  // While this is set onValueChanged returns at once, so a change reported by the write below
  // neither adds a keyframe nor plays the clip. It has to stay set until the dispatch is over.
  _isUpdatingValueBasedOnPlayback = true;
  const std::string keyed =
      LevelEditorAnimationManager::GetStringValueForSelectedAnimation(placed, AnimatedPropertyType::PlaySound);
  placed->SetCustomInspectorStringValue(kClassName, kAudioClipName, keyed);
  if (GlobalEventManager* events = GlobalEventManager::Instance())
    events->Dispatch(GlobalEvents::LevelEditorAnimationPreviewInspectorValuesChanged);
  _isUpdatingValueBasedOnPlayback = false;
}

// Handles a newly chosen clip. An empty name adds no keyframe and plays nothing; without a
// selected animation the clip is only played.
void LevelEditorPlaySound::onValueChanged(const std::string& fieldName) {
  if (_isUpdatingValueBasedOnPlayback || fieldName != kAudioClipName || AudioClipName.empty()) return;
  if (LevelEditorAnimationManager::HasSelectedAnimation()) {
    if (ObjectPlacedInLevel* placed = GetComponent<ObjectPlacedInLevel>())
      LevelEditorAnimationManager::AddOrUpdateStringKeyframe(placed, AudioClipName, AnimatedPropertyType::PlaySound);
  }
  PlaySound(AudioClipName, 0.0f);
}

// The setting lives in the shared speech manager, so OnDisable has to turn it off again or it
// would outlast this object.
void LevelEditorIgnoreSpeechPauses::OnEnable() {
  if (SpeechAudioManager* speech = SpeechAudioManager::Instance()) speech->SetIgnoreSpeechPauses(true);
}
void LevelEditorIgnoreSpeechPauses::OnDisable() {
  if (SpeechAudioManager* speech = SpeechAudioManager::Instance()) speech->SetIgnoreSpeechPauses(false);
}
