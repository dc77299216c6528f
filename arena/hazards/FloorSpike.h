#pragma once
// A blade that shoots up out of the floor, cuts while it rises and sinks
// back, timed by the network server's clock so every peer shows the same
// spike at the same height. FloorSpikeArea marks floor (its collider's
// bounds) where the spike plane may raise spikes.

#include "combat/melee/BladeCutArea.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "voxels/bodyparts/FireType.h"

namespace engine {
class GameObject;
}

class FloorSpike : public engine::Behaviour {
 public:
  // Lowered and raised local heights, as offsets from where it was placed.
  float MinY = -1.0f;
  float MaxY = 0.0f;
  float UpTime = 0.2f;
  float DownTime = 0.5f;
  ::FireType FireType = ::FireType::None;

  // Gives a spike's object its blade: a trigger volume `width` across and
  // `depth` deep from its base up to its tips `height` above it, cutting with
  // the line of its tips.
  static BladeCutArea* AddBlade(engine::GameObject& spike, float width, float height, float depth);
  // Starts a stab at that network server time.
  void StabUpWithStartTime(float startTime);
  void SetLocalStartPositionY(float y) { _localStartPositionY = y; }
  bool IsCutting() const;

 protected:
  void Awake() override;
  void Update() override;

 private:
  float _startTime = 0.0f;
  bool _wasSpikingUp = false;
  engine::Ref<BladeCutArea> _bladeCutArea;
  float _localStartPositionY = 0.0f;
};

class FloorSpikeArea : public engine::Behaviour {};
