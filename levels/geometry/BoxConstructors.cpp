/*
 * Builds a box mesh in local space at fixed base sizes and leaves the resizing to the transform;
 * what depends on the scale is the texture coordinates. CreateCube is the shared build: it asks
 * the derived class for coordinates through FillUVs and ends with AfterBuild, where lava restarts
 * its flow. Start does the first build, and in the level editor EditorCheck repeats it when the
 * local scale changes. Lava also moves its coordinates each frame and uploads them to the current
 * mesh.
 */
#include "levels/geometry/BoxConstructors.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "flow/GameFlowManager.h"

using engine::Vector2;
using engine::Vector3;

void BoxConstructor::Awake() {
  if (GetComponent<engine::MeshFilter>() == nullptr) gameObject()->AddComponent<engine::MeshFilter>();
  if (GetComponent<engine::MeshRenderer>() == nullptr) gameObject()->AddComponent<engine::MeshRenderer>();
}

void BoxConstructor::CreateCube() {
  engine::MeshFilter* filter = GetComponent<engine::MeshFilter>();
  if (filter != nullptr && filter->sharedMesh() != nullptr) filter->sharedMesh()->Clear();
  // A rebuild makes a new mesh, so a pointer taken from mesh() earlier must be fetched again.
  _mesh = std::make_shared<engine::Mesh>(gameObject()->name());
  _mesh->MarkDynamic();
  if (filter != nullptr) filter->SetSharedMesh(_mesh);
  const float X = _xBase, Y = _yBase, Z = _zBase;
  // Corners are repeated for each face, four in a row, so that faces share no vertices and keep
  // flat normals and their own texture coordinates. FillUVs and ScrollUV depend on this face
  // order.
  const Vector3 vertices[24] = {{0, 0, Z}, {X, 0, Z}, {0, 0, 0}, {X, 0, 0},   // bottom
                                {X, Y, Z}, {0, Y, Z}, {X, 0, Z}, {0, 0, Z},   // back
                                {X, Y, 0}, {X, Y, Z}, {X, 0, 0}, {X, 0, Z},   // right
                                {0, Y, 0}, {X, Y, 0}, {0, 0, 0}, {X, 0, 0},   // front
                                {0, Y, Z}, {0, Y, 0}, {0, 0, Z}, {0, 0, 0},   // left
                                {0, Y, Z}, {X, Y, Z}, {0, Y, 0}, {X, Y, 0}};  // top
  FillUVs(transform()->localScale(), _builtUVs);
  int triangles[36];
  for (int face = 0; face < 6; ++face) {
    const int b = face * 4;
    int* t = triangles + face * 6;
    if (face == 0) {
      // The bottom lists its corners in the same x and z order as the top, so its winding is
      // reversed to make it face down.
      t[0] = b, t[1] = b + 2, t[2] = b + 3, t[3] = b, t[4] = b + 3, t[5] = b + 1;
    } else {
      t[0] = b, t[1] = b + 3, t[2] = b + 2, t[3] = b, t[4] = b + 1, t[5] = b + 3;
    }
  }
  _mesh->SetVertices(vertices);
  _mesh->SetUVs(_builtUVs);
  _mesh->SetTriangles(triangles);
  _mesh->RecalculateNormals();
  _mesh->RecalculateBounds();
  AfterBuild();
}

void BoxConstructor::EditorCheck() {
  if (!checkLevelEditor) return;
  Scale = transform()->localScale();
  // The limit is on the squared length, so a change of about 0.00001 is enough to rebuild.
  if ((Scale - CheckForChanges).sqrMagnitude() >= 9.9999994e-11f) {
    CreateCube();
    CheckForChanges = Scale;
  }
}

// ---------------------------------------------------------------- conveyor

void ConveyorConstructor::Start() {
  // Seeded with the base sizes, not the scale, so the first check in the editor normally rebuilds
  // once: scale (1, 1, 1) differs from (12.8, 1.28, 12.8).
  CheckForChanges = Vector3{_xBase, _yBase, _zBase};
  CreateCube();
  checkLevelEditor = GameFlowManager::IsInEditorMode();
}

void ConveyorConstructor::FillUVs(const Vector3& s, std::array<Vector2, 24>& uv) const {
  // The texture repeats once per unit of x and z scale. At scale (2, 1, 3) the top spans 2 by 3
  // and the sides are 0.128 high; on the right and left faces that height runs along u, and z
  // along v.
  const float h = 0.128f * s.y;
  uv = {Vector2{0, s.z}, {s.x, s.z}, {0, 0},   {s.x, 0},   // bottom
        {s.x, 0},        {0, 0},     {s.x, h}, {0, h},     // back
        {0, 0},          {0, s.z},   {h, 0},   {h, s.z},   // right
        {0, h},          {s.x, h},   {0, 0},   {s.x, 0},   // front
        {0, s.z},        {0, 0},     {h, s.z}, {h, 0},     // left
        {0, s.z},        {s.x, s.z}, {0, 0},   {s.x, 0}};  // top
}

// ---------------------------------------------------------------- lava

void LavaConstructor::Start() {
  CheckForChanges = Vector3{_xBase, _yBase, _zBase};
  // Drawn before CreateCube, because AfterBuild adds it to the coordinates; later rebuilds reuse
  // the same offset.
  RandomValue = engine::Random::Range(0.0f, 1.0f);
  CreateCube();
  checkLevelEditor = GameFlowManager::IsInEditorMode();
}

void LavaConstructor::FillUVs(const Vector3& s, std::array<Vector2, 24>& uv) const {
  // One repeat covers 50 units of scaled size, so at scale 1 the 12.8 side spans 0.256. On the
  // four upright faces v is 0 at the top edge and grows downward, which lets ScrollUV move them
  // all alike.
  const float wx = _xBase * s.x * 0.02f;
  const float wy = _yBase * s.y * 0.02f;
  const float wz = _zBase * s.z * 0.02f;
  uv = {Vector2{0, wz}, {wx, wz}, {0, 0},   {wx, 0},   // bottom
        {wx, 0},        {0, 0},   {wx, wy}, {0, wy},   // back
        {0, 0},         {wz, 0},  {0, wy},  {wz, wy},  // right
        {0, 0},         {wx, 0},  {0, wy},  {wx, wy},  // front
        {wz, 0},        {0, 0},   {wz, wy}, {0, wy},   // left
        {0, wz},        {wx, wz}, {0, 0},   {wx, 0}};  // top
}

// The flow starts again from the built coordinates plus the block's offset.
void LavaConstructor::AfterBuild() {
  for (std::size_t i = 0; i < scrollingUV.size(); ++i)
    scrollingUV[i] = _builtUVs[i] + Vector2(RandomValue, RandomValue);
}

void LavaConstructor::Update() {
  // A rebuild replaces both the mesh and the scrolling coordinates, so it comes before the step
  // that uploads them.
  EditorCheck();
  ScrollUV(engine::Time::deltaTime());
}

// The flow adds to the coordinates without bound; past 1024 a face is brought
// back by whole texture units (all its corners alike, so the picture does
// not change).
void LavaConstructor::ScrollUV(float d) {
  const float step = scrollSpeed * d;
  for (int i = 0; i < 24; ++i) {
    // Top and bottom drift diagonally; the sides move along v alone, four times as fast. The speed
    // is negative, so the pattern runs down the sides. A step of 0.02 seconds gives -0.0001 and
    // -0.0004.
    if (i < 4 || i >= 20) {
      scrollingUV[static_cast<std::size_t>(i)] += Vector2(step, step);
    } else {
      scrollingUV[static_cast<std::size_t>(i)] += Vector2(0.0f, 4.0f * step);
    }
  }
  for (int face = 0; face < 6; ++face) {
    Vector2* corners = scrollingUV.data() + face * 4;
    for (int axis = 0; axis < 2; ++axis) {
      const float first = axis == 0 ? corners[0].x : corners[0].y;
      if (std::fabs(first) <= 1024.0f) continue;
      // The first corner decides for the whole face: at -1024.3 each corner gains 1024, leaving
      // -0.3 there. Small values keep the float precision that the tiny steps need.
      const float whole = std::trunc(first);
      for (int c = 0; c < 4; ++c) (axis == 0 ? corners[c].x : corners[c].y) -= whole;
    }
  }
  if (_mesh) _mesh->SetUVs(scrollingUV);
}
