#pragma once
// The level editor's keyframe animation editing: which of the level's
// animations is selected, the keyframe clipboard, and every editing
// operation the timeline, the inspector, the editor's keys and the placed
// objects' hooks call. While an animation is selected, a move, turn or
// scale of a placed object, a changed animatable value, or a chosen robot
// animation, method, sound or speech becomes a keyframe at its current
// frame; the values from before are put back when the selection changes
// and before the level is saved, so level files keep unanimated values.
//
// The record calls that placed objects and their values make are class-wide
// (they reach the scene's manager, and do nothing without one or without a
// selected animation).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Singleton.h"
#include "editor/animation/AnimatedPropertyType.h"
#include "editor/animation/LevelEditorAnimation.h"
#include "engine/math/Vector3.h"

class AnimatedPropertyTrack;
class AnimatedPropertyKeyframe;
class CustomInspectorFloatValue;
class CustomInspectorBoolValue;
class ObjectPlacedInLevel;

// Which transform value an inspector row or tool edits.
enum class TransformValueType : std::int32_t { Position = 0, Rotation = 1, Scale = 2 };

class LevelEditorAnimationManager : public Singleton<LevelEditorAnimationManager> {
 public:
  // The catalogue entry new animations are made from.
  std::string AnimationTemplatePath = "Prefabs/LevelObjects/Animation/LevelAnimation";
  // Frames per second of every animation; stored frames count in it, so it
  // never changes.
  std::int32_t SamplesPerSecond = LevelEditorAnimation::DefaultSamplesPerSecond;

  // The editor's start: nothing selected, the clipboard empty, and the
  // deletion and save listeners (once).
  void Initialize();

  LevelEditorAnimation* CreateNewAnimation();
  std::vector<LevelEditorAnimation*> GetAnimationsInLevel() const;
  void SelectFirstAnimation();
  void SelectAnimation(LevelEditorAnimation* animation);
  LevelEditorAnimation* GetSelectedAnimation() const { return _selectedAnimation.get(); }
  int GetSelectedAnimationIndex() const;
  void SetCurrentFrameForSelectedAnimation(int frame);
  void RefreshCurrentFrameForSelectedAnimation();
  void StopAllAnimations();

  // ---- recording (class-wide: see the banner)
  static bool HasSelectedAnimation();
  static void AddOrUpdatePositionKeyframe(ObjectPlacedInLevel* placedObject);
  static void AddOrUpdateRotationKeyframe(ObjectPlacedInLevel* placedObject);
  static void AddOrUpdateScaleKeyframe(ObjectPlacedInLevel* placedObject);
  static void AddOrUpdateKeyframe(ObjectPlacedInLevel* placedObject, AnimatedPropertyType type,
                                  const engine::Vector3& value);
  static void AddOrUpdateChildRotationKeyFrame(ObjectPlacedInLevel* placedObject, const std::string& childName, float x,
                                               float y, float z, bool isUpperBody);
  static void AddOrUpdateFloatKeyFrame(int objectUniqueIndex, const std::string& className,
                                       const std::string& fieldName, float value);
  static void AddOrUpdateBoolKeyFrame(int objectUniqueIndex, const std::string& className, const std::string& fieldName,
                                      bool value);
  // An empty text deletes the keyframe at the frame.
  static void AddOrUpdateStringKeyframe(ObjectPlacedInLevel* placedObject, const std::string& text,
                                        AnimatedPropertyType trackKind, float timeFromCurrentKeyFrame = 0.0f);
  static std::string GetStringValueForSelectedAnimation(ObjectPlacedInLevel* placedObject,
                                                        AnimatedPropertyType trackKind);

  // ---- queries of the inspector
  bool HasSelectedAnimationWithTrackFor(TransformValueType transformType, ObjectPlacedInLevel* object) const;
  bool HasSelectedAnimationWithFloatTrackFor(const CustomInspectorFloatValue* floatValue) const;
  bool HasSelectedAnimationWithBoolTrackFor(const CustomInspectorBoolValue* boolValue) const;
  static AnimatedPropertyType GetAnimatedPropertyType(TransformValueType transformType);

  // ---- tracks and keyframes of the selected animation
  bool HasSelectedPropertyTracks() const;
  std::vector<AnimatedPropertyTrack*> GetSelectedPropertyTracks() const;
  void DeselectAllTracksOfSelectedAnimation();
  void TryDeleteCurrentlySelectedPropertyTracks();
  void DeleteSelectedPropertyTracks();
  void SynchSceneObjectSelectionToSelectedTracks();
  void DeselectAllKeyframesForSelectedAnimation();
  void DeselectKeyframesNotBeloningToObject(int objectID);
  bool HasSelectedKeyframes() const;
  std::vector<int> GetObjectIDsForSelectedKeyframes() const;
  int GetMinFrameOfSelectedKeyFrames() const;
  void DeleteSelectedKeyFrames();
  void CommitDraggedKeyframeValues(int dragOffset);
  void CopySelectedKeyframes();
  void ClearCopiedKeyframes() { _copiedKeyframes.clear(); }
  bool HasCopiedKeyframes() const { return !_copiedKeyframes.empty(); }
  void PasteKeyframes();
  void DuplicateSelectedFrames();
  void TryPlaceKeyframesForSelectedTracks();
  void TryCreateNewFolderForCurrentAnimation();
  void TryCommitTrackDragging(AnimatedPropertyTrack* dragTargetTrack, bool isPlacementAbove, bool dragIntoFolder);
  std::vector<AnimatedPropertyTrack*> GetAllTracksInFolder(const AnimatedPropertyTrack* folder) const;

  // ---- lengths the timeline draws
  float GetRealtimeSpeechLength(AnimatedPropertyTrack& track, const AnimatedPropertyKeyframe& keyframe) const;
  float GetDurationForPlaySoundKeyframe(const std::string& clipName, AnimatedPropertyTrack& track) const;

  // Frames of an offset in seconds, rounded halves to even.
  int FramesForSeconds(float seconds) const;
  static int CurrentSamplesPerSecond();

 protected:
  void OnDestroy() override;

 private:
  LevelEditorAnimation::TrackList getCopyOfSelectedKeyframes() const;
  void onLevelAboutToSave();
  void onLevelSaved();
  void removeTracksForMissingObjects();
  static void restoreAllAnimatedObjects();
  static LevelEditorAnimation* selected();

  engine::Ref<LevelEditorAnimation> _selectedAnimation;
  bool _hasAddedListeners = false;
  LevelEditorAnimation::TrackList _copiedKeyframes;
};
