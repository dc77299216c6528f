#include "editor/animation/AnimationTrackData.h"

#include <algorithm>
#include <typeinfo>

#include "levels/data/LevelJsonText.h"

void AnimationTrackData::registerClasses() {
  static const bool once = [] {
    JsonMapping::Register<AnimatedPropertyKeyframe>();
    JsonMapping::Register<AnimatedVector3Keyframe>();
    JsonMapping::Register<AnimatedStringKeyframe>();
    JsonMapping::Register<AnimatedFloatKeyframe>();
    JsonMapping::Register<AnimatedBoolKeyframe>();
    JsonMapping::Register<AnimatedPropertyTrack>();
    JsonMapping::Register<AnimatedVector3Track>();
    JsonMapping::Register<AnimatedVector3ChildTrack>();
    JsonMapping::Register<AnimatedStringTrack>();
    JsonMapping::Register<AnimatedFloatTrack>();
    JsonMapping::Register<AnimatedBoolTrack>();
    JsonMapping::Register<AnimatedTracksFolder>();
    return true;
  }();
  (void)once;
}

std::shared_ptr<AnimatedPropertyTrack> AnimationTrackData::CreateTrackOfType(AnimatedPropertyType type) {
  std::shared_ptr<AnimatedPropertyTrack> track;
  switch (type) {
    case AnimatedPropertyType::Position:
    case AnimatedPropertyType::Rotation:
    case AnimatedPropertyType::Scale: track = std::make_shared<AnimatedVector3Track>(); break;
    case AnimatedPropertyType::PlayUpperAnimation:
    case AnimatedPropertyType::PlayLegsAnimation:
    case AnimatedPropertyType::CallMethod:
    case AnimatedPropertyType::Speak:
    case AnimatedPropertyType::PlaySpeechSentence:
    case AnimatedPropertyType::PlaySound: track = std::make_shared<AnimatedStringTrack>(); break;
    case AnimatedPropertyType::FloatValue: track = std::make_shared<AnimatedFloatTrack>(); break;
    case AnimatedPropertyType::BoolValue: track = std::make_shared<AnimatedBoolTrack>(); break;
    case AnimatedPropertyType::ChildRotation: track = std::make_shared<AnimatedVector3ChildTrack>(); break;
    case AnimatedPropertyType::Folder: track = std::make_shared<AnimatedTracksFolder>(); break;
    default: return nullptr;
  }
  track->PropertyType = type;
  return track;
}

bool AnimationTrackData::IsOfItsClass(const AnimatedPropertyTrack& track) {
  const std::shared_ptr<AnimatedPropertyTrack> model = CreateTrackOfType(track.PropertyType);
  if (model == nullptr) return false;
  const AnimatedPropertyTrack& made = *model;
  return typeid(made) == typeid(track);
}

bool AnimationTrackData::HoldsKeyframe(const AnimatedPropertyTrack& track, const AnimatedPropertyKeyframe& keyframe) {
  const std::type_info& kind = typeid(keyframe);
  if (dynamic_cast<const AnimatedVector3Track*>(&track) != nullptr) return kind == typeid(AnimatedVector3Keyframe);
  if (dynamic_cast<const AnimatedStringTrack*>(&track) != nullptr) return kind == typeid(AnimatedStringKeyframe);
  if (dynamic_cast<const AnimatedFloatTrack*>(&track) != nullptr) return kind == typeid(AnimatedFloatKeyframe);
  if (dynamic_cast<const AnimatedBoolTrack*>(&track) != nullptr) return kind == typeid(AnimatedBoolKeyframe);
  return false;  // a folder holds none
}

std::string AnimationTrackData::Write(const TrackList& tracks) {
  registerClasses();
  return LevelJsonText::Serialize(tracks);
}

AnimationTrackData::ReadResult AnimationTrackData::Read(std::string_view text) {
  registerClasses();
  ReadResult result;
  if (text.empty()) return result;
  TrackList read = LevelJsonText::Deserialize<TrackList>(text);
  result.Tracks.reserve(read.size());
  for (auto& track : read) {
    if (track == nullptr || !IsOfItsClass(*track)) {
      ++result.DroppedTracks;
      continue;
    }
    AnimatedPropertyTrack::KeyframeList& keyframes = track->Keyframes;
    const std::size_t before = keyframes.size();
    std::erase_if(keyframes,
                  [&track](const auto& k) { return k == nullptr || k->Frame < 0 || !HoldsKeyframe(*track, *k); });
    std::stable_sort(keyframes.begin(), keyframes.end(), AnimatedPropertyKeyframe::CompareByFrameValue);
    if (dynamic_cast<const AnimatedStringTrack*>(track.get()) != nullptr) {
      const auto repeated = std::unique(keyframes.begin(), keyframes.end(),
                                        [](const auto& a, const auto& b) { return a->Frame == b->Frame; });
      keyframes.erase(repeated, keyframes.end());
    }
    result.DroppedKeyframes += static_cast<int>(before - keyframes.size());
    result.Tracks.push_back(std::move(track));
  }
  return result;
}
