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

namespace {

// The keyframe class the track holds; none for a folder.
const std::type_info* keyframeClassOf(const AnimatedPropertyTrack& track) {
  if (dynamic_cast<const AnimatedVector3Track*>(&track) != nullptr) return &typeid(AnimatedVector3Keyframe);
  if (dynamic_cast<const AnimatedStringTrack*>(&track) != nullptr) return &typeid(AnimatedStringKeyframe);
  if (dynamic_cast<const AnimatedFloatTrack*>(&track) != nullptr) return &typeid(AnimatedFloatKeyframe);
  if (dynamic_cast<const AnimatedBoolTrack*>(&track) != nullptr) return &typeid(AnimatedBoolKeyframe);
  return nullptr;
}

}  // namespace

bool AnimationTrackData::HoldsKeyframe(const AnimatedPropertyTrack& track, const AnimatedPropertyKeyframe& keyframe) {
  const std::type_info* held = keyframeClassOf(track);
  return held != nullptr && typeid(keyframe) == *held;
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
    const std::type_info* held = keyframeClassOf(*track);
    std::erase_if(keyframes, [held](const auto& k) {
      if (k == nullptr || k->Frame < 0 || held == nullptr) return true;
      const AnimatedPropertyKeyframe& keyframe = *k;
      return typeid(keyframe) != *held;
    });
    // Saved lists are in frame order already; only a hand-edited one is sorted.
    if (!std::is_sorted(keyframes.begin(), keyframes.end(), AnimatedPropertyKeyframe::CompareByFrameValue))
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
