#pragma once
// Sloped pieces from fixed vertex tables whose border strips keep a constant
// world width: the wedge (a slope rising from the bottom front edge to the
// top back edge, with bevelled side borders) and the corner piece (two sloped
// faces running down from an apex over the front left corner). Each gives its
// mesh to the object's mesh collider as well, and reuses one mesh for life.

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class Mesh;
}

class SlopedConstructor : public engine::Behaviour {
 public:
  engine::Mesh* mesh() const { return _mesh.get(); }
  const std::vector<engine::Vector3>& Vertices() const { return _vertices; }
  const std::vector<engine::Vector2>& UVs() const { return _uvs; }
  const std::vector<int>& Triangles() const { return _triangles; }
  bool CheckLevelEditor() const { return checkLevelEditor; }

 protected:
  SlopedConstructor(float xBase, float yBase, float zBase) : _xBase(xBase), _yBase(yBase), _zBase(zBase) {}
  void Awake() override;
  void Update() override;
  virtual void Build() = 0;
  // Creates the mesh the first time, else empties it; reads the scale and
  // its margin quotients.
  void beginBuild();
  void endBuild();

  float _uMargin = 0.16666667f;
  float _vMargin = 0.33333334f;
  float _margin = 2.1333334f;
  float _xBase;
  float _yBase;
  float _zBase;
  float _xScale = 1.0f;
  float _yScale = 1.0f;
  float _zScale = 1.0f;
  float _marginDividedXscale = 0.0f;
  float _marginDividedYscale = 0.0f;
  float _marginDividedZscale = 0.0f;
  engine::Vector3 _previousLocalScale = engine::Vector3::zero();
  bool checkLevelEditor = false;
  std::shared_ptr<engine::Mesh> _mesh;
  std::vector<engine::Vector3> _vertices;
  std::vector<engine::Vector2> _uvs;
  std::vector<int> _triangles;
};

class WedgeConstructor : public SlopedConstructor {
 public:
  WedgeConstructor();
  bool MonochromaticSides = false;
  bool SingularTopFace = false;
  void CreateWedge();
  engine::Mesh* wedgeMesh() const { return mesh(); }

 protected:
  void Awake() override;
  void Start() override { CreateWedge(); }
  void Build() override { CreateWedge(); }

 private:
  void CheckSize();
  float _slope;
  float _halfslope;
  float _marginDividedYscale_HALF = 0.0f;
  float _marginDividedYscale_INVERTED = 0.0f;
};

class WedgeCornerConstructor : public SlopedConstructor {
 public:
  WedgeCornerConstructor();
  bool Monochromatic = false;
  void CreateWedgeCorner();
  engine::Mesh* wedgeCornerMesh() const { return mesh(); }

 protected:
  void Awake() override;
  void Build() override { CreateWedgeCorner(); }

 private:
  float Ymargin_adjustedBy_X = 0.0f;
  float Ymargin_adjustedBy_Z = 0.0f;
  float _marginpoint_along_slope_Xvector = 0.0f;
  float _marginpoint_along_slope_Zvector = 0.0f;
};
