/*
 * Writes the blended result of an AnimatorPlayback to transforms and float properties. Bind
 * resolves the clips' track paths once into indexes of shared targets and records each transform's
 * rest pose. Apply then starts from the rest pose, and for each layer AccumulateLayer adds up
 * weighted samples and FinishLayer merges the sums into the output; the scene is touched after the
 * last layer. The indexes run parallel to a clip's tracks, so the tracks must keep their count and
 * order until the next Bind.
 */
#include "engine/animation/AnimationBindings.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace engine {

namespace {

// These masks mirror the order of TransformChannel: bits 0 to 2 are position, 3 to 9 the seven
// rotation channels, 10 to 12 scale. Reordering the enum means changing them too.
constexpr std::uint16_t kPositionBits = 0x7u;
constexpr std::uint16_t kRotationBits = 0x3F8u;  // quaternion and Euler channels
constexpr std::uint16_t kScaleBits = 0x1C00u;
constexpr unsigned kScaleX = static_cast<unsigned>(TransformChannel::ScaleX);
constexpr unsigned kRotationX = static_cast<unsigned>(TransformChannel::RotationX);

float Channel(const AnimationTransformTrack& track, TransformChannel c, float time) {
  return track.curves[static_cast<std::size_t>(c)].Evaluate(time);
}

Quaternion Unit(const Quaternion& q) {
  const float n = Quaternion::Dot(q, q);
  // Written as a negated comparison so that NaN also falls back to identity, as a near-zero sum
  // does.
  if (!(n > 1e-12f)) return Quaternion::identity();
  const float inv = 1.0f / std::sqrt(n);
  return {q.x * inv, q.y * inv, q.z * inv, q.w * inv};
}

Quaternion Nlerp(const Quaternion& a, Quaternion b, float t) {
  // q and -q are the same rotation; flipping b when the dot product is negative makes the blend
  // take the shorter way round.
  if (Quaternion::Dot(a, b) < 0.0f) b = {-b.x, -b.y, -b.z, -b.w};
  return Unit({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t});
}

}  // namespace

void AnimationBindings::Clear() {
  _targets.clear();
  _floats.clear();
  _clips.clear();
  _bound = false;
}

// One target per transform lets different clips and layers add into the same sums. The rest pose
// is the one found at the first request after Clear, so binding in mid-animation would take the
// animated pose as rest.
int AnimationBindings::TargetFor(Transform& t) {
  for (std::size_t i = 0; i < _targets.size(); ++i) {
    if (_targets[i].transform.get() == &t) return static_cast<int>(i);
  }
  Target target;
  target.transform = &t;
  target.restPosition = t.localPosition();
  target.restRotation = t.localRotation();
  target.restEuler = t.localEulerAngles();
  target.restScale = t.localScale();
  _targets.push_back(target);
  return static_cast<int>(_targets.size() - 1);
}

void AnimationBindings::Bind(Transform& root, const std::vector<std::shared_ptr<const AnimationClip>>& clips) {
  Clear();
  std::vector<Transform*> floatOwners;  // parallel to _floats
  for (const auto& clip : clips) {
    if (!clip) continue;
    ClipBinding binding;
    binding.clip = clip.get();
    for (const AnimationTransformTrack& track : clip->transformTracks()) {
      Transform* t = track.path.empty() ? &root : root.Find(track.path);
      // A path that finds nothing still gets an entry, -1, to keep this list parallel to the
      // clip's tracks.
      binding.tracks.push_back(t != nullptr ? TargetFor(*t) : -1);
    }
    for (const AnimationFloatTrack& track : clip->floatTracks()) {
      Transform* t = track.path.empty() ? &root : root.Find(track.path);
      int index = -1;
      if (t != nullptr) {
        for (std::size_t i = 0; i < _floats.size(); ++i) {
          // Clips that animate the same property of the same object share one entry, so their
          // values blend instead of overwriting each other.
          if (floatOwners[i] == t && _floats[i].property == track.property) index = static_cast<int>(i);
        }
        if (index < 0) {
          FloatTarget target;
          target.property = track.property;
          GameObject* object = t->gameObject();
          for (std::size_t i = 0; i < object->componentCount(); ++i) {
            Component* c = object->componentAt(i);
            if (auto* receiver = dynamic_cast<AnimatedFloatTarget*>(c)) {
              // The two lists stay in step: the component reference tells whether the object still
              // exists, the receiver is the cast pointer that gets called.
              target.components.emplace_back(c);
              target.receivers.push_back(receiver);
            }
          }
          if (!target.receivers.empty()) {
            _floats.push_back(std::move(target));
            floatOwners.push_back(t);
            index = static_cast<int>(_floats.size() - 1);
          }
        }
      }
      binding.floats.push_back(index);
    }
    _clips.push_back(std::move(binding));
  }
  _bound = true;
}

const AnimationBindings::ClipBinding* AnimationBindings::BindingOf(const AnimationClip* clip) const {
  for (const ClipBinding& b : _clips) {
    if (b.clip == clip) return &b;
  }
  return nullptr;
}

void AnimationBindings::AccumulateLayer(const AnimatorClipSample& sample, const ClipBinding& binding) {
  const float w = sample.weight;
  const float time = sample.time;
  const auto& tracks = sample.clip->transformTracks();
  for (std::size_t i = 0; i < tracks.size(); ++i) {
    const int ti = binding.tracks[i];
    if (ti < 0) continue;
    const AnimationTransformTrack& track = tracks[i];
    Target& t = _targets[static_cast<std::size_t>(ti)];
    for (unsigned c = 0; c < 3; ++c) {
      if ((track.channelMask >> c) & 1u) {
        // Weights are kept per axis because a clip may key just one of them. Two clips with x at 4
        // and 8 and weights 0.75 and 0.25 give 3 + 2 = 5.
        t.position[c] += w * track.curves[c].Evaluate(time);
        t.positionWeight[c] += w;
      }
      if ((track.channelMask >> (kScaleX + c)) & 1u) {
        t.scale[c] += w * track.curves[kScaleX + c].Evaluate(time);
        t.scaleWeight[c] += w;
      }
    }
    if ((track.channelMask & kRotationBits) != 0) {
      Quaternion q;
      if (track.HasQuaternion()) {
        // Keyed quaternions are near unit length; the blend is normalised once.
        q = Quaternion{
            Channel(track, TransformChannel::RotationX, time), Channel(track, TransformChannel::RotationY, time),
            Channel(track, TransformChannel::RotationZ, time), Channel(track, TransformChannel::RotationW, time)};
      } else {
        // Euler axes without a curve keep their rest angle, so a clip that keys y alone does not
        // zero x and z.
        Vector3 e = t.restEuler;
        if (track.Has(TransformChannel::EulerX)) e.x = Channel(track, TransformChannel::EulerX, time);
        if (track.Has(TransformChannel::EulerY)) e.y = Channel(track, TransformChannel::EulerY, time);
        if (track.Has(TransformChannel::EulerZ)) e.z = Channel(track, TransformChannel::EulerZ, time);
        q = Quaternion::Euler(e);
      }
      // Keep every contribution in the hemisphere of the first.
      if (t.rotationWeight > 0.0f && Quaternion::Dot(t.rotation, q) < 0.0f) q = {-q.x, -q.y, -q.z, -q.w};
      t.rotation = {t.rotation.x + w * q.x, t.rotation.y + w * q.y, t.rotation.z + w * q.z, t.rotation.w + w * q.w};
      t.rotationWeight += w;
    }
  }
  const auto& floats = sample.clip->floatTracks();
  for (std::size_t i = 0; i < floats.size(); ++i) {
    const int fi = binding.floats[i];
    if (fi < 0) continue;
    FloatTarget& f = _floats[static_cast<std::size_t>(fi)];
    f.sum += w * floats[i].curve.Evaluate(time);
    f.weight += w;
  }
}

void AnimationBindings::FinishLayer(bool first, float layerWeight) {
  for (Target& t : _targets) {
    for (unsigned c = 0; c < 3; ++c) {
      if (t.positionWeight[c] > 0.0f) {
        const float value =
            t.position[c] + std::max(0.0f, 1.0f - t.positionWeight[c]) * t.restPosition[static_cast<int>(c)];
        float& out = t.outPosition[static_cast<int>(c)];
        // The first layer replaces the output whatever its weight. A later one moves toward its
        // own value: from 5 toward 9 at weight 0.5 gives 7.
        out = first ? value : out + (value - out) * layerWeight;
        t.outMask = static_cast<std::uint16_t>(t.outMask | (1u << c));
      }
      if (t.scaleWeight[c] > 0.0f) {
        const float value = t.scale[c] + std::max(0.0f, 1.0f - t.scaleWeight[c]) * t.restScale[static_cast<int>(c)];
        float& out = t.outScale[static_cast<int>(c)];
        out = first ? value : out + (value - out) * layerWeight;
        t.outMask = static_cast<std::uint16_t>(t.outMask | (1u << (kScaleX + c)));
      }
    }
    if (t.rotationWeight > 0.0f) {
      const Quaternion value =
          t.rotationWeight < 1.0f ? Nlerp(t.restRotation, Unit(t.rotation), t.rotationWeight) : Unit(t.rotation);
      t.outRotation = first ? value : Nlerp(t.outRotation, value, layerWeight);
      // The RotationX bit stands for the whole rotation in outMask, whether it came from
      // quaternion or Euler curves.
      t.outMask = static_cast<std::uint16_t>(t.outMask | (1u << kRotationX));
    }
    // The sums must be back at zero before the next layer accumulates.
    t.position = {};
    t.positionWeight = {};
    t.scale = {};
    t.scaleWeight = {};
    t.rotation = {0.0f, 0.0f, 0.0f, 0.0f};
    t.rotationWeight = 0.0f;
  }
  for (FloatTarget& f : _floats) {
    if (f.weight > 0.0f) {
      // Floats have no rest value, so the sum is divided by its weight: 8 keyed at weight 0.25
      // gives 2 / 0.25 = 8, not a faded value.
      const float value = f.sum / f.weight;
      // With no earlier value to blend from, a property first written by a later layer takes its
      // value in full.
      f.out = first || !f.written ? value : f.out + (value - f.out) * layerWeight;
      f.written = true;
    }
    f.sum = 0.0f;
    f.weight = 0.0f;
  }
}

void AnimationBindings::Apply(const AnimatorPlayback& playback) {
  for (Target& t : _targets) {
    t.outPosition = t.restPosition;
    t.outRotation = t.restRotation;
    t.outScale = t.restScale;
    t.outMask = 0;
    // The sum must start with four zeros; an identity's w of 1 would pull the first blend toward
    // no rotation.
    t.rotation = {0.0f, 0.0f, 0.0f, 0.0f};
  }
  for (FloatTarget& f : _floats) f.written = false;

  std::array<AnimatorClipSample, 2> samples{};
  bool first = true;
  for (int layer = 0; layer < playback.layerCount(); ++layer) {
    const float weight = playback.GetLayerWeight(layer);
    // Layer 0 is evaluated even at weight 0, since it is the base that later layers blend over.
    if (layer > 0 && weight <= 0.0f) continue;
    const int count = playback.CollectSamples(layer, samples);
    for (int i = 0; i < count; ++i) {
      if (const ClipBinding* binding = BindingOf(samples[static_cast<std::size_t>(i)].clip)) {
        AccumulateLayer(samples[static_cast<std::size_t>(i)], *binding);
      }
    }
    FinishLayer(first, weight);
    first = false;
  }

  for (Target& t : _targets) {
    if (t.outMask == 0) continue;
    Transform* transform = t.transform.get();
    if (transform == nullptr) continue;
    if ((t.outMask & (kPositionBits | (1u << kRotationX))) != 0) {
      // Axes without a curve are read back from the transform, so values set elsewhere survive. A
      // transform with an outMask of 0 is not written at all.
      Vector3 position = transform->localPosition();
      for (unsigned c = 0; c < 3; ++c) {
        if ((t.outMask >> c) & 1u) position[static_cast<int>(c)] = t.outPosition[static_cast<int>(c)];
      }
      const Quaternion rotation = (t.outMask >> kRotationX) & 1u ? t.outRotation : transform->localRotation();
      transform->SetLocalPositionAndRotation(position, rotation);
    }
    if ((t.outMask & kScaleBits) != 0) {
      Vector3 scale = transform->localScale();
      for (unsigned c = 0; c < 3; ++c) {
        if ((t.outMask >> (kScaleX + c)) & 1u) scale[static_cast<int>(c)] = t.outScale[static_cast<int>(c)];
      }
      transform->SetLocalScale(scale);
    }
  }
  for (FloatTarget& f : _floats) {
    if (!f.written) continue;
    for (std::size_t i = 0; i < f.receivers.size(); ++i) {
      // Checked just before each call, because an earlier receiver may have destroyed this
      // component.
      if (f.components[i]) f.receivers[i]->SetAnimatedFloat(f.property, f.out);
    }
  }
}

}  // namespace engine
