#pragma once
// One animation: curves on the local position, rotation and scale of child
// transforms named by path (relative to the animated object, "" for the object
// itself), curves on named float properties, a length, whether it loops, and
// events that call a named method on the animated object's behaviours when
// playback crosses their time. Clips are data, loaded from JSON keyframes
// (see AnimationLibrary) or built in code.

#include <array>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationCurve.h"
#include "engine/core/Ref.h"

namespace engine {

// Which of an event's parameters the called method receives.
enum class AnimationEventArgument : std::uint8_t { None, String, Float, Int, Object };

// A method call at a clip time, with its optional argument.
struct AnimationEvent {
  float time = 0.0f;
  std::string functionName;
  AnimationEventArgument argument = AnimationEventArgument::None;
  std::string stringParameter;
  float floatParameter = 0.0f;
  int intParameter = 0;
  Ref<Object> objectReferenceParameter;
};

// What a transform curve drives. Quaternion rotation curves come as a set of
// four; Euler angle curves (degrees) may animate any of their axes.
enum class TransformChannel : std::uint8_t {
  PositionX,
  PositionY,
  PositionZ,
  RotationX,
  RotationY,
  RotationZ,
  RotationW,
  EulerX,
  EulerY,
  EulerZ,
  ScaleX,
  ScaleY,
  ScaleZ,
  Count
};

// Every curve of one child path, by channel (an empty curve is not animated).
struct AnimationTransformTrack {
  std::string path;
  std::array<AnimationCurve, static_cast<std::size_t>(TransformChannel::Count)> curves;
  std::uint16_t channelMask = 0;  // bit per animated channel

  bool Has(TransformChannel c) const { return (channelMask >> static_cast<unsigned>(c)) & 1u; }
  bool HasPosition() const { return (channelMask & 0x7u) != 0; }
  bool HasQuaternion() const { return (channelMask & 0x78u) != 0; }
  bool HasEuler() const { return (channelMask & 0x380u) != 0; }
  bool HasScale() const { return (channelMask & 0x1C00u) != 0; }
};

// A curve on a named float property of the object at `path`.
struct AnimationFloatTrack {
  std::string path;
  std::string property;
  AnimationCurve curve;
};

// Bad clip or controller data: the message names the file.
class AnimationDataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class AnimationClip {
 public:
  explicit AnimationClip(std::string name = {}) : _name(std::move(name)) {}

  const std::string& name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }

  // Seconds; a clip always has a length of at least one millisecond so that
  // normalised time stays defined.
  float length() const { return _length; }
  void SetLength(float seconds);

  bool isLooping() const { return _looping; }
  void SetLooping(bool looping) { _looping = looping; }

  // Sets the curve of `property` on `path`. Transform properties are
  // "localPosition.x|y|z", "localRotation.x|y|z|w", "localEulerAngles.x|y|z"
  // (also "localEulerAnglesRaw.…") and "localScale.x|y|z"; any other name is a
  // named float property.
  void SetCurve(std::string_view path, std::string_view property, AnimationCurve curve);
  // Events are kept in time order; events at one time keep the order added.
  void AddEvent(AnimationEvent event);
  void ClearCurves();

  const std::vector<AnimationTransformTrack>& transformTracks() const { return _transformTracks; }
  const std::vector<AnimationFloatTrack>& floatTracks() const { return _floatTracks; }
  const std::vector<AnimationEvent>& events() const { return _events; }

  // Length from the last key or event when none was set.
  float LastKeyTime() const;

  // Parses clip JSON; `fileName` names the source in errors. Throws
  // AnimationDataError.
  static std::shared_ptr<AnimationClip> FromJson(std::string_view text, std::string_view fileName);

 private:
  std::string _name;
  float _length = 1.0f;
  bool _looping = false;
  std::vector<AnimationTransformTrack> _transformTracks;
  std::vector<AnimationFloatTrack> _floatTracks;
  std::vector<AnimationEvent> _events;
};

}  // namespace engine
