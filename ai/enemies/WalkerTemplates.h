#pragma once
// The spider-legged walkers as robot templates ("Robots/Spidertron5000", the
// machine-gun spider walker, and "Robots/Spidertron6000", the mortar walker):
// a mortar walker on a character capsule and kinematic body, its body
// balancer, its artillery AI and a copy of its voxel body ("BodyLayout").
// The template wires the body's bones by name: "Head" turns, the
// "ProjectileSpawnPoint", "MachineGunBarrel" and "ExplosionSpawnPoint" points,
// "HeadRay" where the ground ray starts, the launch tubes on bones named
// "Tube<n>", the power crystals (weak points that list each other) and four
// legs "Leg_FR", "Leg_FL", "Leg_BR", "Leg_BL", each a chain Hip, Knee, Foot
// bent to its own target by a chain solver. Values from
// data/templates/Robots/<name>.json.

namespace engine {
class GameObject;
class TemplateValues;
}  // namespace engine

class WalkerTemplates {
 public:
  static void Register();
  // Builds a walker on `root` from its template's values.
  static void Build(engine::GameObject& root, const engine::TemplateValues& values);
};
