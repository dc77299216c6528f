/*
 * Builds the arena's dressing from one JSON document: cameras, sun, screens, walls, crowd,
 * seasons, commentators, arrows and trophy shelves. ArenaScene::Build hands each section to a
 * function of its own, and small readers replace a missing or wrongly typed value with a default,
 * so a poor file gives a plainer arena instead of none. The overview picture and the spectator
 * mesh are made once and shared between sections. Managers are filled in while their objects are
 * inactive. Templates run after the document is gone, so they hold copies of the JSON they need.
 */
#include "arena/ArenaScene.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "arena/DirectionalLightManager.h"
#include "arena/PlayerCameraManager.h"
#include "arena/cameras/ArenaCameraManager.h"
#include "arena/cameras/ArenaCameraTarget.h"
#include "arena/cameras/ColorGradingSwapper.h"
#include "arena/cameras/ReleaseRenderTextureOnMainMenuExit.h"
#include "arena/lift/ArenaArrowManager.h"
#include "arena/lift/ArenaBannerSwapper.h"
#include "arena/lift/ArenaCustomizationManager.h"
#include "arena/lift/ArenaMaterialSwapper.h"
#include "arena/lift/ArenaTV.h"
#include "arena/lift/ArenaTVManager.h"
#include "arena/lift/ArrowBlinker.h"
#include "arena/lift/AudienceManager.h"
#include "arena/lift/AudienceMatrixTransformer.h"
#include "arena/lift/AudienceRoot.h"
#include "arena/lift/AudienceSpawnEnemyAnimator.h"
#include "arena/lift/GroundArrow.h"
#include "arena/lift/HideIfLevelHidesArena.h"
#include "arena/props/SeasonalDecorationsManager.h"
#include "arena/props/TrophyShelf.h"
#include "core/PooledObject.h"
#include "core/util/TweenMover.h"
#include "editor/workspace/HideFromLevelEditor.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/animation/AnimationLibrary.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Color32.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "engine/render/Bloom.h"
#include "engine/render/BoxGeometry.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "online/HideFromMultiplayerServer.h"
#include "story/chapters/TitleScreenLogoAnimator.h"
#include "story/speech/CommentatorAnimator.h"
#include "story/speech/CommentatorsLookAtPlayerSetter.h"
#include "story/speech/CommentatronDeskSetter.h"
#include "story/speech/SpeechAudioManager.h"

using engine::Color;
using engine::Color32;
using engine::GameObject;
using engine::Material;
using engine::Mesh;
using engine::Transform;
using engine::Vector3;
using Json = nlohmann::json;

namespace {

// ---- reading the file ---------------------------------------------------------------------------------

const Json kNoSection = Json::object();
// These shared empty values live as long as the program, so the two readers below can return a
// reference even when the key is missing.
const Json kNoList = Json::array();

// A key that is absent or holds another type reads as an empty object, in which every later lookup
// takes its default. The reference otherwise leads into the document and must not outlive it.
const Json& section(const Json& json, const char* key) {
  const auto at = json.find(key);
  return at != json.end() && at->is_object() ? *at : kNoSection;
}

// A missing list reads as empty, so the loops over it simply do nothing and callers need no test
// of their own.
const Json& list(const Json& json, const char* key) {
  const auto at = json.find(key);
  return at != json.end() && at->is_array() ? *at : kNoList;
}

// Whole numbers are accepted as well as fractions, but a number in quotes is a string and gives
// the fallback.
float number(const Json& json, const char* key, float fallback) {
  const auto at = json.find(key);
  return at != json.end() && at->is_number() ? at->get<float>() : fallback;
}

// Stricter than the reader for fractions: 5 is taken, while 5.0 is a floating-point value in JSON
// and gives the fallback. Counts and indices must be written without a decimal point.
int integer(const Json& json, const char* key, int fallback) {
  const auto at = json.find(key);
  return at != json.end() && at->is_number_integer() ? at->get<int>() : fallback;
}

bool flag(const Json& json, const char* key, bool fallback) {
  const auto at = json.find(key);
  return at != json.end() && at->is_boolean() ? at->get<bool>() : fallback;
}

std::string text(const Json& json, const char* key, const std::string& fallback) {
  const auto at = json.find(key);
  return at != json.end() && at->is_string() ? at->get<std::string>() : fallback;
}

// The numbers of a list, or none when it holds anything else.
std::vector<float> numbers(const Json& json, const char* key) {
  std::vector<float> out;
  const auto at = json.find(key);
  if (at == json.end() || !at->is_array()) return out;
  for (const Json& item : *at) {
    // One bad item drops the whole list. Skipping just that item would shift the later ones, and a
    // vector could then take its z for its y; an empty list makes the callers' size checks choose
    // their fallback instead.
    if (!item.is_number()) return {};
    out.push_back(item.get<float>());
  }
  return out;
}

// Exactly three numbers are needed; with two or four the whole fallback is used, not a mixture.
Vector3 vector3(const Json& json, const char* key, const Vector3& fallback) {
  const std::vector<float> n = numbers(json, key);
  return n.size() == 3 ? Vector3(n[0], n[1], n[2]) : fallback;
}

Color color(const Json& json, const char* key, const Color& fallback) {
  const std::vector<float> n = numbers(json, key);
  // Three numbers give an opaque colour, and a fourth is the alpha.
  if (n.size() != 3 && n.size() != 4) return fallback;
  return Color(n[0], n[1], n[2], n.size() == 4 ? n[3] : 1.0f);
}

Color32 color32(const Color& c) {
  const auto channel = [](float v) {
    // The clamp comes before the cast because a byte would wrap: 1.2 scales to 306, which would be
    // stored as 50. Rounding takes 0.5 to 127.5 and then to 128.
    return static_cast<std::uint8_t>(std::lround(std::fmax(0.0f, std::fmin(1.0f, v)) * 255.0f));
  };
  return Color32(channel(c.r), channel(c.g), channel(c.b), channel(c.a));
}

// The file sets only the travel time. The easing is the same for every move built here, and the
// other settings keep the defaults of the tween type.
TweenHash tween(const Json& json, const char* key, float seconds) {
  TweenHash hash;
  hash.EaseType = EaseType::easeInOutQuad;
  hash.TimeToTravel = number(json, key, seconds);
  return hash;
}

// ---- geometry -----------------------------------------------------------------------------------------

struct Box {
  Vector3 Centre;
  Vector3 Size;
  Color32 Colour;
};

// Boxes as rows of nine numbers: centre, size and a colour of 0..1 values.
std::vector<Box> boxes(const Json& json, const char* key) {
  std::vector<Box> out;
  for (const Json& row : list(json, key)) {
    // A row of the wrong length or with a value that is not a number is dropped by itself, and the
    // boxes around it are still drawn.
    if (!row.is_array() || row.size() != 9) continue;
    float v[9];
    bool ok = true;
    for (std::size_t i = 0; i < 9; ++i) {
      ok = ok && row[i].is_number();
      // After the first bad value the rest are filled with 0 without being read, since converting
      // a string here would throw.
      v[i] = ok ? row[i].get<float>() : 0.0f;
    }
    if (ok) out.push_back({Vector3(v[0], v[1], v[2]), Vector3(v[3], v[4], v[5]), color32(Color(v[6], v[7], v[8], 1))});
  }
  return out;
}

// One mesh of coloured boxes, each face with its own four corners.
std::shared_ptr<Mesh> boxMesh(const std::string& name, const std::vector<Box>& parts) {
  std::vector<Vector3> vertices, normals;
  std::vector<Color32> colours;
  std::vector<int> triangles;
  for (const Box& box : parts) {
    engine::AppendBox(vertices, normals, triangles, box.Centre, box.Size);
    // Only the vertices just added are filled, and the colours of earlier boxes stay. With 24
    // vertices a box, the second box colours entries 24 to 47. This has to run after each box, as
    // the colour list must end up as long as the vertex list.
    colours.resize(vertices.size(), box.Colour);
  }
  auto mesh = std::make_shared<Mesh>(name);
  mesh->SetVertices(vertices);
  mesh->SetNormals(normals);
  mesh->SetColors32(colours);
  mesh->SetTriangles(triangles);
  mesh->RecalculateBounds();
  return mesh;
}

// A cube one unit on each side, so that an object's scale is its size. The vertices are white and
// bring no tint of their own to the material's colour.
std::shared_ptr<Mesh> unitBox(const std::string& name) {
  return boxMesh(name, {{Vector3::zero(), Vector3::one(), Color32(255, 255, 255, 255)}});
}

// Each call makes a separate material. Objects that must change colour together have to share one
// returned pointer, not call this twice with the same values.
std::shared_ptr<Material> material(const std::string& name, const char* shader, const Color& colour) {
  auto made = std::make_shared<Material>(shader);
  made->SetName(name);
  made->SetColor(colour);
  return made;
}

// The position and the rotation are relative to the parent, and the scale is left to the caller,
// since the sections name their sizes differently.
GameObject* placed(const std::string& name, Transform* parent, const Json& json) {
  GameObject* object = GameObject::Create(name, parent);
  object->transform()->SetLocalPosition(vector3(json, "Position", Vector3::zero()));
  object->transform()->SetLocalEulerAngles(vector3(json, "Rotation", Vector3::zero()));
  return object;
}

// The mesh and the material are shared, not copied, so a later change to the material shows on
// every object that wears it. The material may be null when something else is to supply it, as
// with the TV screens.
engine::MeshRenderer* shown(GameObject& object, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> look) {
  object.AddComponent<engine::MeshFilter>()->SetSharedMesh(std::move(mesh));
  auto* renderer = object.AddComponent<engine::MeshRenderer>();
  renderer->SetSharedMaterial(std::move(look));
  return renderer;
}

// Makes an object whose component wakes only after `configure` has set its fields.
template <class T, class F>
T* Make(const char* name, F configure) {
  GameObject* object = GameObject::Create(name);
  object->SetActive(false);
  T* component = object->AddComponent<T>();
  // Runs before this function returns, so the callers' lambdas may capture their locals by
  // reference.
  configure(*component);
  object->SetActive(true);
  return component;
}

// ---- cameras and light --------------------------------------------------------------------------------

// The player robots' cameras: templates, shakes, the main camera and the
// colour-grading strips the levels pick by index.
void BuildPlayerCameras() {
  Make<PlayerCameraManager>("PlayerCameraManager",
                            [](PlayerCameraManager& cameras) { cameras.ReadShippedLutTextures(); });
}

// The arena's sun, whose shadows the lift fades below the arena floor.
void BuildSun(const Json& sun) {
  GameObject* lightObject = GameObject::Create("ArenaSun");
  lightObject->transform()->SetLocalEulerAngles(vector3(sun, "Rotation", Vector3(50.0f, -30.0f, 0.0f)));
  auto* light = lightObject->AddComponent<engine::Light>();
  light->SetType(engine::LightType::Directional);
  light->SetColor(color(sun, "Color", Color(1.0f, 0.96f, 0.9f, 1.0f)));
  light->SetIntensity(number(sun, "Intensity", 1.0f));
  light->SetShadows(engine::LightShadows::Soft);
  light->SetShadowStrength(number(sun, "ShadowStrength", 0.8f));
  auto* tweener = lightObject->AddComponent<TweenMover>();
  // Comes last because the manager is handed the light and the tweener made above, and should find
  // both set when it wakes.
  Make<DirectionalLightManager>("DirectionalLightManager", [&](DirectionalLightManager& manager) {
    manager.DirectionalLight = light;
    manager.DirectionalLightTweener = tweener;
  });
}

std::shared_ptr<engine::RenderTexture> picture(const Json& json, const char* key, int width, int height) {
  const std::vector<float> size = numbers(json, key);
  // Both numbers must be there and be at least 1, otherwise the default width and height are used
  // together. Fractions are cut off, so 512.9 becomes 512.
  if (size.size() == 2 && size[0] >= 1.0f && size[1] >= 1.0f) {
    width = static_cast<int>(size[0]);
    height = static_cast<int>(size[1]);
  }
  return std::make_shared<engine::RenderTexture>(width, height, 24);
}

// A logo drawn from rows of text: every '#' is a block.
std::shared_ptr<Mesh> logoMesh(const Json& logo) {
  std::vector<Box> blocks;
  // The blocks are laid out around the origin. In a logo of three rows with a cell of 0.5, the
  // first row sits at y (3 - 1.5) * 0.5 = 0.75 and the last at (1 - 1.5) * 0.5 = -0.25.
  const float cell = number(logo, "Cell", 0.5f);
  const Color32 colour = color32(color(logo, "Color", Color(0.95f, 0.55f, 0.1f, 1.0f)));
  const Json& rows = list(logo, "Rows");
  for (std::size_t row = 0; row < rows.size(); ++row) {
    if (!rows[row].is_string()) continue;
    const std::string line = rows[row].get<std::string>();
    // Each row is centred by its own length: in a row of four with a cell of 0.5, column 0 lies at
    // x -1. Rows must therefore be padded to one length with spaces, or a shorter one slides
    // towards the middle.
    for (std::size_t column = 0; column < line.size(); ++column)
      if (line[column] == '#')
        blocks.push_back(
            {Vector3((static_cast<float>(column) - static_cast<float>(line.size()) * 0.5f) * cell,
                     (static_cast<float>(rows.size() - row) - static_cast<float>(rows.size()) * 0.5f) * cell, 0.0f),
             Vector3(cell, cell, cell), colour});
  }
  return boxMesh("TitleScreenLogo", blocks);
}

// The field of view given by the caller is used only when the file names none; the clip planes
// have the same defaults for each camera built through here.
engine::Camera* lens(GameObject& object, const Json& json, float fieldOfView) {
  auto* camera = object.AddComponent<engine::Camera>();
  camera->SetFieldOfView(number(json, "FieldOfView", fieldOfView));
  camera->SetNearClipPlane(number(json, "NearClipPlane", 0.3f));
  camera->SetFarClipPlane(number(json, "FarClipPlane", 1000.0f));
  return camera;
}

// The overview camera (its picture is the TVs' commentators channel), its
// viewpoints, the title screen's level and logo cameras and the logo.
void BuildOverviewCamera(const Json& cameras, const std::shared_ptr<engine::RenderTexture>& arenaPicture) {
  const Json& overview = section(cameras, "ArenaCamera");
  GameObject* cameraObject = GameObject::Create("ArenaCamera");
  engine::Camera* camera = lens(*cameraObject, overview, 40.0f);
  // This is the same texture that BuildTVs puts on the commentators' materials. A second texture
  // of equal size would leave the screens without this camera's picture.
  camera->SetTargetTexture(arenaPicture);
  camera->SetDepth(-10.0f);
  auto* mover = cameraObject->AddComponent<TweenMover>();
  cameraObject->AddComponent<ReleaseRenderTextureOnMainMenuExit>()->Camera = camera;

  // The manager knows two viewpoints by name. If the file gives a name twice the last one is kept,
  // and if it leaves one out the reference stays empty. Other viewpoints are still created in the
  // scene.
  engine::Ref<ArenaCameraTarget> commentators, wide;
  for (const Json& view : list(cameras, "Viewpoints")) {
    const std::string name = text(view, "Name", "Viewpoint");
    auto* target = placed(name, nullptr, view)->AddComponent<ArenaCameraTarget>();
    target->TargetFieldOfView = number(view, "FieldOfView", 60.0f);
    if (name == "CommentatorTarget") commentators = target;
    if (name == "WideArenaTarget") wide = target;
  }

  GameObject* levelObject = GameObject::Create("TitleScreenLevelCamera");
  engine::Camera* levelCamera = lens(*levelObject, section(cameras, "TitleLevelCamera"), 55.0f);
  levelObject->SetTag("MainCamera");
  // The title level shows its own colour grading.
  ColorGradingSwapper::AddTo(*levelObject);
  // At rest the level glows softly; swapping the title level flares it.
  auto* bloom = levelObject->AddComponent<engine::Bloom>();
  bloom->SetIntensity(0.5f);
  bloom->SetThreshold(0.9f);
  // Both title cameras are left inactive here and handed to the camera manager below. Two active
  // ones would draw over the overview during play.
  levelObject->SetActive(false);

  const Json& logoView = section(cameras, "TitleLogoCamera");
  GameObject* logoCameraObject = placed("TitleScreenLogoCamera", nullptr, logoView);
  engine::Camera* logoCamera = lens(*logoCameraObject, logoView, 30.0f);
  // Clearing depth alone keeps the colours already drawn, and the higher camera depth draws this
  // one later, so the logo appears over the title level instead of replacing it.
  logoCamera->SetClearFlags(engine::CameraClearFlags::Depth);
  logoCamera->SetDepth(1.0f);
  const std::vector<float> viewport = numbers(logoView, "Viewport");
  // Needs all four numbers; with any other count the camera keeps its default rectangle.
  if (viewport.size() == 4) logoCamera->SetRect(engine::Rect(viewport[0], viewport[1], viewport[2], viewport[3]));
  // Clicking the logo jolts the logo's camera ("RobotClicked").
  if (auto rig = engine::AnimationLibrary::LoadController("TitleScreenLogoCamera"))
    logoCameraObject->AddComponent<engine::Animator>(rig);
  logoCameraObject->SetActive(false);

  const Json& logo = section(cameras, "Logo");
  GameObject* logoObject = placed("TitleScreenLogo", nullptr, logo);
  shown(*logoObject, logoMesh(logo), material("TitleScreenLogo", "Unlit", Color(1, 1, 1, 1)));
  // The click's jolt ends in a shake of the logo ("VibrateLogo" in the camera's clip).
  auto* shaker = logoCameraObject->AddComponent<TitleScreenLogoAnimator>();
  // The component's present values serve as the fallbacks, so its own defaults hold wherever the
  // file is silent and are not written out a second time here.
  shaker->InnerLogo = logoObject;
  shaker->VibrateAmount = number(logo, "VibrateAmount", shaker->VibrateAmount);
  shaker->VibrateDuration = number(logo, "VibrateDuration", shaker->VibrateDuration);

  ArenaCameraManager* manager = Make<ArenaCameraManager>("ArenaCameraManager", [&](ArenaCameraManager& m) {
    m.ArenaCameraTransform = cameraObject->transform();
    m.ArenaCamera = camera;
    m.ArenaCameraMover = mover;
    m.CommentatorTarget = commentators;
    m.WideArenaTarget = wide;
    m.TitleScreenLevelCamera = levelCamera;
    m.TitleScreenLogoCamera = logoCamera;
    m.TitleScreenLogo = logoObject;
    m.PanHash = tween(cameras, "PanSeconds", 2.0f);
  });
  // The overview camera was created without a pose from the file, so its first view is chosen
  // here. It waits until the manager has been switched on with its cameras and targets set.
  manager->SnapToView(commentators.get());
}

// ---- the arena's looks --------------------------------------------------------------------------------

struct SharedLooks {
  // The two lists run in step: the same index in both is the same style. MakeSharedLooks leaves at
  // least one entry in each, which is why BuildPieces can take index 0 without a test.
  std::vector<std::shared_ptr<Material>> Arena, UpgradeRoom;
  std::shared_ptr<Material> WhiteLights, Floor, Stand, Banner;
};

SharedLooks MakeSharedLooks(const Json& looks) {
  SharedLooks shared;
  for (const Json& style : list(looks, "Styles")) {
    // A style without a name is called after its place, so the first becomes "Style0". The name
    // goes only into the material names; the order in the file is what gives a style its index.
    const std::string name = text(style, "Name", "Style" + std::to_string(shared.Arena.size()));
    shared.Arena.push_back(material("ArenaHighlight_" + name, "Lit", color(style, "Arena", Color(0.1f, 0.6f, 1, 1))));
    shared.UpgradeRoom.push_back(
        material("UpgradeRoomHighlight_" + name, "Lit", color(style, "UpgradeRoom", Color(0.1f, 0.6f, 1, 1))));
  }
  // With no styles in the file one default pair is added, because the pieces need a first
  // highlight to wear.
  if (shared.Arena.empty()) {
    shared.Arena.push_back(material("ArenaHighlight", "Lit", Color(0.1f, 0.6f, 1, 1)));
    shared.UpgradeRoom.push_back(material("UpgradeRoomHighlight", "Lit", Color(0.1f, 0.6f, 1, 1)));
  }
  shared.WhiteLights = material("ArenaWhiteLights", "Lit", color(looks, "WhiteLightsColor", Color(1, 1, 1, 1)));
  shared.Floor = material("ArenaFloor", "Lit", color(looks, "FloorColor", Color(0.32f, 0.34f, 0.38f, 1)));
  shared.Stand = material("ArenaStands", "Lit", color(looks, "StandColor", Color(0.22f, 0.23f, 0.26f, 1)));
  shared.Banner = material("ArenaBanner", "Lit", color(looks, "BannerColor", Color(1, 1, 1, 1)));
  return shared;
}

// The arena's walls, stands, floor slabs, highlight strips and light bars:
// boxes of one of the shared looks; the highlight strips follow the style.
void BuildPieces(const Json& looks, const SharedLooks& shared, Transform* root) {
  // One cube serves all the pieces, each stretched to its size by its scale, so a long list of
  // pieces costs a single mesh.
  const std::shared_ptr<Mesh> cube = unitBox("ArenaPiece");
  for (const Json& piece : list(looks, "Pieces")) {
    const std::string look = text(piece, "Look", "Stand");
    GameObject* object = placed(text(piece, "Name", "ArenaPiece"), root, piece);
    object->transform()->SetLocalScale(vector3(piece, "Size", Vector3::one()));
    const bool arenaHighlight = look == "ArenaHighlight", roomHighlight = look == "UpgradeRoomHighlight";
    // An unknown look falls through to the stands' material. Highlight pieces start in the first
    // style, and only they get the swapper below, which is told whether the piece belongs to the
    // upgrade room or the arena.
    std::shared_ptr<Material> shownLook = arenaHighlight          ? shared.Arena[0]
                                          : roomHighlight         ? shared.UpgradeRoom[0]
                                          : look == "WhiteLights" ? shared.WhiteLights
                                          : look == "Floor"       ? shared.Floor
                                                                  : shared.Stand;
    shown(*object, cube, std::move(shownLook));
    if (arenaHighlight || roomHighlight) object->AddComponent<ArenaMaterialSwapper>()->IsUpgradeRoom = roomHighlight;
    // A stand between the editor's camera and the arena hides while the camera looks across it.
    const int hideX = integer(piece, "HideForViewDirectionX", 0), hideZ = integer(piece, "HideForViewDirectionZ", 0);
    // Zero on both axes means that the piece does not hide, so it gets no component at all.
    if (hideX != 0 || hideZ != 0) {
      auto* hiding = object->AddComponent<HideFromLevelEditor>();
      hiding->HideForViewDirectionX = hideX;
      hiding->HideForViewDirectionZ = hideZ;
    }
  }
}

// Banners hang in one of several shapes; the level's banner style picks it.
void BuildBanners(const Json& looks, const SharedLooks& shared, Transform* root) {
  std::vector<std::shared_ptr<Mesh>> shapes;
  for (const Json& shape : list(looks, "BannerShapes"))
    shapes.push_back(boxMesh("Banner" + std::to_string(shapes.size()), boxes(shape, "Boxes")));
  // Must come before the banners are made, since each starts with shape 0. Without shapes no
  // banners are hung.
  if (shapes.empty()) return;
  for (const Json& banner : list(looks, "Banners")) {
    GameObject* object = placed("Banner", root, banner);
    shown(*object, shapes[0], shared.Banner);
    auto* swapper = object->AddComponent<ArenaBannerSwapper>();
    // Each banner holds the full list of shapes in the order of the file, so an index means the
    // same shape on all of them.
    swapper->MeshAlternatives = shapes;
    swapper->BannerMeshFilter = object->GetComponent<engine::MeshFilter>();
  }
}

// A root of the arena's dressing, shown only while the level shows the arena.
GameObject* arenaRoot(const char* name) {
  GameObject* root = GameObject::Create(name);
  root->AddComponent<HideIfLevelHidesArena>();
  return root;
}

void BuildLooks(const Json& looks) {
  GameObject* root = arenaRoot("ArenaLooks");
  // Made once and given both to the pieces and to the customization manager. As they hold the same
  // pointers, a colour the manager sets on a material shows on all the pieces that wear it.
  const SharedLooks shared = MakeSharedLooks(looks);
  BuildPieces(looks, shared, root->transform());
  BuildBanners(looks, shared, root->transform());
  // The light is created even when its section is missing, as a point light at the root's origin
  // with a range of 8, so the manager is given a light in any case.
  const Json& tvLight = section(looks, "ConstructionAreaTVLight");
  GameObject* lightObject = placed("ConstructionAreaTVLight", root->transform(), tvLight);
  // A match server lights nothing for anyone.
  lightObject->AddComponent<HideFromMultiplayerServer>();
  auto* light = lightObject->AddComponent<engine::Light>();
  light->SetType(engine::LightType::Point);
  light->SetRange(number(tvLight, "Range", 8.0f));
  Make<ArenaCustomizationManager>("ArenaCustomizationManager", [&](ArenaCustomizationManager& manager) {
    manager.ResourcePathToArenaSettings = text(looks, "ResourcePathToArenaSettings", "arena/ArenaSettings");
    manager.SharedArenaWhiteLightsMaterial = shared.WhiteLights;
    manager.SharedFloorMaterial = shared.Floor;
    manager.SharedArenaMaterials = shared.Arena;
    manager.SharedUpgradeRoomMaterials = shared.UpgradeRoom;
    manager.UpgradeRoomMinEmission = number(looks, "UpgradeRoomMinEmission", 0.5f);
    manager.UpgradeRoomColorChangeHash = tween(looks, "UpgradeRoomColorChangeSeconds", 1.5f);
    manager.ConstructionAreaTVLight = light;
  });
}

// ---- TVs ----------------------------------------------------------------------------------------------

ArenaTVChannel channelNamed(const std::string& name) {
  if (name == "None") return ArenaTVChannel::None;
  if (name == "Main") return ArenaTVChannel::Main;
  if (name == "WorkshopLevel") return ArenaTVChannel::WorkshopLevel;
  if (name == "HumanFacts") return ArenaTVChannel::HumanFacts;
  // An unknown or misspelt name also ends here, so such a screen shows the commentators instead of
  // staying dark. A dark screen has to ask for "None".
  return ArenaTVChannel::Commentators;
}

// The colour is white so that the picture is shown without a tint.
std::shared_ptr<Material> screenLook(const char* name, const char* shader,
                                     const std::shared_ptr<engine::RenderTexture>& picture) {
  std::shared_ptr<Material> look = material(name, shader, Color(1, 1, 1, 1));
  look->SetMainTexture(picture);
  return look;
}

// The channel materials (the overview camera's picture for the commentators,
// a sharper picture for a level's own arena camera) and the screens.
void BuildTVs(const Json& tvs, const std::shared_ptr<engine::RenderTexture>& arenaPicture) {
  // The lit and the unlit material share this one picture, so whatever draws into it appears on
  // screens of both sorts.
  const std::shared_ptr<engine::RenderTexture> highDef = picture(tvs, "HighDefTextureSize", 1280, 720);
  Make<ArenaTVManager>("ArenaTVManager", [&](ArenaTVManager& manager) {
    manager.CommentatorsMaterial = screenLook("TVCommentators", "Lit", arenaPicture);
    manager.CommentatorsMaterial_Unlit = screenLook("TVCommentators_Unlit", "Unlit", arenaPicture);
    manager.WorkshopLevelInfoMaterial =
        material("TVWorkshopLevelInfo", "Unlit", color(tvs, "WorkshopInfoColor", Color(0.1f, 0.2f, 0.45f, 1)));
    manager.HighDefArenaCameraMaterial = screenLook("TVHighDefArenaCamera", "Lit", highDef);
    manager.HighDefArenaCameraMaterial_Unlit = screenLook("TVHighDefArenaCamera_Unlit", "Unlit", highDef);
  });
  GameObject* root = arenaRoot("ArenaTVs");
  const std::shared_ptr<Mesh> cube = unitBox("TVScreen");
  const std::shared_ptr<Material> frameLook =
      material("TVFrame", "Lit", color(tvs, "FrameColor", Color(0.1f, 0.1f, 0.12f, 1)));
  for (const Json& screen : list(tvs, "Screens")) {
    GameObject* tv = placed(text(screen, "Name", "ArenaTV"), root->transform(), screen);
    const std::vector<float> size = numbers(screen, "Size");
    // A size needs exactly two numbers; otherwise the screen is 8 wide and 4.5 high, which is 16
    // to 9.
    const float width = size.size() == 2 ? size[0] : 8.0f, height = size.size() == 2 ? size[1] : 4.5f;
    GameObject* frame = GameObject::Create("Frame", tv->transform());
    // The frame is 0.4 larger each way, which leaves a border of 0.2 on every side. Being 0.3
    // deep, its front lies at z -0.15.
    frame->transform()->SetLocalScale(Vector3(width + 0.4f, height + 0.4f, 0.3f));
    shown(*frame, cube, frameLook);
    GameObject* face = GameObject::Create("Screen", tv->transform());
    // Centred at -0.2 and 0.1 deep, the screen reaches from -0.15 to -0.25: its back touches the
    // frame's front and its face stands clear. A smaller offset would sink it into the frame.
    face->transform()->SetLocalPosition(Vector3(0, 0, -0.2f));
    face->transform()->SetLocalScale(Vector3(width, height, 0.1f));
    // No material is given here; the ArenaTV component holds this renderer and knows the channel
    // to show.
    engine::MeshRenderer* renderer = shown(*face, cube, nullptr);
    // Switched off while the component is added, so that it wakes with its renderer and channel
    // set. The frame stays on, as it has nothing to configure.
    face->SetActive(false);
    auto* arenaTV = face->AddComponent<ArenaTV>();
    arenaTV->ScreenRenderer = renderer;
    arenaTV->Channel = channelNamed(text(screen, "Channel", "Commentators"));
    arenaTV->UseForWorkshopInfo = flag(screen, "UseForWorkshopInfo", false);
    face->SetActive(true);
  }
}

// ---- the crowd ----------------------------------------------------------------------------------------

AudienceReactionType reactionNamed(const std::string& name) {
  static const std::pair<const char*, AudienceReactionType> kNames[] = {
      {"None", AudienceReactionType::None},
      {"Idle", AudienceReactionType::Idle},
      {"VictoryCheer", AudienceReactionType::VictoryCheer},
      {"PlayerDeath", AudienceReactionType::PlayerDeath},
      {"GameOver", AudienceReactionType::GameOver},
      {"IntroAmazed", AudienceReactionType::IntroAmazed}};
  // A name must match exactly, case included. Anything else reads as None, so a misspelt reaction
  // does not stop the crowd from being built.
  for (const auto& [known, type] : kNames)
    if (name == known) return type;
  return AudienceReactionType::None;
}

// Shared by the noise and the wave kinds. Each value falls back to the one the component already
// has, so an entry lists only what it changes.
void readNoise(const Json& json, PerlinNoiseAudienceMatrixTransformer& noise) {
  noise.MinRotationX = number(json, "MinRotationX", noise.MinRotationX);
  noise.RotationSpanX = number(json, "RotationSpanX", noise.RotationSpanX);
  noise.MinRotationY = number(json, "MinRotationY", noise.MinRotationY);
  noise.RotationSpanY = number(json, "RotationSpanY", noise.RotationSpanY);
  noise.MinRotationZ = number(json, "MinRotationZ", noise.MinRotationZ);
  noise.RotationSpanZ = number(json, "RotationSpanZ", noise.RotationSpanZ);
  noise.RotationMultiplierX = number(json, "RotationMultiplierX", noise.RotationMultiplierX);
  noise.RotationMultiplierY = number(json, "RotationMultiplierY", noise.RotationMultiplierY);
  noise.RotationMultiplierZ = number(json, "RotationMultiplierZ", noise.RotationMultiplierZ);
}

// A transformer of the kind the entry names (Still, Noise, Wave, Animation, LookAtPlayer, LookAtEnemy).
engine::Template transformerTemplate(const Json& entry) {
  const std::string kind = text(entry, "Kind", "Still");
  // The entry and the kind are captured by copy. The template is run when the crowd needs a
  // transformer, by which time the document that the entry came from has been destroyed.
  return engine::Template("AudienceTransformer" + kind, [entry, kind](GameObject& root, const engine::TemplateValues&) {
    // Every branch sets this, as the last one takes "Still" and any unknown kind, so the setting
    // after the branches can use it without a null test.
    AudienceMatrixTransformer* made = nullptr;
    if (kind == "Noise") {
      auto* noise = root.AddComponent<PerlinNoiseAudienceMatrixTransformer>();
      readNoise(entry, *noise);
      made = noise;
    } else if (kind == "Wave") {
      auto* wave = root.AddComponent<WaveAudienceMatrixTransformer>();
      readNoise(entry, *wave);
      wave->WaveMaxHeight = number(entry, "WaveMaxHeight", wave->WaveMaxHeight);
      wave->WaveMaxWidth = number(entry, "WaveMaxWidth", wave->WaveMaxWidth);
      wave->WaveStartPositionX = number(entry, "WaveStartPositionX", wave->WaveStartPositionX);
      wave->WaveEndPositionX = number(entry, "WaveEndPositionX", wave->WaveEndPositionX);
      wave->WaveTravelSpeed = number(entry, "WaveTravelSpeed", wave->WaveTravelSpeed);
      made = wave;
    } else if (kind == "LookAtPlayer") {
      auto* look = root.AddComponent<LookAtPlayerAudienceMatrixTransformer>();
      look->MaxLeanAngle = number(entry, "MaxLeanAngle", look->MaxLeanAngle);
      look->WaitBetweenPointRefreshes = number(entry, "WaitBetweenPointRefreshes", look->WaitBetweenPointRefreshes);
      made = look;
    } else if (kind == "Animation") {
      // The transformer's own object is posed by a clip of the crowd's
      // controller; its robots take that pose on their seats.
      auto* animated = root.AddComponent<AnimationAudienceMatrixTransformer>();
      animated->AnimationToPlay = text(entry, "AnimationToPlay", "Idle");
      animated->StartAtRandomPosition = flag(entry, "StartAtRandomPosition", true);
      // Without a controller of that name the component is still added, and its animator reference
      // simply stays unset.
      if (auto rig = engine::AnimationLibrary::LoadController(text(entry, "Controller", "AudienceCrowd")))
        animated->Animator = root.AddComponent<engine::Animator>(rig);
      made = animated;
    } else if (kind == "LookAtEnemy") {
      auto* look = root.AddComponent<LookAtRandomRobotAudienceMatrixTransformer>();
      look->MaxLeanAngle = number(entry, "MaxLeanAngle", look->MaxLeanAngle);
      made = look;
    } else {
      made = root.AddComponent<AudienceMatrixTransformer>();
    }
    // Read after the branches because it applies to every kind of transformer.
    made->IsOffsetSameForEveryRobot = flag(entry, "IsOffsetSameForEveryRobot", false);
  });
}

// Reactions nest three deep: each has variants, and each variant has its own list of transformer
// templates. Nothing is created in the scene here; the templates are only recorded for the
// audience manager. The order of the file is kept on all three levels.
std::vector<AudienceReactionConfiguration> reactions(const Json& audience) {
  std::vector<AudienceReactionConfiguration> out;
  for (const Json& entry : list(audience, "Reactions")) {
    AudienceReactionConfiguration reaction;
    // Type and intro share one set of names, since an intro is itself a reaction that plays first.
    // A missing intro is None with a duration of 0.
    reaction.ReactionType = reactionNamed(text(entry, "Type", "None"));
    reaction.IntroToPlay = reactionNamed(text(entry, "Intro", "None"));
    reaction.IntroDuration = number(entry, "IntroDuration", 0.0f);
    for (const Json& variant : list(entry, "Variants")) {
      AudienceMatrixTransformerList transformers;
      transformers.OneTransformerPerAudienceVariant = flag(variant, "OneTransformerPerAudienceVariant", true);
      for (const Json& transformer : list(variant, "Transformers"))
        transformers.MatrixTransformerTemplates.push_back(transformerTemplate(transformer));
      reaction.Variants.push_back(std::move(transformers));
    }
    out.push_back(std::move(reaction));
  }
  return out;
}

// A spectator model as the crowd reads it: a mesh, a material and a pose.
void dressSpectator(GameObject& model, const std::shared_ptr<Mesh>& mesh, const Json& audience, const Json& entry) {
  // The pose comes from the audience section and is common to all spectators, while the name and
  // the colour come from the single entry. The default turn of -90 degrees about y suits a model
  // that looks along its x axis.
  model.transform()->SetLocalEulerAngles(vector3(audience, "SpectatorRotation", Vector3(0, -90, 0)));
  model.transform()->SetLocalScale(vector3(audience, "SpectatorScale", Vector3::one()));
  shown(model, mesh, material(text(entry, "Name", "Spectator"), "Lit", color(entry, "Color", Color(1, 1, 1, 1))));
}

// Builds the lines along which the crowd is seated, each with a marker at either end. The root
// that holds them is returned so that BuildAudience can hand it to the audience manager.
engine::Ref<AudienceRoot2019> BuildStands(const Json& audience, Transform* root) {
  auto* stands = GameObject::Create("AudiencePlacementLines", root)->AddComponent<AudienceRoot2019>();
  for (const Json& entry : list(audience, "Lines")) {
    GameObject* lineObject = GameObject::Create(text(entry, "Name", "AudiencePlacementLine"), stands->transform());
    auto* line = lineObject->AddComponent<AudiencePlacementLine>();
    GameObject* from = GameObject::Create("StartPos", lineObject->transform());
    // The end points are set in world space, so the file gives them as places in the arena and not
    // as offsets from a parent.
    from->transform()->SetPosition(vector3(entry, "From", Vector3::zero()));
    GameObject* to = GameObject::Create("EndPos", lineObject->transform());
    to->transform()->SetPosition(vector3(entry, "To", Vector3::zero()));
    line->StartPos = from->transform();
    line->EndPos = to->transform();
    // A line without a tier is Lower, but one with an unknown tier gets none of the three flags.
    // The Vip flag is separate and only chooses which of the root's two lists the line joins.
    const std::string tier = text(entry, "Tier", "Lower");
    line->IsLower = tier == "Lower";
    line->IsMiddle = tier == "Middle";
    line->IsTop = tier == "Top";
    (flag(entry, "Vip", false) ? stands->VipPlacementLines : stands->NormalPlacementLines).emplace_back(line);
  }
  return stands;
}

// A commentator robot as its booth and the seasons make it: the spectator
// model in its colour and size, eyes that glow as it speaks (a material of
// its own, so one commentator's glow leaves the other's alone) and its face
// animator with the commentators' controller ("Speak").
engine::Template commentatorTemplate(const std::string& name, const std::shared_ptr<Mesh>& mesh,
                                     const std::vector<Box>& eyes, const Json& entry) {
  return engine::Template(name, [mesh, eyes, entry](GameObject& root, const engine::TemplateValues&) {
    // The size is one number applied to all three axes, 1.3 by default, so that a commentator is
    // larger than a spectator without being stretched.
    root.transform()->SetLocalScale(Vector3::one() * number(entry, "Scale", 1.3f));
    const Color colour = color(entry, "Color", Color(1, 1, 1, 1));
    shown(*GameObject::Create("Model", root.transform()), mesh,
          material(text(entry, "Name", "Commentator"), "Lit", colour));
    std::shared_ptr<Material> glow = material(text(entry, "Name", "Commentator") + "Eyes", "Lit", colour);
    glow->SetFloat("_GlowAmount", 0.0f);
    shown(*GameObject::Create("Eyes", root.transform()), boxMesh("CommentatorEyes", eyes), glow);
    if (auto rig = engine::AnimationLibrary::LoadController("Commentator")) root.AddComponent<engine::Animator>(rig);
    auto* face = root.AddComponent<CommentatorAnimator>();
    face->EyeGlowMaterial = glow;
    face->EyeGlowBase = number(entry, "EyeGlowBase", 0.0f);
    face->EyeGlowMultiplier = number(entry, "EyeGlowMultiplier", 1.5f);
  });
}

SpeakerNames speakerNamed(const std::string& name) {
  if (name == "Commentatron") return SpeakerNames::Commentatron;
  if (name == "AnalysisBot") return SpeakerNames::AnalysisBot;
  // None tells BuildCommentators to leave the speech manager alone. The robot still stands in the
  // booth, but no speaker is tied to it.
  return SpeakerNames::None;
}

// The commentators in their booth, which the overview camera frames during
// play; each is the speech manager's speaker of its name.
void BuildCommentators(const Json& cameras, const std::shared_ptr<Mesh>& spectator) {
  GameObject* booth = arenaRoot("CommentatorBooth");
  const std::vector<Box> eyes = boxes(cameras, "CommentatorEyes");
  // May be null when there is no speech manager yet; the booth is then built without linking its
  // faces to speakers. For the link to be made, the manager has to exist before the arena is
  // built.
  SpeechAudioManager* speech = SpeechAudioManager::Instance();
  // Whether the booth's commentators may turn to the player, and whether the
  // main commentator stands at its desk.
  auto* heads = booth->AddComponent<CommentatorsLookAtPlayerSetter>();
  heads->DontLookAtPlayer = flag(cameras, "CommentatorsDontLookAtPlayer", false);
  for (const Json& entry : list(cameras, "Commentators")) {
    const std::string name = text(entry, "Name", "Commentator");
    GameObject* commentator =
        engine::Instantiate(commentatorTemplate("Booth" + name, spectator, eyes, entry), booth->transform());
    commentator->SetName(name);
    // Set in world space, while the rotation on the next line is relative to the booth. The booth
    // is made without a position of its own.
    commentator->transform()->SetPosition(vector3(entry, "Position", Vector3::zero()));
    commentator->transform()->SetLocalEulerAngles(vector3(entry, "Rotation", Vector3::zero()));
    heads->CommentatorAnimators.emplace_back(commentator->GetComponent<CommentatorAnimator>());
    // This one robot can have a desk, and does unless the file says otherwise. The setter is given
    // the animator that the template put on the robot.
    if (name == "Commentatron") {
      auto* desk = commentator->AddComponent<CommentatronDeskSetter>();
      desk->CommentatronHasDesk = flag(entry, "HasDesk", true);
      desk->CommentatronAnimator = commentator->GetComponent<engine::Animator>();
    }
    const SpeakerNames speaker = speakerNamed(name);
    if (speech == nullptr || speaker == SpeakerNames::None) continue;
    auto* face = commentator->GetComponent<CommentatorAnimator>();
    // A speaker that is already defined keeps its other settings and just receives this face; an
    // unknown one is added. Looking first also keeps a second build of the arena from listing the
    // same speaker twice.
    auto known = std::find_if(speech->SpeakerDefinitions.begin(), speech->SpeakerDefinitions.end(),
                              [speaker](const SpeakerDefinition& d) { return d.SpeakerName == speaker; });
    if (known != speech->SpeakerDefinitions.end())
      known->SpeechAnimator = face;
    else {
      SpeakerDefinition definition;
      definition.SpeakerName = speaker;
      definition.SpeechAnimator = face;
      speech->SpeakerDefinitions.push_back(std::move(definition));
    }
  }
}

// A spectator that leaves its seat to carry a viewer's enemy to the arena.
engine::Template flyerTemplate(const Json& flyer) {
  // The settings are copied into the template, since flyers are made long after the document is
  // gone. Both the sections' root and the audience manager get a template from here, so each pool
  // makes its own flyers with the same timing.
  return engine::Template("AudienceSpawnEnemyAnimator", [flyer](GameObject& object, const engine::TemplateValues&) {
    // Back from its trip, it waits in the crowd's pool for the next one.
    object.AddComponent<PooledObject>();
    object.AddComponent<TweenMover>();
    GameObject* container = GameObject::Create("Container", object.transform());
    // "Flying" bobs the spectator along, "Spawn" rolls it over the spawn point.
    if (auto rig = engine::AnimationLibrary::LoadController("AudienceFlyer"))
      object.AddComponent<engine::Animator>(rig);
    auto* animator = object.AddComponent<AudienceSpawnEnemyAnimator>();
    animator->Container = container->transform();
    // The trip has three timed moves, each with its own key in the file: flying out, flying back
    // and turning back into place. The two plain numbers below time the spawning in between.
    animator->MoveToSpawnPositionHash = tween(flyer, "FlyOutSeconds", 2.0f);
    animator->MoveBackHash = tween(flyer, "FlyBackSeconds", 2.0f);
    animator->RotateBackHash = tween(flyer, "TurnBackSeconds", 0.5f);
    animator->SpawnInstantiationTime = number(flyer, "SpawnInstantiationTime", 0.5f);
    animator->SpawnWaitAfterInstantiateTime = number(flyer, "SpawnWaitAfterInstantiateTime", 1.0f);
  });
}

// The stands as scene sections, for a viewer's cheer: rows of static
// sections (holders placed along the front of the stands; the seated crowd
// itself is drawn instanced) and, in the root's pool, the animated copy a
// section swaps itself for, whose members are spectator models side by side
// along its x axis.
void BuildSections(const Json& sections, const Json& audience, const std::shared_ptr<Mesh>& spectator,
                   const Json& flyer, Transform* parent) {
  GameObject* holder = GameObject::Create("AudienceSections", parent);
  // Kept inactive until the pools and all the rows are in place, so that the components first wake
  // with the whole set of sections present.
  holder->SetActive(false);
  auto* root = holder->AddComponent<AudienceRoot>();
  // At least one member, whatever the file says, so that a section's animated copy is never empty.
  const int members = std::max(1, integer(sections, "MembersPerSection", 6));
  const float spacing = number(sections, "MemberSpacing", 1.0f);
  // Only the two pose settings are copied, because the template keeps its copy for as long as it
  // lives and the whole audience section is much larger.
  Json pose = Json::object();
  for (const char* key : {"SpectatorRotation", "SpectatorScale"})
    if (audience.contains(key)) pose[key] = audience[key];
  std::vector<Json> looks;
  for (const Json& entry : list(audience, "Spectators")) looks.push_back(entry);
  // An empty entry gives a plain white spectator. It also keeps the list from being empty, as the
  // members pick their look by a remainder that would otherwise divide by 0.
  if (looks.empty()) looks.push_back(Json::object());
  root->AudienceAnimatedSectionPool.Template =
      engine::Template("AudienceSectionAnimated",
                       [members, spacing, spectator, pose, looks](GameObject& object, const engine::TemplateValues&) {
                         // Back in its seat after a cheer, it waits in the stands' pool.
                         object.AddComponent<PooledObject>();
                         auto* animated = object.AddComponent<AudienceSectionAnimated>();
                         for (int i = 0; i < members; ++i) {
                           GameObject* member = GameObject::Create("AudienceMember", object.transform());
                           // Centres the members on the section: six with a spacing of 1 stand at
                           // x -2.5, -1.5 and so on up to 2.5, and a single one stands at 0.
                           member->transform()->SetLocalPosition(Vector3(
                               (static_cast<float>(i) - static_cast<float>(members - 1) * 0.5f) * spacing, 0.0f, 0.0f));
                           // A member at rest has no rotation of its own (a member back from a
                           // cheer is set so): the model under it carries the spectators' pose.
                           GameObject* model = GameObject::Create("Model", member->transform());
                           // Looks repeat along the section: with three of them, member 3 wears
                           // look 0 again and member 4 wears look 1.
                           dressSpectator(*model, spectator, pose, looks[static_cast<std::size_t>(i) % looks.size()]);
                           animated->AudienceMembers.emplace_back(member->transform());
                         }
                       });
  root->AudienceSpawnEnemyAnimatorPool.Template = flyerTemplate(flyer);
  for (const Json& row : list(sections, "Rows")) {
    GameObject* rowObject = placed(text(row, "Name", "AudienceRow"), holder->transform(), row);
    auto* audienceRow = rowObject->AddComponent<AudienceRow>();
    for (const Json& at : list(row, "Sections")) {
      GameObject* sectionObject = GameObject::Create("AudienceSectionStatic", rowObject->transform());
      // A place that is not a list of three numbers puts the section at the row's origin. It is
      // not skipped, so the later sections keep their index in the row.
      sectionObject->transform()->SetLocalPosition(
          at.is_array() && at.size() == 3 && at[0].is_number() && at[1].is_number() && at[2].is_number()
              ? Vector3(at[0].get<float>(), at[1].get<float>(), at[2].get<float>())
              : Vector3::zero());
      audienceRow->Sections.emplace_back(sectionObject->AddComponent<AudienceSectionStatic>());
    }
  }
  holder->SetActive(true);
}

void BuildAudience(const Json& audience, const std::shared_ptr<Mesh>& spectator) {
  GameObject* root = GameObject::Create("Audience");
  // The stands come first because the audience manager is handed their root, and so are the models
  // below: it should find its seats and its spectators ready when it wakes.
  engine::Ref<AudienceRoot2019> stands = BuildStands(audience, root->transform());
  std::vector<engine::Ref<Transform>> models;
  for (const Json& entry : list(audience, "Spectators")) {
    GameObject* model = GameObject::Create(text(entry, "Name", "Spectator"), root->transform());
    dressSpectator(*model, spectator, audience, entry);
    // These models are patterns for the crowd and are not part of it, so they stay hidden at the
    // root while the manager reads them.
    model->SetActive(false);
    models.emplace_back(model->transform());
  }
  const Json& flyer = section(audience, "Flyer");
  BuildSections(section(audience, "Sections"), audience, spectator, flyer, root->transform());
  Make<AudienceManager>("AudienceManager", [&](AudienceManager& crowd) {
    // Several settings fall back to the manager's own values, and the three volume settings to the
    // numbers given here.
    crowd.SpaceBetweenRobots = number(audience, "SpaceBetweenRobots", crowd.SpaceBetweenRobots);
    crowd.AudienceTemplates = models;
    crowd.AudienceVariantsToSpawn = integer(audience, "AudienceVariantsToSpawn", crowd.AudienceVariantsToSpawn);
    crowd.AudienceRoot = stands;
    crowd.Reactions = reactions(audience);
    crowd.AudienceVolumeGainPerPlayerZ = number(audience, "AudienceVolumeGainPerPlayerZ", 0.02f);
    crowd.AudienceMinVolume = number(audience, "AudienceMinVolume", 0.4f);
    crowd.AudienceMaxVolume = number(audience, "AudienceMaxVolume", 1.0f);
    crowd.AudienceSpawnEnemyAnimatorPool.Template = flyerTemplate(flyer);
  });
}

// ---- seasons and arrows -------------------------------------------------------------------------------

bool monthAndDay(const Json& json, const char* key, int& month, int& day) {
  const std::vector<float> n = numbers(json, key);
  // The two outputs are left alone on failure, and the caller leaves the set out. On success the
  // first number is the month and the second the day, so [12, 1] is the first of December.
  if (n.size() != 2) return false;
  month = static_cast<int>(n[0]);
  day = static_cast<int>(n[1]);
  return true;
}

// The seasonal sets in their order: their windows and their spectators.
void BuildSeasons(const Json& seasons, const Json& audience, const std::shared_ptr<Mesh>& spectator,
                  const std::vector<Box>& eyes, std::vector<std::string>& faults) {
  // The faults list is filled while the manager is being configured, and ArenaScene::Build turns
  // it into its error text.
  Make<SeasonalDecorationsManager>("SeasonalDecorationsManager", [&](SeasonalDecorationsManager& manager) {
    for (const Json& entry : list(seasons, "Sets")) {
      SeasonalOverrideSet set;
      const std::string name = text(entry, "Name", "Season");
      // A set without both dates could not be placed in the year, so it is skipped and reported.
      // The other sets are still built, though Build then returns false.
      if (!monthAndDay(entry, "Start", set.StartMonth, set.StartDay) ||
          !monthAndDay(entry, "End", set.EndMonth, set.EndDay)) {
        faults.push_back("the season \"" + name + "\" has no [month, day] start or end; it is left out");
        continue;
      }
      // A season with its own boxes gets its own model, and the rest share the ordinary spectator.
      // The key alone decides: with an empty list of boxes the season's spectators have nothing to
      // show.
      const std::shared_ptr<Mesh> model =
          entry.contains("Spectator") ? boxMesh(name + "Spectator", boxes(entry, "Spectator")) : spectator;
      // The season's commentators, dressed as its spectators are.
      for (const Json& look : list(entry, "Commentators")) {
        const std::string speaker = text(look, "Name", "");
        engine::Template dressed = commentatorTemplate(name + speaker, model, eyes, look);
        // The name picks the slot. Entries with any other name are built as templates but used
        // nowhere, and a repeated name keeps the last one.
        if (speaker == "Commentatron") set.CommentatronOverrideTemplate = dressed;
        if (speaker == "AnalysisBot") set.AnalysisBotOverrideTemplate = dressed;
      }
      for (const Json& look : list(entry, "Spectators"))
        set.AudienceTemplates.emplace_back(name + text(look, "Name", "Spectator"),
                                           [model, audience, look](GameObject& root, const engine::TemplateValues&) {
                                             dressSpectator(root, model, audience, look);
                                           });
      manager.SeasonalOverrides.push_back(std::move(set));
    }
  });
}

// Rows of floor arrows that light up in a running pattern, in the four sets
// the arrow manager switches.
void BuildArrows(const Json& arrows) {
  const std::shared_ptr<Mesh> shape = boxMesh("GroundArrow", boxes(arrows, "Shape"));
  // The two materials are shared by all arrows, so an arrow must light up by switching between
  // them; recolouring one of them would change every arrow that wears it.
  const std::shared_ptr<Material> lit =
      material("GroundArrowActive", "Unlit", color(arrows, "ActiveColor", Color(1, 1, 1, 1)));
  const std::shared_ptr<Material> unlit =
      material("GroundArrowNotActive", "Lit", color(arrows, "NotActiveColor", Color(0.3f, 0.3f, 0.3f, 1)));
  GameObject* root = GameObject::Create("ArenaArrows");
  const Json& sets = section(arrows, "Sets");
  // The set's name is both the key in the file and the name of the row objects. A set that the
  // file lacks comes back empty, and the manager then has nothing to switch for it.
  const auto build = [&](const char* setName) {
    ArenaArrowManager::ArrowSet set;
    for (const Json& row : list(sets, setName)) {
      GameObject* rowObject = GameObject::Create(setName, root->transform());
      auto* blinker = rowObject->AddComponent<ArrowBlinker>();
      const Vector3 from = vector3(row, "From", Vector3::zero()), to = vector3(row, "To", Vector3::zero());
      // At least one arrow, so that a count of 0 or below still marks the row's start.
      const int count = std::max(1, integer(row, "Count", 5));
      // The arrows turn towards the far end with the height left out, so they stay level on a
      // sloping row. When both ends coincide there is no direction to normalize, and they keep the
      // default rotation.
      const Vector3 along = to - from;
      const engine::Quaternion facing =
          along.sqrMagnitude() > 0.0f ? engine::Quaternion::LookRotation(Vector3(along.x, 0, along.z).normalized())
                                      : engine::Quaternion::identity();
      for (int i = 0; i < count; ++i) {
        GameObject* arrowObject = GameObject::Create("GroundArrow", rowObject->transform());
        // Runs from 0 to 1 so that the first arrow is on From and the last on To: five arrows give
        // 0, 0.25, 0.5, 0.75 and 1. The test avoids dividing by 0 when there is just one.
        const float t = count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 0.0f;
        arrowObject->transform()->SetPositionAndRotation(from + along * t, facing);
        auto* arrow = arrowObject->AddComponent<GroundArrow>();
        arrow->ActiveMaterial = lit;
        arrow->NotActiveMaterial = unlit;
        arrow->ArrowRenderer = shown(*arrowObject, shape, unlit);
        // Added in order from the start of the row to its end, which is the order the running
        // pattern has to go by.
        blinker->Arrows.emplace_back(arrow);
      }
      // The set holds the row objects and not the single arrows, so a whole row can be switched at
      // once.
      set.emplace_back(rowObject);
    }
    return set;
  };
  ArenaArrowManager::ArrowSet toArena = build("TopGotoArenaArrows"), toLift = build("TopGotoElevatorArrows"),
                              roomToLift = build("UpgradeRoomGoToArenaArrows"),
                              roomToUpgrade = build("UpgradeRoomGoToUpgradeArrows");
  Make<ArenaArrowManager>("ArenaArrowManager", [&](ArenaArrowManager& manager) {
    manager.TopGotoArenaArrows = toArena;
    manager.TopGotoElevatorArrows = toLift;
    manager.UpgradeRoomGoToArenaArrows = roomToLift;
    manager.UpgradeRoomGoToUpgradeArrows = roomToUpgrade;
  });
}

// ---- trophy shelves ------------------------------------------------------------------------------------

// The upgrade room's shelves of trophies for completed challenges: each a
// board (its "Board" boxes) with its share of the trophy list placed evenly
// from one end to the other, the upper one hidden while it has none.
void BuildTrophyShelves(const Json& shelves) {
  // One board mesh and one material serve all the shelves. The trophies' span and height are
  // common to them as well, so they have to suit this board.
  const std::shared_ptr<Mesh> board = boxMesh("TrophyShelf", boxes(shelves, "Board"));
  const std::shared_ptr<Material> look = material("TrophyShelf", "Lit", Color(1, 1, 1, 1));
  // The span is measured from end to end: 3 puts the first trophy marker at x -1.5 and the last at
  // 1.5.
  const float halfWidth = number(shelves, "TrophySpan", 3.0f) * 0.5f;
  const float standHeight = number(shelves, "TrophyHeight", 0.1f);
  for (const Json& entry : list(shelves, "Shelves")) {
    GameObject* object = placed(text(entry, "Name", "TrophyShelf"), nullptr, entry);
    // Inactive until the markers and the trophy holder exist, because a shelf that woke earlier
    // would have no place to put its trophies.
    object->SetActive(false);
    GameObject* boardObject = GameObject::Create("Board", object->transform());
    shown(*boardObject, board, look);
    auto* shelf = object->AddComponent<TrophyShelf>();
    // The start index and the number per shelf together choose a shelf's share of the list: a
    // start of 6 with 6 on the shelf covers trophies 6 to 11. The shares are set shelf by shelf in
    // the file and should not overlap.
    shelf->NumTrophiesPerShelf = integer(entry, "NumTrophiesPerShelf", shelf->NumTrophiesPerShelf);
    shelf->ShelfTrophyStartIndex = integer(entry, "ShelfTrophyStartIndex", shelf->ShelfTrophyStartIndex);
    shelf->HideShelfIfNoTrophies = flag(entry, "HideShelfIfNoTrophies", shelf->HideShelfIfNoTrophies);
    GameObject* start = GameObject::Create("SpawnStart", object->transform());
    start->transform()->SetLocalPosition(Vector3(-halfWidth, standHeight, 0.0f));
    GameObject* end = GameObject::Create("SpawnEnd", object->transform());
    end->transform()->SetLocalPosition(Vector3(halfWidth, standHeight, 0.0f));
    shelf->SpawnStart = start->transform();
    shelf->SpawnEnd = end->transform();
    shelf->TrophyHolder = GameObject::Create("TrophyHolder", object->transform())->transform();
    object->SetActive(true);
  }
}

}  // namespace

bool ArenaScene::Build(std::string_view json, std::string_view source, std::string& error) {
  // The last argument turns exceptions off, so malformed text gives a discarded value that is
  // tested on the next line.
  Json document = Json::parse(json, nullptr, false);
  const bool readable = !document.is_discarded() && document.is_object();
  std::vector<std::string> faults;
  if (!readable) {
    faults.push_back("not a JSON object; the arena is built bare");
    // With an empty object all the steps below still run on their defaults. The managers therefore
    // exist even when the file is unreadable, and only the pieces that lists describe are missing.
    document = Json::object();
  }
  BuildPlayerCameras();
  BuildSun(section(document, "Sun"));
  const Json& cameras = section(document, "Cameras");
  // Created ahead of both its users: the screens show this picture and the overview camera draws
  // it.
  const std::shared_ptr<engine::RenderTexture> arenaPicture =
      picture(section(cameras, "ArenaCamera"), "TextureSize", 512, 288);
  BuildTVs(section(document, "TVs"), arenaPicture);
  BuildOverviewCamera(cameras, arenaPicture);
  BuildLooks(section(document, "Looks"));
  const Json& audience = section(document, "Audience");
  // One mesh for the seasons, the crowd, the stands' sections and the booth. If the file gives no
  // boxes it is an empty mesh, and the robots are there without a visible body.
  const std::shared_ptr<Mesh> spectator = boxMesh("Spectator", boxes(audience, "Spectator"));
  BuildSeasons(section(document, "Seasons"), audience, spectator, boxes(cameras, "CommentatorEyes"), faults);
  BuildAudience(audience, spectator);
  BuildCommentators(cameras, spectator);
  BuildArrows(section(document, "Arrows"));
  BuildTrophyShelves(section(document, "TrophyShelves"));
  error.clear();
  // The source is written once in front and the faults are joined by semicolons, as in "source:
  // first; second". With no faults the text stays empty and the result is true.
  for (const std::string& fault : faults) error += (error.empty() ? std::string(source) + ": " : "; ") + fault;
  return faults.empty();
}

void ArenaScene::BuildShipped() {
  std::string text;
  try {
    text = engine::Resources::LoadText(kResourcePath);
  } catch (const std::exception& e) {
    // There is no return here, on purpose of the fallback below: the text stays empty, Build finds
    // no JSON object in it and sets up the bare arena. A file that cannot be read therefore logs
    // two errors.
    engine::Debug::LogError("The arena's dressing cannot be read: {}", e.what());
  }
  std::string error;
  if (!Build(text, kResourcePath, error)) engine::Debug::LogError("The arena's dressing cannot be built: {}", error);
}
