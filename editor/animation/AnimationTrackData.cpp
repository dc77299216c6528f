/*
 * Turns lists of animation tracks into level JSON text and back, and drops what does not fit
 * together on the way in. Both directions register the keyframe and track classes before the
 * mapping runs. While a text is read, keyframe lists pass through the jsonmap::Read
 * specialization, which builds keyframes of the plain form directly and leaves the others to the
 * general mapping. AnimationTrackData::Read then checks each track's class, filters and orders its
 * keyframes and counts the losses. It does not refresh the tracks' typed views, so that is left to
 * the caller.
 */
#include "editor/animation/AnimationTrackData.h"

#include <algorithm>
#include <typeinfo>

#include "core/persistence/ValueConverters.h"
#include "levels/data/LevelJsonText.h"

void AnimationTrackData::registerClasses() {
  // A function-local static runs its initialiser once, even with several threads, so later calls
  // of Read and Write cost only a check.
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

// None and numbers outside the enum give null, which callers have to test for. PropertyType is set
// at the end because one class can serve several types, as AnimatedStringTrack does for six.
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

// Compares with a freshly made track, so CreateTrackOfType stays the one place that ties types to
// classes. The classes must match exactly: an AnimatedVector3ChildTrack marked Position is
// refused, though a cast to AnimatedVector3Track would succeed.
bool AnimationTrackData::IsOfItsClass(const AnimatedPropertyTrack& track) {
  const std::shared_ptr<AnimatedPropertyTrack> model = CreateTrackOfType(track.PropertyType);
  if (model == nullptr) return false;
  const AnimatedPropertyTrack& made = *model;
  return typeid(made) == typeid(track);
}

namespace {

// The keyframe class the track holds; none for a folder.
const std::type_info* keyframeClassOf(const AnimatedPropertyTrack& track) {
  // The cast also accepts subclasses, so the child rotation track is covered here.
  if (dynamic_cast<const AnimatedVector3Track*>(&track) != nullptr) return &typeid(AnimatedVector3Keyframe);
  if (dynamic_cast<const AnimatedStringTrack*>(&track) != nullptr) return &typeid(AnimatedStringKeyframe);
  if (dynamic_cast<const AnimatedFloatTrack*>(&track) != nullptr) return &typeid(AnimatedFloatKeyframe);
  if (dynamic_cast<const AnimatedBoolTrack*>(&track) != nullptr) return &typeid(AnimatedBoolKeyframe);
  return nullptr;
}

}  // namespace

namespace {

using KeyframeList = AnimatedPropertyTrack::KeyframeList;

// A value as the record mapping reads it into a keyframe's Value, when it
// has the plain form: false for any other, which the mapping then reads.
bool readPlainValue(const FastJson& in, engine::Vector3& value) {
  // {"x": n, "y": n, "z": n}, as written.
  if (!in.is_object() || in.size() != 3 || in.nameAt(0) != "x" || in.nameAt(1) != "y" || in.nameAt(2) != "z")
    return false;
  const FastJson x = in.valueAt(0), y = in.valueAt(1), z = in.valueAt(2);
  if (!x.is_number() || !y.is_number() || !z.is_number()) return false;
  value = engine::Vector3(x.get<float>(), y.get<float>(), z.get<float>());
  return true;
}
bool readPlainValue(const FastJson& in, float& value) {
  if (!in.is_number()) return false;
  value = in.get<float>();
  return true;
}
bool readPlainValue(const FastJson& in, bool& value) {
  if (!in.is_boolean()) return false;
  value = in.get<bool>();
  return true;
}
bool readPlainValue(const FastJson& in, std::optional<std::string>& value) {
  // A stored null is a valid plain value and is kept as an absent string, not turned into text.
  if (in.is_null()) {
    value.reset();
  } else {
    if (!in.is_string()) return false;
    value = in.get<std::string>();
  }
  return true;
}

// {"$type": tag, "Frame": n, "Value": v}, the members in that order, of the
// class K; true when it was read and added.
template <class K>
bool readPlainKeyframe(const FastJson& in, KeyframeList& out) {
  // The caller has checked that there are three members, so indices 1 and 2 exist.
  const FastJson frame = in.valueAt(1);
  if (in.nameAt(1) != "Frame" || in.nameAt(2) != "Value" || !frame.is_number()) return false;
  auto keyframe = std::make_shared<K>();
  if (!readPlainValue(in.valueAt(2), keyframe->Value)) return false;
  keyframe->Frame = frame.get<std::int32_t>();
  // Appending comes last, so a false return leaves the list untouched and the general mapping can
  // read the item without it ending up there twice.
  out.push_back(std::move(keyframe));
  return true;
}

bool readPlainKeyframe(const FastJson& in, KeyframeList& out) {
  if (!in.is_object() || in.size() != 3 || in.nameAt(0) != "$type") return false;
  const FastJson type = in.valueAt(0);
  if (!type.is_string()) return false;
  static const std::string vectorTag = jsonmap::CachedTypeTag<AnimatedVector3Keyframe>();
  static const std::string stringTag = jsonmap::CachedTypeTag<AnimatedStringKeyframe>();
  static const std::string floatTag = jsonmap::CachedTypeTag<AnimatedFloatKeyframe>();
  static const std::string boolTag = jsonmap::CachedTypeTag<AnimatedBoolKeyframe>();
  const std::string_view tag = type.string_view();
  if (tag == vectorTag) return readPlainKeyframe<AnimatedVector3Keyframe>(in, out);
  if (tag == stringTag) return readPlainKeyframe<AnimatedStringKeyframe>(in, out);
  if (tag == floatTag) return readPlainKeyframe<AnimatedFloatKeyframe>(in, out);
  if (tag == boolTag) return readPlainKeyframe<AnimatedBoolKeyframe>(in, out);
  return false;
}

// Whether vectors are read by the standard converter (or none, which reads
// them the same way).
bool readsVectorsAsStandard(const JsonSettings& s) {
  // The first converter that takes vectors decides. One that is not a Vector3Converter turns the
  // short path off for the whole list, as its form of a vector could differ from plain x, y and z.
  for (const JsonValueConverter* c : s.converters) {
    if (c != nullptr && c->CanConvert(typeid(engine::Vector3)))
      return dynamic_cast<const Vector3Converter*>(c) != nullptr;
  }
  return true;
}

}  // namespace

template <>
void jsonmap::Read<KeyframeList, FastJson>(const FastJson& in, KeyframeList& value, const JsonSettings& s) {
  JsonMapping::Register<AnimatedVector3Keyframe>();
  JsonMapping::Register<AnimatedStringKeyframe>();
  JsonMapping::Register<AnimatedFloatKeyframe>();
  JsonMapping::Register<AnimatedBoolKeyframe>();
  value.clear();
  if (in.is_null()) return;
  const FastJson items = ListValues(in, s, CachedTypeTag<KeyframeList>());
  value.reserve(items.size());
  // Untyped, every keyframe would be read as the base class.
  const bool plain = s.typed && readsVectorsAsStandard(s);
  // Each item adds one entry, in order, whichever path reads it. An entry left null by the general
  // path is still added here and is removed later by AnimationTrackData::Read.
  for (const FastJson item : items) {
    if (plain && readPlainKeyframe(item, value)) continue;
    std::shared_ptr<AnimatedPropertyKeyframe> element;
    Read(item, element, s);
    value.push_back(std::move(element));
  }
}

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
    // A dropped track counts once in DroppedTracks; its keyframes are not added to
    // DroppedKeyframes.
    if (track == nullptr || !IsOfItsClass(*track)) {
      ++result.DroppedTracks;
      continue;
    }
    AnimatedPropertyTrack::KeyframeList& keyframes = track->Keyframes;
    const std::size_t before = keyframes.size();
    const std::type_info* held = keyframeClassOf(*track);
    std::erase_if(keyframes, [held](const auto& k) {
      // Null is tested first, because the later tests and the steps below read through the
      // pointer. A track without a keyframe class, such as a folder, loses every keyframe.
      if (k == nullptr || k->Frame < 0 || held == nullptr) return true;
      const AnimatedPropertyKeyframe& keyframe = *k;
      return typeid(keyframe) != *held;
    });
    // Saved lists are in frame order already; only a hand-edited one is sorted.
    if (!std::is_sorted(keyframes.begin(), keyframes.end(), AnimatedPropertyKeyframe::CompareByFrameValue))
      std::stable_sort(keyframes.begin(), keyframes.end(), AnimatedPropertyKeyframe::CompareByFrameValue);
    if (dynamic_cast<const AnimatedStringTrack*>(track.get()) != nullptr) {
      // Needs the sorted list, since only neighbours are compared, and keeps the first of them:
      // frames 5, 5 and 8 become 5 and 8. Vector, float and bool tracks keep repeated frames.
      const auto repeated = std::unique(keyframes.begin(), keyframes.end(),
                                        [](const auto& a, const auto& b) { return a->Frame == b->Frame; });
      keyframes.erase(repeated, keyframes.end());
    }
    // Covers both removals above: of six keyframes on a string track, one on a negative frame and
    // one repeated event leave four and add 2.
    result.DroppedKeyframes += static_cast<int>(before - keyframes.size());
    result.Tracks.push_back(std::move(track));
  }
  return result;
}
