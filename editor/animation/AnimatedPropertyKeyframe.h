#pragma once
// One keyframe of an animation track: the frame it stands on and, in each
// subclass, the value the track takes there. The selected flag is the
// timeline's and is never stored.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/persistence/JsonMapping.h"
#include "engine/math/Vector3.h"

class AnimatedPropertyKeyframe {
 public:
  std::int32_t Frame = 0;

  virtual ~AnimatedPropertyKeyframe() = default;

  // A new unselected keyframe with the same frame and value; none for the base.
  virtual std::shared_ptr<AnimatedPropertyKeyframe> CreateCopy() const { return nullptr; }

  // Stores the flag and tells the timeline on every call (and that keyframes
  // were added to the selection when it is set).
  void SetSelected(bool selected);
  bool IsSelected() const { return _isSelected; }

  static bool CompareByFrameValue(const std::shared_ptr<AnimatedPropertyKeyframe>& a,
                                  const std::shared_ptr<AnimatedPropertyKeyframe>& b) {
    return a->Frame < b->Frame;
  }

 private:
  bool _isSelected = false;
};

// The shared shape of the four value keyframes.
template <class Derived, class T>
class AnimatedValueKeyframe : public AnimatedPropertyKeyframe {
 public:
  T Value{};

  std::shared_ptr<AnimatedPropertyKeyframe> CreateCopy() const override {
    auto copy = std::make_shared<Derived>();
    copy->Frame = Frame;
    copy->Value = this->Value;
    return copy;
  }
};

class AnimatedVector3Keyframe : public AnimatedValueKeyframe<AnimatedVector3Keyframe, engine::Vector3> {};
// A string keyframe's value may be null (nothing happens there).
class AnimatedStringKeyframe : public AnimatedValueKeyframe<AnimatedStringKeyframe, std::optional<std::string>> {};
class AnimatedFloatKeyframe : public AnimatedValueKeyframe<AnimatedFloatKeyframe, float> {};
class AnimatedBoolKeyframe : public AnimatedValueKeyframe<AnimatedBoolKeyframe, bool> {};

template <>
struct JsonRecordTraits<AnimatedPropertyKeyframe> {
  static constexpr std::string_view name = "AnimatedPropertyKeyframe";
  template <class V>
  static void members(V& v) {
    v.field("Frame", &AnimatedPropertyKeyframe::Frame);
  }
};

#define VORNAK_KEYFRAME_RECORD_(Kind)                         \
  template <>                                                 \
  struct JsonRecordTraits<Kind> {                             \
    static constexpr std::string_view name = #Kind;           \
    using Base = AnimatedPropertyKeyframe;                    \
    template <class V>                                        \
    static void members(V& v) {                               \
      JsonRecordTraits<AnimatedPropertyKeyframe>::members(v); \
      v.field("Value", &Kind::Value);                         \
    }                                                         \
  };
VORNAK_KEYFRAME_RECORD_(AnimatedVector3Keyframe)
VORNAK_KEYFRAME_RECORD_(AnimatedStringKeyframe)
VORNAK_KEYFRAME_RECORD_(AnimatedFloatKeyframe)
VORNAK_KEYFRAME_RECORD_(AnimatedBoolKeyframe)
#undef VORNAK_KEYFRAME_RECORD_

namespace jsonmap {
// A keyframe list is tagged by its element class, not by the holder.
template <>
inline std::string TypeTag<std::shared_ptr<AnimatedPropertyKeyframe>>() {
  return TypeTag<AnimatedPropertyKeyframe>();
}
// A track's keyframes are most of an animation's stored text: a keyframe
// written as the writer writes it is read straight into its class, any
// other through the record mapping, with the same result either way.
template <>
void Read<std::vector<std::shared_ptr<AnimatedPropertyKeyframe>>, FastJson>(
    const FastJson& in, std::vector<std::shared_ptr<AnimatedPropertyKeyframe>>& value, const JsonSettings& s);
}  // namespace jsonmap
