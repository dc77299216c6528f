#pragma once
// The level editor's keyframe animations: which animation is selected for
// editing and the keyframes that edits of placed objects add to it.
//
// What is here so far: the selected animation with its current frame, and the
// keyframe additions placed objects and their values make (each replaces a
// keyframe of the same track at the current frame); the timeline, playback
// and the track classes come with the level editor.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/Singleton.h"
#include "engine/math/Vector3.h"

class ObjectPlacedInLevel;

// What a track animates (stored as an integer).
enum class AnimatedPropertyType : std::int32_t {
  None = 0,
  Position = 1,
  Rotation = 2,
  Scale = 3,
  PlayUpperAnimation = 4,
  PlayLegsAnimation = 5,
  CallMethod = 6,
  Speak = 7,
  PlaySpeechSentence = 8,
  FloatValue = 9,
  PlaySound = 10,
  Folder = 11,
  BoolValue = 12,
  ChildRotation = 13,
};

std::string_view AnimatedPropertyTypeName(AnimatedPropertyType type);

// One level animation as the editor selects it: its current frame and its
// keyframes.
class LevelEditorAnimation {
 public:
  struct Keyframe {
    int Frame = 0;
    AnimatedPropertyType PropertyType = AnimatedPropertyType::None;
    int TargetObjectID = 0;
    std::string ClassName;  // value tracks
    std::string FieldName;  // value tracks; the child's name for child rotations
    engine::Vector3 Vector;
    float Float = 0.0f;
    bool Bool = false;
    std::string Text;
    bool IsUpperBody = false;
  };

  int CurrentFrame = 0;
  std::vector<Keyframe> Keyframes;

  // The keyframe of that track at the current frame, or null.
  const Keyframe* Find(AnimatedPropertyType type, int targetObjectID, std::string_view className = {},
                       std::string_view fieldName = {}) const;
  // Adds the keyframe, replacing one of the same track at the same frame.
  void AddOrReplace(const Keyframe& keyframe);
  void RemoveAt(AnimatedPropertyType type, int targetObjectID, int frame);
};

class LevelEditorAnimationManager : public Singleton<LevelEditorAnimationManager> {
 public:
  // The animation selected for editing, or null.
  LevelEditorAnimation* SelectedAnimation = nullptr;

  // The editor starts with no animation selected.
  void Initialize() { SelectedAnimation = nullptr; }

  static bool HasSelectedAnimation() {
    LevelEditorAnimationManager* manager = Instance();
    return manager != nullptr && manager->SelectedAnimation != nullptr;
  }

  static void AddOrUpdatePositionKeyframe(ObjectPlacedInLevel* placedObject);
  static void AddOrUpdateRotationKeyframe(ObjectPlacedInLevel* placedObject);
  static void AddOrUpdateScaleKeyframe(ObjectPlacedInLevel* placedObject);
  static void AddOrUpdateChildRotationKeyFrame(ObjectPlacedInLevel* placedObject, const std::string& childName, float x,
                                               float y, float z, bool isUpperBody);
  static void AddOrUpdateFloatKeyFrame(int objectUniqueIndex, const std::string& className,
                                       const std::string& fieldName, float value);
  static void AddOrUpdateBoolKeyFrame(int objectUniqueIndex, const std::string& className, const std::string& fieldName,
                                      bool value);
  // An empty text deletes the keyframe at the current frame.
  static void AddOrUpdateStringKeyframe(ObjectPlacedInLevel* placedObject, const std::string& text,
                                        AnimatedPropertyType trackKind);
  static std::string GetStringValueForSelectedAnimation(ObjectPlacedInLevel* placedObject,
                                                        AnimatedPropertyType trackKind);
};
