#include "tools/voxelmodels/HazardModels.h"

#include <cmath>

namespace voxelmodels {
namespace {

using engine::Color32;
using engine::Vector3;

const Color32 kDark(48, 50, 56, 255);
const Color32 kShell(92, 96, 104, 255);
const Color32 kSteel(205, 210, 218, 255);
const Color32 kWarning(235, 180, 30, 255);
const Color32 kPadGlow(70, 210, 255, 255);
const Color32 kMagnetRed(200, 40, 35, 255);
const Color32 kMindBody(70, 40, 120, 255);
const Color32 kMindGlow(190, 90, 255, 255);
const Color32 kFlameGlow(255, 120, 30, 255);
const Color32 kLaserLens(255, 50, 40, 255);

constexpr float kPi = 3.14159265f;

// The jump pad: a dark plate 2 m square and 0.3 m high, its launch disc
// glowing in the middle inside a ring. Pivot: the middle of its underside.
ModelBuilder JumpPad() {
  ModelBuilder m("JumpPad", 20, 3, 20);
  m.Paint(ModelBuilder::RoundedBox({0, 0, 0}, {20, 3, 20}, 1), kShell);
  m.Paint(ModelBuilder::Cylinder(1, 10, 10, 8.5f, 2, 3), kDark);
  m.Paint(ModelBuilder::Cylinder(1, 10, 10, 7, 2, 3), kWarning);
  m.Paint(ModelBuilder::Cylinder(1, 10, 10, 5.5f, 2, 3), kPadGlow);
  for (const float a : {2.0f, 18.0f})
    for (const float b : {2.0f, 18.0f}) m.Paint(ModelBuilder::Cylinder(1, a, b, 0.8f, 2, 3), kSteel);  // bolts
  return std::move(m.SetPivot({10, 0, 10}));
}

// The magnet: a red horseshoe with steel poles on a round base. Pivot: the
// middle of the base's underside.
ModelBuilder Magnet() {
  ModelBuilder m("Magnet", 12, 12, 12);
  m.Paint(ModelBuilder::Cylinder(1, 6, 6, 5.5f, 0, 3), kDark);
  m.Paint(ModelBuilder::Box({1, 3, 4}, {11, 6, 8}), kMagnetRed);
  m.Paint(ModelBuilder::Box({1, 6, 4}, {4, 10, 8}), kMagnetRed);
  m.Paint(ModelBuilder::Box({8, 6, 4}, {11, 10, 8}), kMagnetRed);
  m.Paint(ModelBuilder::Box({1, 10, 4}, {4, 12, 8}), kSteel);
  m.Paint(ModelBuilder::Box({8, 10, 4}, {11, 12, 8}), kSteel);
  return std::move(m.SetPivot({6, 0, 6}));
}

// A saw blade: a disc across y and z (it spins about x) of `radius` voxels,
// with `teeth` teeth on its rim, three holes and a hub that stands out of
// both faces. Pivot: the hub's middle.
ModelBuilder SawBlade(const char* name, int radius, int teeth, Color32 disc, Color32 rim, Color32 hub) {
  const float r = static_cast<float>(radius);
  const float c = r + 1.5f;
  const int side = 2 * radius + 3;
  ModelBuilder m(name, 4, side, side);
  m.Paint(ModelBuilder::Cylinder(0, c, c, r, 1, 3), disc);
  m.Paint(
      [=](float x, float y, float z) {  // the rim and its teeth
        if (x < 1 || x > 3) return false;
        const float dy = y - c, dz = z - c;
        const float d = std::sqrt(dy * dy + dz * dz);
        if (d > r + 1.5f || d < r - 1.5f) return false;
        if (d <= r) return true;
        const float turn = (std::atan2(dy, dz) + kPi) / (2 * kPi) * static_cast<float>(teeth);
        return turn - std::floor(turn) < 0.5f;
      },
      rim);
  for (int i = 0; i < 3; ++i) {
    const float a = 2 * kPi * static_cast<float>(i) / 3;
    m.Carve(ModelBuilder::Cylinder(0, c + 0.55f * r * std::sin(a), c + 0.55f * r * std::cos(a), 0.14f * r, 0, 4));
  }
  m.Paint(ModelBuilder::Cylinder(0, c, c, 0.22f * r, 0, 4), hub);
  return std::move(m.SetPivot({2, c, c}));
}

// The story's ceiling blade hangs from an arm beside its disc: the arm rises
// from the hub 1.5 m below the ceiling plate to 3 m above the blade's rim.
// Pivot: the arm's holder point, 3 m above the hub (the rim's radius plus half
// the arm's length), the arm standing 0.2 m to the blade's side.
ModelBuilder SawBladeCeilingHolder() {
  ModelBuilder m("SawBladeCeilingHolder", 5, 46, 5);
  m.Paint(ModelBuilder::Box({2, 1, 1.5f}, {4, 45, 3.5f}), kDark);  // the arm
  m.Paint(ModelBuilder::Box({0, 0, 1}, {5, 3, 4}), kSteel);        // the axle clamp round the hub
  m.Paint(ModelBuilder::Box({1, 43, 0}, {5, 46, 5}), kShell);      // the ceiling plate
  m.Paint(ModelBuilder::Box({2, 20, 1.5f}, {4, 22, 3.5f}), kWarning);
  return std::move(m.SetPivot({0, 31.5f, 2.5f}));
}

// The spike trap's panel: a plate 4 m square, its top 5 cm above the trap's
// origin, with a slot for each of its four rows of spikes (1 m apart along z)
// and a warning border. Pivot: the panel's middle at the trap's origin.
ModelBuilder SpikeTrapPanel() {
  ModelBuilder m("SpikeTrapPanel", 40, 3, 40);
  m.Paint(ModelBuilder::Box({0, 0, 0}, {40, 3, 40}), kWarning);
  m.Paint(ModelBuilder::Box({2, 0, 2}, {38, 3, 38}), kShell);
  for (const float row : {5.0f, 15.0f, 25.0f, 35.0f})
    m.Paint(ModelBuilder::Box({3, 2, row - 1}, {37, 3, row + 1}), kDark);
  return std::move(m.SetPivot({20, 2.5f, 20}));
}

// One row of spikes across the panel: eight steel cones 0.8 m tall on a bar.
// Pivot: the middle of the bar's top, so a spike at its highest (0.2 m) shows
// its tips 1 m above the floor and at its lowest (-1 m) hides them.
ModelBuilder FloorSpikeRow() {
  ModelBuilder m("FloorSpikeRow", 40, 10, 4);
  m.Paint(ModelBuilder::Box({0, 0, 0.5f}, {40, 2, 3.5f}), kDark);
  for (int i = 0; i < 8; ++i) {
    const float x = 2.5f + 5.0f * static_cast<float>(i);
    m.Paint(ModelBuilder::Cone({x, 2, 2}, 2.0f, 8), kSteel);
  }
  return std::move(m.SetPivot({20, 2, 2}));
}

// The spike of a hammer's spike wave: a steel cone 1 m tall on a dark foot.
// Pivot: the middle of its foot's underside.
ModelBuilder FloorSpike() {
  ModelBuilder m("FloorSpike", 5, 10, 5);
  m.Paint(ModelBuilder::Box({0.5f, 0, 0.5f}, {4.5f, 1, 4.5f}), kDark);
  m.Paint(ModelBuilder::Cone({2.5f, 1, 2.5f}, 2.2f, 9), kSteel);
  return std::move(m.SetPivot({2.5f, 0, 2.5f}));
}

// The fire trap's nozzle in the floor, its throat glowing. Pivot: the middle
// of its underside, where the flame starts.
ModelBuilder FireTrapNozzle() {
  ModelBuilder m("FireTrapNozzle", 10, 4, 10);
  m.Paint(ModelBuilder::Cylinder(1, 5, 5, 4.8f, 0, 2), kDark);
  m.Paint(ModelBuilder::Cylinder(1, 5, 5, 2.8f, 2, 4), kShell);
  m.Carve(ModelBuilder::Cylinder(1, 5, 5, 1.6f, 2, 4));
  m.Paint(ModelBuilder::Cylinder(1, 5, 5, 1.6f, 1, 2), kFlameGlow);
  return std::move(m.SetPivot({5, 0, 5}));
}

// The moving platform: a slab 4 m square and 0.5 m high with warning edges.
// Pivot: the middle of its underside.
ModelBuilder MovingPlatform() {
  ModelBuilder m("MovingPlatform", 40, 5, 40);
  m.Paint(ModelBuilder::RoundedBox({0, 0, 0}, {40, 5, 40}, 1), kWarning);
  m.Paint(ModelBuilder::Box({2, 0, 2}, {38, 5, 38}), kShell);
  m.Paint(ModelBuilder::Box({0, 0, 0}, {40, 1, 40}), kDark);
  return std::move(m.SetPivot({20, 0, 20}));
}

// The laser source: a dark ball with a red lens looking along +z. Pivot: its
// middle, where the beam starts.
ModelBuilder LaserSource() {
  ModelBuilder m("LaserSource", 8, 8, 8);
  m.Paint(ModelBuilder::Sphere({4, 4, 4}, 3.8f), kDark);
  m.Paint(ModelBuilder::Cylinder(2, 4, 4, 2.2f, 5, 8), kShell);
  m.Paint(ModelBuilder::Cylinder(2, 4, 4, 1.4f, 6, 8), kLaserLens);
  return std::move(m.SetPivot({4, 4, 4}));
}

// The clone area's door: a panel 4 m wide and 3 m high that slides up, with
// a glowing stripe. Pivot: the middle of its bottom edge.
ModelBuilder CloneAreaDoor() {
  ModelBuilder m("CloneAreaDoor", 40, 30, 2);
  m.Paint(ModelBuilder::Box({0, 0, 0}, {40, 30, 2}), kShell);
  for (const float y : {7.0f, 14.0f, 21.0f}) m.Paint(ModelBuilder::Box({1, y, 0}, {39, y + 1, 2}), kDark);
  m.Paint(ModelBuilder::Box({0, 0, 0}, {40, 2, 2}), kWarning);
  m.Paint(ModelBuilder::Box({4, 26, 0}, {36, 27, 2}), kPadGlow);
  return std::move(m.SetPivot({20, 0, 1}));
}

// The doorway around it: two posts and a lintel. Pivot: the middle of the
// opening's sill.
ModelBuilder CloneAreaDoorFrame() {
  ModelBuilder m("CloneAreaDoorFrame", 48, 34, 4);
  m.Paint(ModelBuilder::Box({0, 0, 0}, {4, 34, 4}), kDark);
  m.Paint(ModelBuilder::Box({44, 0, 0}, {48, 34, 4}), kDark);
  m.Paint(ModelBuilder::Box({0, 30, 0}, {48, 34, 4}), kDark);
  m.Paint(ModelBuilder::Box({4, 31, 0}, {44, 32, 4}), kWarning);
  return std::move(m.SetPivot({24, 0, 2}));
}

}  // namespace

std::vector<ModelBuilder> HazardModels() {
  return {
      JumpPad(),
      Magnet(),
      SawBlade("SawBlade", 15, 24, kSteel, kShell, kDark),
      SawBlade("SawBladeMindSpace", 12, 18, kMindBody, kMindGlow, kMindGlow),
      SawBladeCeilingHolder(),
      SpikeTrapPanel(),
      FloorSpikeRow(),
      FloorSpike(),
      FireTrapNozzle(),
      MovingPlatform(),
      LaserSource(),
      CloneAreaDoor(),
      CloneAreaDoorFrame(),
  };
}

}  // namespace voxelmodels
