#pragma once
// The stored form of an animation's track list: type-tagged JSON text in the
// level file's own style, one object per track with its keyframe list, in
// track order. Levels come from other players, so reading keeps only what
// fits: a track whose property type is not of its class, a keyframe of
// another class than its track's, a keyframe before frame 0 and a second
// event keyframe on one frame are left out and counted.
//
//   std::string text = AnimationTrackData::Write(animation->Tracks);
//   AnimationTrackData::ReadResult read = AnimationTrackData::Read(text);  // throws JsonReadError

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "editor/animation/AnimatedPropertyTrack.h"

class AnimationTrackData {
 public:
  using TrackList = std::vector<std::shared_ptr<AnimatedPropertyTrack>>;

  struct ReadResult {
    TrackList Tracks;
    int DroppedTracks = 0;
    int DroppedKeyframes = 0;
  };

  static std::string Write(const TrackList& tracks);
  // An empty text is an empty list. Throws JsonReadError for text that is not
  // such a list (malformed, an unknown or foreign type tag).
  static ReadResult Read(std::string_view text);

  // A new track of the class that holds the type; none for a type without one.
  static std::shared_ptr<AnimatedPropertyTrack> CreateTrackOfType(AnimatedPropertyType type);
  // Whether the track's class is the one that holds its property type.
  static bool IsOfItsClass(const AnimatedPropertyTrack& track);
  // Whether the keyframe's class is the one the track holds.
  static bool HoldsKeyframe(const AnimatedPropertyTrack& track, const AnimatedPropertyKeyframe& keyframe);

 private:
  static void registerClasses();
};
