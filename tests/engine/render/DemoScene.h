#pragma once
// A scene for the renderer's tests: a voxel figure on a floor, lit by a
// shadow-casting sun, seen by a camera that orbits it. Everything is built in
// code.

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"

namespace engine {
class Camera;
class Mesh;
}  // namespace engine

namespace demo {

// Circles a point at a fixed distance and height, looking at it.
class OrbitCamera : public engine::Behaviour {
 public:
  engine::Vector3 target{0, 1.5f, 0};
  float distance = 9.0f;
  float height = 3.0f;
  float degreesPerSecond = 20.0f;
  float angle = 30.0f;

  // Places the transform for the current angle.
  void Place();

 protected:
  void Update() override;
};

// A mesh of coloured voxels: only faces between a filled and an empty cell.
std::shared_ptr<engine::Mesh> BuildVoxelFigure();

struct DemoScene {
  engine::Camera* camera = nullptr;
  OrbitCamera* orbit = nullptr;
};

// Builds the scene in the active scene; the sun, floor, figure and camera.
DemoScene BuildDemoScene();

}  // namespace demo
