#pragma once
// The blade an arrow carries: on for the whole flight, so an arrow cuts what
// it passes through like a sword. On the server of a networked game its first
// step also sweeps the stretch the arrow flew since it was armed with line
// casts, so a fast arrow started inside a robot still meets it.
#include "combat/melee/BladeCutArea.h"
#include "engine/core/Ref.h"

class ArrowProjectile;

class ArrowCutArea : public BladeCutArea {
 public:
  engine::Ref<::ArrowProjectile> ArrowProjectile;

 protected:
  void FixedUpdate() override;
  void onJustEnabledDamage() override { _justEnabledDamage = true; }
  bool canClientCalculateDamage() const override { return true; }

  void rayCastAndTriggerAlongLine(const engine::Vector3& start, const engine::Vector3& end);

  bool _justEnabledDamage = false;
};
