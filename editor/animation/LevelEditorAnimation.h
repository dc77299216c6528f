#pragma once
// A placed level object that holds one keyframe animation of other placed
// objects of its level: its settings, its tracks and its playback. In a
// played level it starts from trigger zones or by itself and advances on the
// game's clock (the network server's time, so every peer plays the same
// frame), applying each track to its target. In the level editor the same
// object is rendered at any frame the user picks, plays on request and is
// edited through the animation manager; its tracks travel in the level file
// as the text value TrackData.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "editor/animation/AnimatedPropertyTrack.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "levels/objects/InspectorOptions.h"
#include "levels/objects/LevelEditorFields.h"
#include "levels/triggers/ITriggerActivationReceiver.h"

namespace engine {
class Transform;
}
class ObjectPlacedInLevel;

class LevelEditorAnimation : public engine::Behaviour,
                             public ITriggerActivationReceiver,
                             public IStringToggleList,
                             public IHasLevelEditorFields {
 public:
  using TrackList = std::vector<std::shared_ptr<AnimatedPropertyTrack>>;

  // ---- editable values (saved with the level)
  std::string AnimationName;
  std::string TrackData;
  bool Looping = false;
  bool OnlyPlayOnce = false;
  bool AutoPlay = false;
  std::string PlayTriggers;
  std::string StopTriggers;
  bool IgnoreTimeScale = false;

  // The owned tracks; read from TrackData at start unless set before.
  TrackList Tracks;
  void SetTracks(TrackList tracks);
  bool HasTracks() const { return _hasTracks; }

  VORNAK_LEVEL_EDITOR_FIELDS(LevelEditorAnimation)

  // ---- triggers and zone pickers
  void ActivateFromTrigger(const std::string& zoneID) override;
  int GetTriggerPriority() override { return 0; }
  std::vector<ToggleListOption> GetOptions(const std::string& fieldName) override;
  bool IsOptionSelected(const std::string& option, const std::string& fieldName) override;
  bool HasOptions(const std::string& fieldName) override;

  // ---- playback
  void Play();
  void StopPlaying();
  bool IsPlaying() const { return _isPlaying; }
  int GetCurrentFrame() const { return _currentFrame; }
  // Renders the frame: every enabled track with keyframes and a target.
  void SetCurrentFrame(int frame);
  int GetMaxFrame() const;
  // The frame shown after `elapsedSeconds` of play at that rate: rounded
  // halves to even, wrapped when looping, at most the last frame otherwise.
  static int FrameForElapsedTime(double elapsedSeconds, int samplesPerSecond, int maxFrame, bool looping);

  std::vector<ObjectPlacedInLevel*> GetAllObjectsReferencedByTracks() const;
  ObjectPlacedInLevel* GetObjectPlacedInLevel();
  engine::Transform* GetLevelRoot();
  static bool CompareByObjectID(LevelEditorAnimation* a, LevelEditorAnimation* b);

  // ---- editing (the animation manager forwards here)
  AnimatedPropertyTrack* GetTrackForObject(ObjectPlacedInLevel* object, AnimatedPropertyType type) const;
  AnimatedPropertyTrack* GetTrackForObject(int objectID, AnimatedPropertyType type) const;
  AnimatedVector3ChildTrack* GetChildRotationTrackForObject(int objectID, AnimatedPropertyType type,
                                                            const std::string& bodyPartName) const;
  AnimatedFloatTrack* GetFloatTrackForObject(int objectID, AnimatedPropertyType type, const std::string& className,
                                             const std::string& fieldName) const;
  AnimatedBoolTrack* GetBoolTrackForObject(int objectID, AnimatedPropertyType type, const std::string& className,
                                           const std::string& fieldName) const;
  AnimatedPropertyTrack* CreateTrackForObject(ObjectPlacedInLevel* object, AnimatedPropertyType type);
  AnimatedPropertyTrack* CreateTrackForObject(int objectID, AnimatedPropertyType type, const std::string& className,
                                              const std::string& fieldName);
  AnimatedTracksFolder* CreateNewFolder();

  void AddOrUpdateVector3Keyframe(int objectID, AnimatedPropertyType type, const engine::Vector3& value, int frame);
  void AddOrUpdateChildRotationKeyframe(int objectID, const std::string& bodyPartName, const engine::Vector3& value,
                                        bool isUpperBody, int frame);
  void AddOrUpdateStringKeyframe(int objectID, AnimatedPropertyType type, const std::optional<std::string>& value,
                                 int frame);
  void AddOrUpdateFloatKeyframe(int objectID, const std::string& className, const std::string& fieldName, float value,
                                int frame);
  void AddOrUpdateBoolKeyframe(int objectID, const std::string& className, const std::string& fieldName, bool value,
                               int frame);
  // At the current frame; the first change of an object at a later frame
  // also keys where it stood before, at frame 0.
  void AddOrUpdateVector3KeyframeAtCurrentFrame(ObjectPlacedInLevel* object, AnimatedPropertyType type,
                                                const engine::Vector3& value);
  void AddOrUpdateVector3KeyframeAtCurrentFrame(int objectID, AnimatedPropertyType type, const engine::Vector3& value);

  void TrySelectKeyFrameAt(int objectID, AnimatedPropertyType type, int frame);
  void TryDeleteKeyframeAt(int objectID, AnimatedPropertyType type, int frame);

  std::vector<AnimatedPropertyTrack*> GetSelectedTracks() const;
  void DeselectAllTracks();
  void DeselectAllKeyframes();
  void DeselectKeyframesNotBeloningToObject(int objectID);
  bool HasSelectedKeyframes() const;
  void DeleteSelectedKeyframes();
  void DeleteSelectedProtertyTracks();
  void RemoveTracksWithObjectMissing();
  void CommitDraggedKeyframeValues(int dragOffset);
  void PasteKeyframes(const TrackList& copiedTracks);
  void TryCommitTrackDragging(AnimatedPropertyTrack* dragTargetTrack, bool isPlacementAbove, bool dragIntoFolder);

  bool HasTransformTracksForObject(ObjectPlacedInLevel* object) const;
  bool IsFirstTrackForObject(const AnimatedPropertyTrack* track) const;
  bool IsLastTrackForObject(const AnimatedPropertyTrack* track) const;
  std::vector<AnimatedPropertyTrack*> GetAllTracksInFolder(const AnimatedPropertyTrack* folder) const;

  // Writes the tracks to TrackData and to the object's stored value.
  void serializeAnimationData();
  // Rebuilds every track's typed view and the last frame.
  void refreshKeyframeData();

  // Told of every keyframe a playing animation passes on a rendered frame
  // (the headless runs print them); none in the game.
  static inline void (*KeyframeReached)(const LevelEditorAnimation& animation, const AnimatedPropertyTrack& track,
                                        const AnimatedPropertyKeyframe& keyframe) = nullptr;

  // The level editor's frame rate for new animations when no manager runs.
  static constexpr int DefaultSamplesPerSecond = 30;

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  int samplesPerSecond() const;
  double clock() const;
  void readTrackData();
  void renderTrack(AnimatedPropertyTrack& track, ObjectPlacedInLevel& target, int frame);
  void reportKeyframesPassed(const AnimatedPropertyTrack& track, int frame) const;
  void gatherStrings(const AnimatedStringTrack& track, int frame, bool beforeOrOn);
  void releaseRobotsFromAnimation();
  void onOwnValueChanged(const std::string& fieldName);
  void onKeyframesChanged() { refreshKeyframeData(); }
  void fileChanged() const;
  int indexOf(const AnimatedPropertyTrack* track) const;
  void insertTrack(std::shared_ptr<AnimatedPropertyTrack> track);
  void addListeners();
  void removeListeners();

  bool _hasTracks = false;
  // The stored text could not be read: it is written back as it was until
  // the animation gets tracks again.
  bool _keepUnreadableTrackData = false;
  int _currentFrame = 0;
  int _lastFrameRendered = -1;
  bool _hasRenderedAnyFrame = false;
  bool _isPlaying = false;
  double _startTime = 0.0;
  int _maxFrame = 0;
  bool _shouldStartPlayingNextUpdate = false;
  std::vector<const AnimatedStringKeyframe*> _stringBuffer;
  std::vector<engine::Ref<ObjectPlacedInLevel>> _referencedObjects;
  engine::Ref<ObjectPlacedInLevel> _objectPlacedInLevel;
  bool _hasAddedEditorListeners = false;
  bool _hasAddedPlayListeners = false;
};
