#pragma once
// Saw blades and the other blades and volumes that cut or throw things. A
// saw blade is a networked object its spawner creates on the server; it runs
// back and forth between two points, as a pure function of the shared server
// clock and its replicated SawBladeState (every peer computes the same place
// for the same time), cuts with its leading edge, and stops at its start once
// the level is won (then it flings pieces that rest on it). A shredder's
// blades cut from the start; a repulsor throws loose bodies away.

#include <cmath>

#include "combat/melee/BladeCutArea.h"
#include "core/util/MinMaxRange.h"
#include "core/util/Rotator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/net/EntityBehaviour.h"
#include "levels/objects/LevelEditorFields.h"
#include "net/schema/states/SawBladeState.h"

namespace engine::net {
class NetSession;
}

class SawBlade : public engine::net::EntityBehaviourOf<SawBladeState> {
 public:
  struct Placement {
    engine::Vector3 position;
    bool movingBack = false;
  };

  engine::Ref<BladeCutArea> FrontBladeArea;
  engine::Ref<BladeCutArea> BackBladeArea;
  engine::Ref<Rotator> BladeRotator;

  // Where the spawner places the blade: StartOffsetFraction along the path.
  static engine::Vector3 GetStartingPosition(const ISawBladeState& s) {
    return s.StartPosition() + (s.EndPosition() - s.StartPosition()) * s.StartOffsetFraction();
  }
  // The blade at server time now (plus the network frame's delta); a move time
  // of 0 keeps it where it was placed.
  static Placement GetPlacementForTime(const ISawBladeState& s, float serverTime, float deltaTime) {
    const float moveTime = s.MoveTime();
    if (moveTime == 0.0f || std::isnan(moveTime)) return {GetStartingPosition(s), false};
    const float t = moveTime * s.StartOffsetFraction() + (serverTime - s.StartServerTime() + deltaTime);
    const bool back = std::fmod(std::fabs(std::floor(t / moveTime)), 2.0f) == 1.0f;
    const float r = t - std::floor(t / moveTime) * moveTime;
    const engine::Vector3 p = (s.EndPosition() - s.StartPosition()) / moveTime * r;
    return {back ? s.EndPosition() - p : s.StartPosition() + p, back};
  }

  // Once the level is won: stop the next time it is back at its start (unless exempt).
  void StopWhenReturnedToStart() {
    if (!_disableStopAtEndOfLevel) _shouldStopWhenReturnedToStart = true;
  }
  void SetDisableStopAtEndOfLevel(bool value) { _disableStopAtEndOfLevel = value; }
  void UpdateTransformFromState();
  bool IsStopped() const { return !enabled() && _hasStopped; }

  // The object templates the three network templates are built from.
  // The three blades a spawner chooses between, each with its own model and tuning.
  enum class Kind { Plain, MindSpace, CeilingHolder };
  static const engine::Template& ObjectTemplate(Kind kind = Kind::Plain);
  static void RegisterWith(engine::net::NetSession& session);

  void Attached() override;
  void Detached() override { _isDetached = true; }

 protected:
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  void onSectionIDChanged();

  bool _shouldStopWhenReturnedToStart = false;
  bool _disableStopAtEndOfLevel = false;
  bool _wasMovingTowardsEnd = false;
  bool _isDetached = false;
  bool _hasMoved = false;
  bool _hasStopped = false;
};

class SawBladeSpawner : public engine::Behaviour, public IHasLevelEditorFields {
 public:
  float TravelDistance = 10.0f;
  float MoveTime = 4.0f;
  float OffsetFraction = 0.0f;
  bool UseTravelDistanceValue = true;
  bool IsMindSpaceSawblade = false;
  bool IsStoryModeCeilingSawblade = false;
  engine::Ref<engine::Transform> MoveToTransform;
  engine::Ref<engine::Transform> PathCube;
  bool StopAtEndOfLevel = true;

  engine::Vector3 GetEndPositionWorld() const;

  VORNAK_LEVEL_EDITOR_FIELDS(SawBladeSpawner)

 protected:
  void Start() override;
  void Update() override;

 private:
  void placeHazardMarkers(const engine::Vector3& from, const engine::Vector3& to) const;

  float _lastObservedTravelDistance = -1.0f;
};

class ShredderBlade : public engine::Behaviour {
 public:
  std::vector<engine::Ref<BladeCutArea>> BladeCutAreas;

 protected:
  void Start() override;
};

class RepulseRigidBodyOnTrigger : public engine::Behaviour {
 public:
  MinMaxRange VerticalVelocity{8.0f, 12.0f};
  MinMaxRange HorizontalVelocity{4.0f, 8.0f};

 protected:
  void OnTriggerEnter(engine::Collider& other) override;
};
