#pragma once
// The assistant robot that offers clones. What is here so far: its reaction
// to a melee hit, which remembers the blow's horizontal direction; its states,
// walk and adverts come with the platform code.
#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"

class Arpu : public engine::Behaviour {
 public:
  virtual void HandleArpuHit(const engine::Vector3& horizontalHitDirection) {
    _lastHitDirection = horizontalHitDirection;
    ++_timesHit;
  }
  const engine::Vector3& GetLastHitDirection() const { return _lastHitDirection; }
  int GetTimesHit() const { return _timesHit; }

 private:
  engine::Vector3 _lastHitDirection;
  int _timesHit = 0;
};
