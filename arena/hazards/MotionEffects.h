#pragma once
// Effects that move things: bobbing props, thrown debris, rockets that turn
// along their flight, a light burst, particles started or scaled with their
// object, bodies held still in the level editor, and a stream of objects
// travelling from a start point to an end point with random gaps.

#include <deque>
#include <vector>

#include "core/util/MinMaxRange.h"
#include "core/util/TweenHash.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"

// Bobs its local position; the offsets add up from frame to frame.
class Hover_Float_Bounce : public engine::Behaviour {
 public:
  bool Bounce_X = false;
  float Amplitude_X = 1.0f;
  bool Bounce_Y = true;
  float Amplitude_Y = 1.0f;
  bool Bounce_Z = false;
  float Amplitude_Z = 1.0f;
  float Speed = 1.0f;
  engine::Vector3 tempPos;
  bool Randomize_Positions = true;
  int RandomRangeMax = 1000;
  float Initial_Offset = 1.0f;
  int RandomRange = 0;

 protected:
  void OnEnable() override;
  void Update() override { moveStep(); }

 private:
  void moveStep();
};

class PlayPS_WhenEnabled : public engine::Behaviour {
 public:
  engine::Ref<engine::ParticleSystem> ExplosionParticleSystem;

 protected:
  void OnEnable() override;
};

// Emits in proportion to the area its target covers.
class PS_Emission_ParentScale : public engine::Behaviour {
 public:
  float EmissionRatePerArea = 5.0f;
  engine::Ref<engine::Transform> ScaleTarget;

 protected:
  void Start() override;
};

// Thrown in a random direction with a random spin when switched on.
class ThrowRandom : public engine::Behaviour {
 public:
  engine::Ref<engine::Rigidbody> rigidBody;
  bool throwObject = true;
  float distanceXZ = 3.0f;
  float distanceY = 10.0f;
  float scaleThrow = 300.0f;
  float torqueScale = 1.0f;

 protected:
  void OnEnable() override;
};

// Turns to face along its flight (straight down while nearly still).
class RocketPositionDiffRotator : public engine::Behaviour {
 protected:
  void Start() override { _positionLastFrame = transform()->position(); }
  void Update() override;

 private:
  engine::Vector3 _positionLastFrame;
};

class DisableRigidBodyInLevelEditor : public engine::Behaviour {
 protected:
  void Awake() override;
};

// A light burst: on, tweened from one intensity to another, then off.
class LightExplosion : public engine::Behaviour {
 public:
  float StartIntensity = 4.0f;
  float EndIntensity = 0.0f;
  TweenHash LightAnimationHash;
  bool AutoPlayOnStart = true;

  void PlayExplosion();

 protected:
  void Start() override;

 private:
  void onTweenEnded();
};

class TravelingObjectPool : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> EndPosition;
  float TravelTime = 10.0f;
  int NumPoolObjects = 5;
  const engine::Template* SpawnObjectTemplate = nullptr;
  bool StartDistributed = false;
  MinMaxRange SeparationVariance;
  bool DebugMode = false;

  std::size_t GetObjectsInTransitCount() const { return _objectsInTransit.size(); }
  std::size_t GetUnusedCount() const { return _unusedPoolObjects.size(); }

 protected:
  void Start() override;
  void Update() override;

 private:
  void refreshMetrics();
  void refreshPoolSize();
  void drawNextSeparation() { _nextSeparationDistance = _carSeparationDistance + SeparationVariance.GetRandomValue(); }
  void putInTransit(engine::GameObject* object, const engine::Vector3& at);

  std::deque<engine::Ref<engine::GameObject>> _unusedPoolObjects;
  std::vector<engine::Ref<engine::GameObject>> _objectsInTransit;
  engine::Vector3 _totalTravelVector;
  float _startToEndDistance = 0.0f;
  engine::Vector3 _travelDirection;
  float _carSeparationDistance = 0.0f;
  float _nextSeparationDistance = 0.0f;
};
