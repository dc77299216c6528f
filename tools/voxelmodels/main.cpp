// Writes our own voxel models (the parts of a humanoid test robot, its
// weapons, the hazards, online play's pads and a few props) into data/models/, one JSON model
// file each, plus the robot's assembly of parts. Usage: vornak-voxelmodels [output folder]

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tools/voxelmodels/HazardModels.h"
#include "tools/voxelmodels/ModelBuilder.h"
#include "tools/voxelmodels/OnlineModels.h"
#include "tools/voxelmodels/SpaceModels.h"
#include "tools/voxelmodels/StoryModels.h"
#include "voxels/VoxelModel.h"

namespace {

using engine::Color32;
using engine::Vector3;
using voxelmodels::ModelBuilder;

const Color32 kPlate(182, 187, 198, 255);
const Color32 kAccent(40, 110, 220, 255);
const Color32 kJoint(55, 58, 66, 255);
const Color32 kVisor(60, 230, 255, 255);
const Color32 kCore(225, 55, 40, 255);
const Color32 kSteel(210, 214, 222, 255);
const Color32 kGold(220, 175, 60, 255);
const Color32 kWood(140, 95, 55, 255);
const Color32 kDarkWood(95, 62, 35, 255);
const Color32 kStone(150, 148, 140, 255);
const Color32 kFireBlade(255, 140, 60, 255);
const Color32 kFireGlow(255, 110, 25, 255);
const Color32 kEmberSteel(120, 70, 60, 255);
const Color32 kEmpGlow(80, 200, 255, 255);
const Color32 kLaser(255, 60, 50, 255);
const Color32 kShell(70, 74, 80, 255);
const Color32 kGarbageHappy(235, 190, 45, 255);
const Color32 kGarbageAngry(170, 45, 40, 255);
const Color32 kCrystal(110, 255, 170, 255);
const Color32 kFireRaptor(150, 60, 35, 255);
const Color32 kLaserRaptor(60, 70, 120, 255);
const Color32 kArmor(96, 104, 118, 255);

ModelBuilder Head() {
  ModelBuilder m("Head", 10, 11, 10);
  m.Paint(ModelBuilder::RoundedBox({0, 0, 0}, {10, 10, 10}, 2.5f), kPlate);
  m.Paint(ModelBuilder::Box({1, 0, 1}, {9, 2, 9}), kJoint);               // neck ring
  m.Paint(ModelBuilder::Box({1.5f, 5, 8.5f}, {8.5f, 7.5f, 10}), kVisor);  // eye strip, facing +z
  m.Paint(ModelBuilder::Cylinder(1, 7.5f, 5, 0.6f, 9, 11), kAccent);      // antenna
  return std::move(m.SetPivot({5, 0, 5}));
}

ModelBuilder Torso() {
  ModelBuilder m("Torso", 16, 14, 10);
  m.Paint(ModelBuilder::RoundedBox({0, 2, 0}, {16, 14, 10}, 3), kPlate);
  m.Paint(ModelBuilder::RoundedBox({3, 0, 1}, {13, 4, 9}, 1.5f), kJoint);     // waist
  m.Paint(ModelBuilder::RoundedBox({3, 6, 8}, {13, 13, 10}, 1.5f), kAccent);  // chest plate
  m.Paint(ModelBuilder::Cylinder(2, 8, 9.5f, 1.8f, 8, 10), kCore);            // power core
  return std::move(m.SetPivot({8, 0, 5}));
}

ModelBuilder Spine() {
  ModelBuilder m("Spine", 12, 6, 8);
  m.Paint(ModelBuilder::RoundedBox({0, 0, 0}, {12, 6, 8}, 2), kJoint);
  m.Paint(ModelBuilder::Box({4, 4, 7}, {8, 6, 8}), kAccent);
  return std::move(m.SetPivot({6, 3, 4}));
}

ModelBuilder Arm(const char* name) {
  ModelBuilder m(name, 5, 21, 5);
  m.Paint(ModelBuilder::Capsule({2.5f, 18, 2.5f}, {2.5f, 12, 2.5f}, 2.4f), kPlate);  // upper arm
  m.Paint(ModelBuilder::Sphere({2.5f, 10.5f, 2.5f}, 2.0f), kJoint);                  // elbow
  m.Paint(ModelBuilder::Capsule({2.5f, 9, 2.5f}, {2.5f, 4, 2.5f}, 2.2f), kAccent);   // forearm
  m.Paint(ModelBuilder::RoundedBox({0.5f, 0, 0.5f}, {4.5f, 3, 4.5f}, 1), kJoint);    // hand
  return std::move(m.SetPivot({2.5f, 21, 2.5f}));
}

ModelBuilder Leg(const char* name) {
  ModelBuilder m(name, 6, 24, 9);
  m.Paint(ModelBuilder::Capsule({3, 21, 3}, {3, 14, 3}, 2.8f), kPlate);      // thigh
  m.Paint(ModelBuilder::Sphere({3, 12.5f, 3}, 2.3f), kJoint);                // knee
  m.Paint(ModelBuilder::Capsule({3, 11, 3}, {3, 4, 3}, 2.6f), kAccent);      // shin
  m.Paint(ModelBuilder::RoundedBox({0.5f, 0, 0}, {5.5f, 3, 9}, 1), kJoint);  // foot, toes toward +z
  return std::move(m.SetPivot({3, 24, 3}));
}

ModelBuilder ShoulderPad(const char* name) {
  ModelBuilder m(name, 7, 5, 7);
  m.Paint(ModelBuilder::RoundedBox({0, 0, 0}, {7, 5, 7}, 2), kAccent);
  m.Carve(ModelBuilder::Box({1, 0, 1}, {6, 2, 6}));
  return std::move(m.SetPivot({3.5f, 2, 3.5f}));
}

// The armour the upgrade room fits and armoured enemies wear: shells one
// voxel thick and one voxel clear of the part they cover. Each has its part's
// pivot, shifted by that voxel, so that it sits where its part sits.
ModelBuilder ArmorHelmet() {
  ModelBuilder m("ArmorHelmet", 12, 12, 12);
  m.Paint(ModelBuilder::RoundedBox({0, 4.5f, 0}, {12, 11.5f, 12}, 2.5f), kArmor);
  m.Carve(ModelBuilder::Box({1, 4.5f, 1}, {11, 10.5f, 11}));
  m.Carve(ModelBuilder::Box({2.5f, 5, 10.5f}, {9.5f, 8, 12}));          // the eye slit, facing +z
  m.Paint(ModelBuilder::Box({5, 10.5f, 1.5f}, {7, 12, 10.5f}), kGold);  // crest
  return std::move(m.SetPivot({6, 0, 6}));
}

ModelBuilder ArmorChestPlate() {
  ModelBuilder m("ArmorChestPlate", 18, 14, 12);
  m.Paint(ModelBuilder::RoundedBox({0, 5, 0}, {18, 13.5f, 12}, 2), kArmor);
  m.Carve(ModelBuilder::Box({1, 5, 1}, {17, 13.5f, 11}));
  m.Paint(ModelBuilder::Box({5, 8.5f, 11}, {13, 12, 12}), kGold);  // chest emblem
  return std::move(m.SetPivot({9, 0, 6}));
}

ModelBuilder ArmorArmGuard() {
  ModelBuilder m("ArmorArmGuard", 7, 21, 7);
  m.Paint(ModelBuilder::Box({0, 3.5f, 0}, {7, 9.5f, 7}), kArmor);  // forearm
  m.Carve(ModelBuilder::Box({1, 3.5f, 1}, {6, 9.5f, 6}));
  m.Paint(ModelBuilder::Box({0, 12, 0}, {7, 17, 7}), kArmor);  // upper arm
  m.Carve(ModelBuilder::Box({1, 12, 1}, {6, 17, 6}));
  m.Paint(ModelBuilder::Box({0, 8.5f, 0}, {7, 9.5f, 7}), kGold);
  return std::move(m.SetPivot({3.5f, 21, 3.5f}));
}

ModelBuilder ArmorLegGuard() {
  ModelBuilder m("ArmorLegGuard", 8, 24, 8);
  m.Paint(ModelBuilder::Box({0, 4, 0}, {8, 11.5f, 8}), kArmor);  // shin
  m.Carve(ModelBuilder::Box({1, 4, 1}, {7, 11.5f, 7}));
  m.Paint(ModelBuilder::Box({0, 14, 0}, {8, 21, 8}), kArmor);  // thigh
  m.Carve(ModelBuilder::Box({1, 14, 1}, {7, 21, 7}));
  m.Paint(ModelBuilder::Box({2, 11.5f, 7}, {6, 14, 8}), kGold);  // knee cap, in front (+z)
  return std::move(m.SetPivot({4, 24, 4}));
}

ModelBuilder Sword() {
  ModelBuilder m("Sword", 7, 42, 3);
  m.Paint(ModelBuilder::Box({2, 0, 0.5f}, {5, 8, 2.5f}), kJoint);  // grip
  m.Paint(ModelBuilder::Box({0, 8, 0}, {7, 10, 3}), kGold);        // guard
  m.Paint(ModelBuilder::Box({2, 10, 1}, {5, 40, 2}), kSteel);      // blade
  m.Paint(ModelBuilder::Box({3, 40, 1}, {4, 42, 2}), kSteel);      // point
  return std::move(m.SetPivot({3.5f, 4, 1.5f}));
}

ModelBuilder Hammer() {
  ModelBuilder m("Hammer", 12, 30, 8);
  m.Paint(ModelBuilder::Cylinder(1, 4, 6, 1.2f, 0, 24), kDarkWood);          // handle
  m.Paint(ModelBuilder::RoundedBox({0, 22, 0}, {12, 30, 8}, 1.5f), kSteel);  // head
  m.Paint(ModelBuilder::Box({5, 24, 0}, {7, 28, 8}), kAccent);
  return std::move(m.SetPivot({6, 4, 4}));
}

ModelBuilder Spear() {
  ModelBuilder m("Spear", 5, 48, 5);
  m.Paint(ModelBuilder::Cylinder(1, 2.5f, 2.5f, 1.0f, 0, 38), kDarkWood);
  m.Paint(ModelBuilder::Cone({2.5f, 38, 2.5f}, 2.5f, 10), kSteel);
  return std::move(m.SetPivot({2.5f, 12, 2.5f}));
}

ModelBuilder Bow() {
  ModelBuilder m("Bow", 3, 36, 12);
  m.Paint(
      [](float x, float y, float z) {  // an arc bulging toward +z
        const float dy = y - 18, dz = z + 10;
        const float r = std::sqrt(dy * dy + dz * dz);
        return x >= 0.5f && x <= 2.5f && r >= 19 && r <= 21 && z >= 0;
      },
      kWood);
  m.Paint(ModelBuilder::Box({1, 15, 9}, {2, 21, 12}), kJoint);  // grip
  m.Paint(ModelBuilder::Box({1, 1, 0}, {2, 35, 1}), kSteel);    // string
  return std::move(m.SetPivot({1.5f, 18, 10}));
}

ModelBuilder Shield() {
  ModelBuilder m("Shield", 14, 16, 3);
  m.Paint(ModelBuilder::RoundedBox({0, 0, 0}, {14, 16, 3}, 1.5f), kPlate);
  m.Paint(ModelBuilder::RoundedBox({2, 2, 1}, {12, 14, 3}, 1.5f), kAccent);
  m.Paint(ModelBuilder::Cylinder(2, 7, 8, 2, 2, 3), kGold);
  return std::move(m.SetPivot({7, 8, 0}));
}

// A sword blade of the given proportions, its runes (the glow the robot's
// favourite colour recolours) down the middle.
ModelBuilder SwordOf(const char* name, int width, int length, Color32 blade, Color32 glow) {
  const float w = static_cast<float>(width), l = static_cast<float>(length);
  const float mid = w / 2;
  ModelBuilder m(name, width, length, 3);
  m.Paint(ModelBuilder::Box({mid - 1.5f, 0, 0.5f}, {mid + 1.5f, 8, 2.5f}), kJoint);  // grip
  m.Paint(ModelBuilder::Box({0, 8, 0}, {w, 10, 3}), kGold);                          // guard
  m.Paint(ModelBuilder::Box({mid - 1.5f - (w - 7) / 4, 10, 1}, {mid + 1.5f + (w - 7) / 4, l - 2, 2}), blade);
  m.Paint(ModelBuilder::Box({mid - 0.5f, l - 2, 1}, {mid + 0.5f, l, 2}), blade);  // point
  m.Paint(ModelBuilder::Box({mid - 0.5f, 12, 1}, {mid + 0.5f, l - 6, 2}), glow);  // runes
  return std::move(m.SetPivot({mid, 4, 1.5f}));
}

ModelBuilder HammerOf(const char* name, Color32 head, Color32 glow) {
  ModelBuilder m(name, 12, 30, 8);
  m.Paint(ModelBuilder::Cylinder(1, 4, 6, 1.2f, 0, 24), kDarkWood);
  m.Paint(ModelBuilder::RoundedBox({0, 22, 0}, {12, 30, 8}, 1.5f), head);
  m.Paint(ModelBuilder::Box({5, 24, 0}, {7, 28, 8}), glow);
  return std::move(m.SetPivot({6, 4, 4}));
}

ModelBuilder FireSpear() {
  ModelBuilder m("FireSpear", 5, 48, 5);
  m.Paint(ModelBuilder::Cylinder(1, 2.5f, 2.5f, 1.0f, 0, 38), kDarkWood);
  m.Paint(ModelBuilder::Cylinder(1, 2.5f, 2.5f, 1.3f, 34, 38), kFireGlow);
  m.Paint(ModelBuilder::Cone({2.5f, 38, 2.5f}, 2.5f, 10), kFireBlade);
  return std::move(m.SetPivot({2.5f, 12, 2.5f}));
}

// An arrow along +z: shaft, head at the front, fletching at the back.
ModelBuilder ArrowOf(const char* name, Color32 head) {
  ModelBuilder m(name, 3, 3, 12);
  m.Paint(ModelBuilder::Box({1, 1, 0}, {2, 2, 10}), kWood);
  m.Paint(ModelBuilder::Box({0, 0, 10}, {3, 3, 11}), head);
  m.Paint(ModelBuilder::Box({1, 1, 11}, {2, 2, 12}), head);
  m.Paint(ModelBuilder::Box({0, 1, 0}, {3, 2, 2}), kAccent);
  m.Paint(ModelBuilder::Box({1, 0, 0}, {2, 3, 2}), kAccent);
  return std::move(m.SetPivot({1.5f, 1.5f, 6}));
}

ModelBuilder MortarShell() {
  ModelBuilder m("MortarShell", 6, 7, 6);
  m.Paint(ModelBuilder::Capsule({3, 2.5f, 3}, {3, 4.5f, 3}, 2.8f), kShell);
  m.Paint(ModelBuilder::Cylinder(1, 3, 3, 3.0f, 3, 4), kCore);
  return std::move(m.SetPivot({3, 3.5f, 3}));
}

ModelBuilder ConstructionCube() {
  ModelBuilder m("ConstructionCube", 3, 3, 3);
  m.Paint(ModelBuilder::Box({0, 0, 0}, {3, 3, 3}), kAccent);
  m.Paint(ModelBuilder::Box({1, 1, 1}, {2, 2, 2}), kVisor);
  return std::move(m.SetPivot({1.5f, 1.5f, 1.5f}));
}

// The scaffolding a robot hangs in while the arena builds it: four corner
// posts and two rings, fitted around the robot's spine.
ModelBuilder ConstructionScaffold() {
  ModelBuilder m("ConstructionScaffold", 14, 24, 14);
  for (const float x : {0.0f, 13.0f})
    for (const float z : {0.0f, 13.0f}) m.Paint(ModelBuilder::Box({x, 0, z}, {x + 1, 24, z + 1}), kJoint);
  for (const float y : {4.0f, 20.0f}) {
    m.Paint(ModelBuilder::Box({0, y, 0}, {14, y + 1, 1}), kAccent);
    m.Paint(ModelBuilder::Box({0, y, 13}, {14, y + 1, 14}), kAccent);
    m.Paint(ModelBuilder::Box({0, y, 0}, {1, y + 1, 14}), kAccent);
    m.Paint(ModelBuilder::Box({13, y, 0}, {14, y + 1, 14}), kAccent);
  }
  return std::move(m.SetPivot({7, 14, 7}));
}

// A beam one unit long along +y from its pivot, stretched by its holder's y scale.
ModelBuilder LaserBeam() {
  ModelBuilder m("LaserBeam", 3, 10, 3);
  m.Paint(ModelBuilder::Cylinder(1, 1.5f, 1.5f, 1.5f, 0, 10), kLaser);
  return std::move(m.SetPivot({1.5f, 0, 1.5f}));
}

// A thin beam one unit long along +z, stretched by its holder's z scale.
ModelBuilder ShootDownBeam() {
  ModelBuilder m("ShootDownBeam", 1, 1, 10);
  m.Paint(ModelBuilder::Box({0, 0, 0}, {1, 1, 10}), kLaser);
  return std::move(m.SetPivot({0.5f, 0.5f, 0}));
}

ModelBuilder Crate() {
  ModelBuilder m("Crate", 12, 12, 12);
  m.Paint(ModelBuilder::Box({0, 0, 0}, {12, 12, 12}), kWood);
  // Darker frame along the twelve edges.
  for (int axis = 0; axis < 3; ++axis) {
    for (float a : {0.0f, 11.0f})
      for (float b : {0.0f, 11.0f}) {
        Vector3 low, high;
        float* l[3] = {&low.x, &low.y, &low.z};
        float* h[3] = {&high.x, &high.y, &high.z};
        *l[axis] = 0;
        *h[axis] = 12;
        *l[(axis + 1) % 3] = a;
        *h[(axis + 1) % 3] = a + 1;
        *l[(axis + 2) % 3] = b;
        *h[(axis + 2) % 3] = b + 1;
        m.Paint(ModelBuilder::Box(low, high), kDarkWood);
      }
  }
  return std::move(m.SetPivot({6, 0, 6}));
}

ModelBuilder Barrel() {
  ModelBuilder m("Barrel", 12, 14, 12);
  m.Paint(ModelBuilder::Cylinder(1, 6, 6, 5.6f, 0, 14), kCore);
  for (float y : {2.0f, 11.0f}) m.Paint(ModelBuilder::Cylinder(1, 6, 6, 6.0f, y, y + 1), kJoint);
  return std::move(m.SetPivot({6, 0, 6}));
}

ModelBuilder Pillar() {
  ModelBuilder m("Pillar", 8, 32, 8);
  m.Paint(ModelBuilder::Cylinder(1, 4, 4, 3.2f, 0, 32), kStone);
  m.Paint(ModelBuilder::Box({0, 0, 0}, {8, 3, 8}), kStone);
  m.Paint(ModelBuilder::Box({0, 29, 0}, {8, 32, 8}), kStone);
  return std::move(m.SetPivot({4, 0, 4}));
}

// A garbage robot's round body: its shell, a face with one eye toward +z and
// a dark underside whose hook frame carries what it collects.
ModelBuilder GarbageBotBody(const char* name, Color32 shell, Color32 eye) {
  ModelBuilder m(name, 14, 12, 14);
  m.Paint(ModelBuilder::RoundedBox({0, 2, 0}, {14, 12, 14}, 4), shell);
  m.Paint(ModelBuilder::RoundedBox({1, 2, 1}, {13, 5, 13}, 2), kJoint);  // underside
  m.Paint(ModelBuilder::Cylinder(2, 7, 8, 2.6f, 12, 14), kJoint);        // eye socket
  m.Paint(ModelBuilder::Cylinder(2, 7, 8, 1.6f, 13, 14), eye);           // eye
  m.Paint(ModelBuilder::Box({3, 0, 6}, {11, 2, 8}), kJoint);             // hook frame
  m.Paint(ModelBuilder::Box({3, 0, 5}, {4, 2, 9}), kSteel);
  m.Paint(ModelBuilder::Box({10, 0, 5}, {11, 2, 9}), kSteel);
  m.Paint(ModelBuilder::Cylinder(1, 7, 7, 1.2f, 11, 12), kSteel);  // mast socket
  return std::move(m.SetPivot({7, 0, 7}));
}

// The rotor above a garbage robot: a mast, a hub and two crossed blades.
ModelBuilder GarbageBotPropeller() {
  ModelBuilder m("GarbageBotPropeller", 26, 5, 26);
  m.Paint(ModelBuilder::Cylinder(1, 13, 13, 0.9f, 0, 4), kSteel);  // mast
  m.Paint(ModelBuilder::Cylinder(1, 13, 13, 2.0f, 3, 5), kJoint);  // hub
  m.Paint(ModelBuilder::RoundedBox({0, 3, 12}, {26, 4, 14}, 0.5f), kPlate);
  m.Paint(ModelBuilder::RoundedBox({12, 3, 0}, {14, 4, 26}, 0.5f), kPlate);
  return std::move(m.SetPivot({13, 0, 13}));
}

// The spider walkers' hull: a flat rounded body with a dark belly and a
// stripe of the walker's colour.
ModelBuilder SpiderHull(const char* name, Color32 shell, Color32 stripe) {
  ModelBuilder m(name, 18, 8, 18);
  m.Paint(ModelBuilder::RoundedBox({0, 1, 0}, {18, 8, 18}, 3), shell);
  m.Paint(ModelBuilder::RoundedBox({2, 0, 2}, {16, 3, 16}, 2), kJoint);  // belly
  m.Paint(ModelBuilder::Box({0, 4, 8}, {18, 5, 10}), stripe);
  m.Paint(ModelBuilder::Box({8, 4, 0}, {10, 5, 18}), stripe);
  return std::move(m.SetPivot({9, 2, 9}));
}

// The turning head on the hull, its eye strip toward +z.
ModelBuilder SpiderTurret() {
  ModelBuilder m("SpiderTurret", 10, 6, 10);
  m.Paint(ModelBuilder::RoundedBox({0, 0, 0}, {10, 6, 10}, 2), kPlate);
  m.Paint(ModelBuilder::Box({2, 3, 9}, {8, 5, 10}), kVisor);
  return std::move(m.SetPivot({5, 0, 5}));
}

// A rotary gun whose barrels point along +z.
ModelBuilder MachineGun() {
  ModelBuilder m("MachineGun", 5, 5, 12);
  m.Paint(ModelBuilder::RoundedBox({0, 0, 0}, {5, 5, 4}, 1), kJoint);  // housing
  for (const float a : {1.5f, 3.5f})
    for (const float b : {1.5f, 3.5f}) m.Paint(ModelBuilder::Cylinder(2, a, b, 0.7f, 3, 12), kSteel);
  return std::move(m.SetPivot({2.5f, 2.5f, 0}));
}

// A mortar tube open along +z.
ModelBuilder MortarTube() {
  ModelBuilder m("MortarTube", 5, 5, 10);
  m.Paint(ModelBuilder::Cylinder(2, 2.5f, 2.5f, 2.4f, 0, 10), kShell);
  m.Paint(ModelBuilder::Cylinder(2, 2.5f, 2.5f, 2.5f, 8, 10), kAccent);  // rim
  m.Carve(ModelBuilder::Cylinder(2, 2.5f, 2.5f, 1.2f, 3, 10));
  return std::move(m.SetPivot({2.5f, 2.5f, 0}));
}

// A glowing energy crystal: a double pyramid.
ModelBuilder PowerCrystal() {
  ModelBuilder m("PowerCrystal", 5, 7, 5);
  m.Paint(
      [](float x, float y, float z) {
        const float h = 1.0f - std::fabs(y - 3.5f) / 3.5f;  // 1 at the waist, 0 at the tips
        return std::fabs(x - 2.5f) + std::fabs(z - 2.5f) <= 2.5f * h;
      },
      kCrystal);
  return std::move(m.SetPivot({2.5f, 3.5f, 2.5f}));
}

// The upper leg rises outward (+z) from the hip; the lower leg comes down
// from the knee to its foot.
ModelBuilder SpiderUpperLeg() {
  ModelBuilder m("SpiderUpperLeg", 4, 10, 14);
  m.Paint(ModelBuilder::Capsule({2, 2, 2}, {2, 8, 12}, 1.8f), kPlate);
  m.Paint(ModelBuilder::Sphere({2, 2, 2}, 1.9f), kJoint);
  return std::move(m.SetPivot({2, 2, 2}));
}

ModelBuilder SpiderLowerLeg() {
  ModelBuilder m("SpiderLowerLeg", 4, 24, 9);
  m.Paint(ModelBuilder::Capsule({2, 21, 2}, {2, 3, 6.5f}, 1.5f), kAccent);
  m.Paint(ModelBuilder::Sphere({2, 21, 2}, 1.8f), kJoint);  // knee
  m.Paint(ModelBuilder::Sphere({2, 2, 7}, 1.9f), kJoint);   // foot
  return std::move(m.SetPivot({2, 22, 2}));
}

// The raptor: a long body with a ridge of its colour, a snouted head toward
// +z, a tail tapering backward and two bent legs.
ModelBuilder RaptorBody(const char* name, Color32 hide, Color32 ridge) {
  ModelBuilder m(name, 10, 10, 20);
  m.Paint(ModelBuilder::RoundedBox({0, 0, 0}, {10, 9, 20}, 3.5f), hide);
  m.Paint(ModelBuilder::RoundedBox({3, 7, 2}, {7, 10, 18}, 1), ridge);  // saddle ridge
  m.Paint(ModelBuilder::RoundedBox({1, 0, 3}, {9, 2, 17}, 1), kJoint);  // belly
  return std::move(m.SetPivot({5, 0, 10}));
}

ModelBuilder RaptorHead(const char* name, Color32 hide, Color32 eye) {
  ModelBuilder m(name, 8, 7, 13);
  m.Paint(ModelBuilder::RoundedBox({0, 1, 0}, {8, 7, 7}, 2), hide);            // skull
  m.Paint(ModelBuilder::RoundedBox({1.5f, 0, 5}, {6.5f, 5, 13}, 1.5f), hide);  // snout
  m.Paint(ModelBuilder::Box({1.5f, 0, 7}, {6.5f, 1, 13}), kSteel);             // jaw
  m.Paint(ModelBuilder::Box({0, 4, 4}, {8, 5.5f, 6}), eye);                    // eyes
  return std::move(m.SetPivot({4, 0, 1}));
}

ModelBuilder RaptorTail(const char* name, Color32 hide) {
  ModelBuilder m(name, 6, 6, 22);
  m.Paint(
      [](float x, float y, float z) {  // a cone from the body back along -z
        const float r = 0.6f + 2.4f * z / 22.0f;
        return (x - 3) * (x - 3) + (y - 3) * (y - 3) <= r * r;
      },
      hide);
  return std::move(m.SetPivot({3, 3, 22}));
}

ModelBuilder RaptorLeg(const char* name, Color32 hide) {
  ModelBuilder m(name, 6, 22, 10);
  m.Paint(ModelBuilder::Capsule({3, 19, 3}, {3, 12, 6}, 2.6f), hide);          // thigh
  m.Paint(ModelBuilder::Capsule({3, 12, 6}, {3, 4, 2}, 1.7f), kJoint);         // shank
  m.Paint(ModelBuilder::RoundedBox({0.5f, 0, 1}, {5.5f, 2.5f, 10}, 1), hide);  // foot, claws toward +z
  m.Paint(ModelBuilder::Box({2.5f, 0, 9}, {3.5f, 1.5f, 10}), kSteel);
  return std::move(m.SetPivot({3, 22, 3}));
}

// Where each part of the test robot sits, in metres from its root (the
// ground between the feet), with the part type it plays.
const char* kRobotAssembly = R"({
 "Name": "TestRobot",
 "Parts": [
  {"PartType": "Spine", "Model": "models/Spine", "Parent": "", "Position": [0, 2.55, 0]},
  {"PartType": "Torso", "Model": "models/Torso", "Parent": "Spine", "Position": [0, 0.25, 0]},
  {"PartType": "Head", "Model": "models/Head", "Parent": "Torso", "Position": [0, 1.4, 0]},
  {"PartType": "RightArm", "Model": "models/RightArm", "Parent": "Torso", "Position": [1.05, 1.3, 0]},
  {"PartType": "LeftArm", "Model": "models/LeftArm", "Parent": "Torso", "Position": [-1.05, 1.3, 0]},
  {"PartType": "ShoulderPadR", "Model": "models/ShoulderPadR", "Parent": "RightArm", "Position": [0, 0, 0]},
  {"PartType": "ShoulderPadL", "Model": "models/ShoulderPadL", "Parent": "LeftArm", "Position": [0, 0, 0]},
  {"PartType": "RightLeg", "Model": "models/RightLeg", "Parent": "Spine", "Position": [0.35, -0.15, 0]},
  {"PartType": "LeftLeg", "Model": "models/LeftLeg", "Parent": "Spine", "Position": [-0.35, -0.15, 0]},
  {"PartType": "Weapon", "Model": "models/Sword", "Parent": "RightArm", "Position": [0, -2.0, 0.1]}
 ]
}
)";

bool Write(const std::filesystem::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  const std::filesystem::path folder = argc > 1 ? argv[1] : "data/models";
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  std::vector<ModelBuilder> models = {
      Head(),
      Torso(),
      Spine(),
      Arm("RightArm"),
      Arm("LeftArm"),
      Leg("RightLeg"),
      Leg("LeftLeg"),
      ShoulderPad("ShoulderPadR"),
      ShoulderPad("ShoulderPadL"),
      Sword(),
      Hammer(),
      Spear(),
      Bow(),
      Shield(),
      SwordOf("GreatSword", 9, 54, kSteel, kAccent),
      SwordOf("FireSword", 7, 42, kFireBlade, kFireGlow),
      SwordOf("FireGreatSword", 9, 54, kFireBlade, kFireGlow),
      HammerOf("FireHammer", kEmberSteel, kFireGlow),
      HammerOf("EMPHammer", kSteel, kEmpGlow),
      FireSpear(),
      ArrowOf("Arrow", kSteel),
      ArrowOf("FireArrow", kFireBlade),
      MortarShell(),
      ConstructionCube(),
      ConstructionScaffold(),
      LaserBeam(),
      ShootDownBeam(),
      Crate(),
      Barrel(),
      Pillar(),
      GarbageBotBody("GarbageBotBodyHappy", kGarbageHappy, kVisor),
      GarbageBotBody("GarbageBotBodyAngry", kGarbageAngry, kLaser),
      GarbageBotBody("GarbageBotBodyEscape", kShell, kFireGlow),
      GarbageBotPropeller(),
      SpiderHull("SpiderHull5000", kPlate, kLaser),
      SpiderHull("SpiderHull6000", kShell, kGold),
      SpiderTurret(),
      MachineGun(),
      MortarTube(),
      PowerCrystal(),
      SpiderUpperLeg(),
      SpiderLowerLeg(),
      RaptorBody("RaptorBodyFire", kFireRaptor, kFireGlow),
      RaptorHead("RaptorHeadFire", kFireRaptor, kFireGlow),
      RaptorTail("RaptorTailFire", kFireRaptor),
      RaptorLeg("RaptorLegFire", kFireRaptor),
      RaptorBody("RaptorBodyLaser", kLaserRaptor, kEmpGlow),
      RaptorHead("RaptorHeadLaser", kLaserRaptor, kLaser),
      RaptorTail("RaptorTailLaser", kLaserRaptor),
      RaptorLeg("RaptorLegLaser", kLaserRaptor),
      ArmorHelmet(),
      ArmorChestPlate(),
      ArmorArmGuard(),
      ArmorLegGuard(),
  };
  for (ModelBuilder& hazard : voxelmodels::HazardModels()) models.push_back(std::move(hazard));
  for (ModelBuilder& small : voxelmodels::SmallSpaceModels()) models.push_back(std::move(small));
  for (ModelBuilder& prop : voxelmodels::StoryModels()) models.push_back(std::move(prop));
  for (ModelBuilder& piece : voxelmodels::OnlineModels()) models.push_back(std::move(piece));
  const std::size_t firstCruiserModel = models.size();
  for (ModelBuilder& cruiser : voxelmodels::CruiserModels()) models.push_back(std::move(cruiser));
  const std::size_t firstCityModel = models.size();
  for (ModelBuilder& building : voxelmodels::CityModels()) models.push_back(std::move(building));
  int failures = 0;
  for (std::size_t i = 0; i < models.size(); ++i) {
    const ModelBuilder& builder = models[i];
    const Cubrix::VoxelModel model = i >= firstCityModel      ? builder.Build(voxelmodels::CityVoxelSize)
                                     : i >= firstCruiserModel ? builder.Build(voxelmodels::SpaceVoxelSize)
                                                              : builder.Build();
    const std::filesystem::path path = folder / (model.Name + ".json");
    if (!Write(path, model.ToJson())) {
      std::fprintf(stderr, "could not write %s\n", path.string().c_str());
      ++failures;
      continue;
    }
    std::printf("%-14s %2dx%2dx%2d  %5d voxels  %s\n", model.Name.c_str(), model.XSize, model.YSize, model.ZSize,
                builder.ActiveCount(), path.string().c_str());
  }
  if (!Write(folder / "TestRobot.json", kRobotAssembly)) ++failures;
  return failures == 0 ? 0 : 1;
}
