/*
 * Builds a clip either call by call or from JSON text. Every curve goes through SetCurve, which
 * files it by property name as a transform channel or a float track, and every event through
 * AddEvent, which keeps time order. FromJson adds the curves, checks the rotation channels of each
 * track, adds the events and settles the length last, because a length that is not given comes
 * from the last key or event. Bad data leaves through Fail as an exception, so a half-built clip
 * is never returned.
 */
#include "engine/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/animation/AnimationJson.h"

namespace engine {

namespace {

constexpr float kMinLength = 0.001f;

struct ChannelName {
  std::string_view name;
  TransformChannel channel;
};

// Both Euler spellings lead to the same channels, so setting localEulerAngles.x and then
// localEulerAnglesRaw.x on one path keeps only the second curve.
constexpr ChannelName kChannels[] = {
    {"localPosition.x", TransformChannel::PositionX},    {"localPosition.y", TransformChannel::PositionY},
    {"localPosition.z", TransformChannel::PositionZ},    {"localRotation.x", TransformChannel::RotationX},
    {"localRotation.y", TransformChannel::RotationY},    {"localRotation.z", TransformChannel::RotationZ},
    {"localRotation.w", TransformChannel::RotationW},    {"localEulerAngles.x", TransformChannel::EulerX},
    {"localEulerAngles.y", TransformChannel::EulerY},    {"localEulerAngles.z", TransformChannel::EulerZ},
    {"localEulerAnglesRaw.x", TransformChannel::EulerX}, {"localEulerAnglesRaw.y", TransformChannel::EulerY},
    {"localEulerAnglesRaw.z", TransformChannel::EulerZ}, {"localScale.x", TransformChannel::ScaleX},
    {"localScale.y", TransformChannel::ScaleY},          {"localScale.z", TransformChannel::ScaleZ},
};

// Matches the whole name, case included. On false `out` is untouched, and SetCurve then treats the
// property as a named float.
bool FindChannel(std::string_view property, TransformChannel& out) {
  for (const ChannelName& c : kChannels) {
    if (c.name == property) {
      out = c.channel;
      return true;
    }
  }
  return false;
}

}  // namespace

// Zero, negative, NaN and infinite lengths all become 0.001 s. The finite test is needed because
// std::max would hand back a NaN given as its first argument.
void AnimationClip::SetLength(float seconds) {
  _length = std::isfinite(seconds) ? std::max(seconds, kMinLength) : kMinLength;
}

// A path has one transform track holding all its channels, while float tracks are told apart by
// path and property together. A second curve for the same target replaces the first; an empty one
// switches the channel off or removes the float track.
void AnimationClip::SetCurve(std::string_view path, std::string_view property, AnimationCurve curve) {
  TransformChannel channel{};
  if (FindChannel(property, channel)) {
    auto it = std::find_if(_transformTracks.begin(), _transformTracks.end(),
                           [&](const AnimationTransformTrack& t) { return t.path == path; });
    if (it == _transformTracks.end()) {
      _transformTracks.emplace_back();
      // emplace_back may reallocate the vector, so the iterator is taken afresh.
      it = _transformTracks.end() - 1;
      it->path = std::string(path);
    }
    const auto index = static_cast<unsigned>(channel);
    // Read before the move below, after which `curve` no longer tells whether it had keys.
    const bool animated = !curve.empty();
    it->curves[index] = std::move(curve);
    if (animated) {
      // The mask must agree with which curves hold keys, since the Has methods and the rotation
      // checks in FromJson look only at the mask. localScale.x is channel 10, so its bit is 0x400.
      it->channelMask = static_cast<std::uint16_t>(it->channelMask | (1u << index));
    } else {
      it->channelMask = static_cast<std::uint16_t>(it->channelMask & ~(1u << index));
    }
    return;
  }
  auto it = std::find_if(_floatTracks.begin(), _floatTracks.end(),
                         [&](const AnimationFloatTrack& t) { return t.path == path && t.property == property; });
  // A float track without keys is never stored; LastKeyTime relies on this when it takes the last
  // key of each one.
  if (curve.empty()) {
    if (it != _floatTracks.end()) _floatTracks.erase(it);
    return;
  }
  if (it == _floatTracks.end()) {
    _floatTracks.push_back({std::string(path), std::string(property), std::move(curve)});
  } else {
    it->curve = std::move(curve);
  }
}

void AnimationClip::AddEvent(AnimationEvent event) {
  // upper_bound finds the first event that is strictly later, so a new event at 0.5 lands behind
  // those already at 0.5.
  const auto at = std::upper_bound(_events.begin(), _events.end(), event.time,
                                   [](float t, const AnimationEvent& e) { return t < e.time; });
  _events.insert(at, std::move(event));
}

void AnimationClip::ClearCurves() {
  _transformTracks.clear();
  _floatTracks.clear();
}

// Starts from 0, which is also the result for a clip with no keys and no events. Channels that are
// not animated still have an empty curve in the track, hence the test in the inner loop.
float AnimationClip::LastKeyTime() const {
  float last = 0.0f;
  for (const AnimationTransformTrack& t : _transformTracks) {
    for (const AnimationCurve& c : t.curves) {
      if (!c.empty()) last = std::max(last, c.keys().back().time);
    }
  }
  for (const AnimationFloatTrack& t : _floatTracks) last = std::max(last, t.curve.keys().back().time);
  for (const AnimationEvent& e : _events) last = std::max(last, e.time);
  return last;
}

namespace {

using animation_json::Fail;
using nlohmann::json;

// Either sign of infinity ends up as a step, because BuildSegments only asks whether a tangent is
// infinite.
float ReadTangent(const json& v, std::string_view file, std::string_view where) {
  if (v.is_number()) return v.get<float>();
  if (v.is_string()) {
    const std::string s = v.get<std::string>();
    if (s == "inf" || s == "step") return std::numeric_limits<float>::infinity();
    if (s == "-inf") return -std::numeric_limits<float>::infinity();
  }
  Fail(file, std::string(where) + ": a tangent is a number, \"inf\" or \"step\"");
}

// Keys without tangents are only marked while reading, since a smooth slope also needs the key
// that follows. Once the curve is built, the marked keys are smoothed and tangents given in the
// data stay as written.
AnimationCurve ReadCurve(const json& keys, std::string_view file, const std::string& where) {
  if (!keys.is_array() || keys.empty()) Fail(file, where + ": \"keys\" must be a non-empty array");
  std::vector<Keyframe> out;
  std::vector<bool> smooth;
  out.reserve(keys.size());
  for (const json& k : keys) {
    Keyframe key;
    bool hasTangents = false;
    if (k.is_array()) {
      if ((k.size() != 2 && k.size() != 4) || !k[0].is_number() || !k[1].is_number()) {
        Fail(file, where + ": a key is [time, value] or [time, value, inTangent, outTangent]");
      }
      key.time = k[0].get<float>();
      key.value = k[1].get<float>();
      if (k.size() == 4) {
        key.inTangent = ReadTangent(k[2], file, where);
        key.outTangent = ReadTangent(k[3], file, where);
        hasTangents = true;
      }
    } else if (k.is_object()) {
      key.time = animation_json::Number(k, "time", file, where);
      key.value = animation_json::Number(k, "value", file, where);
      const bool hasIn = k.contains("inTangent");
      const bool hasOut = k.contains("outTangent");
      if (hasIn != hasOut) Fail(file, where + ": a key gives both tangents or neither");
      if (hasIn) {
        key.inTangent = ReadTangent(k["inTangent"], file, where);
        key.outTangent = ReadTangent(k["outTangent"], file, where);
        hasTangents = true;
      }
    } else {
      Fail(file, where + ": a key is an array or an object");
    }
    // A number such as 1e39 is valid JSON but does not fit a float, so the check is made on the
    // converted values.
    if (!std::isfinite(key.time) || !std::isfinite(key.value))
      Fail(file, where + ": key time and value must be finite");
    // Equal times pass, which allows a jump in value. Refusing earlier times also means the sort
    // in the AnimationCurve constructor moves nothing, so smooth[i] still belongs to key i.
    if (!out.empty() && key.time < out.back().time) Fail(file, where + ": keys must be in time order");
    out.push_back(key);
    smooth.push_back(!hasTangents);
  }
  AnimationCurve curve(std::move(out));
  for (std::size_t i = 0; i < smooth.size(); ++i) {
    if (smooth[i]) curve.SmoothTangents(i);
  }
  return curve;
}

}  // namespace

std::shared_ptr<AnimationClip> AnimationClip::FromJson(std::string_view text, std::string_view fileName) {
  const json root = animation_json::Parse(text, fileName);
  auto clip = std::make_shared<AnimationClip>(
      animation_json::String(root, "name", fileName, "clip", std::string(animation_json::Stem(fileName))));
  clip->SetLooping(animation_json::Bool(root, "loop", fileName, "clip", false));

  // `root` is const, and operator[] on a const json object requires the key to exist, so contains
  // has to come first.
  if (root.contains("curves")) {
    const json& curves = root["curves"];
    if (!curves.is_array()) Fail(fileName, "\"curves\" must be an array");
    for (std::size_t i = 0; i < curves.size(); ++i) {
      const json& c = curves[i];
      const std::string where = "curve " + std::to_string(i);
      if (!c.is_object()) Fail(fileName, where + " must be an object");
      const std::string path = animation_json::String(c, "path", fileName, where, "");
      const std::string property = animation_json::RequiredString(c, "property", fileName, where);
      if (!c.contains("keys")) Fail(fileName, where + ": \"keys\" is missing");
      clip->SetCurve(path, property, ReadCurve(c["keys"], fileName, where + " (" + property + ")"));
    }
  }
  // Done after the loop because the four components arrive as separate curves in any order. The
  // shift by 3 brings the x, y, z and w bits to the bottom: x, y and z alone give a mask of 0x38,
  // here 0x7, and the clip is refused.
  for (const AnimationTransformTrack& t : clip->transformTracks()) {
    const unsigned quat = (t.channelMask >> static_cast<unsigned>(TransformChannel::RotationX)) & 0xFu;
    if (quat != 0 && quat != 0xFu) {
      Fail(fileName, "path \"" + t.path + "\": localRotation needs all of x, y, z and w");
    }
    if (t.HasQuaternion() && t.HasEuler()) {
      Fail(fileName, "path \"" + t.path + "\": localRotation and localEulerAngles cannot both be animated");
    }
  }

  if (root.contains("events")) {
    const json& events = root["events"];
    if (!events.is_array()) Fail(fileName, "\"events\" must be an array");
    for (std::size_t i = 0; i < events.size(); ++i) {
      const json& e = events[i];
      const std::string where = "event " + std::to_string(i);
      if (!e.is_object()) Fail(fileName, where + " must be an object");
      AnimationEvent event;
      event.time = animation_json::Number(e, "time", fileName, where);
      if (!std::isfinite(event.time) || event.time < 0.0f) Fail(fileName, where + ": time must be 0 or more");
      event.functionName = animation_json::RequiredString(e, "function", fileName, where);
      // Counts the argument keys present, so "float" together with "int" gives 2 and fails, where
      // the chain below would just take the first. With no key the argument stays None.
      const int arguments =
          (e.contains("string") ? 1 : 0) + (e.contains("float") ? 1 : 0) + (e.contains("int") ? 1 : 0);
      if (arguments > 1) Fail(fileName, where + ": an event takes one argument at most");
      if (e.contains("string")) {
        event.argument = AnimationEventArgument::String;
        event.stringParameter = animation_json::String(e, "string", fileName, where, "");
      } else if (e.contains("float")) {
        event.argument = AnimationEventArgument::Float;
        event.floatParameter = animation_json::Number(e, "float", fileName, where);
      } else if (e.contains("int")) {
        event.argument = AnimationEventArgument::Int;
        event.intParameter = animation_json::Int(e, "int", fileName, where, 0);
      }
      clip->AddEvent(std::move(event));
    }
  }

  // Has to follow the events, since LastKeyTime includes them: keys ending at 1.0 and an event at
  // 1.5 give a length of 1.5. If it returns 0, SetLength raises that to the minimum.
  if (root.contains("length")) {
    const float length = animation_json::Number(root, "length", fileName, "clip");
    if (!std::isfinite(length) || length <= 0.0f) Fail(fileName, "\"length\" must be above 0");
    clip->SetLength(length);
  } else {
    clip->SetLength(clip->LastKeyTime());
  }
  // Only a length given in the data can fail here, as a derived one reaches at least the last
  // event.
  for (const AnimationEvent& e : clip->events()) {
    if (e.time > clip->length()) {
      Fail(fileName, "event \"" + e.functionName + "\" lies after the end of the clip");
    }
  }
  return clip;
}

}  // namespace engine
