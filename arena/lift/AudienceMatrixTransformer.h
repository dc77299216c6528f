#pragma once
// What moves the spectators in the stands: each transformer gives a robot of
// the crowd a position and rotation offset from its seat every frame
// (swaying on noise, a travelling wave, an animated pose, turning to look
// at the player or an enemy). A transformer shared by all robots of a row
// is asked once per row.

#include <array>
#include <cstdint>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

class Character;

class AudienceMatrixTransformer : public engine::Behaviour {
 public:
  bool IsOffsetSameForEveryRobot = false;

  // Moves whenever the offsets this transformer gives may have changed. One
  // whose offsets change every frame (noise, a wave, an animation) answers
  // kChangesEveryFrame; one that changes only at known moments (turning
  // towards a point it refreshes now and then) counts them, and a row keeps
  // its robots' matrices until the count moves.
  static constexpr std::uint64_t kChangesEveryFrame = 0;
  virtual std::uint64_t OffsetsRevision() const { return kChangesEveryFrame; }

  virtual engine::Vector3 GetPositionOffset(int botIndex, const engine::Matrix4x4& startMatrix) {
    return engine::Vector3::zero();
  }
  virtual engine::Quaternion GetRotationOffset(int botIndex, const engine::Matrix4x4& startMatrix) {
    return engine::Quaternion::identity();
  }
};

// Plays an animation on its own object and hands its local pose to the robots.
class AnimationAudienceMatrixTransformer : public AudienceMatrixTransformer {
 public:
  std::string AnimationToPlay;
  bool StartAtRandomPosition = true;
  engine::Ref<engine::Animator> Animator;

  engine::Vector3 GetPositionOffset(int botIndex, const engine::Matrix4x4& startMatrix) override;
  engine::Quaternion GetRotationOffset(int botIndex, const engine::Matrix4x4& startMatrix) override;

 protected:
  void Start() override;
};

// Turns each robot towards a point, leaning at most `MaxLeanAngle`.
class LookAtPointAudienceTransformMatrix : public AudienceMatrixTransformer {
 public:
  float MaxLeanAngle = 20.0f;

  engine::Quaternion GetRotationOffset(int botIndex, const engine::Matrix4x4& startMatrix) override;
  void SetPointToLookAt(const engine::Vector3& point) {
    if (_hasPointToLookAt && point == _pointToLookAt) return;
    _pointToLookAt = point;
    _hasPointToLookAt = true;
    ++_revision;
  }
  void ClearPointToLookAt() {
    if (!_hasPointToLookAt) return;
    _hasPointToLookAt = false;
    ++_revision;
  }
  bool HasPointToLookAt() const { return _hasPointToLookAt; }
  // The offsets change with the point and the lean only.
  std::uint64_t OffsetsRevision() const override;

 private:
  engine::Vector3 _pointToLookAt;
  bool _hasPointToLookAt = false;
  // The lean is a plain field: a new one counts when the revision is read.
  mutable std::uint64_t _revision = 1;
  mutable float _revisionLean = 0.0f;
  mutable bool _revisionShared = false;
};

// Looks at the local player's robot, refreshed every `WaitBetweenPointRefreshes`.
class LookAtPlayerAudienceMatrixTransformer : public LookAtPointAudienceTransformMatrix {
 public:
  float WaitBetweenPointRefreshes = 0.5f;

 protected:
  void Update() override;

 private:
  float _timeOfNextRefresh = 0.0f;
};

// Follows one living enemy (one that walks towards the player, where any does).
class LookAtRandomRobotAudienceMatrixTransformer : public LookAtPointAudienceTransformMatrix {
 protected:
  void Update() override;

 private:
  engine::Ref<Character> _followingCharacter;
};

// Sways each robot on two-dimensional noise of time and its index.
class PerlinNoiseAudienceMatrixTransformer : public AudienceMatrixTransformer {
 public:
  float MinRotationX = -5.0f, RotationSpanX = 10.0f;
  float MinRotationY = -10.0f, RotationSpanY = 20.0f;
  float MinRotationZ = -5.0f, RotationSpanZ = 10.0f;
  float RotationMultiplierX = 1.0f, RotationMultiplierY = 1.0f, RotationMultiplierZ = 1.0f;

  engine::Quaternion GetRotationOffset(int botIndex, const engine::Matrix4x4& startMatrix) override;

 private:
  engine::Quaternion sway(int botIndex) const;

  // The noise's lattice repeats every 256 robots, so robots 256 apart sway
  // alike: within one frame each of the 256 is worked out once, however
  // many rows share the transformer. Valid while the time and the ranges
  // are those the frame's offsets were made with.
  static constexpr int kLattice = 256;
  std::array<engine::Quaternion, kLattice> _frameSway;
  std::array<std::uint32_t, kLattice> _frameSwayMade{};
  std::uint32_t _frame = 0;
  float _frameTime = 0.0f;
  std::array<float, 9> _frameRanges{};
};

// A wave travelling along the stands: robots under it rise on a half sine.
class WaveAudienceMatrixTransformer : public PerlinNoiseAudienceMatrixTransformer {
 public:
  float WaveMaxHeight = 1.0f;
  float WaveMaxWidth = 8.0f;
  float WaveStartPositionX = -60.0f;
  float WaveEndPositionX = 60.0f;
  float WaveTravelSpeed = 20.0f;

  engine::Vector3 GetPositionOffset(int botIndex, const engine::Matrix4x4& startMatrix) override;

 protected:
  void Update() override;

 private:
  float _timeElapsed = 0.0f;
  float _currentWavePositionX = 0.0f;
};
