/*
 * Draws the predicted throw for the main player by stepping the launch velocity under gravity each
 * frame. The points live in a member array that is refilled on each update while aiming.
 */
#include "combat/projectiles/GrenadeWeaponModel.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/render/LineRenderer.h"
#include "robots/FirstPersonMover.h"

void GrenadeWeaponModel::SetOwner(FirstPersonMover* owner) {
  WeaponModel::SetOwner(owner);
  _owner = owner;
}

// Moves by the current velocity first and applies gravity afterwards. With an upward speed of 10
// and gravity of -10, the heights run 0, 0.5, 0.975, as the speed drops to 9.5 after the first
// step.
void GrenadeWeaponModel::ComputeAimLine(const engine::Vector3& start, engine::Vector3 velocity,
                                        const engine::Vector3& gravity,
                                        std::array<engine::Vector3, kAimLinePoints>& points) {
  engine::Vector3 position = start;
  points[0] = position;
  for (int i = 1; i < kAimLinePoints; ++i) {
    position = position + velocity * kAimLineStep;
    velocity.y += gravity.y * kAimLineStep;
    points[static_cast<std::size_t>(i)] = position;
  }
}

void GrenadeWeaponModel::Update() {
  engine::LineRenderer* line = AimLineRenderer.get();
  if (line == nullptr) return;
  const FirstPersonMover* owner = _owner.get();
  if (owner == nullptr || !owner->IsMainPlayer() || !owner->IsAimingGrenade()) {
    // The points are cleared as well as hidden, so an old arc is not left in the renderer.
    line->SetPositionCount(0);
    line->gameObject()->SetActive(false);
    return;
  }
  line->gameObject()->SetActive(true);
  ComputeAimLine(transform()->position(), owner->GetGrenadeLaunchVelocity(), engine::Physics::gravity(), _points);
  line->SetPositions(_points);
}
