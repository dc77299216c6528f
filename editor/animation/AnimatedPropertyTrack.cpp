/*
 * Edits the keyframe lists of animation tracks and answers what a track holds at a given frame.
 * Inserting, deleting and dragging work on the owned Keyframes list, while value reads go through
 * typed vectors of raw pointers that RefreshKeyframeSubclassList rebuilds from it. A read after an
 * edit therefore needs that refresh first, or it may follow pointers to keyframes that are gone.
 * Placing a keyframe runs the other way: the track works out a value, from its own curve or from
 * the target object, and hands it to the LevelEditorAnimation.
 */
#include "editor/animation/AnimatedPropertyTrack.h"

#include <algorithm>
#include <array>

#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/util/TransformUtils.h"
#include "editor/animation/LevelEditorAnimation.h"
#include "editor/workspace/LevelEditorObjectPlacementManager.h"
#include "engine/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "levels/objects/ObjectPlacedInLevel.h"

// The names stand in the order of the enum's numbers, so the value is the index: 13 gives
// "ChildRotation" and 14 is out of range. A negative number becomes a huge index and is caught by
// the same check.
std::string_view AnimatedPropertyTypeName(AnimatedPropertyType type) {
  static constexpr std::array<std::string_view, 14> kNames = {
      "None",       "Position",     "Rotation",           "Scale",      "PlayUpperAnimation", "PlayLegsAnimation",
      "CallMethod", "Speak",        "PlaySpeechSentence", "FloatValue", "PlaySound",          "Folder",
      "BoolValue",  "ChildRotation"};
  const auto index = static_cast<std::size_t>(type);
  return index < kNames.size() ? kNames[index] : std::string_view("Unknown");
}

namespace {

void dispatch(const char* eventName) {
  if (GlobalEventManager* events = GlobalEventManager::Instance()) events->Dispatch(eventName);
}

// The typed view of a keyframe list: the keyframes of class T in list order.
template <class T>
void rebuildTyped(const AnimatedPropertyTrack::KeyframeList& keyframes, std::vector<const T*>& typed) {
  // The keyframe list stays the owner of what these pointers refer to; the old ones may already
  // point at erased keyframes.
  typed.clear();
  typed.reserve(keyframes.size());
  // The list's order is carried over unchecked, so the view is sorted only if the list was.
  for (const auto& keyframe : keyframes)
    if (const auto* k = dynamic_cast<const T*>(keyframe.get())) typed.push_back(k);
}

// The keyframes around a frame in a typed list sorted by frame: the index of
// the first keyframe at or after it (size when none).
template <class T>
std::size_t firstAtOrAfter(const std::vector<const T*>& typed, int frame) {
  // A binary search, so the view must be sorted. With keyframes on 10, 20 and 30, frame 20 gives
  // 1, frame 21 gives 2 and frame 31 gives 3, the size.
  const auto it = std::lower_bound(typed.begin(), typed.end(), frame, [](const T* k, int f) { return k->Frame < f; });
  return static_cast<std::size_t>(it - typed.begin());
}

void warnEmpty() { engine::Debug::LogWarning("Can't call GetFrameAt for an animation with 0 frames!"); }

// Linear blend of the keyframe values around the frame, held at both ends.
template <class T, class V>
V blendAt(const std::vector<const T*>& typed, int frame, V zero) {
  if (typed.empty()) {
    warnEmpty();
    return zero;
  }
  const std::size_t next = firstAtOrAfter(typed, frame);
  if (next == typed.size()) return typed.back()->Value;
  // An exact hit needs no blend, and before the first keyframe there is no left neighbour, so next
  // - 1 would wrap around.
  if (typed[next]->Frame == frame || next == 0) return typed[next]->Value;
  const T* a = typed[next - 1];
  const T* b = typed[next];
  // Here a lies strictly before the frame and b strictly after it, so the divisor is never zero
  // and t stays between 0 and 1. Keyframes 2.0 on frame 10 and 4.0 on frame 20 give t = 0.5 at
  // frame 15, and so 3.0.
  const float t = static_cast<float>(frame - a->Frame) / static_cast<float>(b->Frame - a->Frame);
  return a->Value * (1.0f - t) + b->Value * t;
}

engine::Quaternion toRotation(const engine::Vector3& euler) { return engine::Quaternion::Euler(euler); }

}  // namespace

// The flag is stored before the events go out, so listeners read the new state. The changed event
// is sent even when the flag already had that value.
void AnimatedPropertyKeyframe::SetSelected(bool selected) {
  _isSelected = selected;
  dispatch(GlobalEvents::LevelEditorAnimationKeyframeSelectionChanged);
  if (selected) dispatch(GlobalEvents::LevelEditorAnimationKeyframesAddedToSelection);
}

// ---------------------------------------------------------------- base track

void AnimatedPropertyTrack::Initialize(LevelEditorAnimation* animation) { _animation = animation; }

void AnimatedPropertyTrack::OnAnimationDestroyed() { _targetObject = nullptr; }

LevelEditorAnimation* AnimatedPropertyTrack::GetAnimation() const { return _animation.get(); }

ObjectPlacedInLevel* AnimatedPropertyTrack::GetTargetObject() {
  // The handle reads as empty once the object is destroyed, so a deleted
  // target is looked up (and missed) afresh.
  if (ObjectPlacedInLevel* cached = _targetObject.get()) return cached;
  LevelEditorAnimation* animation = _animation.get();
  const LevelEditorObjectPlacementManager* placement = LevelEditorObjectPlacementManager::Instance();
  if (animation == nullptr || placement == nullptr) return nullptr;
  ObjectPlacedInLevel* found = placement->GetObjectWithID(TargetObjectID, animation->GetLevelRoot());
  if (found != nullptr) _targetObject = found;
  return found;
}

void AnimatedPropertyTrack::TryPlaceKeyframeAtFrame(LevelEditorAnimation&, int) {
  engine::Debug::LogWarning("TODO Please override TryPlaceKeyframeAtFrame for " +
                            std::string(AnimatedPropertyTypeName(PropertyType)));
}

std::string AnimatedPropertyTrack::GetPropertyTypeString() const {
  return std::string(AnimatedPropertyTypeName(PropertyType));
}

// This track's own keyframes are dropped and its typed view is not rebuilt here, so a refresh has
// to follow.
void AnimatedPropertyTrack::CopyPropertiesAndSelectedKeyframesFrom(const AnimatedPropertyTrack& other) {
  TargetObjectID = other.TargetObjectID;
  PropertyType = other.PropertyType;
  Keyframes.clear();
  for (const auto& keyframe : other.Keyframes) {
    if (!keyframe->IsSelected()) continue;
    if (auto copy = keyframe->CreateCopy()) Keyframes.push_back(std::move(copy));
  }
}

std::string AnimatedPropertyTrack::GetObjectDisplayName() {
  const ObjectPlacedInLevel* target = GetTargetObject();
  return target != nullptr ? target->GetDisplayName() : std::string();
}

// A linear scan that does not rely on the order, which lets CommitDraggedKeyframeValues call it
// while frames are being moved. With two keyframes on one frame the first in the list is returned.
AnimatedPropertyKeyframe* AnimatedPropertyTrack::GetKeyframeAt(int frame) const {
  for (const auto& keyframe : Keyframes)
    if (keyframe->Frame == frame) return keyframe.get();
  return nullptr;
}

// Frame must be set before the call, since the sort reads it. The stable sort puts the new
// keyframe behind one already on the same frame, and GetMaxFrame relies on the list ending with
// the highest frame.
void AnimatedPropertyTrack::insertSorted(std::shared_ptr<AnimatedPropertyKeyframe> keyframe) {
  Keyframes.push_back(std::move(keyframe));
  std::stable_sort(Keyframes.begin(), Keyframes.end(), AnimatedPropertyKeyframe::CompareByFrameValue);
}

void AnimatedPropertyTrack::TryDeleteKeyframe(int frame) {
  const auto found =
      std::find_if(Keyframes.begin(), Keyframes.end(), [frame](const auto& k) { return k->Frame == frame; });
  if (found != Keyframes.end()) Keyframes.erase(found);
  dispatch(GlobalEvents::LevelEditorAnimationKeyframesDeleted);
}

bool AnimatedPropertyTrack::TryDeleteSelectedKeyframes() {
  const std::size_t before = Keyframes.size();
  std::erase_if(Keyframes, [](const auto& k) { return k->IsSelected(); });
  return Keyframes.size() != before;
}

bool AnimatedPropertyTrack::HasSelectedKeyframes() const {
  return std::any_of(Keyframes.begin(), Keyframes.end(), [](const auto& k) { return k->IsSelected(); });
}

// Goes through SetSelected, so an event is sent for each keyframe in the list, also for those not
// selected before.
void AnimatedPropertyTrack::DeslectAllKeyframes() {
  for (const auto& keyframe : Keyframes) keyframe->SetSelected(false);
}

void AnimatedPropertyTrack::SetSelectedOnKeyframesBetween(int minFrame, int maxFrame, bool selected) {
  for (const auto& keyframe : Keyframes)
    if (keyframe->Frame >= minFrame && keyframe->Frame <= maxFrame) keyframe->SetSelected(selected);
}

// Replaced keyframes are collected first and erased after the loop, as erasing inside it would
// invalidate the iteration. With a selected keyframe on 10, an unselected one on 20 and an offset
// of 10, the first ends on 20 and the second is removed. The typed view needs a refresh
// afterwards.
void AnimatedPropertyTrack::CommitDraggedKeyframeValues(int dragOffset) {
  std::vector<const AnimatedPropertyKeyframe*> replaced;
  for (const auto& keyframe : Keyframes) {
    if (!keyframe->IsSelected()) continue;
    const AnimatedPropertyKeyframe* there = GetKeyframeAt(keyframe->Frame + dragOffset);
    // A selected keyframe on the landing frame moves by the same offset, so it makes room and is
    // not replaced.
    if (there != nullptr && !there->IsSelected()) replaced.push_back(there);
    keyframe->Frame += dragOffset;
  }
  std::erase_if(Keyframes, [&replaced](const auto& k) {
    return std::find(replaced.begin(), replaced.end(), k.get()) != replaced.end();
  });
  std::stable_sort(Keyframes.begin(), Keyframes.end(), AnimatedPropertyKeyframe::CompareByFrameValue);
}

// CallMethod's own number, 6, would put it ahead of Speak (7) up to ChildRotation (13); 1000 moves
// it behind them.
int AnimatedPropertyTrack::GetPropertySortPriority() const {
  return PropertyType == AnimatedPropertyType::CallMethod ? 1000 : static_cast<int>(PropertyType);
}

// ---------------------------------------------------------------- vector tracks

void AnimatedVector3Track::RefreshKeyframeSubclassList() { rebuildTyped(Keyframes, _vector3Keyframes); }

engine::Vector3 AnimatedVector3Track::GetValueAt(int frame) const {
  return blendAt(_vector3Keyframes, frame, engine::Vector3::zero());
}

// Finds its neighbours as GetValueAt does, but turns the Euler angles into quaternions before
// blending instead of blending the angles. An empty track warns and reads identity.
engine::Quaternion AnimatedVector3Track::GetQuaternionValueAt(int frame) const {
  if (_vector3Keyframes.empty()) {
    warnEmpty();
    return engine::Quaternion::identity();
  }
  const std::size_t next = firstAtOrAfter(_vector3Keyframes, frame);
  if (next == _vector3Keyframes.size()) return toRotation(_vector3Keyframes.back()->Value);
  if (_vector3Keyframes[next]->Frame == frame || next == 0) return toRotation(_vector3Keyframes[next]->Value);
  const AnimatedVector3Keyframe* a = _vector3Keyframes[next - 1];
  const AnimatedVector3Keyframe* b = _vector3Keyframes[next];
  const float t = static_cast<float>(frame - a->Frame) / static_cast<float>(b->Frame - a->Frame);
  const engine::Quaternion from = toRotation(a->Value);
  engine::Quaternion to = toRotation(b->Value);
  // A quaternion and its negation are the same rotation. A negative dot product means the blend
  // would go the long way round, so the end is negated first.
  if (engine::Quaternion::Dot(from, to) < 0.0f) to = engine::Quaternion{-to.x, -to.y, -to.z, -to.w};
  const engine::Quaternion blended{from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t,
                                   from.z + (to.z - from.z) * t, from.w + (to.w - from.w) * t};
  // Blending component by component shortens the quaternion between two different rotations, so it
  // is scaled back to unit length.
  return blended.Normalized();
}

engine::Vector3 AnimatedVector3Track::currentTargetValue() {
  const ObjectPlacedInLevel* target = GetTargetObject();
  if (target == nullptr) return engine::Vector3::zero();
  const engine::Transform* transform = target->transform();
  switch (PropertyType) {
    case AnimatedPropertyType::Position: return transform->position();
    case AnimatedPropertyType::Rotation: return transform->localEulerAngles();
    case AnimatedPropertyType::Scale: return transform->localScale();
    default: return engine::Vector3::zero();
  }
}

// The first keyframe takes the target's present state. Later ones take the track's own value at
// the frame, so a keyframe added between two others leaves the curve of GetValueAt as it was, up
// to rounding.
void AnimatedVector3Track::TryPlaceKeyframeAtFrame(LevelEditorAnimation& animation, int frame) {
  const engine::Vector3 value = _vector3Keyframes.empty() ? currentTargetValue() : GetValueAt(frame);
  animation.AddOrUpdateVector3Keyframe(TargetObjectID, PropertyType, value, frame);
}

void AnimatedVector3ChildTrack::TryPlaceKeyframeAtFrame(LevelEditorAnimation& animation, int frame) {
  const engine::Vector3 value = _vector3Keyframes.empty() ? currentTargetValue() : GetValueAt(frame);
  animation.AddOrUpdateChildRotationKeyframe(TargetObjectID, ChildName, value, IsUpperBody, frame);
}

engine::Vector3 AnimatedVector3ChildTrack::currentTargetValue() {
  const ObjectPlacedInLevel* target = GetTargetObject();
  if (target == nullptr) return engine::Vector3::zero();
  const engine::Transform* child = TransformUtils::FindChildRecursive(target->transform(), ChildName);
  return child != nullptr ? child->localEulerAngles() : engine::Vector3::zero();
}

// A source of another class still passes on target, type and keyframes; ChildName and IsUpperBody
// then keep their present values.
void AnimatedVector3ChildTrack::CopyPropertiesAndSelectedKeyframesFrom(const AnimatedPropertyTrack& other) {
  AnimatedPropertyTrack::CopyPropertiesAndSelectedKeyframesFrom(other);
  if (const auto* child = dynamic_cast<const AnimatedVector3ChildTrack*>(&other)) {
    ChildName = child->ChildName;
    IsUpperBody = child->IsUpperBody;
  }
}

// ---------------------------------------------------------------- string tracks

void AnimatedStringTrack::RefreshKeyframeSubclassList() {
  // The check below compares neighbours only, so it relies on the list being sorted. With
  // keyframes on 5, 5 and 8, the first on 5 and the one on 8 stay. Only the view is trimmed;
  // Keyframes still owns the other one.
  rebuildTyped(Keyframes, _stringKeyframes);
  // One event per frame: a second one on a frame is left out.
  const auto repeated = std::unique(_stringKeyframes.begin(), _stringKeyframes.end(),
                                    [](const auto* a, const auto* b) { return a->Frame == b->Frame; });
  if (repeated != _stringKeyframes.end()) {
    engine::Debug::LogWarning("[AnimatedStringTrack] a second keyframe on one frame of a " + GetPropertyTypeString() +
                              " track is ignored");
    _stringKeyframes.erase(repeated, _stringKeyframes.end());
  }
}

const AnimatedStringKeyframe* AnimatedStringTrack::GetValueOn(int frame) const {
  const std::size_t at = firstAtOrAfter(_stringKeyframes, frame);
  return at < _stringKeyframes.size() && _stringKeyframes[at]->Frame == frame ? _stringKeyframes[at] : nullptr;
}

const AnimatedStringKeyframe* AnimatedStringTrack::GetValueBeforeOrOn(int frame) const {
  if (frame < 0) return nullptr;
  // Searching for frame + 1 finds the first keyframe after the frame; the one before it is on the
  // frame or earlier, and index 0 means there is none.
  const std::size_t after = firstAtOrAfter(_stringKeyframes, frame + 1);
  return after == 0 ? nullptr : _stringKeyframes[after - 1];
}

// The last rendered frame itself is left out, and equal frames append nothing. With keyframes on
// 2, 50 and 98, going from 95 to 5 appends 98 and then 2. The buffer is added to, not cleared.
void AnimatedStringTrack::WriteAllValuesToBuffer(int lastFrameRendered, int currentFrame,
                                                 std::vector<const AnimatedStringKeyframe*>& buffer) const {
  const auto appendRange = [this, &buffer](int from, int to) {
    for (std::size_t i = firstAtOrAfter(_stringKeyframes, from);
         i < _stringKeyframes.size() && _stringKeyframes[i]->Frame <= to; ++i)
      buffer.push_back(_stringKeyframes[i]);
  };
  if (currentFrame < lastFrameRendered) {
    appendRange(lastFrameRendered + 1, GetMaxFrame());
    appendRange(0, currentFrame);
  } else {
    appendRange(lastFrameRendered + 1, currentFrame);
  }
}

const AnimatedStringKeyframe* AnimatedStringTrack::GetLatestValue(int lastFrameRendered, int currentFrame) const {
  if (currentFrame < lastFrameRendered) {
    // After a loop, a keyframe at the start of the track is newer than one at its end. Going from
    // 90 to 5 with keyframes on 2 and 95 gives the one on 2; with keyframes on 10 and 95 it gives
    // the one on 95.
    if (const AnimatedStringKeyframe* early = GetValueBeforeOrOn(currentFrame)) return early;
    const AnimatedStringKeyframe* late = _stringKeyframes.empty() ? nullptr : _stringKeyframes.back();
    return late != nullptr && late->Frame > lastFrameRendered ? late : nullptr;
  }
  const AnimatedStringKeyframe* latest = GetValueBeforeOrOn(currentFrame);
  return latest != nullptr && latest->Frame > lastFrameRendered ? latest : nullptr;
}

const AnimatedStringKeyframe* AnimatedStringTrack::GetKeyframeAfter(int frame) const {
  const std::size_t after = firstAtOrAfter(_stringKeyframes, frame + 1);
  return after < _stringKeyframes.size() ? _stringKeyframes[after] : nullptr;
}

// ---------------------------------------------------------------- field tracks

void AnimatedFieldTrack::CopyPropertiesAndSelectedKeyframesFrom(const AnimatedPropertyTrack& other) {
  AnimatedPropertyTrack::CopyPropertiesAndSelectedKeyframesFrom(other);
  if (const auto* field = dynamic_cast<const AnimatedFieldTrack*>(&other)) {
    ClassName = field->ClassName;
    FieldName = field->FieldName;
  }
}

void AnimatedFloatTrack::RefreshKeyframeSubclassList() { rebuildTyped(Keyframes, _floatKeyframes); }

float AnimatedFloatTrack::GetValueAt(int frame) const { return blendAt(_floatKeyframes, frame, 0.0f); }

// The target's field is read only while the track has no keyframes; a missing target or field
// leaves 0.
void AnimatedFloatTrack::TryPlaceKeyframeAtFrame(LevelEditorAnimation& animation, int frame) {
  float value = 0.0f;
  if (!_floatKeyframes.empty()) {
    value = GetValueAt(frame);
  } else if (const ObjectPlacedInLevel* target = GetTargetObject()) {
    if (const CustomInspectorFloatValue* holder = target->GetFloatValue(ClassName, FieldName)) value = holder->Value;
  }
  animation.AddOrUpdateFloatKeyframe(TargetObjectID, ClassName, FieldName, value, frame);
}

void AnimatedBoolTrack::RefreshKeyframeSubclassList() { rebuildTyped(Keyframes, _boolKeyframes); }

bool AnimatedBoolTrack::GetValueAt(int frame) const {
  if (_boolKeyframes.empty()) {
    warnEmpty();
    return false;
  }
  const std::size_t after = firstAtOrAfter(_boolKeyframes, frame + 1);
  // Bools step instead of blending: with false on 10 and true on 20, frame 19 reads false and
  // frame 20 reads true.
  return after == 0 ? _boolKeyframes.front()->Value : _boolKeyframes[after - 1]->Value;
}

void AnimatedBoolTrack::TryPlaceKeyframeAtFrame(LevelEditorAnimation& animation, int frame) {
  bool value = false;
  if (!_boolKeyframes.empty()) {
    value = GetValueAt(frame);
  } else if (const ObjectPlacedInLevel* target = GetTargetObject()) {
    if (const CustomInspectorBoolValue* holder = target->GetBoolValue(ClassName, FieldName)) value = holder->Value;
  }
  animation.AddOrUpdateBoolKeyframe(TargetObjectID, ClassName, FieldName, value, frame);
}
