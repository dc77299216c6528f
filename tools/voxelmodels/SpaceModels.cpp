#include "tools/voxelmodels/SpaceModels.h"

#include <cmath>

namespace voxelmodels {
namespace {

using engine::Color32;
using engine::Vector3;

const Color32 kHull(120, 126, 138, 255);
const Color32 kHullDark(58, 62, 72, 255);
const Color32 kGlass(90, 220, 255, 255);
const Color32 kEngineGlow(255, 150, 60, 255);
const Color32 kGun(40, 42, 48, 255);
const Color32 kRock(105, 92, 80, 255);
const Color32 kRockDark(70, 60, 52, 255);

struct CruiserLook {
  const char* kind;
  Color32 stripe;
};

// The kinds' stripes: the player's conquered ship, the empire's five kinds and the humans'.
const CruiserLook kLooks[] = {
    {"Player", Color32(235, 235, 240, 255)}, {"Empire", Color32(200, 40, 35, 255)},
    {"Gatling", Color32(235, 130, 30, 255)}, {"Sniper", Color32(150, 60, 210, 255)},
    {"Ram", Color32(235, 200, 40, 255)},     {"Missiles", Color32(60, 190, 80, 255)},
    {"Human", Color32(40, 110, 220, 255)},
};

// The hull: 12 by 4 by 20 units, a rounded slab narrowing to the nose (+z),
// a dark keel and the kind's stripe along the back. Pivot: its centre.
ModelBuilder Hull(const CruiserLook& look) {
  ModelBuilder m(std::string("CruiserHull") + look.kind, 24, 8, 40);
  m.Paint(
      [](float x, float y, float z) {
        const float half = z < 26.0f ? 12.0f : 12.0f * (1.0f - (z - 26.0f) / 16.0f);  // the nose narrows
        return std::fabs(x - 12.0f) <= half && y >= 1.0f && y <= 7.0f;
      },
      kHull);
  m.Paint(ModelBuilder::Box({7, 0, 2}, {17, 2, 34}), kHullDark);
  m.Paint(ModelBuilder::Box({11, 6, 0}, {13, 8, 34}), look.stripe);
  m.Paint(ModelBuilder::Box({0, 3, 6}, {24, 4, 20}), look.stripe);
  m.Carve(
      [](float x, float, float z) { return z > 26.0f && std::fabs(x - 12.0f) > 12.0f * (1.0f - (z - 26.0f) / 16.0f); });
  return std::move(m.SetPivot({12, 4, 20}));
}

// The command bridge on the back of the hull, its windows toward the nose.
ModelBuilder Bridge() {
  ModelBuilder m("CruiserBridge", 8, 6, 8);
  m.Paint(ModelBuilder::RoundedBox({0, 0, 0}, {8, 6, 8}, 1.5f), kHull);
  m.Paint(ModelBuilder::Box({1, 3, 7}, {7, 5, 8}), kGlass);
  return std::move(m.SetPivot({4, 0, 4}));
}

// An engine pod along z, its exhaust glowing at the back. Pivot: its front end.
ModelBuilder Engine() {
  ModelBuilder m("CruiserEngine", 6, 6, 10);
  m.Paint(ModelBuilder::Cylinder(2, 3, 3, 3, 0, 10), kHullDark);
  m.Paint(ModelBuilder::Cylinder(2, 3, 3, 2, 0, 1), kEngineGlow);
  return std::move(m.SetPivot({3, 3, 10}));
}

// A laser cannon: a barrel along +z with a glowing muzzle. Pivot: its back end.
ModelBuilder LaserCannon() {
  ModelBuilder m("CruiserLaserCannon", 3, 3, 12);
  m.Paint(ModelBuilder::Box({0, 0, 0}, {3, 3, 4}), kGun);
  m.Paint(ModelBuilder::Cylinder(2, 1.5f, 1.5f, 1.2f, 3, 12), kHull);
  m.Paint(ModelBuilder::Cylinder(2, 1.5f, 1.5f, 0.8f, 11, 12), Color32(255, 60, 50, 255));
  return std::move(m.SetPivot({1.5f, 1.5f, 0}));
}

// A gatling gun: four barrels along +z on a housing. Pivot: its back end.
ModelBuilder Gatling() {
  ModelBuilder m("CruiserGatling", 4, 4, 8);
  m.Paint(ModelBuilder::RoundedBox({0, 0, 0}, {4, 4, 3}, 1), kGun);
  for (const float a : {1.0f, 3.0f})
    for (const float b : {1.0f, 3.0f}) m.Paint(ModelBuilder::Cylinder(2, a, b, 0.6f, 2, 8), kHull);
  return std::move(m.SetPivot({2, 2, 0}));
}

// A missile launcher wing: a flat rack with its tube open toward +z.
ModelBuilder Launcher() {
  ModelBuilder m("CruiserLauncher", 6, 3, 8);
  m.Paint(ModelBuilder::Box({0, 0, 0}, {6, 1, 8}), kHullDark);
  m.Paint(ModelBuilder::Cylinder(2, 3, 2, 1, 1, 8), kGun);
  return std::move(m.SetPivot({3, 0, 4}));
}

// An anti-missile turret: a dome with a short barrel toward +z.
ModelBuilder Turret() {
  ModelBuilder m("CruiserTurret", 5, 4, 8);
  m.Paint(ModelBuilder::Sphere({2.5f, 0, 2.5f}, 2.5f), kHullDark);
  m.Paint(ModelBuilder::Box({2, 1, 2}, {3, 2, 8}), kGun);
  return std::move(m.SetPivot({2.5f, 0, 2.5f}));
}

// A lumpy rock, 8 units across. Pivot: its centre.
ModelBuilder AsteroidRock() {
  ModelBuilder m("Asteroid", 16, 14, 16);
  m.Paint(
      [](float x, float y, float z) {
        const float dx = x - 8.0f, dy = (y - 7.0f) * 1.15f, dz = z - 8.0f;
        const float r = 7.2f + 0.9f * std::sin(x * 0.9f) * std::cos(z * 0.7f) + 0.6f * std::sin(y * 1.3f);
        return dx * dx + dy * dy + dz * dz <= r * r;
      },
      kRock);
  m.Paint(ModelBuilder::Sphere({5, 9, 11}, 2.0f), kRockDark);
  m.Carve(ModelBuilder::Sphere({11, 4, 3}, 2.2f));
  return std::move(m.SetPivot({8, 7, 8}));
}

// A planet at scale 1: a ball 12 units across in bands of colour; levels scale it up.
ModelBuilder Planet() {
  ModelBuilder m("Planet", 24, 24, 24);
  m.Paint(ModelBuilder::Sphere({12, 12, 12}, 12), Color32(70, 120, 190, 255));
  m.Paint(
      [](float x, float y, float z) {
        const float dx = x - 12.0f, dy = y - 12.0f, dz = z - 12.0f;
        return dx * dx + dy * dy + dz * dz <= 144.0f && std::fmod(y, 6.0f) < 2.0f;
      },
      Color32(210, 190, 140, 255));
  return std::move(m.SetPivot({12, 12, 12}));
}

// A piece of space garbage: a torn hull plate, 4 units across, with a bent
// strut and a broken pipe on it. Pivot: its centre.
ModelBuilder SpaceJunk() {
  ModelBuilder m("SpaceJunk", 8, 5, 8);
  m.Paint(
      [](float x, float y, float z) {
        const float sag = 0.12f * (x - 4.0f) * (x - 4.0f) * 0.25f;
        const bool torn = x + z > 13.0f || (x < 1.5f && z < 2.5f);
        return !torn && y >= sag && y < sag + 1.0f;
      },
      kHullDark);
  m.Paint(ModelBuilder::Box({1, 1, 3}, {7, 2, 4}), kHull);
  m.Paint(ModelBuilder::Cylinder(2, 5.5f, 1.5f, 0.9f, 3, 5), kGun);
  m.Paint(ModelBuilder::Box({2, 1, 5}, {3, 4, 6}), kEngineGlow);
  return std::move(m.SetPivot({4, 1, 4}));
}

// The repair robot: a small round body with a glowing eye and two claws.
ModelBuilder RepairRobot() {
  ModelBuilder m("SpaceRepairRobot", 8, 6, 8);
  m.Paint(ModelBuilder::RoundedBox({1, 0, 1}, {7, 5, 7}, 2), Color32(230, 200, 60, 255));
  m.Paint(ModelBuilder::Box({3, 3, 6}, {5, 4, 7}), kGlass);
  m.Paint(ModelBuilder::Box({0, 1, 5}, {1, 2, 8}), kGun);
  m.Paint(ModelBuilder::Box({7, 1, 5}, {8, 2, 8}), kGun);
  return std::move(m.SetPivot({4, 0, 4}));
}

// The missile: a body along +z with a red warhead and fins. Pivot: its centre.
ModelBuilder Missile() {
  ModelBuilder m("CruiserMissile", 5, 5, 16);
  m.Paint(ModelBuilder::Cylinder(2, 2.5f, 2.5f, 1.5f, 2, 14), kHull);
  m.Paint(ModelBuilder::Cylinder(2, 2.5f, 2.5f, 1.5f, 13, 16), Color32(200, 40, 35, 255));
  m.Paint(ModelBuilder::Box({0, 2, 1}, {5, 3, 4}), kGun);
  m.Paint(ModelBuilder::Box({2, 0, 1}, {3, 5, 4}), kGun);
  return std::move(m.SetPivot({2.5f, 2.5f, 8}));
}

// The laser beam: one unit long along +z, stretched by its holder's z scale.
ModelBuilder LaserBeam() {
  ModelBuilder m("CruiserLaserBeam", 8, 8, 10);
  m.Paint(ModelBuilder::Cylinder(2, 4, 4, 4, 0, 10), Color32(255, 70, 60, 255));
  m.Paint(ModelBuilder::Cylinder(2, 4, 4, 2, 0, 10), Color32(255, 220, 210, 255));
  return std::move(m.SetPivot({4, 4, 0}));
}

}  // namespace

std::vector<ModelBuilder> CruiserModels() {
  std::vector<ModelBuilder> models;
  for (const CruiserLook& look : kLooks) models.push_back(Hull(look));
  models.push_back(Bridge());
  models.push_back(Engine());
  models.push_back(LaserCannon());
  models.push_back(Gatling());
  models.push_back(Launcher());
  models.push_back(Turret());
  models.push_back(AsteroidRock());
  models.push_back(Planet());
  models.push_back(SpaceJunk());
  return models;
}

std::vector<ModelBuilder> SmallSpaceModels() {
  std::vector<ModelBuilder> models;
  models.push_back(RepairRobot());
  models.push_back(Missile());
  models.push_back(LaserBeam());
  return models;
}

}  // namespace voxelmodels
