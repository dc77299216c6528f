/*
 * Gives platforms and ramps their breakpoint counts and texture layouts, and builds the flat
 * energy beam plane. Platform and ramp are driven by GridConstructor: CreatePlatform calls
 * CheckSize first and then UV once per vertex, so the switches in UV have a case for the counts
 * CheckSize can produce. The plane does not use that base and has its own mesh, build and editor
 * check.
 */
#include "levels/geometry/PlatformConstructors.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "flow/GameFlowManager.h"

// With this field editable, the listener added in the ramp's Start rebuilds the mesh when it
// changes, since UV reads it.
VORNAK_DEFINE_LEVEL_EDITOR_FIELDS(RampConstructor, void,
                                  ({VORNAK_FIELD(RampConstructor, PreserveAspectRatio, IncludeInLevelEditor::Plain())}),
                                  ({}))

// ---------------------------------------------------------------- platform

void PlatformConstructor::CheckSize() {
  const engine::Vector3 s = transform()->lossyScale();
  // The three axes share one rule: from scale 0.6667 an axis has four breakpoints, from 0.3333
  // three, and below that two. At 0.6667 an axis is 4.267 long, just enough for two borders of
  // 2.1333.
  maxRows = ThinCount(_yBase, s.y, 0.6666667f, 0.33333334f);
  maxColumnsX = ThinCount(_xBase, s.x, 0.6666667f, 0.33333334f);
  maxColumnsZ = ThinCount(_zBase, s.z, 0.6666667f, 0.33333334f);
}

engine::Vector2 PlatformConstructor::UV(int face, int row, int column, int rows, int columns) const {
  // One coordinate for the whole face, so the bottom shows a single point of the texture.
  if (face == 0) return engine::Vector2(_uMargin, _vMargin);
  if (face == 1) {
    float v = 0.0f;
    switch (rows) {
      case 4: {
        // With _vMargin at 0.1667 the rows fall at 0.997, 0.833, 0.667 and 0.5. The outer strips
        // keep their world width, so on a larger platform it is the middle of the top that
        // stretches.
        const float vs[4] = {0.997f, 1.0f - _vMargin, _vMargin + 0.5f, 0.5f};
        v = vs[row];
        break;
      }
      case 3: {
        const float vs[3] = {0.997f, 0.75f, 0.5f};
        v = vs[row];
        break;
      }
      default: v = row == 0 ? 0.997f : 0.5f;
    }
    float u = 0.0f;
    switch (columns) {
      case 4: {
        const float us[4] = {0.0f, _uMargin, 1.0f - _uMargin, 1.0f};
        u = us[column];
        break;
      }
      case 3: {
        const float us[3] = {0.0f, 0.5f, 1.0f};
        u = us[column];
        break;
      }
      default: u = column == 0 ? 0.0f : 1.0f;
    }
    return engine::Vector2(u, v);
  }
  const engine::Vector3 s = transform()->lossyScale();
  // Indexed by row from the top edge whatever the row count, so a low platform shows the upper
  // part of the side texture and drops the rest: two rows use 0.5 and 0.333. With three rows,
  // BorderedMiddleRow puts the middle one a border below the top, where 0.333 belongs.
  const float vs[4] = {0.5f, 0.5f - _vMargin, _vMargin, 0.0f};
  // Front and back run along x, left and right along z.
  const float sideScale = face <= 3 ? s.x : s.z;
  float u = 0.0f;
  switch (columns) {
    case 4: {
      // The side texture repeats once per unit of scale. At scale 2 the columns are 0, 0.333,
      // 1.667 and 2: the middle covers 1.333 repeats over 8.533 world units, the same density as
      // the borders.
      const float us[4] = {0.0f, _uMargin, sideScale - _uMargin, sideScale};
      u = us[column];
      break;
    }
    case 3: {
      const float us[3] = {0.0f, _uMargin, sideScale};
      u = us[column];
      break;
    }
    default: u = column == 0 ? 0.0f : sideScale;
  }
  return engine::Vector2(u, vs[row]);
}

// ---------------------------------------------------------------- ramp

void RampConstructor::CheckSize() {
  const engine::Vector3 s = transform()->lossyScale();
  // A ramp's height is one strip without borders, so its upright faces have a top and a bottom row
  // only.
  maxRows = 2;
  // x has its own limits because the ramp's border is 1.4004 wide: two of them need 2.8009, which
  // is 0.4376 of the 6.4 base.
  maxColumnsX = ThinCount(_xBase, s.x, 0.43763673f, 0.21881837f);
  maxColumnsZ = ThinCount(_zBase, s.z, 0.6666667f, 0.33333334f);
}

engine::Vector2 RampConstructor::UV(int face, int row, int column, int rows, int columns) const {
  const engine::Vector3 s = transform()->lossyScale();
  const float a = PreserveAspectRatio ? s.z / s.x : s.z;
  // Rounded up so that the texture ends on a whole repeat. At scale (2, 1, 3) this is 3, or 2 with
  // PreserveAspectRatio, where the ratio is 1.5.
  const float c = std::ceil(a);
  switch (face) {
    case 0:
    case 1: {
      float v = 0.0f;
      switch (rows) {
        case 4: {
          // Row 0 is the far z edge, so v falls from c there to 0 at the near edge. With c at 2
          // the rows are 2, 1.781, 0.219 and 0.
          const float vs[4] = {c, c - _vMargin, _vMargin, 0.0f};
          v = vs[row];
          break;
        }
        case 3: {
          const float vs[3] = {c, 0.5f, 0.0f};
          v = vs[row];
          break;
        }
        default: v = row == 0 ? c : 0.9f;
      }
      float u = 0.0f;
      switch (columns) {
        case 4: {
          const float us[4] = {0.0f, _uMargin, 1.0f - _uMargin, 1.0f};
          u = us[column];
          break;
        }
        case 3: {
          const float us[3] = {0.0f, 0.05f, 0.1f};
          u = us[column];
          break;
        }
        default: u = column == 0 ? 0.0f : 0.1f;
      }
      return engine::Vector2(u, v);
    }
    case 2:
    case 3: {
      // The end faces show a thin band of the texture, from half a margin (0.109) down to 0.
      const float v = row == 0 ? _vMargin * 0.5f : 0.0f;
      float u = 0.0f;
      switch (columns) {
        case 4: {
          const float us[4] = {1.0f, 1.0f - _uMargin, _uMargin, 0.0f};
          u = us[column];
          break;
        }
        case 3: {
          const float us[3] = {1.0f, 0.95f, 0.0f};
          u = us[column];
          break;
        }
        default: u = column == 0 ? 1.0f : 0.0f;
      }
      return engine::Vector2(u, v);
    }
    case 4: {
      // On the left and right faces the axes swap: u follows the height and v follows z. Column 0
      // is the far edge here, so v starts at c and matches the top along the shared edge.
      const float u = row == 0 ? _uMargin * 0.5f : 0.0f;
      float v = 0.0f;
      switch (columns) {
        case 4: {
          const float vs[4] = {c, c - _vMargin, _vMargin, 0.0f};
          v = vs[column];
          break;
        }
        case 3: {
          const float vs[3] = {c, 0.5f, 0.0f};
          v = vs[column];
          break;
        }
        default: v = column == 0 ? c : 0.9f;
      }
      return engine::Vector2(u, v);
    }
    default: {
      const float u = row == 0 ? _uMargin * 0.5f : 0.0f;
      float v = 0.0f;
      switch (columns) {
        case 4: {
          // The right face starts at the near edge, so its values are those of the left face in
          // reverse.
          const float vs[4] = {0.0f, _vMargin, c - _vMargin, c};
          v = vs[column];
          break;
        }
        case 3: {
          const float vs[3] = {0.0f, 0.5f, c};
          v = vs[column];
          break;
        }
        default: v = column == 0 ? 0.9f : c;
      }
      return engine::Vector2(u, v);
    }
  }
}

// ---------------------------------------------------------------- plane

void PlaneConstructor::Awake() {
  if (GetComponent<engine::MeshFilter>() == nullptr) gameObject()->AddComponent<engine::MeshFilter>();
  if (GetComponent<engine::MeshRenderer>() == nullptr) gameObject()->AddComponent<engine::MeshRenderer>();
}

void PlaneConstructor::Start() {
  CheckForChanges = engine::Vector3{_xBase, _yBase, _zBase};
  checkLevelEditor = GameFlowManager::IsInEditorMode();
  CreatePlane();
}

void PlaneConstructor::Update() {
  if (!checkLevelEditor) return;
  Scale = transform()->localScale();
  // The same limit as for the boxes, again seeded with base sizes, so the first editor check
  // normally rebuilds once. The scale only triggers the build; CreatePlane does not read it.
  if ((Scale - CheckForChanges).sqrMagnitude() >= 9.9999994e-11f) {
    CreatePlane();
    CheckForChanges = Scale;
  }
}

void PlaneConstructor::CreatePlane() {
  engine::MeshFilter* filter = GetComponent<engine::MeshFilter>();
  if (filter != nullptr && filter->sharedMesh() != nullptr) filter->sharedMesh()->Clear();
  EnergyBeamMesh = std::make_shared<engine::Mesh>(gameObject()->name());
  if (filter != nullptr) filter->SetSharedMesh(EnergyBeamMesh);
  const float hx = _xBase / 2.0f;
  const float hy = _yBase / 2.0f;
  // Centred on the object's origin, from -6.4 to 6.4 and from -32 to 32.
  const engine::Vector3 vertices[4] = {{-hx, hy, 0.0f}, {hx, hy, 0.0f}, {-hx, -hy, 0.0f}, {hx, -hy, 0.0f}};
  const engine::Vector2 uv[4] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
  // Both triangles wind the same way, giving the plane one normal, toward negative z.
  const int triangles[6] = {0, 3, 2, 0, 1, 3};
  EnergyBeamMesh->SetVertices(vertices);
  EnergyBeamMesh->SetUVs(uv);
  EnergyBeamMesh->SetTriangles(triangles);
  EnergyBeamMesh->RecalculateNormals();
  EnergyBeamMesh->RecalculateBounds();
}
