#pragma once
// The grenade weapon on a robot's model: while the main player aims a
// grenade, a line shows the throw's free flight for 2.45 seconds.
#include <array>

#include "combat/melee/WeaponModel.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class LineRenderer;
}

class GrenadeWeaponModel : public WeaponModel {
 public:
  static constexpr int kAimLinePoints = 50;
  static constexpr float kAimLineStep = 0.05f;

  engine::Ref<engine::LineRenderer> AimLineRenderer;

  void SetOwner(FirstPersonMover* owner) override;
  // The line's points for a throw from `start` at `velocity` under `gravity`.
  static void ComputeAimLine(const engine::Vector3& start, engine::Vector3 velocity, const engine::Vector3& gravity,
                             std::array<engine::Vector3, kAimLinePoints>& points);

 protected:
  void Update() override;

  engine::Ref<FirstPersonMover> _owner;
  std::array<engine::Vector3, kAimLinePoints> _points{};
};
