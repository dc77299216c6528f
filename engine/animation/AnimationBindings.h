#pragma once
// The link between the clips an animated object plays and the transforms and
// float properties they drive. Bind resolves every clip path below the
// animated object once and records each bound transform's rest pose; Apply
// samples the layers of an AnimatorPlayback and writes the blended pose:
// within a layer, weights of a cross-fade blend the clips (the rest pose fills
// what a clip leaves out); each layer above the first overrides the channels
// its clips animate, by the layer's weight. Channels no clip animates are left
// alone, and a transform destroyed since binding is skipped.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimatedFloatTarget.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorPlayback.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class AnimationBindings {
 public:
  void Bind(Transform& root, const std::vector<std::shared_ptr<const AnimationClip>>& clips);
  void Clear();
  bool bound() const { return _bound; }

  void Apply(const AnimatorPlayback& playback);

  // Bound transforms (for tests and diagnostics).
  std::size_t targetCount() const { return _targets.size(); }

 private:
  struct Target {
    Ref<Transform> transform;
    Vector3 restPosition;
    Quaternion restRotation;
    Vector3 restEuler;
    Vector3 restScale;
    // One layer's sums, then the blended result.
    std::array<float, 3> position{}, positionWeight{}, scale{}, scaleWeight{};
    Quaternion rotation;
    float rotationWeight = 0.0f;
    Vector3 outPosition, outScale;
    Quaternion outRotation;
    std::uint16_t outMask = 0;  // TransformChannel bits written this frame
  };
  struct FloatTarget {
    std::string property;
    std::vector<Ref<Component>> components;
    std::vector<AnimatedFloatTarget*> receivers;  // parallel to components
    float sum = 0.0f, weight = 0.0f;
    float out = 0.0f;
    bool written = false;
  };
  struct ClipBinding {
    const AnimationClip* clip = nullptr;
    std::vector<int> tracks;  // target per transform track, -1 when the path is missing
    std::vector<int> floats;  // float target per float track, -1 when nothing receives it
  };

  int TargetFor(Transform& t);
  void AccumulateLayer(const AnimatorClipSample& sample, const ClipBinding& binding);
  void FinishLayer(bool first, float layerWeight);
  const ClipBinding* BindingOf(const AnimationClip* clip) const;

  std::vector<Target> _targets;
  std::vector<FloatTarget> _floats;
  std::vector<ClipBinding> _clips;
  bool _bound = false;
};

}  // namespace engine
