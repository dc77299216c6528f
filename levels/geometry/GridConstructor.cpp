/*
 * Turns a few breakpoint counts into a complete box mesh. CreatePlatform runs the steps in a fixed
 * order: the derived piece picks its counts in CheckSize, then vertices, texture coordinates and
 * triangles are appended to shared lists and handed to a new mesh. Those three steps must walk the
 * faces, rows and columns in the same order, because a vertex is known to the others by its
 * position in the list alone. FirstBuild does the initial build, and in the level editor Update or
 * a changed field triggers another.
 */
#include "levels/geometry/GridConstructor.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "flow/GameFlowManager.h"
#include "levels/objects/ObjectPlacedInLevel.h"

// The result takes the sign of v: 2.25 gives 0.25 and -1.25 gives -0.25.
float Frac(float v) { return std::fmod(v, 1.0f); }

void GridConstructor::Awake() {
  if (GetComponent<engine::MeshFilter>() == nullptr) gameObject()->AddComponent<engine::MeshFilter>();
  if (GetComponent<engine::MeshRenderer>() == nullptr) gameObject()->AddComponent<engine::MeshRenderer>();
}

engine::Vector3 GridConstructor::BuildScale() const { return transform()->lossyScale(); }
engine::Vector3 GridConstructor::WatchedScale() const { return transform()->lossyScale(); }

void GridConstructor::FirstBuild() {
  CreatePlatform();
  _lastLossyScale = transform()->lossyScale();
  checkLevelEditor = GameFlowManager::IsInEditorMode();
}

void GridConstructor::AddValueChangedListener() {
  if (GameFlowManager::Instance() == nullptr || !GameFlowManager::IsInEditorMode()) return;
  if (ObjectPlacedInLevel* placed = GetComponent<ObjectPlacedInLevel>())
    placed->AddValueChangedListener(
        ObjectPlacedInLevel::FieldNameCallback::Bind(this, &GridConstructor::onLevelEditorValueChanged));
}

// The field name is ignored: a change to whichever field rebuilds the piece.
void GridConstructor::onLevelEditorValueChanged(const std::string&) { CreatePlatform(); }

void GridConstructor::Update() {
  if (!checkLevelEditor) return;
  // Runs before the scale is read, so a piece can first bring its own settings up to date.
  BeforeEditorCheck();
  const engine::Vector3 watched = WatchedScale();
  // Compared with the scale of the last build, not of the last frame, so slow changes add up: two
  // frames of 0.0006 each trigger a rebuild on the second.
  const bool moved = std::fabs(watched.x - _lastLossyScale.x) > 0.001f ||
                     std::fabs(watched.y - _lastLossyScale.y) > 0.001f ||
                     std::fabs(watched.z - _lastLossyScale.z) > 0.001f;
  if (!moved) return;
  // Called before the build, so that whatever the piece changes here is used by it.
  OnWatchedScaleChanged(watched);
  CreatePlatform();
  _lastLossyScale = watched;
}

void GridConstructor::CreatePlatform() {
  ClearMesh();
  // Must come before the three Calculate steps, which read the counts it sets.
  CheckSize();
  CalculateVertex();
  CalculateUV();
  CalculateTriangle();
  _mesh->SetVertices(VertexList);
  _mesh->SetUVs(UV_List);
  _mesh->SetTriangles(TriangleList);
  _mesh->RecalculateNormals();
  _mesh->RecalculateBounds();
}

void GridConstructor::ClearMesh() {
  // The Calculate steps append, so leftovers from the last build would shift the indices.
  VertexList = {};
  UV_List = {};
  TriangleList = {};
  engine::MeshFilter* filter = GetComponent<engine::MeshFilter>();
  if (filter != nullptr && filter->sharedMesh() != nullptr) filter->sharedMesh()->Clear();
  _mesh = std::make_shared<engine::Mesh>(gameObject()->name());
  if (filter != nullptr) filter->SetSharedMesh(_mesh);
}

std::vector<float> GridConstructor::Breakpoints(float base, int count, float scale) const {
  // Dividing by the scale cancels the transform's scaling, so the border keeps its world width.
  // Base 6.4, margin 2.1333 and scale 2 give 6.4, 5.333, 1.067 and 0, which is a border of 2.1333
  // in the world at both ends.
  const float e = _margin / scale;
  switch (count) {
    case 4: return {base, base - e, e, 0.0f};
    case 3: return {base, base * 0.5f, 0.0f};
    // Other counts also yield two points, so the counts a piece sets must be 2, 3 or 4; otherwise
    // the vertex grid and the index arithmetic disagree.
    default: return {base, 0.0f};
  }
}

int GridConstructor::ThinCount(float base, float scale, float fourAt, float step) {
  // For base 6.4 with limits 0.6667 and 0.3333, scale 1 gives 4 points, 0.5 gives 3 (6.4 / 4.267
  // is 1.5, floored to 1) and 0.25 gives 2. Four points need room for two borders, or the inner
  // breakpoints would cross.
  if (!(base < fourAt / scale * 6.4f)) return 4;
  const float pieces = std::floor(base / (step / scale * 6.4f));
  return pieces < 0.0f ? 2 : 2 + static_cast<int>(pieces);
}

// The faces in order: bottom, top (rows along z from the far edge, columns
// along x), front, back, left, right (rows from the top down).
void GridConstructor::CalculateVertex() {
  const engine::Vector3 s = BuildScale();
  std::vector<float> xs = Breakpoints(_xBase, maxColumnsX, s.x);
  std::vector<float> zs = Breakpoints(_zBase, maxColumnsZ, s.z);
  std::vector<float> ys = Breakpoints(_yBase, maxRows, s.y);
  if (BorderedMiddleRow() && maxRows == 3) ys = {_yBase, _yBase - _margin / s.y, 0.0f};
  // Opposite sides run their columns in opposite directions, so one winding in CalculateTriangle
  // faces outward on both.
  std::vector<float> xsUp(xs.rbegin(), xs.rend());
  std::vector<float> zsUp(zs.rbegin(), zs.rend());
  // Six faces of at most 4 by 4 vertices.
  VertexList.reserve(96);
  for (float z : zs)
    for (float x : xsUp) VertexList.emplace_back(x, 0.0f, z);
  for (float z : zs)
    for (float x : xsUp) VertexList.emplace_back(x, _yBase, z);
  for (float y : ys)
    for (float x : xsUp) VertexList.emplace_back(x, y, 0.0f);
  for (float y : ys)
    for (float x : xs) VertexList.emplace_back(x, y, _zBase);
  for (float y : ys)
    for (float z : zs) VertexList.emplace_back(0.0f, y, z);
  for (float y : ys)
    for (float z : zsUp) VertexList.emplace_back(_xBase, y, z);
}

namespace {
// Rows and columns of each face from the counts.
void faceCounts(int face, int maxRows, int maxColumnsX, int maxColumnsZ, int& rows, int& columns) {
  if (face <= 1) {
    rows = maxColumnsZ;
    columns = maxColumnsX;
  } else if (face <= 3) {
    rows = maxRows;
    columns = maxColumnsX;
  } else {
    rows = maxRows;
    columns = maxColumnsZ;
  }
}
}  // namespace

void GridConstructor::CalculateUV() {
  UV_List.reserve(VertexList.size());
  for (int face = 0; face < 6; ++face) {
    int rows = 0;
    int columns = 0;
    faceCounts(face, maxRows, maxColumnsX, maxColumnsZ, rows, columns);
    maxColumns = columns;
    for (int row = 0; row < rows; ++row)
      for (int column = 0; column < columns; ++column) UV_List.push_back(UV(face, row, column, rows, columns));
  }
}

void GridConstructor::CalculateTriangle() {
  // Six faces of at most nine quads, six indices each.
  TriangleList.reserve(324);
  int start = 0;
  for (int face = 0; face < 6; ++face) {
    int rows = 0;
    int columns = 0;
    faceCounts(face, maxRows, maxColumnsX, maxColumnsZ, rows, columns);
    maxColumns = columns;
    for (int j = 0; j + 1 < rows; ++j) {
      for (int k = 0; k + 1 < columns; ++k) {
        if (!DrawsQuad(face, j, k, rows, columns)) continue;
        // Corners of the quad: a and b on this row, c and d below them. With four columns, row 1
        // and column 2 of the first face give 6, 7, 10 and 11.
        const int a = start + j * columns + k;
        const int b = a + 1;
        const int c = a + columns;
        const int d = c + 1;
        if (face == 0) {
          TriangleList.insert(TriangleList.end(), {a, c, d, a, d, b});
        } else {
          TriangleList.insert(TriangleList.end(), {a, d, c, a, b, d});
        }
      }
    }
    // Advances by the whole grid even where DrawsQuad skipped quads, since their vertices are
    // still in the list.
    start += rows * columns;
  }
}
