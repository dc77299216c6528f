/*
 * Builds the meshes of a wedge and of a corner piece from hand-laid vertex, texture and index
 * lists. A build starts in beginBuild, which reads the scale and derives the border widths, then
 * fills the three lists, and ends in endBuild, which hands them to the mesh and any collider. When
 * a piece is too small for its borders, a simpler layout with fewer vertices replaces the full
 * one. In the level editor a change of local scale triggers a new build.
 */
#include "levels/geometry/WedgeConstructors.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "flow/GameFlowManager.h"

using engine::Vector2;
using engine::Vector3;

void SlopedConstructor::Awake() {
  if (GetComponent<engine::MeshFilter>() == nullptr) gameObject()->AddComponent<engine::MeshFilter>();
  if (GetComponent<engine::MeshRenderer>() == nullptr) gameObject()->AddComponent<engine::MeshRenderer>();
}

void SlopedConstructor::Update() {
  if (!checkLevelEditor) return;
  const Vector3 scale = transform()->localScale();
  // Compares squared distance, so scale changes below about 0.00001 do not cause a rebuild.
  if ((scale - _previousLocalScale).sqrMagnitude() < 9.9999994e-11f) return;
  Build();
  _previousLocalScale = scale;
}

void SlopedConstructor::beginBuild() {
  const Vector3 scale = transform()->localScale();
  _xScale = scale.x;
  _yScale = scale.y;
  _zScale = scale.z;
  // Dividing by the scale cancels the stretch of the transform, so borders keep one world width:
  // at scale 2 the local border is half as wide. Each axis needs a nonzero scale.
  _marginDividedXscale = _margin / _xScale;
  _marginDividedYscale = _margin / _yScale;
  _marginDividedZscale = _margin / _zScale;
  if (!_mesh) {
    _mesh = std::make_shared<engine::Mesh>(gameObject()->name());
  } else {
    // The same mesh object is refilled, so the filter keeps its reference. Old triangles must go
    // first, as a simpler layout may have fewer vertices than they index.
    _mesh->Clear();
  }
  if (engine::MeshFilter* filter = GetComponent<engine::MeshFilter>()) {
    if (filter->sharedMesh() != _mesh.get()) filter->SetSharedMesh(_mesh);
  }
}

void SlopedConstructor::endBuild() {
  _mesh->SetVertices(_vertices);
  _mesh->SetUVs(_uvs);
  _mesh->SetTriangles(_triangles);
  _mesh->RecalculateNormals();
  _mesh->RecalculateBounds();
  // The collider comes last so that it receives the finished shape; a piece without one is simply
  // skipped.
  if (engine::MeshCollider* collider = GetComponent<engine::MeshCollider>()) collider->SetSharedMesh(*_mesh);
}

// ---------------------------------------------------------------- wedge

WedgeConstructor::WedgeConstructor()
    : SlopedConstructor(6.4f, 6.4f, 9.6f), _slope(6.4f / 9.6f), _halfslope(6.4f / 9.6f * 0.5f) {}

void WedgeConstructor::Awake() {
  SlopedConstructor::Awake();
  // A zero previous scale makes the first Update in the editor see a change and build.
  _previousLocalScale = Vector3::zero();
  checkLevelEditor = GameFlowManager::IsInEditorMode();
}

void WedgeConstructor::CheckSize() {
  // The plain sides take over once the inner triangle has no room. A wedge at y scale 0.5 is 3.2
  // high, so borders of 1.6 or more meet. This needs the margins from beginBuild.
  MonochromaticSides =
      (_zBase <= _marginDividedYscale / _halfslope / _zScale) || (_yBase <= _marginDividedYscale * 2.0f);
  SingularTopFace = _xBase <= _marginDividedXscale * 2.0f;
}

void WedgeConstructor::CreateWedge() {
  beginBuild();
  _marginDividedYscale_INVERTED = _yBase - _marginDividedYscale;
  _marginDividedYscale_HALF = _marginDividedYscale / _halfslope;
  CheckSize();

  const float X = _xBase, Y = _yBase, Z = _zBase;
  const float mx = _marginDividedXscale, my = _marginDividedYscale, mz = _marginDividedZscale;
  // Places the inner corner so that the inner edge runs parallel to the slope. With my = 1 this is
  // z = 3, where the slope is 2 high and the corner, at height 1, lies one border below it.
  const float zy = _marginDividedYscale_HALF;
  const float uM = _uMargin, vM = _vMargin;
  // Measures depth in border widths, with vM for each: Z = 9.6 and mz = 1.2 give 8 * vM, so the
  // pattern does not stretch with the scale.
  const float A = Z / mz * vM;
  const float Q = vM * zy / mz;
  const Vector2 flat(0.75f, 0.75f);

  // Vertices 8 to 15 of the full wedge: bottom and back.
  const Vector3 bottomBack[8] = {{0, 0, Z}, {X, 0, Z}, {0, 0, 0}, {X, 0, 0},
                                 {0, Y, Z}, {X, Y, Z}, {0, 0, Z}, {X, 0, Z}};
  // Vertices 16 to 26 of the full wedge at side x: borders and inner triangle.
  const auto side = [&](float x, std::vector<Vector3>& v, std::vector<Vector2>& t) {
    // Adds eleven vertices: four for the strip under the slope, three for the inner triangle and
    // four for the bottom strip. Positions repeat because each part has its own texture
    // coordinates.
    v.insert(v.end(), {{x, 0, 0}, {x, Y, Z}, {x, my, zy}, {x, Y - my, Z}});
    t.insert(t.end(), {{0.5f, 0}, {0.5f, A}, {uM + 0.5f, Q}, {uM + 0.5f, A}});
    v.insert(v.end(), {{x, my, zy}, {x, Y - my, Z}, {x, my, Z}});
    t.insert(t.end(), {flat, flat, flat});
    v.insert(v.end(), {{x, my, zy}, {x, my, Z}, {x, 0, 0}, {x, 0, Z}});
    t.insert(t.end(), {{1 - uM, Q}, {1 - uM, A}, {1, 0}, {1, A}});
  };
  _vertices.clear();
  _uvs.clear();
  _triangles.clear();
  if (!SingularTopFace) {
    _vertices.insert(
        _vertices.end(),
        {{0, Y, Z}, {mx, Y, Z}, {X - mx, Y, Z}, {X, Y, Z}, {0, 0, 0}, {mx, 0, 0}, {X - mx, 0, 0}, {X, 0, 0}});
    _uvs.insert(_uvs.end(), {{0, A}, {uM, A}, {0.5f - uM, A}, {0.5f, A}, {0, 0}, {uM, 0}, {0.5f - uM, 0}, {0.5f, 0}});
  } else {
    _vertices.insert(_vertices.end(), {{0, Y, Z}, {X, Y, Z}, {0, 0, 0}, {X, 0, 0}});
    _uvs.insert(_uvs.end(), {{0, A}, {uM - 0.003f, A}, {0, 0}, {uM - 0.003f, 0}});
  }
  _vertices.insert(_vertices.end(), std::begin(bottomBack), std::end(bottomBack));
  _uvs.insert(_uvs.end(), 8, flat);
  if (!MonochromaticSides) {
    side(0, _vertices, _uvs);
    side(X, _vertices, _uvs);
  } else {
    _vertices.insert(_vertices.end(), {{0, 0, 0}, {0, Y, Z}, {0, 0, Z}, {X, 0, 0}, {X, Y, Z}, {X, 0, Z}});
    _uvs.insert(_uvs.end(), 6, flat);
  }

  // The indices depend on the order of the inserts above. A single top strip has four vertices
  // fewer, so later indices drop by 4: the bottom starts at 4 instead of 8. The two sides wind in
  // opposite directions to face outwards.
  if (!SingularTopFace && !MonochromaticSides) {
    _triangles = {0,  5,  4,  0,  1,  5,  1,  6,  5,  1,  2,  6,  2,  7,  6,  2,  3,  7,  8,  10,
                  11, 8,  11, 9,  12, 14, 15, 12, 15, 13, 16, 18, 17, 18, 19, 17, 20, 22, 21, 23,
                  25, 26, 23, 26, 24, 27, 28, 29, 29, 28, 30, 31, 32, 33, 34, 37, 36, 34, 35, 37};
  } else if (SingularTopFace && !MonochromaticSides) {
    _triangles = {0,  3,  2,  0,  1,  3,  4,  6,  7,  4,  7,  5,  8,  10, 11, 8,  11, 9,  12, 14, 13, 13, 14, 15,
                  16, 18, 17, 19, 21, 22, 19, 22, 20, 23, 24, 25, 25, 24, 26, 27, 28, 29, 30, 33, 32, 30, 31, 33};
  } else if (!SingularTopFace && MonochromaticSides) {
    _triangles = {0, 5,  4,  0, 1,  5, 1,  6,  5,  1,  2,  6,  2,  7,  6,  2,  3,  7,
                  8, 10, 11, 8, 11, 9, 12, 14, 15, 12, 15, 13, 16, 18, 17, 19, 20, 21};
  } else {
    _triangles = {0, 3, 2, 0, 1, 3, 4, 6, 7, 4, 7, 5, 8, 10, 11, 8, 11, 9, 12, 14, 13, 15, 16, 17};
  }
  endBuild();
}

// ---------------------------------------------------------------- corner piece

WedgeCornerConstructor::WedgeCornerConstructor() : SlopedConstructor(9.6f, 6.4f, 9.6f) {}

void WedgeCornerConstructor::Awake() {
  SlopedConstructor::Awake();
  _previousLocalScale = Vector3::zero();
  CreateWedgeCorner();
  checkLevelEditor = GameFlowManager::IsInEditorMode();
}

void WedgeCornerConstructor::CreateWedgeCorner() {
  beginBuild();
  const float X = _xBase, Y = _yBase, Z = _zBase;
  const float mx = _marginDividedXscale, mz = _marginDividedZscale;
  // The margin cancels out, so both values equal 1 / yScale, which is one world unit of height.
  // That is why k can serve both slopes.
  Ymargin_adjustedBy_X = _marginDividedYscale / (_xScale * _marginDividedXscale);
  Ymargin_adjustedBy_Z = _marginDividedYscale / (_zScale * _marginDividedZscale);
  const float k = Ymargin_adjustedBy_X;
  // Keeps the border point on the sloping edge: at y scale 2, k is 0.5 and the point lies 0.75
  // along x, since 9.6 * 0.5 / 6.4 = 0.75.
  _marginpoint_along_slope_Xvector = X * k / Y;
  _marginpoint_along_slope_Zvector = Z * k / Y;
  const float px = _marginpoint_along_slope_Xvector;
  const float pz = _marginpoint_along_slope_Zvector;
  Monochromatic = _xScale <= 0.25f || _yScale <= 0.25f || _zScale <= 0.25f;
  const float uM = _uMargin, vM = _vMargin;
  const float S = _margin * (_xScale + _yScale + _zScale);
  const auto length = [](float a, float b, float c) { return std::sqrt(a * a + b * b + c * c); };
  // G follows the crease from the peak to the far corner in world lengths, about 15.01 at scale 1,
  // and H1 and H2 follow the inner edges of its two border strips.
  const float G = vM * length(X * _xScale, Y * _yScale, Z * _zScale) / S;
  const float H1 = vM * length(_xScale * (X - mx), _yScale * (Y - k), _zScale * (pz - Z)) / S;
  const float H2 = vM * length(_xScale * (px - X), _yScale * (Y - k), _zScale * (Z - mz)) / S;
  const Vector2 flat(0.75f, 0.75f);
  _vertices = {{0, 0, Z}, {X, 0, Z}, {0, 0, 0}, {X, 0, 0}, {0, Y, 0}, {0, 0, 0}, {X, 0, 0}};
  _uvs.assign(7, flat);
  if (!Monochromatic) {
    _vertices.insert(_vertices.end(), {{0, Y, 0}, {0, Y - k, pz}, {X, 0, Z}, {X - mx, 0, Z}, {0, 0, Z}});
    _uvs.insert(_uvs.end(), {{uM + 0.45f, G}, {0.5f, H1}, {uM + 0.45f, 0}, {0.5f, 0}, {0, 0}});
    _vertices.insert(_vertices.end(), {{0, Y, 0}, {0, 0, Z}, {0, 0, 0}});
    _uvs.insert(_uvs.end(), 3, flat);
    _vertices.insert(_vertices.end(), {{0, Y, 0}, {px, Y - k, 0}, {X, 0, 0}, {X, 0, Z - mz}, {X, 0, Z}});
    _uvs.insert(_uvs.end(), {{uM + 0.45f, G}, {0.5f, H2}, {0, 0}, {0.5f, 0}, {uM + 0.45f, 0}});
    _triangles = {0, 2,  3,  0,  3,  1,  4,  6,  5,  7,  8,  9,  8,  10, 9,
                  8, 11, 10, 12, 14, 13, 15, 19, 16, 16, 19, 18, 16, 18, 17};
  } else {
    // The two sloping faces sample this one spot and the remaining faces another, so the slopes
    // can still differ in colour without borders.
    const Vector2 other(0.25f, 0.25f);
    _vertices.insert(
        _vertices.end(),
        {{0, Y, 0}, {0, 0, Z}, {X, 0, Z}, {0, Y, 0}, {0, 0, Z}, {0, 0, 0}, {0, Y, 0}, {X, 0, Z}, {X, 0, 0}});
    _uvs.insert(_uvs.end(), {other, other, other, flat, flat, flat, other, other, other});
    _triangles = {0, 2, 3, 0, 3, 1, 4, 6, 5, 7, 8, 9, 10, 12, 11, 13, 14, 15};
  }
  endBuild();
}
