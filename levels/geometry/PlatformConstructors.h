#pragma once
// Platforms (a 6.4 cube of grid faces on a texture atlas: the top in the upper
// half, the sides in the lower), ramps (a thin box whose texture repeats
// along z once per whole unit of z scale, or of the z-to-x ratio), and the
// tall plane of energy beams (one 12.8 by 64 rectangle, the same at every
// scale).

#include <memory>

#include "engine/core/Behaviour.h"
#include "levels/geometry/GridConstructor.h"

class PlatformConstructor : public GridConstructor {
 public:
  PlatformConstructor() : GridConstructor(6.4f, 6.4f, 6.4f, 2.1333334f, 0.33333334f, 0.16666667f) {}
  engine::Mesh* platformMesh() const { return mesh(); }

 protected:
  void Start() override { FirstBuild(); }
  void CheckSize() override;
  engine::Vector2 UV(int face, int row, int column, int rows, int columns) const override;
  bool BorderedMiddleRow() const override { return true; }
};

class RampConstructor : public GridConstructor, public IHasLevelEditorFields {
 public:
  RampConstructor() : GridConstructor(6.4f, 0.64f, 6.4f, 1.4004376f, 0.21881837f, 0.21881837f) {}
  bool PreserveAspectRatio = false;
  engine::Mesh* rampMesh() const { return mesh(); }
  VORNAK_LEVEL_EDITOR_FIELDS(RampConstructor)

 protected:
  void Start() override {
    FirstBuild();
    AddValueChangedListener();
  }
  void CheckSize() override;
  engine::Vector2 UV(int face, int row, int column, int rows, int columns) const override;
  bool BorderedMiddleRow() const override { return true; }
};

class PlaneConstructor : public engine::Behaviour {
 public:
  std::shared_ptr<engine::Mesh> EnergyBeamMesh;
  engine::Vector3 Scale;
  engine::Vector3 CheckForChanges;
  bool checkLevelEditor = false;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void CreatePlane();
  float _xBase = 12.8f;
  float _yBase = 64.0f;
  float _zBase = 0.0f;
};
