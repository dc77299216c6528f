/*
 * Builds a small demo scene in code: a figure made of voxels, a floor, a sun with soft shadows,
 * and a camera that circles its target. The figure's mesh is generated from rows of text, with a
 * quad wherever a filled cell borders an empty one. Building the scene first sets the global
 * ambient, sky and fog values, then creates the objects, and returns pointers to the camera and
 * its orbit component. From then on the orbit's per-frame update turns its angle and places the
 * camera again.
 */
#include "DemoScene.h"

#include <array>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Color32.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"

using namespace engine;

namespace demo {
namespace {

// Figure layout, bottom row first: '.' empty, letters pick a colour.
constexpr int kWidth = 7, kHeight = 10, kDepth = 3;
// Row 0 is the lowest, so the figure reads upside down here. Each string needs exactly kWidth
// characters, because cells are looked up by x without checking the string's length. The same rows
// serve every z, which makes the figure a flat pattern kDepth cells thick.
constexpr std::array<const char*, kHeight> kRows = {
    "GG...GG",  // feet
    ".B...B.",  // legs
    ".B...B.",
    ".BBBBB.",  // hips
    "RRRRRRR",  // chest and arms
    "R.RRR.R", "R.RWR.R", "..RRR..",
    "..YYY..",  // head
    "..YKY..",
};

Color32 Palette(char c, int x, int y, int z) {
  // A little shading per cell so the voxels read as voxels.
  const int jitter = ((x * 7 + y * 13 + z * 5) % 3) * 10;
  // The jitter is 0, 10 or 20, so a channel passed in must be at least 20 or the cast to a byte
  // would wrap round to a bright value. The darkest used is 40. Cell (1, 0, 0) gives 7 % 3 = 1, so
  // its grey (70, 70, 80) becomes (60, 60, 70).
  auto shade = [jitter](int r, int g, int b) {
    return Color32(static_cast<std::uint8_t>(r - jitter), static_cast<std::uint8_t>(g - jitter),
                   static_cast<std::uint8_t>(b - jitter), 255);
  };
  switch (c) {
    case 'R': return shade(200, 60, 50);
    case 'B': return shade(60, 80, 170);
    case 'G': return shade(70, 70, 80);
    case 'Y': return shade(230, 200, 90);
    case 'W': return shade(240, 240, 240);
    case 'K': return shade(40, 40, 40);
    default: return Color32(255, 255, 255, 255);
  }
}

// Cells outside the grid count as empty, which gives the figure its outer faces and lets callers
// ask about neighbours without checking bounds. The range test must come first, as it guards the
// array lookup.
bool Filled(int x, int y, int z) {
  if (x < 0 || y < 0 || z < 0 || x >= kWidth || y >= kHeight || z >= kDepth) return false;
  return kRows[static_cast<std::size_t>(y)][x] != '.';
}

}  // namespace

// Every face gets four vertices of its own, even where corners coincide, because neighbouring
// faces need different normals and may have different colours.
std::shared_ptr<Mesh> BuildVoxelFigure() {
  std::vector<Vector3> vertices, normals;
  std::vector<Color32> colors;
  std::vector<int> triangles;
  const float size = 0.3f;
  // Centres the figure on x and z and stands its feet on y = 0: 7 cells of 0.3 start at x = -1.05,
  // and 3 cells of depth at z = -0.45.
  const Vector3 origin(-kWidth * size * 0.5f, 0.0f, -kDepth * size * 0.5f);
  const std::array<Vector3, 6> directions = {Vector3(1, 0, 0),  Vector3(-1, 0, 0), Vector3(0, 1, 0),
                                             Vector3(0, -1, 0), Vector3(0, 0, 1),  Vector3(0, 0, -1)};
  for (int y = 0; y < kHeight; ++y)
    for (int z = 0; z < kDepth; ++z)
      for (int x = 0; x < kWidth; ++x) {
        if (!Filled(x, y, z)) continue;
        const Color32 color = Palette(kRows[static_cast<std::size_t>(y)][x], x, y, z);
        const Vector3 center =
            origin + Vector3((static_cast<float>(x) + 0.5f) * size, (static_cast<float>(y) + 0.5f) * size,
                             (static_cast<float>(z) + 0.5f) * size);
        for (const Vector3& n : directions) {
          // A face against a filled neighbour can't be seen, so it is left out. The direction
          // components are exactly -1, 0 or 1, so the casts lose nothing.
          if (Filled(x + static_cast<int>(n.x), y + static_cast<int>(n.y), z + static_cast<int>(n.z))) continue;
          // Two axes spanning the face.
          const Vector3 u = std::fabs(n.y) > 0.5f ? Vector3(1, 0, 0) : Vector3(0, 1, 0);
          const Vector3 v = Vector3::Cross(n, u);
          const float h = size * 0.5f;
          // Must be read before the four corners are added, as the triangle indices below count
          // from the face's first vertex.
          const int base = static_cast<int>(vertices.size());
          const Vector3 c = center + n * h;
          vertices.push_back(c - u * h - v * h);
          vertices.push_back(c - u * h + v * h);
          vertices.push_back(c + u * h + v * h);
          vertices.push_back(c + u * h - v * h);
          for (int k = 0; k < 4; ++k) {
            normals.push_back(n);
            colors.push_back(color);
          }
          // Clockwise seen from outside: flip when the winding faces inwards.
          const Vector3 face =
              Vector3::Cross(vertices[static_cast<std::size_t>(base + 1)] - vertices[static_cast<std::size_t>(base)],
                             vertices[static_cast<std::size_t>(base + 2)] - vertices[static_cast<std::size_t>(base)]);
          // The product points along the normal when corners 0, 1, 2 already run clockwise;
          // otherwise both triangles swap their last two corners. On a top face u is +x and v is
          // -z, the product points down, and the swapped order is used.
          if (Vector3::Dot(face, n) > 0) {
            for (const int k : {0, 1, 2, 0, 2, 3}) triangles.push_back(base + k);
          } else {
            for (const int k : {0, 2, 1, 0, 3, 2}) triangles.push_back(base + k);
          }
        }
      }
  auto mesh = std::make_shared<Mesh>("voxel figure");
  mesh->SetVertices(vertices);
  mesh->SetNormals(normals);
  mesh->SetColors32(colors);
  mesh->SetTriangles(triangles);
  return mesh;
}

namespace {
std::shared_ptr<Mesh> BuildFloor(float halfSize) {
  auto mesh = std::make_shared<Mesh>("floor");
  const std::vector<Vector3> vertices = {Vector3(-halfSize, 0, -halfSize), Vector3(-halfSize, 0, halfSize),
                                         Vector3(halfSize, 0, halfSize), Vector3(halfSize, 0, -halfSize)};
  mesh->SetVertices(vertices);
  const std::vector<int> triangles = {0, 1, 2, 0, 2, 3};
  mesh->SetTriangles(triangles);
  // Needs both the vertices and the triangles in place, since the normals are worked out from
  // them. The corner order above makes them point up.
  mesh->RecalculateNormals();
  const std::vector<Color32> colors(4, Color32(150, 155, 160, 255));
  mesh->SetColors32(colors);
  return mesh;
}
}  // namespace

// Angle 0 puts the camera on the -z side of the target, and 90 on the +x side. Distance is
// measured on the ground plane and height is added to the target's own, so the straight line to
// the target is longer than distance whenever height isn't zero. The position is set first because
// the look direction depends on it.
void OrbitCamera::Place() {
  const float radians = angle * Mathf::Deg2Rad;
  const Vector3 position = target + Vector3(std::sin(radians) * distance, height, -std::cos(radians) * distance);
  transform()->SetPosition(position);
  transform()->LookAt(target);
}

void OrbitCamera::Update() {
  // Scaling by the frame time keeps the speed independent of the frame rate. The remainder stops
  // the angle from growing and losing precision: 359 plus 2 becomes 1.
  angle = std::fmod(angle + degreesPerSecond * Time::deltaTime(), 360.0f);
  Place();
}

DemoScene BuildDemoScene() {
  RenderSettings::SetAmbientLight(Color(0.3f, 0.3f, 0.35f, 1));
  RenderSettings::SetSkyColor(Color(0.45f, 0.6f, 0.8f, 1));
  RenderSettings::SetFog(true);
  RenderSettings::SetFogMode(FogMode::Linear);
  // The same colour as the sky, so distant surfaces fade into the background instead of ending in
  // a visible edge.
  RenderSettings::SetFogColor(Color(0.45f, 0.6f, 0.8f, 1));
  RenderSettings::SetFogStartDistance(15);
  RenderSettings::SetFogEndDistance(40);

  GameObject* sun = GameObject::Create("Sun");
  sun->transform()->SetRotation(Quaternion::Euler(50, -30, 0));
  Light* light = sun->AddComponent<Light>();
  light->SetType(LightType::Directional);
  light->SetIntensity(1.0f);
  light->SetColor(Color(1.0f, 0.96f, 0.9f, 1));
  light->SetShadows(LightShadows::Soft);
  light->SetShadowStrength(0.8f);

  // Floor and figure share this material, so their different colours come from the vertex colours
  // of their meshes.
  auto lit = std::make_shared<Material>(Shader::Find("Lit"));
  GameObject* floor = GameObject::Create("Floor");
  floor->AddComponent<MeshFilter>()->SetSharedMesh(BuildFloor(10));
  MeshRenderer* floorRenderer = floor->AddComponent<MeshRenderer>();
  floorRenderer->SetSharedMaterial(lit);
  floorRenderer->SetShadowCastingMode(ShadowCastingMode::Off);

  GameObject* figure = GameObject::Create("Voxel Figure");
  figure->AddComponent<MeshFilter>()->SetSharedMesh(BuildVoxelFigure());
  figure->AddComponent<MeshRenderer>()->SetSharedMaterial(lit);

  GameObject* cameraObject = GameObject::Create("Main Camera");
  // Camera::main() finds the camera by this tag.
  cameraObject->SetTag("MainCamera");
  DemoScene scene;
  scene.camera = cameraObject->AddComponent<Camera>();
  scene.camera->SetFieldOfView(45);
  scene.orbit = cameraObject->AddComponent<OrbitCamera>();
  // Sets the pose at once, so the camera already looks at the target before the first update runs.
  scene.orbit->Place();
  return scene;
}

}  // namespace demo
