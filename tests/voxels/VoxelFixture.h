#pragma once
// A fresh engine with helpers that build voxel volumes the way the game does:
// a volume object, its frames made through AddFrame, and the chunk grid.

#include <gtest/gtest.h>

#include <memory>

#include "core/SceneTransitionManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/render/Material.h"
#include "voxels/Frame.h"
#include "voxels/Volume.h"

namespace voxeltest {

const engine::Color32 kGrey(200, 200, 200, 255);

inline Cubrix::Voxel Solid(engine::Color32 c = kGrey) { return Cubrix::Voxel(Cubrix::VoxelState::Active, 128, c); }

class VoxelFixture : public engine::testing::EngineFixture {
 protected:
  // The managed periodic update runs only in a scene with a transition manager.
  void SetUp() override {
    engine::GameObject::Create("SceneTransitionManager")->AddComponent<SceneTransitionManager>();
  }
  // Runs frames until the managed update has stepped at least once.
  void managedTick() { step(7); }

  // A volume of the given size with one empty frame and its chunk grid.
  Cubrix::Volume* MakeVolume(int xs, int ys, int zs, int chunkSize = 16, int frames = 1) {
    engine::GameObject* object = engine::GameObject::Create("Volume");
    auto* volume = object->AddComponent<Cubrix::Volume>();
    volume->XSize = xs;
    volume->YSize = ys;
    volume->ZSize = zs;
    volume->XChunkSize = volume->YChunkSize = volume->ZChunkSize = chunkSize;
    volume->Material = std::make_shared<engine::Material>();
    for (int i = 0; i < frames; ++i) volume->AddFrame(volume->NumFrames());
    volume->SetFrame(0);
    volume->CreateChunks();
    return volume;
  }
  static Cubrix::Frame& FrameOf(Cubrix::Volume* volume) { return volume->GetCurrentFrame(); }
};

}  // namespace voxeltest
