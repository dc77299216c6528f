#include "editor/animation/LevelEditorAnimationManager.h"

#include <algorithm>
#include <array>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "levels/objects/ObjectPlacedInLevel.h"

std::string_view AnimatedPropertyTypeName(AnimatedPropertyType type) {
  static constexpr std::array<std::string_view, 14> kNames = {
      "None",       "Position",     "Rotation",           "Scale",      "PlayUpperAnimation", "PlayLegsAnimation",
      "CallMethod", "Speak",        "PlaySpeechSentence", "FloatValue", "PlaySound",          "Folder",
      "BoolValue",  "ChildRotation"};
  const auto index = static_cast<std::size_t>(type);
  return index < kNames.size() ? kNames[index] : std::string_view("Unknown");
}

const LevelEditorAnimation::Keyframe* LevelEditorAnimation::Find(AnimatedPropertyType type, int targetObjectID,
                                                                 std::string_view className,
                                                                 std::string_view fieldName) const {
  for (const Keyframe& k : Keyframes) {
    if (k.Frame == CurrentFrame && k.PropertyType == type && k.TargetObjectID == targetObjectID &&
        k.ClassName == className && k.FieldName == fieldName)
      return &k;
  }
  return nullptr;
}

void LevelEditorAnimation::AddOrReplace(const Keyframe& keyframe) {
  for (Keyframe& k : Keyframes) {
    if (k.Frame == keyframe.Frame && k.PropertyType == keyframe.PropertyType &&
        k.TargetObjectID == keyframe.TargetObjectID && k.ClassName == keyframe.ClassName &&
        k.FieldName == keyframe.FieldName) {
      k = keyframe;
      return;
    }
  }
  Keyframes.push_back(keyframe);
}

void LevelEditorAnimation::RemoveAt(AnimatedPropertyType type, int targetObjectID, int frame) {
  std::erase_if(Keyframes, [&](const Keyframe& k) {
    return k.PropertyType == type && k.TargetObjectID == targetObjectID && k.Frame == frame;
  });
}

namespace {

LevelEditorAnimation* selected() {
  LevelEditorAnimationManager* manager = LevelEditorAnimationManager::Instance();
  return manager != nullptr ? manager->SelectedAnimation : nullptr;
}

void addVector(ObjectPlacedInLevel* placed, AnimatedPropertyType type, const engine::Vector3& value) {
  LevelEditorAnimation* animation = selected();
  if (animation == nullptr || placed == nullptr) return;
  LevelEditorAnimation::Keyframe k;
  k.Frame = animation->CurrentFrame;
  k.PropertyType = type;
  k.TargetObjectID = placed->GetUniqueIndex();
  k.Vector = value;
  animation->AddOrReplace(k);
}

}  // namespace

void LevelEditorAnimationManager::AddOrUpdatePositionKeyframe(ObjectPlacedInLevel* placed) {
  if (placed != nullptr) addVector(placed, AnimatedPropertyType::Position, placed->transform()->position());
}

void LevelEditorAnimationManager::AddOrUpdateRotationKeyframe(ObjectPlacedInLevel* placed) {
  if (placed != nullptr) addVector(placed, AnimatedPropertyType::Rotation, placed->transform()->localEulerAngles());
}

void LevelEditorAnimationManager::AddOrUpdateScaleKeyframe(ObjectPlacedInLevel* placed) {
  if (placed != nullptr) addVector(placed, AnimatedPropertyType::Scale, placed->transform()->localScale());
}

void LevelEditorAnimationManager::AddOrUpdateChildRotationKeyFrame(ObjectPlacedInLevel* placed,
                                                                   const std::string& childName, float x, float y,
                                                                   float z, bool isUpperBody) {
  LevelEditorAnimation* animation = selected();
  if (animation == nullptr || placed == nullptr) return;
  LevelEditorAnimation::Keyframe k;
  k.Frame = animation->CurrentFrame;
  k.PropertyType = AnimatedPropertyType::ChildRotation;
  k.TargetObjectID = placed->GetUniqueIndex();
  k.FieldName = childName;
  k.Vector = engine::Vector3{x, y, z};
  k.IsUpperBody = isUpperBody;
  animation->AddOrReplace(k);
}

void LevelEditorAnimationManager::AddOrUpdateFloatKeyFrame(int objectUniqueIndex, const std::string& className,
                                                           const std::string& fieldName, float value) {
  LevelEditorAnimation* animation = selected();
  if (animation == nullptr) return;
  LevelEditorAnimation::Keyframe k;
  k.Frame = animation->CurrentFrame;
  k.PropertyType = AnimatedPropertyType::FloatValue;
  k.TargetObjectID = objectUniqueIndex;
  k.ClassName = className;
  k.FieldName = fieldName;
  k.Float = value;
  animation->AddOrReplace(k);
}

void LevelEditorAnimationManager::AddOrUpdateBoolKeyFrame(int objectUniqueIndex, const std::string& className,
                                                          const std::string& fieldName, bool value) {
  LevelEditorAnimation* animation = selected();
  if (animation == nullptr) return;
  LevelEditorAnimation::Keyframe k;
  k.Frame = animation->CurrentFrame;
  k.PropertyType = AnimatedPropertyType::BoolValue;
  k.TargetObjectID = objectUniqueIndex;
  k.ClassName = className;
  k.FieldName = fieldName;
  k.Bool = value;
  animation->AddOrReplace(k);
}

void LevelEditorAnimationManager::AddOrUpdateStringKeyframe(ObjectPlacedInLevel* placed, const std::string& text,
                                                            AnimatedPropertyType trackKind) {
  LevelEditorAnimation* animation = selected();
  if (animation == nullptr || placed == nullptr) return;
  if (text.empty()) {
    animation->RemoveAt(trackKind, placed->GetUniqueIndex(), animation->CurrentFrame);
    return;
  }
  LevelEditorAnimation::Keyframe k;
  k.Frame = animation->CurrentFrame;
  k.PropertyType = trackKind;
  k.TargetObjectID = placed->GetUniqueIndex();
  k.Text = text;
  animation->AddOrReplace(k);
}

std::string LevelEditorAnimationManager::GetStringValueForSelectedAnimation(ObjectPlacedInLevel* placed,
                                                                            AnimatedPropertyType trackKind) {
  const LevelEditorAnimation* animation = selected();
  if (animation == nullptr || placed == nullptr) return {};
  const LevelEditorAnimation::Keyframe* k = animation->Find(trackKind, placed->GetUniqueIndex());
  return k != nullptr ? k->Text : std::string();
}
