/*
 * Takes voxel models from text to scene: JSON out and back, refusal of bad files, and the building
 * of drawable volumes from the model files in the content folder. A model comes from FromVoxels,
 * FromJson or Load, and only Instantiate puts an object into the scene. Errors surface at two
 * stages: faults in the file's structure throw from FromJson, while frame bytes that cannot be
 * unpacked throw later, from Instantiate.
 */
#include "voxels/VoxelModel.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "VoxelFixture.h"
#include "engine/render/MeshRenderer.h"
#include "tests/TestPaths.h"
#include "voxels/Chunk.h"
#include "voxels/VoxelSerializer.h"

namespace {

using Cubrix::VoxelDataError;
using Cubrix::VoxelModel;

class VoxelModelTest : public voxeltest::VoxelFixture {};

TEST_F(VoxelModelTest, JsonRoundTripKeepsEverything) {
  std::vector<Cubrix::Voxel> voxels(2 * 3 * 4);
  // One marked voxel among 24, with four different colour bytes, so a lost cell or a mixed-up
  // channel shows in the final comparison.
  voxels[5] = voxeltest::Solid(engine::Color32(1, 2, 3, 4));
  VoxelModel model = VoxelModel::FromVoxels("Thing", 2, 3, 4, voxels);
  model.VoxelSize = 0.05f;
  model.Pivot = engine::Vector3(0.1f, 0.2f, 0.3f);
  const VoxelModel back = VoxelModel::FromJson(model.ToJson(), "thing.json");
  EXPECT_EQ(back.Name, "Thing");
  EXPECT_EQ(back.ZSize, 4);
  EXPECT_FLOAT_EQ(back.VoxelSize, 0.05f);
  EXPECT_EQ(back.Pivot, model.Pivot);
  EXPECT_EQ(back.FrameVoxels(0), voxels);
}

TEST_F(VoxelModelTest, BadFilesFailWithTheirName) {
  const char* bad[] = {
      "not json",
      R"({"Name": "X"})",
      R"({"Name":"X","XSize":0,"YSize":1,"ZSize":1,"VoxelSize":0.1,"Pivot":[0,0,0],"Frames":["AAAA"]})",
      R"({"Name":"X","XSize":1,"YSize":1,"ZSize":1,"VoxelSize":0.1,"Pivot":[0,0,0],"Frames":["%%%"]})",
      R"({"Name":"X","XSize":1,"YSize":1,"ZSize":1,"VoxelSize":0.1,"Pivot":[0,0,0],"Frames":[]})",
  };
  for (const char* text : bad) {
    try {
      VoxelModel::FromJson(text, "broken.json");
      // Reached only when FromJson did not throw. An exception of another type is not caught below
      // and fails the test as well.
      ADD_FAILURE() << "accepted: " << text;
    } catch (const VoxelDataError& e) {
      EXPECT_NE(std::string(e.what()).find("broken.json"), std::string::npos) << e.what();
    }
  }
  // A readable file whose frame bytes are not a gzip stream fails when built, before any object exists.
  VoxelModel model = VoxelModel::FromJson(
      R"({"Name":"X","XSize":1,"YSize":1,"ZSize":1,"VoxelSize":0.1,"Pivot":[0,0,0],"Frames":["AAAA"]})", "x.json");
  EXPECT_THROW(model.Instantiate(), VoxelDataError);
  EXPECT_EQ(engine::GameObject::Find("X"), nullptr);
}

// Every model our content tool wrote loads, builds a voxel object and meshes.
TEST_F(VoxelModelTest, ShippedModelsBuildMeshedVoxelObjects) {
  const std::filesystem::path folder = std::filesystem::path(VORNAK_CONTENT_DIR_DEFAULT) / "models";
  int models = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().stem().string();
    if (name == "TestRobot" || name == "HumanoidRobot") continue;  // robot layouts, not models
    const VoxelModel model = VoxelModel::Load("models/" + name);
    Cubrix::Volume* volume = model.Instantiate();
    // The vertex arrays are read only after the managed update has had a step to run.
    managedTick();
    int vertices = 0;
    int drawable = 0;
    Cubrix::Frame& frame = volume->GetCurrentFrame();
    for (int cx = 0; cx < frame.ChunkCountX(); ++cx)
      for (int cy = 0; cy < frame.ChunkCountY(); ++cy)
        for (int cz = 0; cz < frame.ChunkCountZ(); ++cz) {
          Cubrix::Chunk* chunk = frame.GetChunk(cx, cy, cz);
          vertices += static_cast<int>(chunk->vertArray().size());
          // A meshed chunk draws only with a material on its renderer.
          const auto* renderer = chunk->gameObject()->GetComponent<engine::MeshRenderer>();
          // One chunk with both vertices and a material is enough for a model to pass; empty
          // chunks are not counted against it.
          if (!chunk->vertArray().empty() && renderer != nullptr && renderer->sharedMaterial() != nullptr) ++drawable;
        }
    EXPECT_GT(vertices, 0) << name;
    EXPECT_GT(drawable, 0) << name << ": no chunk can be drawn";
    EXPECT_EQ(volume->gameObject()->name(), model.Name);
    ++models;
  }
  // With an empty folder the loop body would never run and its checks would prove nothing, so the
  // number of models is checked too.
  EXPECT_GE(models, 15);
}

}  // namespace
