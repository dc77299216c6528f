#pragma once
// A component whose named float properties clips may animate. A clip curve on
// a property that is not a transform channel ("GlowAmount", "Intensity") is
// written, each evaluated frame, to every component of the object at the
// curve's path that derives from this interface; a component ignores the
// names it does not have.
//
//   class Glow : public Behaviour, public AnimatedFloatTarget {
//     void SetAnimatedFloat(std::string_view property, float value) override {
//       if (property == "GlowAmount") _amount = value;
//     }
//   };

#include <string_view>

namespace engine {

class AnimatedFloatTarget {
 public:
  virtual ~AnimatedFloatTarget() = default;
  virtual void SetAnimatedFloat(std::string_view property, float value) = 0;
};

}  // namespace engine
