#pragma once
// The visible boxes of conveyor belts and lava blocks: one quad per face, the
// texture repeating in proportion to the local scale; the lava's texture
// flows every frame, from a random offset of its own.

#include <array>
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class Mesh;
}

class BoxConstructor : public engine::Behaviour {
 public:
  engine::Vector3 Scale;
  engine::Vector3 CheckForChanges;
  bool checkLevelEditor = false;
  engine::Mesh* mesh() const { return _mesh.get(); }

 protected:
  void Awake() override;
  // The box's 24 vertices and 36 indices, with texture coordinates from the
  // local scale (written into uv).
  void CreateCube();
  virtual void FillUVs(const engine::Vector3& scale, std::array<engine::Vector2, 24>& uv) const = 0;
  virtual void AfterBuild() {}
  // The editor's rebuild check.
  void EditorCheck();

  float _xBase = 12.8f;
  float _yBase = 1.28f;
  float _zBase = 12.8f;
  std::shared_ptr<engine::Mesh> _mesh;
  std::array<engine::Vector2, 24> _builtUVs{};
};

class ConveyorConstructor : public BoxConstructor {
 public:
  engine::Mesh* conveyorMesh() const { return mesh(); }

 protected:
  void Start() override;
  void Update() override { EditorCheck(); }
  void FillUVs(const engine::Vector3& scale, std::array<engine::Vector2, 24>& uv) const override;
};

class LavaConstructor : public BoxConstructor {
 public:
  static constexpr float scrollSpeed = -0.005f;
  std::array<engine::Vector2, 24> scrollingUV{};
  float RandomValue = 0.0f;
  engine::Mesh* lavaMesh() const { return mesh(); }
  // One flow step of d seconds (the frame's game time).
  void ScrollUV(float d);

 protected:
  void Start() override;
  void Update() override;
  void FillUVs(const engine::Vector3& scale, std::array<engine::Vector2, 24>& uv) const override;
  void AfterBuild() override;
};
