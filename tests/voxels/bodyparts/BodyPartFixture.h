#pragma once
// A fresh engine with a helper that builds a voxel body part (an object under
// a named parent carrying a filled volume and a MechBodyPart), and one that
// puts a robot on a running local server.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/render/Material.h"
#include "robots/CharacterTracker.h"
#include "tests/robots/RobotNetwork.h"
#include "tests/voxels/bodyparts/SolidPart.h"
#include "voxels/Frame.h"
#include "voxels/Volume.h"
#include "voxels/bodyparts/MechBodyPart.h"

namespace bodypartstest {

class BodyPartFixture : public engine::testing::EngineFixture {
 protected:
  void TearDown() override {
    if (_networkStarted) robotNetwork.Stop(engine);
    EngineFixture::TearDown();
  }
  // Puts the robot on the single-player local server (started on first use):
  // attached, owned here, alive until killed.
  engine::net::NetEntity* AttachToNetwork(Character* robot) {
    if (!_networkStarted) _networkStarted = robotNetwork.Start(engine);
    return robotNetwork.Attach(robot);
  }
  robotstest::RobotNetwork robotNetwork;
  // The registry robots are found through (by network id, as the main player).
  CharacterTracker* tracker = engine::GameObject::Create("Tracker")->AddComponent<CharacterTracker>();

  // A part of xs x ys x zs voxels of size 1 (so world units are voxel units), every voxel solid.
  MechBodyPart* MakePart(int xs, int ys, int zs, const char* parentName = "Arm",
                         MechBodyPartType type = MechBodyPartType::LeftArm) {
    engine::GameObject* parent = engine::GameObject::Create(parentName);
    engine::GameObject* object = engine::GameObject::Create("Part", parent->transform());
    return AddSolidPart(object, xs, ys, zs, 1.0f, [type](MechBodyPart& part) { part.PartType = type; });
  }
  static Cubrix::Frame& FrameOf(MechBodyPart* part) { return *part->currentFrame(); }
  static int LiveCount(MechBodyPart* part) {
    int n = 0;
    for (const auto& v : FrameOf(part).Voxels) n += MechBodyPart::IsLive(v) ? 1 : 0;
    return n;
  }

 private:
  bool _networkStarted = false;
};

}  // namespace bodypartstest
