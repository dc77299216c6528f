/*
 * Registers, under each catalogue path, a builder that assembles one kind of level object from
 * components. RegisterAll runs once and calls the group functions, which go through small helpers
 * for repeated shapes (grid pieces, zones, receivers, lights) and end in Add, where the first
 * builder for a path wins. A builder does its work when an object is made, not at registration, so
 * it captures its sizes by value and reads the tuned numbers from the template values passed to
 * it. CataloguePaths lists the paths separately from registration, so a new object has to be
 * entered in both places.
 */
#include "levels/data/LevelObjectTemplates.h"

#include <memory>
#include <string>
#include <vector>

#include "ai/behaviours/EnableAITrigger.h"
#include "ai/enemies/AILevelObjectTemplates.h"
#include "arena/cameras/ArenaCameraTarget.h"
#include "arena/cameras/LevelEditorCinematicCamera.h"
#include "arena/cameras/LevelEditorPreviewCamera.h"
#include "arena/hazards/HazardTemplates.h"
#include "arena/hazards/LavaFloor.h"
#include "arena/hazards/LensFlares.h"
#include "arena/lift/ArenaTVManager.h"
#include "core/PooledTemplate.h"
#include "editor/animation/LevelEditorAnimation.h"
#include "editor/animation/PlayAnimationOnCharacter.h"
#include "editor/animation/PlaySpeechSequence.h"
#include "editor/animation/PlayerAnimator.h"
#include "editor/workspace/LevelEditorToolRestriction.h"
#include "editor/workspace/LevelLightSettings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/TemplateColor.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTexture.h"
#include "flow/SpawnPoint.h"
#include "levels/data/IntendedForStaticBatching.h"
#include "levels/geometry/BoxConstructors.h"
#include "levels/geometry/PlatformConstructors.h"
#include "levels/geometry/ReplaceMaterial.h"
#include "levels/geometry/SharedMaterialManager.h"
#include "levels/geometry/TileConstructors.h"
#include "levels/geometry/WedgeConstructors.h"
#include "levels/objects/ArenaObjects.h"
#include "levels/objects/DelayLoadingScreenHiding.h"
#include "levels/objects/LevelEditorPlaySound.h"
#include "levels/objects/LevelEditorPlaytestSpawnpoint.h"
#include "levels/objects/LevelMechanics.h"
#include "levels/objects/PatrolWayPoint.h"
#include "levels/objects/StoryLevelObjects.h"
#include "levels/objects/TriggeredVFX.h"
#include "levels/objects/VisibilityComponents.h"
#include "levels/triggers/Checkpoints.h"
#include "levels/triggers/EventTriggers.h"
#include "levels/triggers/GameplayReceivers.h"
#include "levels/triggers/LevelEditorBaseTrigger.h"
#include "levels/triggers/LevelSection.h"
#include "levels/triggers/LogicTriggers.h"
#include "levels/triggers/TriggerWorksInLevelEditor.h"
#include "modes/BattleRoyaleFinalZone.h"
#include "modes/lbs/BattleRoyaleSpawnTarget.h"
#include "modes/lbs/BattleRoyaleTransportBotLocation.h"
#include "modes/lbs/BattleRoyaleTrigger.h"
#include "modes/lbs/BattleRoyaleUpgradeDropManager.h"
#include "online/MultiplayerSpawnPointInstantiator.h"
#include "story/chapters/StoryLevelObjectTemplates.h"
#include "story/space/SpaceLevelObjectTemplates.h"
#include "voxels/bodyparts/MindSpaceBodyPart.h"

using engine::GameObject;
using engine::TemplateValues;
using engine::Vector3;

namespace {

// Shorthand for the group functions below; it follows the rule of LevelObjectTemplates::Add, so a
// path that is already taken keeps its earlier template.
void add(const char* path, engine::TemplateBuilder builder) { LevelObjectTemplates::Add(path, std::move(builder)); }

// A solid box from the local origin to `size` (the grid pieces' extent).
void markAsEnvironment(GameObject& root) { LevelObjectTemplates::MarkAsEnvironment(root); }

void solidBox(GameObject& root, const Vector3& size) {
  auto* box = root.AddComponent<engine::BoxCollider>();
  box->SetSize(size);
  // Half the size as centre puts one corner of the box on the local origin: a 6.4 x 0.64 x 6.4
  // tile gets its centre at (3.2, 0.32, 3.2) and reaches from 0 to the full size on each axis.
  box->SetCenter(size * 0.5f);
}

// A zone's volume: a trigger box around the local origin that the editor's
// picking still sees, of the tuned size.
void zoneVolume(GameObject& root, const TemplateValues& values, const Vector3& fallback) {
  auto* box = root.AddComponent<engine::BoxCollider>();
  // The "size" value of the template wins; the fallback passed by the registration applies only
  // where that value is not given.
  box->SetSize(values.GetVector3("size", fallback));
  box->SetIsTrigger(true);
  root.AddComponent<TriggerWorksInLevelEditor>();
}

// A material a level maker can pick for a piece of geometry.
std::shared_ptr<engine::Material> look(const char* name, const engine::Color& color, float metallic, float smoothness,
                                       const char* shader = "Lit") {
  auto material = std::make_shared<engine::Material>(shader);
  // The name is also what the level maker reads, since paintable copies it into the dropdown.
  material->SetName(name);
  material->SetColor(color);
  material->SetFloat(SharedMaterialManager::Metallic, metallic);
  material->SetFloat(SharedMaterialManager::Smoothness, smoothness);
  return material;
}

using Looks = std::vector<std::shared_ptr<engine::Material>>;

// The looks of each kind of piece, made once and shared by every piece; a
// piece starts with the first.
const Looks& solidLooks() {
  // The order matters in two ways: the first entry is the look a new piece starts with, and the
  // conveyor and lava lists pick their second look from here by index. Inserting or moving an
  // entry changes those choices too, so add new looks at the end.
  static const Looks looks{look("Steel", {0.58f, 0.6f, 0.64f, 1}, 0.6f, 0.4f),
                           look("Concrete", {0.72f, 0.71f, 0.68f, 1}, 0.0f, 0.1f),
                           look("Dark metal", {0.22f, 0.23f, 0.26f, 1}, 0.7f, 0.5f),
                           look("Arena blue", {0.16f, 0.36f, 0.75f, 1}, 0.3f, 0.4f),
                           look("Hazard yellow", {0.9f, 0.72f, 0.12f, 1}, 0.2f, 0.3f)};
  return looks;
}
const Looks& conveyorLooks() {
  // Index 0 is "Steel". The pointer is copied, not the material, so a steel conveyor and a steel
  // tile share one material. Calling solidLooks() here builds that list first if no piece has
  // asked for it yet.
  static const Looks looks{look("Conveyor belt", {0.18f, 0.18f, 0.2f, 1}, 0.1f, 0.2f), solidLooks()[0]};
  return looks;
}
const Looks& lavaBoxLooks() {
  // Index 2 is "Dark metal", shared with the solid pieces in the same way.
  static const Looks looks{look("Basalt", {0.16f, 0.12f, 0.11f, 1}, 0.0f, 0.1f), solidLooks()[2]};
  return looks;
}
const Looks& energyLooks() {
  static const Looks looks = [] {
    Looks made{look("Energy", {0.3f, 0.85f, 1.0f, 0.35f}, 0, 0, "Transparent"),
               look("Red energy", {1.0f, 0.3f, 0.25f, 0.35f}, 0, 0, "Transparent")};
    // The surface colour stays see-through with an alpha of 0.35, while the glow takes the same
    // red, green and blue at full alpha: "Energy" glows with (0.3, 0.85, 1.0, 1). This runs inside
    // the initializer, so each material is set up once, before a piece can use it.
    for (const auto& material : made) {
      const engine::Color c = material->color();
      material->SetColor("_EmissionColor", engine::Color(c.r, c.g, c.b, 1));
    }
    return made;
  }();
  return looks;
}

// The piece's renderer starts with the first look, and the level maker can
// choose another from the inspector.
void paintable(GameObject& root, const Looks& looks) {
  // Adds a mesh filter and a renderer only where the object has none, so it also works on an
  // object that already carries them. The list of looks must not be empty, because its first entry
  // is used without a check.
  if (root.GetComponent<engine::MeshFilter>() == nullptr) root.AddComponent<engine::MeshFilter>();
  auto* renderer = root.GetComponent<engine::MeshRenderer>();
  if (renderer == nullptr) renderer = root.AddComponent<engine::MeshRenderer>();
  // The shared material is set, so all pieces with the same look refer to one object; changing
  // that material's colour would change every piece that shows it.
  renderer->SetSharedMaterial(looks.front());
  auto* choice = root.AddComponent<ReplaceMaterial>();
  // Both option lists are filled from the same looks in the same order, so entry 2 of the dropdown
  // names entry 2 of the materials. Keep them in step when adding a look by another route.
  choice->MaterialOptions = looks;
  for (const auto& material : looks)
    choice->DropdownOptions.push_back(std::make_shared<DropdownOptionData>(material->name()));
}

template <class T>
void gridPiece(const char* path, const Vector3& extent) {
  // The extent is captured by value because the builder runs long after this call has returned.
  // The mesh filter and renderer are added before T, so they are already on the object when the
  // constructor component arrives; the collider follows and uses the fixed extent, whatever the
  // template values say.
  add(path, [extent](GameObject& root, const TemplateValues&) {
    markAsEnvironment(root);
    paintable(root, solidLooks());
    root.AddComponent<T>();
    solidBox(root, extent);
    root.AddComponent<IntendedForStaticBatching>();
  });
}

template <class T>
void slopedPiece(const char* path) {
  // Collides through a mesh collider instead of a box, which is why no extent is passed. The
  // collider, mesh filter and renderer are all in place before T is added; keep that order when
  // adding components, since T may look for them as it arrives.
  add(path, [](GameObject& root, const TemplateValues&) {
    markAsEnvironment(root);
    root.AddComponent<engine::MeshCollider>();
    paintable(root, solidLooks());
    root.AddComponent<T>();
    root.AddComponent<IntendedForStaticBatching>();
  });
}

template <class T>
void zone(const char* path, const Vector3& volume) {
  // The given volume is only a fallback, as zoneVolume prefers the template's "size". It is
  // captured by value, since the temporary vector at the call is gone by the time an object is
  // built.
  add(path, [volume](GameObject& root, const TemplateValues& values) {
    root.AddComponent<T>();
    zoneVolume(root, values, volume);
  });
}

// A logic zone has no volume of its own: it listens to other zones.
template <class T>
void logicZone(const char* path) {
  add(path, [](GameObject& root, const TemplateValues&) { root.AddComponent<T>(); });
}

// The flat pieces are 6.4 wide and 0.64 thick, the platform is a full 6.4 cube, and the conveyor
// and lava boxes are twice as wide and twice as thick as a tile. Each extent gives the collider
// only; the visible shape is left to the constructor component, so the two have to be changed
// together.
void registerGeometry() {
  gridPiece<TileFullConstructor>(LevelObjectTemplates::TileFull, Vector3{6.4f, 0.64f, 6.4f});
  gridPiece<TileTopConstructor>(LevelObjectTemplates::TileTop, Vector3{6.4f, 0.64f, 6.4f});
  gridPiece<PlatformConstructor>(LevelObjectTemplates::Platform, Vector3{6.4f, 6.4f, 6.4f});
  gridPiece<RampConstructor>(LevelObjectTemplates::Ramp, Vector3{6.4f, 0.64f, 6.4f});
  add(LevelObjectTemplates::Plane, [](GameObject& root, const TemplateValues&) {
    markAsEnvironment(root);
    paintable(root, energyLooks());
    root.AddComponent<PlaneConstructor>();
    auto* box = root.AddComponent<engine::BoxCollider>();
    // Only the size is set and no centre, unlike solidBox, which shifts its box by half the size.
    // The plane also gets no mark for static batching, unlike the grid pieces.
    box->SetSize(Vector3{12.8f, 64.0f, 0.1f});
  });
  slopedPiece<WedgeConstructor>(LevelObjectTemplates::Wedge);
  slopedPiece<WedgeCornerConstructor>(LevelObjectTemplates::WedgeCorner);
  // Built by hand instead of through gridPiece, because it has its own looks and takes neither the
  // environment mark nor the mark for static batching.
  add(LevelObjectTemplates::ConveyorBox, [](GameObject& root, const TemplateValues&) {
    paintable(root, conveyorLooks());
    root.AddComponent<ConveyorConstructor>();
    solidBox(root, Vector3{12.8f, 1.28f, 12.8f});
  });
  add(LevelObjectTemplates::LavaBox, [](GameObject& root, const TemplateValues&) {
    paintable(root, lavaBoxLooks());
    root.AddComponent<LavaConstructor>();
    solidBox(root, Vector3{12.8f, 1.28f, 12.8f});
    // The lava surface gets the same extent as the solid box above; change both together, or the
    // surface no longer fits the block it belongs to.
    LavaFloor::AddSurface(root, Vector3{12.8f, 1.28f, 12.8f}, LavaFloor::DefaultSurfaceHeight);
  });
}

// Zones that react to someone or something inside them get a roomy fallback, such as 8 x 4 x 8,
// while those with a 1 x 1 x 1 box have little more than a handle to pick in the editor. The
// checkpoint computer is a solid object, so it does not go through zone, and the logic zones have
// no collider at all.
void registerZones() {
  zone<EnableAITrigger>(LevelObjectTemplates::TriggerZone, Vector3{6, 4, 6});
  zone<LevelLoadedTrigger>(LevelObjectTemplates::LevelLoadedZone, Vector3{1, 1, 1});
  zone<CloneActivatedTrigger>(LevelObjectTemplates::CloneActivatedZone, Vector3{1, 1, 1});
  zone<NobodyInsideTrigger>(LevelObjectTemplates::NobodyInsideZone, Vector3{8, 4, 8});
  zone<LevelEditorUseButtonTrigger>(LevelObjectTemplates::UseButtonZone, Vector3{1, 1, 1});
  zone<CoopTrigger>(LevelObjectTemplates::CoopZone, Vector3{1, 1, 1});
  zone<DestroyDestructibleBlocksTrigger>(LevelObjectTemplates::BlocksDestroyedZone, Vector3{8, 4, 8});
  zone<DestroyAsteroidsTrigger>(LevelObjectTemplates::AsteroidsDestroyedZone, Vector3{8, 8, 8});
  zone<AdventureCheckPoint>(LevelObjectTemplates::CheckPoint, Vector3{4, 4, 4});
  add(LevelObjectTemplates::CheckpointComputer, [](GameObject& root, const TemplateValues& values) {
    // Stays a solid box: unlike zoneVolume, nothing here turns it into a trigger.
    root.AddComponent<engine::BoxCollider>()->SetSize(Vector3{1.5f, 2.0f, 1.0f});
    auto* computer = root.AddComponent<::CheckpointComputer>();
    computer->TransferValueToSet = values.GetInt("transferValueToSet", 3);
    // The child serves as a position: the computer keeps its transform, 1.6 above the root, as the
    // place for its effect. Since it is a child, that place moves and turns with the computer.
    GameObject* screen = GameObject::Create("Screen", root.transform());
    screen->transform()->SetLocalPosition(Vector3{0, 1.6f, 0});
    computer->VFXSpawnPosition = screen->transform();
  });
  zone<::StoryCheckpoint>(LevelObjectTemplates::StoryCheckpoint, Vector3{4, 4, 4});
  zone<StoryTutorialTrigger>(LevelObjectTemplates::StoryTutorialZone, Vector3{1, 1, 1});
  logicZone<OrTrigger>(LevelObjectTemplates::OrZone);
  logicZone<AndTrigger>(LevelObjectTemplates::AndZone);
  logicZone<TriggerDelay>(LevelObjectTemplates::DelayZone);
  logicZone<RandomDelayTrigger>(LevelObjectTemplates::RandomDelayZone);
  // A section is made of behaviour components alone; it gets no collider and no renderer here.
  // LevelObjectEntry tells sections by their whole path, and levels start them before their other
  // objects.
  add(LevelObjectTemplates::Section, [](GameObject& root, const TemplateValues&) {
    root.AddComponent<LevelSection>();
    root.AddComponent<SectionDisableSelector>();
    root.AddComponent<LevelEditorHideWithSpecialObjects>();
  });
}

template <class T>
void receiver(const char* path) {
  // Makes a bare object with one component: no collider, no child and no template values read. An
  // object that needs any of these has to be registered with add and a builder of its own.
  add(path, [](GameObject& root, const TemplateValues&) { root.AddComponent<T>(); });
}

void registerReceivers() {
  add(LevelObjectTemplates::GarbageCleaner, [](GameObject& root, const TemplateValues& values) {
    auto* cleaner = root.AddComponent<GarbageCleanArea>();
    // The volume sits on a child so that it can be switched off by itself while the root and its
    // cleaner stay active. The cleaner keeps a pointer to the child's box and reaches the volume
    // through it.
    GameObject* volume = GameObject::Create("CleanVolume", root.transform());
    auto* box = volume->AddComponent<engine::BoxCollider>();
    box->SetSize(values.GetVector3("size", Vector3{12.8f, 6.4f, 12.8f}));
    box->SetIsTrigger(true);
    volume->SetActive(false);
    cleaner->BoxCollider = box;
  });
  receiver<KillAllRobots>(LevelObjectTemplates::KillRobots);
  receiver<LevelEditorLoseChallenge>(LevelObjectTemplates::LoseChallenge);
  receiver<LevelEditorWinChallenge>(LevelObjectTemplates::WinChallenge);
  receiver<LevelEditorPlayMusic>(LevelObjectTemplates::PlayMusic);
  receiver<LevelEditorScreenShaker>(LevelObjectTemplates::ScreenShaker);
  receiver<LevelEditorSkillPointSetter>(LevelObjectTemplates::SkillPointSetter);
  receiver<UIVFXSpawner>(LevelObjectTemplates::ScreenEffect);
  receiver<WorldImpactCharacterPusher>(LevelObjectTemplates::CharacterPusher);
  // The loader fires its own finished zone once the level is there.
  add(LevelObjectTemplates::LevelLoader, [](GameObject& root, const TemplateValues&) {
    // Added first, so the trigger is already on the object when the loader arrives. Keep both on
    // the same root.
    root.AddComponent<LevelLoaderFinishedTrigger>();
    root.AddComponent<::LevelLoader>();
  });
  receiver<::LevelUnloader>(LevelObjectTemplates::LevelUnloader);
  receiver<MindTransferIntoClosestCharacter>(LevelObjectTemplates::MindTransfer);
  add(LevelObjectTemplates::AllyMindTransfer, [](GameObject& root, const TemplateValues&) {
    // The same component as the plain mind transfer; this flag is the only difference between the
    // two templates.
    root.AddComponent<MindTransferIntoClosestCharacter>()->IsForStoryModeAlly = true;
  });
}

void registerMechanics() {
  add(LevelObjectTemplates::Elevator, [](GameObject& root, const TemplateValues& values) {
    auto* cabin = root.AddComponent<engine::BoxCollider>();
    const Vector3 size = values.GetVector3("cabinSize", Vector3{6, 4, 6});
    cabin->SetSize(size);
    // Raising the centre by half the height puts the cabin's floor level with the root: with the
    // default height of 4 the centre lies at 2 and the box reaches from 0 to 4. A tuned cabin size
    // keeps this, because the centre is worked out from it.
    cabin->SetCenter(Vector3{0, size.y * 0.5f, 0});
    auto* elevator = root.AddComponent<LevelEditorElevator>();
    elevator->TimeToTravel = values.GetFloat("timeToTravel", 4.0f);
    // The template holds one offset vector and the component three separate numbers. Without a
    // tuned value the elevator gets 12.8 on the vertical axis and nothing sideways.
    const Vector3 travel = values.GetVector3("endPositionOffset", Vector3{0, 12.8f, 0});
    elevator->TravelX = travel.x;
    elevator->TravelY = travel.y;
    elevator->TravelZ = travel.z;
    elevator->EaseInOut = values.GetBool("easeInOut", true);
    elevator->StopAtEnd = values.GetBool("stopAtEnd", true);
    elevator->BoundsCheckExpansion = values.GetFloat("boundsCheckExpansion", 0.0f);
    elevator->BoundsCheckExpansionLeave = values.GetFloat("boundsCheckExpansionLeave", 1.0f);
  });
  add(LevelObjectTemplates::DestructibleBlock, [](GameObject& root, const TemplateValues& values) {
    auto* block = root.AddComponent<LevelEditorDestructibleBlock>();
    // The number of pieces grows with the cube of this value: 2 gives 8 pieces and 4 gives 64,
    // each with its own collider and rigid body. It has to be at least 1, since the piece size is
    // a division by it.
    const int perAxis = values.GetInt("piecesPerAxis", 2);
    const float size = values.GetFloat("size", 2.0f);
    const float piece = size / static_cast<float>(perAxis);
    for (int x = 0; x < perAxis; ++x)
      for (int y = 0; y < perAxis; ++y)
        for (int z = 0; z < perAxis; ++z) {
          GameObject* part = GameObject::Create("Piece", root.transform());
          // Adding 0.5 gives the middle of each cell. With size 2 and 2 pieces per axis a piece is
          // 1 wide, so x and z take the values -0.5 and 0.5, and y takes 0.5 and 1.5. The block is
          // thus centred on the root sideways and stands on it, with no piece below the root's
          // height.
          part->transform()->SetLocalPosition(Vector3{(static_cast<float>(x) + 0.5f) * piece - size * 0.5f,
                                                      (static_cast<float>(y) + 0.5f) * piece,
                                                      (static_cast<float>(z) + 0.5f) * piece - size * 0.5f});
          part->AddComponent<engine::BoxCollider>()->SetSize(Vector3{piece, piece, piece});
          // A kinematic body is not moved by gravity or by collisions, so the pieces hold their
          // places in the block until something makes them dynamic.
          part->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
          // The pieces are stored with z running fastest, then y, then x: with 2 per axis, the
          // piece at x 1, y 0, z 1 has index 5.
          block->BodyParts.emplace_back(part->AddComponent<MindSpaceBodyPart>());
        }
    // One box over the same space as all the pieces together: for size 2 it reaches from -1 to 1
    // in x and z, and from 0 to 2 in y. It is a child of its own, so it can be handled apart from
    // the pieces.
    GameObject* solid = GameObject::Create("ColliderCube", root.transform());
    auto* box = solid->AddComponent<engine::BoxCollider>();
    box->SetSize(Vector3{size, size, size});
    box->SetCenter(Vector3{0, size * 0.5f, 0});
    block->ColliderCube = solid;
  });
  add(LevelObjectTemplates::PatrolPoint, [](GameObject& root, const TemplateValues&) {
    root.AddComponent<PatrolWayPoint>();
    root.AddComponent<ShowRendererOnlyInLevelEditor>()->DisableGameObject = false;
  });
  add(LevelObjectTemplates::GarbageGravity,
      [](GameObject& root, const TemplateValues&) { root.AddComponent<SetGarbageGravity>(); });
  add(LevelObjectTemplates::PlaytestSpawnpoint,
      [](GameObject& root, const TemplateValues&) { root.AddComponent<LevelEditorPlaytestSpawnpoint>(); });
}

// The range sphere a light flashes when its range changes.
const engine::Template& rangeSphereTemplate() {
  // A local static lives until the program ends, so the address each light stores stays valid for
  // as long as the light exists. All lights share this one template.
  static const engine::Template sphere(
      "Prefabs/LevelObjects/Lights/RangePreviewSphere",
      [](GameObject& root, const TemplateValues&) { root.AddComponent<DestroyAfterWait>(); });
  return sphere;
}

template <class T>
void light(const char* path, engine::LightType type) {
  // T must offer PointLight, RangePreviewSphereTemplate, Range and Intensity; the spot light uses
  // the same field names. The engine's light sits on a child named "Light", while the settings a
  // level maker tunes stay on the root.
  add(path, [type](GameObject& root, const TemplateValues& values) {
    GameObject* lamp = GameObject::Create("Light", root.transform());
    auto* engineLight = lamp->AddComponent<engine::Light>();
    engineLight->SetType(type);
    auto* placed = root.AddComponent<T>();
    placed->PointLight = engineLight;
    placed->RangePreviewSphereTemplate = &rangeSphereTemplate();
    // The component's own default is the fallback, so it is written down in one place, and a
    // template without the value leaves the field as it was.
    placed->Range = values.GetFloat("range", placed->Range);
    placed->Intensity = values.GetFloat("intensity", placed->Intensity);
    // A level's lights flare, in the editor too.
    GameObject* glow = GameObject::Create("Flare", lamp->transform());
    // The flare is a child of the lamp and moves with it, while the component that drives it sits
    // on the lamp itself and is handed the flare.
    auto* flare = glow->AddComponent<engine::LensFlare>();
    flare->SetBrightness(values.GetFloat("flareBrightness", 0.6f));
    flare->SetColor(engine::TemplateColor(values, "flareColor", engine::Color(1.0f, 0.95f, 0.85f, 1.0f)));
    auto* instance = lamp->AddComponent<FlareInstance>();
    instance->PreviewInEditor = true;
    instance->Flare = flare;
  });
}

// The picture a TV channel's material shows, so that a level's arena camera
// draws into what the screens show; a texture of its own without TVs.
std::shared_ptr<engine::RenderTexture> screenPicture(std::shared_ptr<engine::Material> ArenaTVManager::*channel,
                                                     int width, int height) {
  // Each step may come up empty: no TV manager, no material on this channel, or a main texture
  // that is not a render texture. In all three cases the search ends and a new texture of the
  // given size is returned. When a picture is found, width and height are ignored. The answer
  // depends on what exists when the object is built, so a camera made before the TVs keeps a
  // texture of its own.
  if (const ArenaTVManager* tvs = ArenaTVManager::Instance())
    if (const std::shared_ptr<engine::Material>& look = tvs->*channel)
      if (auto picture = std::dynamic_pointer_cast<engine::RenderTexture>(look->GetSharedTexture("_MainTex")))
        return picture;
  return std::make_shared<engine::RenderTexture>(width, height, 24);
}

void registerPresentation() {
  add(LevelObjectTemplates::ArenaCamera, [](GameObject& root, const TemplateValues&) {
    GameObject* lens = GameObject::Create("Camera", root.transform());
    auto* camera = lens->AddComponent<engine::Camera>();
    auto* arenaCamera = root.AddComponent<LevelEditorArenaCamera>();
    arenaCamera->Camera = camera;
    // All three pictures have the same 16:9 shape: 512 x 288, 1280 x 720 and 256 x 144. The first
    // two may be shared with the screens, whereas the preview picture is made new for each camera.
    arenaCamera->ArenaRenderTexture = screenPicture(&ArenaTVManager::CommentatorsMaterial, 512, 288);
    arenaCamera->HighDefRenderTexture = screenPicture(&ArenaTVManager::HighDefArenaCameraMaterial, 1280, 720);
    arenaCamera->PreviewRenderTexture = std::make_shared<engine::RenderTexture>(256, 144, 24);
  });
  add(LevelObjectTemplates::ArenaSettings, [](GameObject& root, const TemplateValues& values) {
    auto* settings = root.AddComponent<LevelEditorArenaSettings>();
    settings->HighlightEmission = values.GetFloat("highlightEmission", settings->HighlightEmission);
    settings->LightsEmission = values.GetFloat("lightsEmission", settings->LightsEmission);
    // The arena's look is a setting of the level, not a thing in it: no tool moves, turns or scales it.
    root.AddComponent<LevelEditorToolRestriction>()->DisallowedTools = {
        LevelEditorToolType::Move, LevelEditorToolType::Rotate, LevelEditorToolType::Scale};
  });
  add(LevelObjectTemplates::CameraOptionsTweaker, [](GameObject& root, const TemplateValues&) {
    auto* tweaker = root.AddComponent<LevelEditorCameraOptionsTweaker>();
    // Here the camera sits on the root itself, unlike the other camera objects in this group,
    // which put theirs on a child.
    tweaker->TargetCamera = root.AddComponent<engine::Camera>();
  });
  // A level maker's cinematic camera: the holder the player's camera flies
  // into, and a small camera the editor can show as a preview.
  add(LevelObjectTemplates::CinematicCamera, [](GameObject& root, const TemplateValues& values) {
    auto* cinematic = root.AddComponent<LevelEditorCinematicCamera>();
    GameObject* holder = GameObject::Create("InnerCameraHolder", root.transform());
    cinematic->InnerCameraHolder = holder->transform();
    // Read before the preview camera is set up, so that both start with the same field of view.
    // Setting the preview first would give it the component's default and miss a tuned value.
    cinematic->FieldOfView = values.GetFloat("FieldOfView", cinematic->FieldOfView);
    GameObject* lens = GameObject::Create("PreviewCamera", holder->transform());
    auto* preview = lens->AddComponent<engine::Camera>();
    preview->SetFieldOfView(cinematic->FieldOfView);
    // Switched off as a whole object, so the preview camera draws nothing until the editor turns
    // it on. The component still holds a pointer to the camera and can reach it while it is off.
    lens->SetActive(false);
    cinematic->PreviewCamera = preview;
  });
  // A viewpoint of the arena camera's preview of the level, with the lens
  // settings a level maker tunes and the editor's small preview camera.
  add(LevelObjectTemplates::PreviewCamera, [](GameObject& root, const TemplateValues&) {
    auto* viewpoint = root.AddComponent<LevelEditorPreviewCamera>();
    viewpoint->CameraTarget = root.AddComponent<ArenaCameraTarget>();
    GameObject* lens = GameObject::Create("PreviewCamera", root.transform());
    auto* preview = lens->AddComponent<engine::Camera>();
    lens->SetActive(false);
    auto* tweaker = root.AddComponent<LevelEditorCameraOptionsTweaker>();
    // The tweaker on the root works on the preview camera in the child, and the viewpoint keeps
    // pointers to both. All three have to refer to the same camera, or the tuned lens settings
    // would not be seen in the preview.
    tweaker->TargetCamera = preview;
    viewpoint->OptionsTweaker = tweaker;
    viewpoint->PreviewCamera = preview;
  });
  light<LevelEditorPointLight>(LevelObjectTemplates::PointLight, engine::LightType::Point);
  light<LevelEditorSpotLight>(LevelObjectTemplates::SpotLight, engine::LightType::Spot);
  // Both take the main template's values (data/templates/Prefabs/LevelObjects/Lights/LevelLightSettings.json):
  // an override starts as the arena's light, switched off.
  add(LevelObjectTemplates::MainLightSettings, [](GameObject& root, const TemplateValues& values) {
    root.AddComponent<LevelLightSettings>()->ReadValues(values);
  });
  add(LevelObjectTemplates::OverrideLightSettings, [](GameObject& root, const TemplateValues&) {
    auto* settings = root.AddComponent<LevelLightSettings>();
    // Looks the main template up when an object is built, so the order of the two registrations
    // does not matter. If it is not found, the settings keep the component's defaults.
    if (const engine::Template* main = engine::Template::Find(LevelObjectTemplates::MainLightSettings))
      settings->ReadValues(main->values());
    // Set after the values are read, so that nothing read from the main template can undo it.
    settings->IsOverrideSettings = true;
  });
  receiver<AnimatedTimeScaleSetter>(LevelObjectTemplates::TimeScaleSetter);
  add(LevelObjectTemplates::WeldingArm, [](GameObject& root, const TemplateValues&) {
    auto* rotator = root.AddComponent<LevelEditorWeldingArmRotator>();
    rotator->ArmTransform = GameObject::Create("Arm", root.transform())->transform();
  });
  receiver<LevelEditorRandomizeCharacterColor>(LevelObjectTemplates::RandomizeCharacterColor);
  receiver<LevelEditorPlaySound>(LevelObjectTemplates::PlaySound);
  receiver<LevelEditorIgnoreSpeechPauses>(LevelObjectTemplates::IgnoreSpeechPauses);
  add(LevelObjectTemplates::TriggeredEffect, [](GameObject& root, const TemplateValues&) {
    auto* effect = root.AddComponent<TriggeredVFX>();
    auto* particles = GameObject::Create("Effect", root.transform())->AddComponent<engine::ParticleSystem>();
    particles->SetPlayOnAwake(false);  // zones and animations start it
    effect->ParticleSystem = particles;
  });
}

// Most of these are single components without a volume. The player animator and the speech
// sequence get solid boxes of a fixed size, which template values do not change.
void registerStory() {
  receiver<AdventureCloneSpawnPoint>(LevelObjectTemplates::CloneSpawnPoint);
  receiver<AnimatedMetagameSetter>(LevelObjectTemplates::MetagameSetter);
  receiver<::CutsceneMarker>(LevelObjectTemplates::CutsceneMarker);
  receiver<DelayLoadingScreenHiding>(LevelObjectTemplates::DelayLoadingScreen);
  receiver<LevelEditorShowCredits>(LevelObjectTemplates::ShowCredits);
  receiver<::PlayerLookAtTarget>(LevelObjectTemplates::PlayerLookAtTarget);
  receiver<SetChapter4Completed>(LevelObjectTemplates::Chapter4Completed);
  receiver<SetConsciousnessTransferCountFromAnimation>(LevelObjectTemplates::TransferCountSetter);
  receiver<SpacewalkActivator>(LevelObjectTemplates::Spacewalk);
  add(LevelObjectTemplates::Animation,
      [](GameObject& root, const TemplateValues&) { root.AddComponent<LevelEditorAnimation>(); });
  add(LevelObjectTemplates::PlayerAnimator, [](GameObject& root, const TemplateValues& values) {
    root.AddComponent<engine::BoxCollider>()->SetSize({1.0f, 2.0f, 1.0f});
    auto* animator = root.AddComponent<::PlayerAnimator>();
    // As with the lights, the component's own value is the fallback.
    animator->SecondsToTweenPos = values.GetFloat("secondsToTweenPos", animator->SecondsToTweenPos);
    root.AddComponent<PlayAnimationOnCharacter>();
  });
  add(LevelObjectTemplates::SpeechSequence, [](GameObject& root, const TemplateValues&) {
    root.AddComponent<engine::BoxCollider>()->SetSize({0.5f, 0.5f, 0.5f});
    root.AddComponent<PlaySpeechSequence>();
  });
}

// Last bot standing's level objects: the players' places in the arena, the
// transport bots' location and hints, the waiting room's anchor, the upgrade
// drops' spawn points, the final zone's spawner and the match-moment zone.
const std::vector<const engine::Template*>& battleRoyaleMarkers() {
  // The list holds addresses of ready-made templates, so what MakeTemplate() returns has to live
  // as long as the program. Registration and the catalogue both read this list, so a marker added
  // here reaches both without further changes.
  static const std::vector<const engine::Template*> markers{&BattleRoyaleSpawnTarget::MakeTemplate(),
                                                            &BattleRoyaleTransportBotLocation::MakeTemplate(),
                                                            &BattleRoyaleTransportBotPathfindingHint::MakeTemplate(),
                                                            &BattleRoyaleWaitingRoomTransportBotAnchor::MakeTemplate(),
                                                            &UpgradeDropRobotStationSpawner::MakeTemplate(),
                                                            &BattleRoyaleFinalZoneSpawner::MakeTemplate()};
  return markers;
}

void registerBattleRoyale() {
  for (const engine::Template* marker : battleRoyaleMarkers())
    if (engine::Template::Find(marker->name()) == nullptr) engine::Template::Register(*marker);
  // This path is not in Paths(); CataloguePaths adds it by itself at its end.
  zone<BattleRoyaleTrigger>(LevelObjectTemplates::BattleRoyaleTriggerZone, Vector3{4, 4, 4});
}

}  // namespace

// The first registration of a path wins and a later one is dropped without a message. An object
// that has to replace a builder in this program must therefore be registered before RegisterAll
// runs. The builder is moved only when the path is free.
void LevelObjectTemplates::Add(const char* path, engine::TemplateBuilder builder) {
  if (engine::Template::Find(path) == nullptr) engine::Template::Register(engine::Template(path, std::move(builder)));
}

// The position is relative to the parent, so the child follows when the parent is moved.
GameObject* LevelObjectTemplates::Child(GameObject& parent, const char* name, const Vector3& localPosition) {
  GameObject* made = GameObject::Create(name, parent.transform());
  made->transform()->SetLocalPosition(localPosition);
  return made;
}

// Unlike solidBox above, it takes the centre from the caller, so a box around the local origin
// needs a centre of zero, and one standing on it needs half its height.
engine::BoxCollider* LevelObjectTemplates::Box(GameObject& object, const Vector3& size, const Vector3& centre,
                                               bool trigger) {
  auto* collider = object.AddComponent<engine::BoxCollider>();
  collider->SetSize(size);
  collider->SetCenter(centre);
  collider->SetIsTrigger(trigger);
  return collider;
}

// Layer and tag share a name but are separate settings, and both are set here. Only the given
// object changes; children keep the layer and tag they have.
void LevelObjectTemplates::MarkAsEnvironment(GameObject& root) {
  root.SetLayer(engine::LayerMask::NameToLayer("Environment"));
  root.SetTag("Environment");
}

void LevelObjectTemplates::RegisterAll() {
  static bool registered = false;
  if (registered) return;
  // Set before the groups run, so a call made from inside one of them returns at once instead of
  // starting over. It also means that a run broken off by an exception is not repeated by a later
  // call. The flag is a plain bool without a lock, so keep the calls on one thread.
  registered = true;
  registerGeometry();
  registerZones();
  registerReceivers();
  registerMechanics();
  registerPresentation();
  registerStory();
  registerBattleRoyale();
  // These groups bring templates of their own and come after the ones above; where two use the
  // same path through Add, the earlier one stays. Most of them also hand their paths to
  // CataloguePaths, so a new group belongs in both functions.
  SpawnPoint::RegisterTemplates();
  HazardTemplates::RegisterAll();
  AILevelObjectTemplates::Register();
  StoryLevelObjectTemplates::RegisterAll();
  SpaceLevelObjectTemplates::RegisterAll();
  MultiplayerSpawnPointInstantiator::RegisterTemplates();
}

// Collects the paths into strings of its own, so the result does not depend on the lists it was
// read from. It neither registers anything nor removes duplicates: a path named by two sources
// would appear twice. Objects made available by RegisterAll but not listed by one of these sources
// are absent from the result.
std::vector<std::string> LevelObjectTemplates::CataloguePaths() {
  std::vector<std::string> paths;
  for (std::string_view path : Paths()) paths.emplace_back(path);
  for (const auto& marker : SpawnPoint::MarkerTemplates()) paths.push_back(marker.first);
  for (std::string_view path : HazardTemplates::Paths()) paths.emplace_back(path);
  for (const std::string& path : AILevelObjectTemplates::Paths()) paths.push_back(path);
  for (std::string_view path : StoryLevelObjectTemplates::Paths()) paths.emplace_back(path);
  for (std::string_view path : SpaceLevelObjectTemplates::Paths()) paths.emplace_back(path);
  paths.emplace_back(MultiplayerSpawnPointInstantiator::TemplatePath);
  // Taken from the templates' own names, so the paths listed here are the ones
  // registerBattleRoyale registers.
  for (const engine::Template* marker : battleRoyaleMarkers()) paths.push_back(marker->name());
  paths.emplace_back(BattleRoyaleTriggerZone);
  return paths;
}

// Names the objects registered by the groups from registerGeometry to registerStory. The list is
// written by hand and nothing compares it with the registrations: a path missing here leaves its
// object out of the catalogue, and a path without a builder would list an object that cannot be
// made. The entries are views of the path constants and the list is built once, so callers may
// keep the reference.
const std::vector<std::string_view>& LevelObjectTemplates::Paths() {
  static const std::vector<std::string_view> paths = {TileFull,
                                                      TileTop,
                                                      Platform,
                                                      Ramp,
                                                      Plane,
                                                      Wedge,
                                                      WedgeCorner,
                                                      ConveyorBox,
                                                      LavaBox,
                                                      TriggerZone,
                                                      LevelLoadedZone,
                                                      CloneActivatedZone,
                                                      NobodyInsideZone,
                                                      UseButtonZone,
                                                      CoopZone,
                                                      BlocksDestroyedZone,
                                                      AsteroidsDestroyedZone,
                                                      CheckPoint,
                                                      CheckpointComputer,
                                                      StoryCheckpoint,
                                                      StoryTutorialZone,
                                                      OrZone,
                                                      AndZone,
                                                      DelayZone,
                                                      RandomDelayZone,
                                                      GarbageCleaner,
                                                      KillRobots,
                                                      LoseChallenge,
                                                      WinChallenge,
                                                      PlayMusic,
                                                      ScreenShaker,
                                                      SkillPointSetter,
                                                      ScreenEffect,
                                                      CharacterPusher,
                                                      LevelLoader,
                                                      LevelUnloader,
                                                      MindTransfer,
                                                      AllyMindTransfer,
                                                      Section,
                                                      Elevator,
                                                      DestructibleBlock,
                                                      PatrolPoint,
                                                      GarbageGravity,
                                                      PlaytestSpawnpoint,
                                                      ArenaCamera,
                                                      ArenaSettings,
                                                      CameraOptionsTweaker,
                                                      CinematicCamera,
                                                      PreviewCamera,
                                                      PointLight,
                                                      SpotLight,
                                                      MainLightSettings,
                                                      OverrideLightSettings,
                                                      TimeScaleSetter,
                                                      WeldingArm,
                                                      RandomizeCharacterColor,
                                                      PlaySound,
                                                      IgnoreSpeechPauses,
                                                      TriggeredEffect,
                                                      CloneSpawnPoint,
                                                      MetagameSetter,
                                                      CutsceneMarker,
                                                      DelayLoadingScreen,
                                                      ShowCredits,
                                                      PlayerLookAtTarget,
                                                      Chapter4Completed,
                                                      TransferCountSetter,
                                                      Spacewalk,
                                                      Animation,
                                                      PlayerAnimator,
                                                      SpeechSequence};
  return paths;
}
