#pragma once
// A placed sound player that level animations drive: each sound keyframe of
// an animation plays its sound here, at the object or heard everywhere. In
// the level editor it previews while the user scrubs an animation, and
// choosing a sound in the inspector keys it at the current frame.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "levels/objects/InspectorOptions.h"
#include "levels/objects/LevelEditorFields.h"

class LevelEditorAnimation;
class WorldAudioSource;

class LevelEditorPlaySound : public engine::Behaviour, public IDropdownOptions, public IHasLevelEditorFields {
 public:
  std::string AudioClipName;
  bool IsGlobal = false;
  float MaxDistanceMultiplier = 1.0f;
  // Read when a sound starts, so an animated change applies to the next one.
  float Pitch = 1.0f;

  // Plays the named sound (a single sound, else a set of variants) from
  // startTime seconds into it; an unknown name plays nothing.
  void PlaySound(const std::string& audioClipName, float startTime);
  void StopLastSoundPlayed();
  // The source of the last sound started while it plays, else null.
  WorldAudioSource* GetLatestSoundPlayed() const;

  DropdownOptionList GetDropdownOptions(const std::string& fieldName) override;
  bool ShouldShowDropdownOptions(const std::string& fieldName) override;
  bool HasDropDownForValue(const std::string&) override { return true; }

  VORNAK_LEVEL_EDITOR_FIELDS(LevelEditorPlaySound)

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void onValueChanged(const std::string& fieldName);
  void onAnimationStopped(LevelEditorAnimation*) { StopLastSoundPlayed(); }
  void onPreviewFrameChanged();
  void onSoundDone() { _latestSoundPlayed = nullptr; }

  bool _hasAddedEventListeners = false;
  bool _isUpdatingValueBasedOnPlayback = false;
  engine::Ref<WorldAudioSource> _latestSoundPlayed;
  // The source's play count when it started our sound: a pooled source that
  // has moved on to another sound is not ours to stop.
  unsigned _latestSoundPlayCount = 0;
};

// While enabled, the speech player starts each next sentence of a sequence
// without the pause before it.
class LevelEditorIgnoreSpeechPauses : public engine::Behaviour {
 protected:
  void OnEnable() override;
  void OnDisable() override;
};
