#pragma once
// A collider of a cruiser that ploughs through space garbage: at most every
// 0.3 s a contact plays the garbage clatter at the other object and, while the
// ship's shield is up, flashes the shield where it was struck.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class BattleCruiserController;

class SpaceGarbageCollider : public engine::Behaviour {
 public:
  static constexpr float SoundInterval = 0.3f;

 protected:
  void Start() override;
  void OnCollisionEnter(const engine::Collision& collision) override;

 private:
  float _lastSoundTime = -1000.0f;
  engine::Ref<BattleCruiserController> _owner;
};
