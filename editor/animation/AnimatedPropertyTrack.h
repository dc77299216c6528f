#pragma once
// One track of a level animation: one property of one placed object of the
// animation's level (named by its unique index), with its keyframes in
// ascending frame order, at most one per frame. The subclasses hold the
// value kinds: vectors (position, rotation, scale, and a robot body part's
// rotation), strings (events: robot animations, methods, speech, sounds),
// float and bool fields, and folders that group the tracks after them.
//
// Each value track keeps a typed view of its keyframes for fast reads; any
// change of the keyframe list is followed by RefreshKeyframeSubclassList.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/persistence/JsonMapping.h"
#include "editor/animation/AnimatedPropertyKeyframe.h"
#include "editor/animation/AnimatedPropertyType.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

class LevelEditorAnimation;
class ObjectPlacedInLevel;

class AnimatedPropertyTrack {
 public:
  using KeyframeList = std::vector<std::shared_ptr<AnimatedPropertyKeyframe>>;

  std::int32_t TargetObjectID = 0;
  AnimatedPropertyType PropertyType = AnimatedPropertyType::None;
  KeyframeList Keyframes;
  bool IsInFolder = false;

  virtual ~AnimatedPropertyTrack() = default;

  virtual void RefreshKeyframeSubclassList() {}
  // Adds or updates a keyframe at the frame holding the track's value there.
  virtual void TryPlaceKeyframeAtFrame(LevelEditorAnimation& animation, int frame);
  virtual std::string GetPropertyTypeString() const;
  // Target and type, and copies of the other track's selected keyframes;
  // IsInFolder stays.
  virtual void CopyPropertiesAndSelectedKeyframesFrom(const AnimatedPropertyTrack& other);
  virtual std::string GetObjectDisplayName();
  virtual bool IsFolderOpen() const { return false; }

  void Initialize(LevelEditorAnimation* animation);
  void OnAnimationDestroyed();
  LevelEditorAnimation* GetAnimation() const;

  // The target in the level root of the owning animation's object; a hit is
  // kept (until that object is destroyed), a miss is asked again next call.
  ObjectPlacedInLevel* GetTargetObject();

  bool HasAnyKeyframes() const { return !Keyframes.empty(); }
  AnimatedPropertyKeyframe* GetKeyframeAt(int frame) const;
  int GetMaxFrame() const { return Keyframes.empty() ? 0 : Keyframes.back()->Frame; }

  // The keyframe at the frame when it is a T, else a new T there (the list
  // kept sorted). The caller sets the value.
  template <class T>
  T* GetOrCreateKeyframe(int frame) {
    if (auto* existing = dynamic_cast<T*>(GetKeyframeAt(frame))) return existing;
    auto made = std::make_shared<T>();
    made->Frame = frame;
    T* raw = made.get();
    insertSorted(std::move(made));
    return raw;
  }

  // Removes the keyframe at the frame, if any, and tells the timeline.
  void TryDeleteKeyframe(int frame);
  // Removes the selected keyframes; whether any went (no event).
  bool TryDeleteSelectedKeyframes();
  bool HasSelectedKeyframes() const;
  void DeslectAllKeyframes();
  void SetSelectedOnKeyframesBetween(int minFrame, int maxFrame, bool selected);
  // Moves the selected keyframes by the offset; an unselected keyframe where
  // one lands is replaced.
  void CommitDraggedKeyframeValues(int dragOffset);

  void SetSelectedInLevelEditor(bool selected) { _isSelectedInLevelEditor = selected; }
  bool IsSelectedInLevelEditor() const { return _isSelectedInLevelEditor; }
  void SetDisabled(bool disabled) { _isDisabled = disabled; }
  bool IsDisabled() const { return _isDisabled; }
  bool IsFolder() const { return PropertyType == AnimatedPropertyType::Folder; }
  // Tracks of one object stand in this order: the type's value, method calls last.
  int GetPropertySortPriority() const;

 protected:
  void insertSorted(std::shared_ptr<AnimatedPropertyKeyframe> keyframe);

 private:
  bool _isSelectedInLevelEditor = false;
  bool _isDisabled = false;
  engine::Ref<ObjectPlacedInLevel> _targetObject;
  engine::Ref<LevelEditorAnimation> _animation;
};

// Position, rotation (Euler degrees) and scale.
class AnimatedVector3Track : public AnimatedPropertyTrack {
 public:
  void RefreshKeyframeSubclassList() override;
  void TryPlaceKeyframeAtFrame(LevelEditorAnimation& animation, int frame) override;

  // Linear between keyframes, held before the first and after the last; an
  // empty track warns and reads zero.
  engine::Vector3 GetValueAt(int frame) const;
  // The rotation there: the two keyframes' rotations blended along the
  // shorter arc.
  engine::Quaternion GetQuaternionValueAt(int frame) const;

 protected:
  // The value a new keyframe takes on a track without keyframes.
  virtual engine::Vector3 currentTargetValue();

  std::vector<const AnimatedVector3Keyframe*> _vector3Keyframes;
};

// The local rotation of one body part of a robot.
class AnimatedVector3ChildTrack : public AnimatedVector3Track {
 public:
  std::string ChildName;
  bool IsUpperBody = false;

  void TryPlaceKeyframeAtFrame(LevelEditorAnimation& animation, int frame) override;
  std::string GetPropertyTypeString() const override { return ChildName + " rotation"; }
  void CopyPropertiesAndSelectedKeyframesFrom(const AnimatedPropertyTrack& other) override;

 protected:
  engine::Vector3 currentTargetValue() override;
};

// Events on frames: robot animations, method calls, speech and sounds.
class AnimatedStringTrack : public AnimatedPropertyTrack {
 public:
  void RefreshKeyframeSubclassList() override;
  void TryPlaceKeyframeAtFrame(LevelEditorAnimation&, int) override {}

  const AnimatedStringKeyframe* GetValueOn(int frame) const;
  const AnimatedStringKeyframe* GetValueBeforeOrOn(int frame) const;
  // Every keyframe passed since the last rendered frame, in frame order; when
  // the current frame is below the last one a loop ended: the rest of the
  // track, then its start.
  void WriteAllValuesToBuffer(int lastFrameRendered, int currentFrame,
                              std::vector<const AnimatedStringKeyframe*>& buffer) const;
  const AnimatedStringKeyframe* GetLatestValue(int lastFrameRendered, int currentFrame) const;
  const AnimatedStringKeyframe* GetKeyframeAfter(int frame) const;

 private:
  // By frame, ascending, one per frame.
  std::vector<const AnimatedStringKeyframe*> _stringKeyframes;
};

// An editable float or bool field of the target.
class AnimatedFieldTrack : public AnimatedPropertyTrack {
 public:
  std::string ClassName;
  std::string FieldName;

  std::string GetPropertyTypeString() const override { return FieldName; }
  void CopyPropertiesAndSelectedKeyframesFrom(const AnimatedPropertyTrack& other) override;
};

class AnimatedFloatTrack : public AnimatedFieldTrack {
 public:
  void RefreshKeyframeSubclassList() override;
  void TryPlaceKeyframeAtFrame(LevelEditorAnimation& animation, int frame) override;
  float GetValueAt(int frame) const;

 private:
  std::vector<const AnimatedFloatKeyframe*> _floatKeyframes;
};

class AnimatedBoolTrack : public AnimatedFieldTrack {
 public:
  void RefreshKeyframeSubclassList() override;
  void TryPlaceKeyframeAtFrame(LevelEditorAnimation& animation, int frame) override;
  // The last keyframe at or before the frame; before the first, the first.
  bool GetValueAt(int frame) const;

 private:
  std::vector<const AnimatedBoolKeyframe*> _boolKeyframes;
};

// A named group of the tracks that follow it with IsInFolder set.
class AnimatedTracksFolder : public AnimatedPropertyTrack {
 public:
  std::string FolderName;
  bool IsOpen = true;

  AnimatedTracksFolder() {
    TargetObjectID = -1;
    PropertyType = AnimatedPropertyType::Folder;
  }
  std::string GetObjectDisplayName() override { return FolderName; }
  bool IsFolderOpen() const override { return IsOpen; }
};

// ---- stored form

template <>
struct JsonRecordTraits<AnimatedPropertyTrack> {
  static constexpr std::string_view name = "AnimatedPropertyTrack";
  template <class V>
  static void members(V& v) {
    using C = AnimatedPropertyTrack;
    v.field("TargetObjectID", &C::TargetObjectID);
    v.field("PropertyType", &C::PropertyType);
    v.field("Keyframes", &C::Keyframes);
    v.field("IsInFolder", &C::IsInFolder);
  }
};
template <>
struct JsonRecordTraits<AnimatedVector3Track> {
  static constexpr std::string_view name = "AnimatedVector3Track";
  using Base = AnimatedPropertyTrack;
  template <class V>
  static void members(V& v) {
    JsonRecordTraits<AnimatedPropertyTrack>::members(v);
  }
};
template <>
struct JsonRecordTraits<AnimatedVector3ChildTrack> {
  static constexpr std::string_view name = "AnimatedVector3ChildTrack";
  using Base = AnimatedVector3Track;
  template <class V>
  static void members(V& v) {
    JsonRecordTraits<AnimatedPropertyTrack>::members(v);
    v.field("ChildName", &AnimatedVector3ChildTrack::ChildName);
    v.field("IsUpperBody", &AnimatedVector3ChildTrack::IsUpperBody);
  }
};
template <>
struct JsonRecordTraits<AnimatedStringTrack> {
  static constexpr std::string_view name = "AnimatedStringTrack";
  using Base = AnimatedPropertyTrack;
  template <class V>
  static void members(V& v) {
    JsonRecordTraits<AnimatedPropertyTrack>::members(v);
  }
};
#define VORNAK_FIELD_TRACK_RECORD_(Kind)                   \
  template <>                                              \
  struct JsonRecordTraits<Kind> {                          \
    static constexpr std::string_view name = #Kind;        \
    using Base = AnimatedPropertyTrack;                    \
    template <class V>                                     \
    static void members(V& v) {                            \
      JsonRecordTraits<AnimatedPropertyTrack>::members(v); \
      v.field("ClassName", &Kind::ClassName);              \
      v.field("FieldName", &Kind::FieldName);              \
    }                                                      \
  };
VORNAK_FIELD_TRACK_RECORD_(AnimatedFloatTrack)
VORNAK_FIELD_TRACK_RECORD_(AnimatedBoolTrack)
#undef VORNAK_FIELD_TRACK_RECORD_
template <>
struct JsonRecordTraits<AnimatedTracksFolder> {
  static constexpr std::string_view name = "AnimatedTracksFolder";
  using Base = AnimatedPropertyTrack;
  template <class V>
  static void members(V& v) {
    JsonRecordTraits<AnimatedPropertyTrack>::members(v);
    v.field("FolderName", &AnimatedTracksFolder::FolderName);
    v.field("IsOpen", &AnimatedTracksFolder::IsOpen);
  }
};

namespace jsonmap {
template <>
inline std::string TypeTag<std::shared_ptr<AnimatedPropertyTrack>>() {
  return TypeTag<AnimatedPropertyTrack>();
}
}  // namespace jsonmap
