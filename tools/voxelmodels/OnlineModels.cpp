#include "tools/voxelmodels/OnlineModels.h"

namespace voxelmodels {
namespace {

using engine::Color32;

const Color32 kPlate(64, 68, 78, 255);
const Color32 kRim(150, 156, 168, 255);
const Color32 kGlow(60, 220, 170, 255);
const Color32 kFrame(45, 48, 56, 255);
const Color32 kPanel(20, 70, 90, 255);
const Color32 kPanelLines(90, 230, 255, 255);

// The pad's plate: a disc 2.4 m across and 0.1 m high, a glowing circle where
// the robot stands and a post 1.2 m in front (+z) holding the screen up.
// Pivot: the disc's middle, on the floor.
ModelBuilder SpawnPad() {
  ModelBuilder m("MultiplayerSpawnPad", 25, 13, 27);
  m.Paint(ModelBuilder::Cylinder(1, 12.5f, 12.5f, 12.5f, 0, 1), kRim);
  m.Paint(ModelBuilder::Cylinder(1, 12.5f, 12.5f, 11.0f, 0, 1), kPlate);
  m.Paint(ModelBuilder::Cylinder(1, 12.5f, 12.5f, 6.0f, 0, 1), kGlow);
  m.Paint(ModelBuilder::Cylinder(1, 12.5f, 12.5f, 5.0f, 0, 1), kPlate);
  m.Paint(ModelBuilder::Box({11.5f, 0, 23.5f}, {13.5f, 12, 25.5f}), kFrame);  // the screen's post
  return std::move(m.SetPivot({12.5f, 0, 12.5f}));
}

// The screen: a panel 1.2 m wide and 0.8 m high in a frame, facing the robot
// on the pad (-z), with a few lit rows. Pivot: the panel's middle, which the
// screen's animations scale about when it folds away.
ModelBuilder SpawnPadScreen() {
  ModelBuilder m("MultiplayerSpawnPadScreen", 12, 8, 1);
  m.Paint(ModelBuilder::Box({0, 0, 0}, {12, 8, 1}), kFrame);
  m.Paint(ModelBuilder::Box({1, 1, 0}, {11, 7, 1}), kPanel);
  for (const float row : {2.0f, 4.0f, 6.0f}) m.Paint(ModelBuilder::Box({2, row - 0.5f, 0}, {9, row, 1}), kPanelLines);
  return std::move(m.SetPivot({6, 4, 0.5f}));
}

// The ring: a band 1.9 m across, 0.1 m thick, that rises over the robot while
// it is built. Pivot: the ring's middle.
ModelBuilder SpawnPadRing() {
  ModelBuilder m("MultiplayerSpawnPadRing", 19, 1, 19);
  m.Paint(ModelBuilder::Cylinder(1, 9.5f, 9.5f, 9.5f, 0, 1), kGlow);
  m.Carve(ModelBuilder::Cylinder(1, 9.5f, 9.5f, 8.0f, 0, 1));
  return std::move(m.SetPivot({9.5f, 0, 9.5f}));
}

}  // namespace

std::vector<ModelBuilder> OnlineModels() {
  std::vector<ModelBuilder> models;
  models.push_back(SpawnPad());
  models.push_back(SpawnPadScreen());
  models.push_back(SpawnPadRing());
  return models;
}

}  // namespace voxelmodels
