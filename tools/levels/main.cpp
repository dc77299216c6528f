// Writes the game's own level content into data/Data/: the built-in levels
// (LevelEditorLevels/<name>.json, each with its thumbnail
// <name>_thumbnail.png), and the hazard test level
// (HazardLevels/HazardTest.json). Every level is built the way the level
// editor builds one: its objects are placed from the registered templates
// under a level root, their values set, and the root saved through the
// level record. With --catalogue it makes the object catalogue instead
// (LevelObjects/LevelObjectManifest.json) with a picture of every object
// beside its path, drawn in a hidden window.
// Usage: vornak-levels [--catalogue] [content folder]   (default: data)

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "CataloguePictures.h"
#include "LevelThumbnail.h"
#include "ai/behaviours/EnableAITrigger.h"
#include "ai/behaviours/LevelEnemySpawnerStealthEnabler.h"
#include "ai/controllers/AIPathfindingLink.h"
#include "ai/enemies/AILevelObjectTemplates.h"
#include "ai/enemies/LevelEnemySpawner.h"
#include "arena/JumpPad.h"
#include "arena/Magnet.h"
#include "arena/MovingPlatform.h"
#include "arena/OutsideArenaSpawnPoint.h"
#include "arena/SawBlade.h"
#include "arena/hazards/AutomatedLaserTrigger.h"
#include "arena/hazards/HazardTemplates.h"
#include "arena/platforms/MoveGroup.h"
#include "core/VersionNumberManager.h"
#include "core/persistence/JsonCustomSettings.h"
#include "editor/animation/AnimationTrackData.h"
#include "editor/animation/LevelEditorAnimation.h"
#include "editor/animation/PlayerAnimator.h"
#include "editor/workspace/LevelEditorObjectPlacementManager.h"
#include "editor/workspace/LevelLightSettings.h"
#include "engine/Files.h"
#include "engine/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Transform.h"
#include "engine/render/Texture2D.h"
#include "flow/GameFlowManager.h"
#include "flow/SpawnPoint.h"
#include "levels/data/LevelEditorDataManager.h"
#include "levels/data/LevelJsonText.h"
#include "levels/data/LevelObjectTemplates.h"
#include "levels/geometry/ReplaceMaterial.h"
#include "levels/objects/LevelEditorPlaytestSpawnpoint.h"
#include "levels/objects/ObjectPlacedInLevel.h"
#include "levels/objects/PatrolWayPoint.h"
#include "levels/triggers/Checkpoints.h"
#include "levels/triggers/EventTriggers.h"
#include "levels/triggers/GameplayReceivers.h"
#include "levels/triggers/LevelEditorBaseTrigger.h"
#include "levels/triggers/LevelSection.h"
#include "levels/triggers/LogicTriggers.h"
#include "levels/triggers/SectionMember.h"
#include "modes/BattleRoyaleFinalZone.h"
#include "modes/lbs/BattleRoyaleSpawnTarget.h"
#include "modes/lbs/BattleRoyaleTransportBotLocation.h"
#include "modes/lbs/BattleRoyaleTrigger.h"
#include "modes/lbs/BattleRoyaleUpgradeDropManager.h"
#include "online/MultiplayerSpawnPointInstantiator.h"
#include "story/chapters/ExplodingElevator.h"
#include "story/chapters/Story3_EndCutscene.h"
#include "story/chapters/StoryLevelObjectTemplates.h"
#include "story/chapters/StoryTowerObjects.h"
#include "story/chapters/WarCubeController.h"
#include "story/space/SpaceCombatStarter.h"
#include "story/space/SpaceLevelObjectTemplates.h"

using engine::Vector3;
using T = LevelObjectTemplates;

namespace {

std::string markerPath(const char* kind) { return std::string("Prefabs/LevelObjects/SpawnPoints/") + kind; }

std::shared_ptr<LevelObjectEntry> entryFor(const std::string& path) {
  auto entry = std::make_shared<LevelObjectEntry>();
  entry->PathUnderResources = path;
  entry->DisplayName = path.substr(path.find_last_of('/') + 1);
  entry->PreviewPathUnderResources = path + ".png";
  return entry;
}

// One level under construction: a root in the scene and the objects placed
// under it, saved in placing order.
class Level {
 public:
  explicit Level(const char* title) : _title(title) {
    _root = engine::GameObject::Create("LevelRoot")->transform();
    _placement = engine::GameObject::Create("LevelEditorObjectPlacementManager")
                     ->AddComponent<LevelEditorObjectPlacementManager>();
    _placement->SetLevelRoot(_root);
  }
  ~Level() {
    engine::DestroyImmediate(_root->gameObject());
    engine::DestroyImmediate(_placement->gameObject());
  }

  ObjectPlacedInLevel* Place(const std::string& path, const Vector3& position, float yaw = 0.0f,
                             const Vector3& scale = Vector3::one()) {
    ObjectPlacedInLevel* placed = _placement->PlaceObjectInLevelRoot(entryFor(path), _root);
    if (placed == nullptr) {
      std::fprintf(stderr, "vornak-levels: no template %s\n", path.c_str());
      std::exit(1);
    }
    placed->ForceNewUniqueIndex();
    placed->gameObject()->SetName(placed->LevelObjectEntry->DisplayName.value_or(path));
    engine::Transform* t = placed->transform();
    t->SetPosition(position);
    t->SetEulerAngles(Vector3{0.0f, yaw, 0.0f});
    t->SetLocalScale(scale);
    return placed;
  }
  // A floor tile of `tilesX` x `tilesZ` base tiles with its corner at `corner`.
  ObjectPlacedInLevel* Floor(const Vector3& corner, float tilesX, float tilesZ) {
    return Place(T::TileFull, corner, 0.0f, Vector3{tilesX, 1.0f, tilesZ});
  }
  void Spawn(const char* kind, const Vector3& at, float yaw = 180.0f) { Place(markerPath(kind), at, yaw); }
  // The level is played outside the arena (the player starts at its checkpoint).
  void HideArena() { _hidesArena = true; }
  void SetType(LevelType type) { _type = type; }

  // Configurations Bronze to Insanium, each listing the enemies the tier brings.
  void TierConfigurations(const std::vector<std::vector<EnemyCount>>& perTier) {
    std::vector<LevelEditorDifficultyData> configurations;
    int tier = static_cast<int>(DifficultyTier::Bronze);
    for (const auto& enemies : perTier) {
      LevelEditorDifficultyData data(static_cast<DifficultyTier>(tier++));
      data.EnemiesInLevel = enemies;
      configurations.push_back(data);
    }
    _configurations = configurations;
  }

  void Write(const std::string& folder, const std::string& name) {
    for (engine::Transform* child : _root->children())
      if (auto* placed = child->GetComponent<ObjectPlacedInLevel>()) placed->SetTunableValuesToObjectsCurrentState();
    LevelEditorLevelData data;
    data.RootLevelObject = std::make_shared<LevelEditorLevelObject>();
    data.RootLevelObject->SerializeFrom(*_root->gameObject());
    data.DifficultyConfigurations = _configurations;
    data.Title = _title;
    data.AuthorName = "Vornak";
    // Stamped with the game's own version: a level exported by a newer
    // version than the running game is refused as incompatible.
    data.ExportedByVersion =
        VersionNumberManager::TrimVersionText(engine::Resources::TryLoadText("version").value_or(""));
    data.GeneratedUniqueID = "vornak-builtin-" + name;
    data.ArenaIsHidden = _hidesArena;
    data.LevelType = _type;
    const std::string path = folder + "/" + name + ".json";
    engine::Files::WriteAllText(path, LevelEditorDataManager::LevelText(data));
    std::printf("wrote %s\n", path.c_str());
    const std::string picture = folder + "/" + name + "_thumbnail.png";
    std::string error;
    if (!LevelThumbnail::Draw(*_root)->SavePNG(picture, error)) {
      std::fprintf(stderr, "vornak-levels: %s\n", error.c_str());
      std::exit(1);
    }
    std::printf("wrote %s\n", picture.c_str());
  }

 private:
  std::string _title;
  engine::Transform* _root = nullptr;
  LevelEditorObjectPlacementManager* _placement = nullptr;
  std::optional<std::vector<LevelEditorDifficultyData>> _configurations;
  bool _hidesArena = false;
  LevelType _type = LevelType::ArenaLevel;
};

// The looks of placed geometry, in the order the pieces offer them.
enum class Look { Steel = 0, Concrete = 1, DarkMetal = 2, ArenaBlue = 3, HazardYellow = 4 };

ObjectPlacedInLevel* Painted(ObjectPlacedInLevel* piece, Look look) {
  piece->GetComponent<ReplaceMaterial>()->Skin = static_cast<int>(look);
  return piece;
}

EnemyCount Enemies(EnemyType type, int count) { return EnemyCount{type, count, 0}; }

// The tier table shared by the levels: more and harder robots per tier.
std::vector<std::vector<EnemyCount>> StandardTiers() {
  return {
      {Enemies(EnemyType::Swordsman1, 2)},
      {Enemies(EnemyType::Swordsman1, 2), Enemies(EnemyType::Bowman1, 1)},
      {Enemies(EnemyType::Swordsman2, 2), Enemies(EnemyType::Bowman1, 2)},
      {Enemies(EnemyType::Swordsman3, 2), Enemies(EnemyType::Bowman2, 2), Enemies(EnemyType::Sprinter1, 1)},
      {Enemies(EnemyType::Swordsman4, 3), Enemies(EnemyType::Bowman3, 2), Enemies(EnemyType::Hammer1, 1)},
      {Enemies(EnemyType::Swordsman4, 3), Enemies(EnemyType::Bowman4, 2), Enemies(EnemyType::Hammer2, 2)},
      {Enemies(EnemyType::Swordsman5, 3), Enemies(EnemyType::Bowman5, 3), Enemies(EnemyType::Hammer3, 2),
       Enemies(EnemyType::Spidertron5000, 1)},
  };
}

// Spawn points for every kind the tier table uses, around a ring.
void SpawnRing(Level& level, const Vector3& centre, float radius, float height = 0.0f) {
  const char* kinds[] = {"Swordsman", "Bowman", "Swordsman",  "Hammer", "Bowman",  "Sprinter",
                         "Swordsman", "Bowman", "Spidertron", "Hammer", "KickBot", "Sprinter"};
  const int count = static_cast<int>(std::size(kinds));
  for (int i = 0; i < count; ++i) {
    const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(count);
    const Vector3 at = centre + Vector3{radius * std::sin(angle), height, radius * std::cos(angle)};
    level.Spawn(kinds[i], at, angle * 57.29578f + 180.0f);
  }
}

// The duel's pads, one a team, where the duel's start places stand (its
// manager's template), each facing the other.
void DuelPads(Level& level) {
  for (int team = 0; team < 2; ++team) {
    const float side = team == 0 ? -1.0f : 1.0f;
    ObjectPlacedInLevel* pad =
        level.Place(MultiplayerSpawnPointInstantiator::TemplatePath, Vector3{5.0f * side, 0.64f, -6.0f}, -90.0f * side);
    pad->GetComponent<MultiplayerSpawnPointInstantiator>()->TeamIndex = team;
  }
}

// The duel plays its own copy of a level, with pads.
enum class Copy { Plain, Duel };

void Courtyard(const std::string& folder, Copy copy = Copy::Plain) {
  Level level("Courtyard");
  level.Floor(Vector3{-19.2f, 0.0f, -19.2f}, 6.0f, 6.0f);
  level.Place(T::Platform, Vector3{-16.0f, 0.64f, 6.4f}, 0.0f, Vector3{1.0f, 0.5f, 1.0f});
  level.Place(T::Platform, Vector3{9.6f, 0.64f, 6.4f}, 0.0f, Vector3{1.0f, 0.5f, 1.0f});
  level.Place(T::Ramp, Vector3{-16.0f, 0.64f, 0.0f}, 0.0f, Vector3{1.0f, 1.0f, 1.0f});
  SpawnRing(level, Vector3{0.0f, 0.64f, 6.0f}, 9.0f);
  if (copy == Copy::Duel) DuelPads(level);
  level.TierConfigurations(StandardTiers());
  level.Write(folder, copy == Copy::Duel ? "DuelCourtyard" : "Courtyard");
}

void TwinRamps(const std::string& folder) {
  Level level("Twin Ramps");
  level.Floor(Vector3{-19.2f, 0.0f, -19.2f}, 6.0f, 6.0f);
  level.Place(T::Platform, Vector3{-3.2f, 0.64f, 9.6f}, 0.0f, Vector3{1.0f, 0.75f, 1.5f});
  level.Place(T::Wedge, Vector3{-9.6f, 0.64f, 9.6f}, 90.0f, Vector3{1.0f, 0.75f, 1.0f});
  level.Place(T::Wedge, Vector3{9.6f, 0.64f, 9.6f}, -90.0f, Vector3{1.0f, 0.75f, 1.0f});
  SpawnRing(level, Vector3{0.0f, 0.64f, 4.0f}, 10.0f);
  level.TierConfigurations(StandardTiers());
  level.Write(folder, "TwinRamps");
}

void Terraces(const std::string& folder) {
  Level level("Terraces");
  level.Floor(Vector3{-19.2f, 0.0f, -19.2f}, 6.0f, 6.0f);
  for (int step = 0; step < 3; ++step) {
    const float y = 0.64f + 1.6f * static_cast<float>(step);
    level.Place(T::Platform, Vector3{-12.8f, 0.64f, 3.2f + 3.2f * static_cast<float>(step)}, 0.0f,
                Vector3{4.0f, (y + 1.6f - 0.64f) / 6.4f, 0.5f});
  }
  level.Place(T::WedgeCorner, Vector3{12.8f, 0.64f, 9.6f}, 0.0f, Vector3{0.5f, 0.5f, 0.5f});
  SpawnRing(level, Vector3{0.0f, 0.64f, 0.0f}, 8.0f);
  level.TierConfigurations(StandardTiers());
  level.Write(folder, "Terraces");
}

void Pillars(const std::string& folder, Copy copy = Copy::Plain) {
  Level level("Pillars");
  level.Floor(Vector3{-19.2f, 0.0f, -19.2f}, 6.0f, 6.0f);
  const Vector3 corners[] = {
      {-12.8f, 0.64f, -3.2f}, {9.6f, 0.64f, -3.2f}, {-12.8f, 0.64f, 12.8f}, {9.6f, 0.64f, 12.8f}};
  for (const Vector3& at : corners) level.Place(T::Platform, at, 0.0f, Vector3{0.5f, 0.75f, 0.5f});
  level.Place(T::TileTop, Vector3{-6.4f, 0.64f, 3.2f}, 0.0f, Vector3{2.0f, 1.0f, 2.0f});
  SpawnRing(level, Vector3{0.0f, 0.64f, 6.0f}, 11.0f);
  if (copy == Copy::Duel) DuelPads(level);
  level.TierConfigurations(StandardTiers());
  level.Write(folder, copy == Copy::Duel ? "DuelPillars" : "Pillars");
}

void Bridge(const std::string& folder) {
  Level level("Bridge");
  level.Floor(Vector3{-19.2f, 0.0f, -19.2f}, 6.0f, 2.0f);
  level.Floor(Vector3{-19.2f, 0.0f, 6.4f}, 6.0f, 2.0f);
  level.Floor(Vector3{-3.2f, 0.0f, -6.4f}, 1.0f, 2.0f);
  level.Place(T::Ramp, Vector3{-3.2f, 0.64f, -6.4f}, 0.0f, Vector3{1.0f, 1.0f, 2.0f});
  level.Place(T::Wedge, Vector3{-19.2f, 0.64f, 12.8f}, 0.0f, Vector3{0.5f, 0.5f, 0.5f});
  // The spawn points stand on the two banks, facing each other across the
  // chasm (a ring would put half of them over it).
  const char* kinds[] = {"Swordsman", "Bowman", "Swordsman",  "Hammer", "Bowman",  "Sprinter",
                         "Swordsman", "Bowman", "Spidertron", "Hammer", "KickBot", "Sprinter"};
  for (int i = 0; i < 12; ++i) {
    const bool north = i % 2 == 0;
    const float x = -15.0f + 6.0f * static_cast<float>(i / 2);
    level.Spawn(kinds[i], Vector3{x, 0.64f, north ? 13.0f : -13.0f}, north ? 180.0f : 0.0f);
  }
  level.TierConfigurations(StandardTiers());
  level.Write(folder, "Bridge");
}

void Foundry(const std::string& folder) {
  Level level("Foundry");
  level.Floor(Vector3{-19.2f, 0.0f, -19.2f}, 6.0f, 6.0f);
  level.Place(T::ConveyorBox, Vector3{-12.8f, 0.64f, 12.8f}, 0.0f, Vector3{2.0f, 0.25f, 0.25f});
  level.Place(T::LavaBox, Vector3{6.4f, 0.0f, -12.8f}, 0.0f, Vector3{0.5f, 0.5f, 0.5f});
  level.Place(T::Platform, Vector3{-16.0f, 0.64f, -16.0f}, 0.0f, Vector3{1.0f, 0.5f, 1.0f});
  level.Place(T::WedgeCorner, Vector3{9.6f, 0.64f, 9.6f}, 90.0f, Vector3{0.5f, 0.5f, 0.5f});
  SpawnRing(level, Vector3{0.0f, 0.64f, 2.0f}, 9.0f);
  level.TierConfigurations(StandardTiers());
  level.Write(folder, "Foundry");
}

// The zones-and-sections level: a level-loaded zone opens section A through
// a delay, an or-zone over two sources shows section B, and the spawn points
// of each section appear with it.
void Relay(const std::string& folder) {
  Level level("Relay");
  level.Floor(Vector3{-19.2f, 0.0f, -19.2f}, 6.0f, 6.0f);

  ObjectPlacedInLevel* sectionA = level.Place(T::Section, Vector3{-8.0f, 1.0f, 0.0f});
  auto* a = sectionA->GetComponent<LevelSection>();
  a->SectionName = "A";
  a->SectionGuid = "0f6a1c52-4d7e-4b8a-9a31-5c2d7e1b9a01";
  a->EnabledOnLevelStart = true;
  a->DisableOnTriggers = "Closed";
  ObjectPlacedInLevel* sectionB = level.Place(T::Section, Vector3{8.0f, 1.0f, 0.0f});
  auto* b = sectionB->GetComponent<LevelSection>();
  b->SectionName = "B";
  b->SectionGuid = "7c3e9b14-2a6f-4e1d-8b57-0d4f2a6c3e02";
  b->EnabledOnLevelStart = false;
  b->EnableOnTriggers = "Opened";

  auto* loaded = level.Place(T::LevelLoadedZone, Vector3{0.0f, 1.0f, -12.0f})->GetComponent<LevelLoadedTrigger>();
  loaded->ZoneID = "Loaded";
  loaded->OnLevelLoadFinished = true;
  loaded->Delay = 0.5f;
  auto* delay = level.Place(T::DelayZone, Vector3{2.0f, 1.0f, -12.0f})->GetComponent<TriggerDelay>();
  delay->ZoneID = "Opened";
  delay->StartTriggers = "Loaded";
  delay->TimeToWait = 1.0f;
  auto* either = level.Place(T::OrZone, Vector3{4.0f, 1.0f, -12.0f})->GetComponent<OrTrigger>();
  either->ZoneID = "Closed";
  either->InputTriggers = "Opened,Emptied";
  auto* emptied = level.Place(T::NobodyInsideZone, Vector3{0.0f, 1.0f, 12.0f})->GetComponent<NobodyInsideTrigger>();
  emptied->ZoneID = "Emptied";

  // Reaching section B saves a checkpoint there; its computer shows the takeover.
  auto* checkpoint = level.Place(T::CheckPoint, Vector3{8.0f, 1.0f, -6.0f})->GetComponent<AdventureCheckPoint>();
  checkpoint->ZoneID = "CheckpointB";
  checkpoint->CheckPointID = "3b8d5e27-9c41-4f0a-a6e2-1d7f4c9b8e03";
  checkpoint->ActivationTriggers = "Opened";
  checkpoint->RespawnToCurrentSections = true;
  auto* computer =
      level.Place(T::CheckpointComputer, Vector3{10.0f, 0.64f, -6.0f}, -90.0f)->GetComponent<CheckpointComputer>();
  computer->ActivationTriggers = "CheckpointB";
  computer->GetComponent<SectionMember>()->SetSectionIDs(b->SectionGuid);

  const char* kinds[] = {"Swordsman", "Bowman", "Hammer", "Sprinter", "Spidertron", "KickBot"};
  for (int i = 0; i < 6; ++i) {
    const float x = -15.0f + 6.0f * static_cast<float>(i);
    level.Place(markerPath(kinds[i]), Vector3{x, 0.64f, 10.0f}, 180.0f)
        ->GetComponent<SectionMember>()
        ->SetSectionIDs(i % 2 == 0 ? a->SectionGuid : b->SectionGuid);
    level.Place(markerPath(kinds[i]), Vector3{x, 0.64f, 4.0f}, 180.0f);
  }
  level.TierConfigurations(StandardTiers());
  level.Write(folder, "Relay");
}

// Last bot standing's arena, the scrap ring: an open floor of dark metal with
// four yellow pillars and two low concrete walls for cover, a raised ledge
// at the north end reached by two steps, sixteen places where the transport
// bots let their players down, six upgrade-drop spawn points, the final zone
// closing in on the middle (30 s, from ten times its 9.6 m square) and a zone
// that shakes the screen as the waiting room closes and as the final zone
// starts. The transport bots' location floats above the arena's north floor,
// past the ledge: the waiting room is put there, and the bots gather in a
// ring above it before they fly their players in. The arena has a light of
// its own, a low evening sun in a hazy sky, and lasers guard everything
// outside its footprint.
void ScrapRing(const std::string& folder) {
  Level level("Scrap Ring");
  level.SetType(LevelType::LastBotStanding);
  Painted(level.Floor(Vector3{-19.2f, 0.0f, -19.2f}, 6.0f, 6.0f), Look::DarkMetal);
  // Pillars 3.2 m square and 4.8 m high round the middle.
  for (const float x : {-12.8f, 9.6f})
    for (const float z : {-12.8f, 9.6f})
      Painted(level.Place(T::Platform, Vector3{x, 0.64f, z}, 0.0f, Vector3{0.5f, 0.75f, 0.5f}), Look::HazardYellow);
  // Two low walls (1.6 m) east and west of the middle.
  for (const float x : {-16.0f, 14.4f})
    Painted(level.Place(T::Platform, Vector3{x, 0.64f, -3.2f}, 0.0f, Vector3{0.25f, 0.25f, 1.0f}), Look::Concrete);
  // The ledge along the north edge (1.6 m up) and a step (0.8 m) before each of its ends.
  Painted(level.Place(T::Platform, Vector3{-9.6f, 0.64f, 16.0f}, 0.0f, Vector3{3.0f, 0.25f, 0.5f}), Look::Steel);
  for (const float x : {-9.6f, 3.2f})
    Painted(level.Place(T::Platform, Vector3{x, 0.64f, 12.8f}, 0.0f, Vector3{1.0f, 0.125f, 0.5f}), Look::Steel);

  // The players' places: a ring round the middle, clear of the pillars.
  for (int i = 0; i < 16; ++i) {
    const float angle = 6.2831853f * (static_cast<float>(i) + 0.5f) / 16.0f;
    const float radius = i % 2 == 0 ? 14.0f : 8.0f;
    level.Place(BattleRoyaleSpawnTarget::TemplatePath,
                Vector3{radius * std::sin(angle), 0.64f, radius * std::cos(angle)}, angle * 57.29578f + 180.0f);
  }
  level.Place(BattleRoyaleTransportBotLocation::TemplatePath, Vector3{0.0f, 14.0f, 30.0f});
  // Where an approaching bot turns when its way is blocked: above the pillars.
  for (const float x : {-11.2f, 11.2f})
    for (const float z : {-11.2f, 11.2f})
      level.Place(BattleRoyaleTransportBotPathfindingHint::TemplatePath, Vector3{x, 9.0f, z});
  const Vector3 drops[] = {{0.0f, 0.64f, 0.0f},   {-12.0f, 0.64f, 3.0f}, {12.0f, 0.64f, 3.0f},
                           {0.0f, 0.64f, -15.0f}, {-4.0f, 2.24f, 17.6f}, {6.0f, 0.64f, 11.0f}};
  for (const Vector3& at : drops) level.Place(UpgradeDropRobotStationSpawner::TemplatePath, at);
  auto* zone = level
                   .Place(BattleRoyaleFinalZoneSpawner::TemplatePath, Vector3{0.0f, 0.64f, 0.0f}, 0.0f,
                          Vector3{9.6f, 1.0f, 9.6f})
                   ->GetComponent<BattleRoyaleFinalZoneSpawner>();
  zone->TotalTimeToClose = 30.0f;
  zone->BorderStartScaleX = 10.0f;
  zone->BorderStartScaleZ = 10.0f;
  auto* moments =
      level.Place(T::BattleRoyaleTriggerZone, Vector3{0.0f, 4.0f, 0.0f})->GetComponent<BattleRoyaleTrigger>();
  moments->ZoneID = "MatchMoment";
  moments->ForWaitingRoomClosing = true;
  moments->ForFinalArea = true;
  auto* shaker = level.Place(T::ScreenShaker, Vector3{2.0f, 4.0f, 0.0f})->GetComponent<LevelEditorScreenShaker>();
  shaker->ActivationTriggers = "MatchMoment";
  shaker->ShakeAmount = 0.3f;
  shaker->ShakeDuration = 1.0f;

  auto* light = level.Place(T::MainLightSettings, Vector3{-6.0f, 6.0f, -17.0f})->GetComponent<LevelLightSettings>();
  light->DirectionalRotationX = 34.0f;
  light->DirectionalRotationY = 118.0f;
  light->DirectionalColor = engine::Color(1.0f, 0.8f, 0.6f, 1.0f);
  light->DirectionalIntensity = 1.0f;
  light->DirectionalShadowStrength = 0.75f;
  light->AmbientColor = engine::Color(0.3f, 0.26f, 0.24f, 1.0f);
  light->SkyTint = engine::Color(0.62f, 0.5f, 0.44f, 1.0f);
  light->SkyColor = engine::Color(0.2f, 0.22f, 0.42f, 1.0f);
  light->HorizonColor = engine::Color(0.95f, 0.62f, 0.4f, 1.0f);
  light->GroundColor = engine::Color(0.22f, 0.18f, 0.15f, 1.0f);
  light->FogEnabled = true;
  light->FogColor = engine::Color(0.56f, 0.46f, 0.4f, 1.0f);
  light->FogStartDistance = 40.0f;
  light->FogEndDistance = 220.0f;

  // The lasers' footprint is the arena's floor, stretched north over the waiting room and the bots' ring so the
  // players waiting or carried there stay inside it; a robot or a falling upgrade drop outside it is shot from the
  // nearer of the two sources high over the south corners.
  using H = HazardTemplates;
  level.Place(H::LaserZone, Vector3{0.0f, 0.64f, 11.0f}, 0.0f, Vector3{38.4f, 1.0f, 62.0f})
      ->GetComponent<AutomatedLaserTrigger>()
      ->AutoKillIfOutsideXZ = true;
  for (const float x : {-22.0f, 22.0f}) level.Place(H::LaserSource, Vector3{x, 16.0f, -22.0f});
  level.TierConfigurations({{}});
  level.Write(folder, "ScrapRing");
}

// Last bot standing's waiting room: a small practice deck, 19.2 m square with
// a rail of low walls and a crate to jump on, whose anchor in the middle is
// put on the arena's transport-bot location.
void ScrapRingWaitingRoom(const std::string& folder) {
  Level level("Scrap Ring Waiting Room");
  Painted(level.Floor(Vector3{-9.6f, 0.0f, -9.6f}, 3.0f, 3.0f), Look::ArenaBlue);
  for (const float z : {-9.6f, 8.96f})
    Painted(level.Place(T::Platform, Vector3{-9.6f, 0.64f, z}, 0.0f, Vector3{3.0f, 0.125f, 0.1f}), Look::Steel);
  for (const float x : {-9.6f, 8.96f})
    Painted(level.Place(T::Platform, Vector3{x, 0.64f, -8.96f}, 0.0f, Vector3{0.1f, 0.125f, 2.8f}), Look::Steel);
  Painted(level.Place(T::Platform, Vector3{3.2f, 0.64f, 3.2f}, 0.0f, Vector3{0.25f, 0.125f, 0.25f}),
          Look::HazardYellow);
  level.Place(BattleRoyaleWaitingRoomTransportBotAnchor::TemplatePath, Vector3{0.0f, 0.64f, 0.0f});
  level.TierConfigurations({{}});
  level.Write(folder, "ScrapRingWaitingRoom");
}

// The hazard test level: one of each hazard on a plain floor, where the
// loopback hazard run and the hazard tests play (not one of the levels the
// game deals out).
void HazardTest(const std::string& folder) {
  using H = HazardTemplates;
  Level level("Hazard Test");
  level.Floor(Vector3{-19.2f, 0.0f, -19.2f}, 6.0f, 6.0f);
  auto* platform = level.Place(H::MovingPlatform, Vector3{-12.0f, 0.64f, -14.0f})->GetComponent<MovingPlatform>();
  platform->TravelX = 10.0f;
  platform->TravelZ = 0.0f;
  platform->TimeToTravel = 3.0f;
  platform->EndLocationPreview->SetLocalPosition(Vector3{10.0f, 0.0f, 0.0f});
  // A crate standing on the platform rides it as a member of its move group.
  auto* group = platform->GetComponentInChildren<MoveGroup>(true);
  group->GroupID = "4f1b7c2e-9d3a-4e6f-8b15-2c7a9e0d5f31";
  group->DisplayName = "M1";
  level.Place(T::Platform, Vector3{-12.5f, 1.14f, -14.5f}, 0.0f, Vector3{0.15f, 0.15f, 0.15f})
      ->GetComponent<MoveGroupMember>()
      ->MoveGroup = group->GroupID;
  auto* blade = level.Place(H::SawBlade, Vector3{0.0f, 1.14f, -12.0f})->GetComponent<SawBladeSpawner>();
  blade->TravelDistance = 8.0f;
  blade->MoveTime = 4.0f;
  blade->OffsetFraction = 0.25f;
  level.Place(H::JumpPad, Vector3{8.0f, 0.64f, -8.0f})->GetComponent<JumpPad>()->VelocityMagnitude = 18.0f;
  auto* magnet = level.Place(H::Magnet, Vector3{14.0f, 3.0f, -2.0f})->GetComponent<MagnetSpawner>();
  magnet->StartActive = true;
  magnet->Range = 6.0f;
  magnet->AccelerationPerPulse = -5.0f;
  magnet->WaitBetweenPulses = 0.5f;
  level.Place(H::SpikeTrap, Vector3{-8.0f, 0.64f, 2.0f});
  level.Place(H::FireTrap, Vector3{-14.0f, 0.64f, 8.0f});
  level.Place(H::Lava, Vector3{3.2f, 0.0f, 6.4f}, 0.0f, Vector3{0.5f, 0.5f, 0.5f});
  level.Place(H::ConveyorBelt, Vector3{-16.0f, 0.64f, 14.0f}, 0.0f, Vector3{1.0f, 0.25f, 1.0f});
  level.Place(H::LaserZone, Vector3{12.0f, 0.64f, 12.0f});
  level.Place(H::LaserSource, Vector3{12.0f, 9.0f, 12.0f});
  level.Place(H::SpikePlane, Vector3{0.0f, 0.64f, -2.0f});
  const char* kinds[] = {"Swordsman", "Bowman", "Swordsman", "Hammer"};
  for (int i = 0; i < 4; ++i) level.Spawn(kinds[i], Vector3{-6.0f + 4.0f * static_cast<float>(i), 0.64f, 14.0f});
  level.TierConfigurations(StandardTiers());
  level.Write(folder, "HazardTest");
}

// The stealth test level: two guards on patrol routes that start unaware and
// look and listen for the player, a raised ledge at the back that robots
// reach through a path-finding link, and the player's start at the front.
void StealthTest(const std::string& folder) {
  Level level("Stealth Test");
  level.Floor(Vector3{-19.2f, 0.0f, -19.2f}, 6.0f, 6.0f);
  level.Place(T::Platform, Vector3{-9.6f, 0.64f, 12.8f}, 0.0f, Vector3{3.0f, 0.3125f, 1.0f});  // 2 m high

  // Route A loops round the middle; route B walks the front and back again.
  const Vector3 routeA[] = {{8, 0.64f, 8}, {-8, 0.64f, 8}, {-8, 0.64f, -4}, {8, 0.64f, -4}};
  for (int i = 0; i < 4; ++i) {
    auto* point = level.Place(T::PatrolPoint, routeA[i])->GetComponent<PatrolWayPoint>();
    point->RouteName = "RouteA";
    point->TimeToWaitHere = i == 0 ? 2.0f : 0.5f;
    point->LoopBackToStart = i == 3;
  }
  const Vector3 routeB[] = {{-14, 0.64f, 12}, {0, 0.64f, 12}, {14, 0.64f, 12}};
  for (int i = 0; i < 3; ++i) {
    auto* point = level.Place(T::PatrolPoint, routeB[i])->GetComponent<PatrolWayPoint>();
    point->RouteName = "RouteB";
    point->TimeToWaitHere = 1.0f;
    point->ReverseDirection = i == 2;
  }

  const auto guard = [&level](const char* kind, const Vector3& at, const char* route) {
    ObjectPlacedInLevel* placed = level.Place(AILevelObjectTemplates::SpawnerPath(kind), at, 180.0f);
    auto* stealth = placed->GetComponent<LevelEnemySpawnerStealthEnabler>();
    stealth->UseStealthGameAI = true;
    stealth->InstantActivationRange = 6.0f;
    stealth->SightRange = 25.0f;
    stealth->PatrolRouteName = route;
  };
  guard("Swordsman1", Vector3{8.0f, 0.64f, 6.0f}, "RouteA");
  guard("Bowman1", Vector3{-14.0f, 0.64f, 10.0f}, "RouteB");

  // Up onto the ledge, and back down the same way.
  auto* up = level.Place(AILevelObjectTemplates::PathfindingLink, Vector3{0.0f, 0.64f, 11.5f})
                 ->GetComponent<AIPathfindingLink>();
  up->EndX = 0.0f;
  up->EndY = 2.0f;
  up->EndZ = 3.0f;
  level.Place(T::PlaytestSpawnpoint, Vector3{0.0f, 0.64f, -16.0f});
  level.TierConfigurations({{}});
  level.Write(folder, "StealthTest");
}

// The keyframe animation showcase: a door that a zone opens, a platform that
// goes up and down for ever, an allied robot that walks, talks and lays its
// sword down by keyframes, and a cutscene that carries the player's robot
// across the room.
void AnimationShowcase(const std::string& folder) {
  Level level("Animation Showcase");
  level.Floor(Vector3{-19.2f, 0.0f, -19.2f}, 6.0f, 6.0f);
  level.Place(T::PlaytestSpawnpoint, Vector3{0.0f, 0.64f, -14.0f})
      ->GetComponent<LevelEditorPlaytestSpawnpoint>()
      ->IsActivated = true;
  auto* opened = level.Place(T::LevelLoadedZone, Vector3{-2.0f, 1.0f, -12.0f})->GetComponent<LevelLoadedTrigger>();
  opened->ZoneID = "OpenDoor";
  opened->OnLevelLoadFinished = true;
  opened->Delay = 0.5f;
  auto* cutscene = level.Place(T::DelayZone, Vector3{2.0f, 1.0f, -12.0f})->GetComponent<TriggerDelay>();
  cutscene->ZoneID = "Cutscene";
  cutscene->StartTriggers = "OpenDoor";
  cutscene->TimeToWait = 1.0f;

  ObjectPlacedInLevel* door = level.Place(T::TileFull, Vector3{-1.6f, 0.64f, 0.0f}, 0.0f, Vector3{1.0f, 2.0f, 0.25f});
  ObjectPlacedInLevel* lift = level.Place(T::Platform, Vector3{10.0f, 0.64f, 6.0f});
  ObjectPlacedInLevel* crate = level.Place(T::TileFull, Vector3{-10.0f, 0.64f, 6.0f}, 0.0f, Vector3{0.5f, 0.5f, 0.5f});
  ObjectPlacedInLevel* guide =
      level.Place(AILevelObjectTemplates::SpawnerPath("Swordsman1"), Vector3{-8.0f, 0.64f, -4.0f});
  guide->GetComponent<LevelEnemySpawner>()->IsAlly = true;
  ObjectPlacedInLevel* carrier = level.Place(T::PlayerAnimator, Vector3{0.0f, 0.64f, -14.0f});
  carrier->GetComponent<PlayerAnimator>()->SecondsToTweenPos = 0.5f;

  const auto animation = [&level](const char* name) {
    auto* made = level.Place(T::Animation, Vector3::zero())->GetComponent<LevelEditorAnimation>();
    made->AnimationName = name;
    made->SetTracks({});
    return made;
  };
  const auto at = [](ObjectPlacedInLevel* placed, const Vector3& offset) {
    return placed->transform()->position() + offset;
  };
  const auto done = [](LevelEditorAnimation* made) { made->TrackData = AnimationTrackData::Write(made->Tracks); };

  LevelEditorAnimation* opening = animation("Door");
  opening->PlayTriggers = "OpenDoor";
  opening->OnlyPlayOnce = true;
  opening->AddOrUpdateVector3Keyframe(door->GetUniqueIndex(), AnimatedPropertyType::Position, at(door, {}), 0);
  opening->AddOrUpdateVector3Keyframe(door->GetUniqueIndex(), AnimatedPropertyType::Position, at(door, {0, 3.2f, 0}),
                                      45);
  done(opening);

  LevelEditorAnimation* lifting = animation("Lift");
  lifting->AutoPlay = true;
  lifting->Looping = true;
  for (const auto& [frame, height] :
       {std::pair{0, 0.0f}, std::pair{60, 3.0f}, std::pair{90, 3.0f}, std::pair{150, 0.0f}})
    lifting->AddOrUpdateVector3Keyframe(lift->GetUniqueIndex(), AnimatedPropertyType::Position,
                                        at(lift, {0, height, 0}), frame);
  done(lifting);

  LevelEditorAnimation* walking = animation("Guide");
  walking->AutoPlay = true;
  const int g = guide->GetUniqueIndex();
  walking->AddOrUpdateVector3Keyframe(g, AnimatedPropertyType::Position, at(guide, {}), 0);
  walking->AddOrUpdateVector3Keyframe(g, AnimatedPropertyType::Position, at(guide, {6, 0, 0}), 90);
  walking->AddOrUpdateVector3Keyframe(g, AnimatedPropertyType::Rotation, {0, 90, 0}, 0);
  walking->AddOrUpdateVector3Keyframe(g, AnimatedPropertyType::Rotation, {0, 180, 0}, 120);
  walking->AddOrUpdateStringKeyframe(g, AnimatedPropertyType::CallMethod, std::string("SetIsMoving"), 0);
  walking->AddOrUpdateStringKeyframe(g, AnimatedPropertyType::CallMethod, std::string("UnsetIsMoving"), 90);
  walking->AddOrUpdateStringKeyframe(g, AnimatedPropertyType::Speak, std::string("The door is open. Follow me."), 10);
  walking->AddOrUpdateBoolKeyframe(g, "PlayAnimationOnCharacter", "UnequipWeapons", false, 0);
  walking->AddOrUpdateBoolKeyframe(g, "PlayAnimationOnCharacter", "UnequipWeapons", true, 100);
  walking->AddOrUpdateStringKeyframe(g, AnimatedPropertyType::CallMethod, std::string("EyeColorBlue"), 120);
  done(walking);

  LevelEditorAnimation* carrying = animation("Cutscene");
  carrying->PlayTriggers = "Cutscene";
  carrying->OnlyPlayOnce = true;
  const int c = carrier->GetUniqueIndex();
  carrying->AddOrUpdateStringKeyframe(c, AnimatedPropertyType::CallMethod, std::string("TakeControlOfPlayer"), 0);
  carrying->AddOrUpdateVector3Keyframe(c, AnimatedPropertyType::Position, at(carrier, {}), 15);
  carrying->AddOrUpdateVector3Keyframe(c, AnimatedPropertyType::Position, at(carrier, {0, 0, 8}), 75);
  carrying->AddOrUpdateStringKeyframe(c, AnimatedPropertyType::CallMethod, std::string("ReleasePlayer"), 90);
  done(carrying);
  (void)crate;

  level.TierConfigurations({{}});
  level.Write(folder, "AnimationShowcase");
}

// ---- the story's levels ---------------------------------------------------------------------------------

using S = StoryLevelObjectTemplates;

LevelEditorAnimation* PlaceAnimation(Level& level, const char* name) {
  auto* made = level.Place(T::Animation, Vector3::zero())->GetComponent<LevelEditorAnimation>();
  made->AnimationName = name;
  made->SetTracks({});
  return made;
}
void Finish(LevelEditorAnimation* made) { made->TrackData = AnimationTrackData::Write(made->Tracks); }

// A zone that fires once the level is there, `delay` seconds later.
void LoadedZone(Level& level, const char* id, const Vector3& at, float delay) {
  auto* loaded = level.Place(T::LevelLoadedZone, at)->GetComponent<LevelLoadedTrigger>();
  loaded->ZoneID = id;
  loaded->OnLevelLoadFinished = true;
  loaded->Delay = delay;
}

// The places outside the arena where the two escaped humans are built.
void HumanSpawnPoints(Level& level, const Vector3& first, const Vector3& second) {
  level.Place(S::OutsideArenaSpawnPoint, first)->GetComponent<OutsideArenaSpawnPoint>()->IsFirstEscapedHuman = true;
  level.Place(S::OutsideArenaSpawnPoint, second)->GetComponent<OutsideArenaSpawnPoint>()->IsSecondEscapedHuman = true;
}

// A zone the player fires by walking in.
void WalkInZone(Level& level, const char* id, const Vector3& at) {
  level.Place(T::TriggerZone, at)->GetComponent<EnableAITrigger>()->ZoneID = id;
}

// A few enemies of the first tiers: the story plays its levels at the
// chosen story difficulty.
std::vector<std::vector<EnemyCount>> StoryTiers(EnemyType kind, int count) {
  std::vector<std::vector<EnemyCount>> tiers;
  for (int tier = 0; tier < 7; ++tier) tiers.push_back({Enemies(kind, count + tier / 2)});
  return tiers;
}

// Chapter 2's station level: four pillars that the level's animation raises,
// each carrying the nearest enemy up to let it loose with a jetpack burst.
void StoryStation(const std::string& folder) {
  Level level("Alpha Centauri");
  level.Floor(Vector3{-19.2f, 0.0f, -19.2f}, 6.0f, 6.0f);
  LevelEditorAnimation* raise = PlaceAnimation(level, "Pillars");
  raise->AutoPlay = true;
  raise->OnlyPlayOnce = true;
  const Vector3 corners[] = {{-8.0f, 0.64f, 4.0f}, {8.0f, 0.64f, 4.0f}, {-8.0f, 0.64f, 14.0f}, {8.0f, 0.64f, 14.0f}};
  int frame = 240;
  for (const Vector3& at : corners) {
    const int pillar = level.Place(S::DramaticPillar, at)->GetUniqueIndex();
    raise->AddOrUpdateStringKeyframe(pillar, AnimatedPropertyType::CallMethod,
                                     std::string("GrabNearestEnemyAndStartMoving"), frame);
    frame += 30;
  }
  Finish(raise);
  SpawnRing(level, Vector3{0.0f, 0.64f, 9.0f}, 6.0f);
  level.TierConfigurations(StoryTiers(EnemyType::Swordsman1, 2));
  level.Write(folder, "StoryStation");
}

// The way on out of a level played without the lift: walking into the zone
// `zone` at `at` loads `next` as the current level, and once it is there the
// rooms left behind are taken down.
void WayOn(Level& level, const char* zone, const Vector3& at, const char* next) {
  auto* exit = level.Place(T::TriggerZone, at, 0.0f, Vector3{1.0f, 1.0f, 0.5f})->GetComponent<EnableAITrigger>();
  exit->ZoneID = zone;
  exit->OnlyTriggerOnce = true;
  exit->WorkOutsideOfCombat = true;
  ObjectPlacedInLevel* loader = level.Place(T::LevelLoader, at + Vector3{3.0f, 0.0f, 0.0f});
  loader->GetComponent<LevelLoader>()->LevelID = next;
  loader->GetComponent<LevelLoader>()->ActivationTriggers = zone;
  const std::string loaded = std::string(zone) + "Loaded";
  loader->GetComponent<LevelLoaderFinishedTrigger>()->ZoneID = loaded;
  level.Place(T::LevelUnloader, at + Vector3{-3.0f, 0.0f, 0.0f})->GetComponent<LevelUnloader>()->ActivationTriggers =
      loaded;
}

// A guard that stands where the level put it until the zone `wakeUp` fires.
void Guard(Level& level, const char* kind, const Vector3& at, float yaw, const char* wakeUp) {
  auto* spawner = level.Place(AILevelObjectTemplates::SpawnerPath(kind), at, yaw)->GetComponent<LevelEnemySpawner>();
  spawner->TriggerZones = wakeUp;
  spawner->SharedAcrossDifficulties = true;
}

// The chapter-3 hideout, where both humans choose their upgrades before the
// tower: the intro cutscene's camera, animation and the humans' places. No
// robot of the fleet knows the place; its door at the far end leads on to
// the fleet beacon.
void StoryHideout(const std::string& folder) {
  Level level("Hideout");
  level.Floor(Vector3{-19.2f, 0.0f, -19.2f}, 6.0f, 6.0f);
  level.Place(S::Story3IntroCutScene, Vector3{0.0f, 0.64f, -10.0f});
  HumanSpawnPoints(level, Vector3{-2.0f, 0.64f, -14.0f}, Vector3{2.0f, 0.64f, -14.0f});
  WayOn(level, "ToFleetBeacon", Vector3{0.0f, 0.64f, 15.0f}, "Story-Tower");
  level.TierConfigurations({{}});
  level.Write(folder, "StoryHideout");
}

// The tower assault, entered at the north end from the hideout: the zone of
// entering the fleet beacon, the ally waiting for the player's mind at the
// transfer tutorial, a speech box, the overseer on his TV at the far end, the
// elevator that opens once the level is there and that a barrage blows apart
// as the player steps in, the trigger past it that frees the ally, and two war
// cubes that roll out and fly away at the north wall when the player walks up
// to them, which wakes the tower's guards. The way on to the main frame is in the south-west
// corner.
void StoryTower(const std::string& folder) {
  Level level("Fleet Beacon");
  level.Floor(Vector3{-19.2f, 0.0f, -19.2f}, 6.0f, 6.0f);
  level.Place(S::EnteredFleetBeaconTrigger, Vector3{0.0f, 0.64f, 9.0f});
  HumanSpawnPoints(level, Vector3{-2.0f, 0.64f, 16.0f}, Vector3{2.0f, 0.64f, 16.0f});
  level.Place(S::ConsciousnessTransferTutorial, Vector3{6.0f, 1.64f, 10.0f});
  level.Place(S::StorySpeechTrigger, Vector3{0.0f, 0.64f, 2.0f})->GetComponent<StorySpeechTrigger>()->SpeechID =
      "StoryC3SpeechBox1";
  level.Place(S::FleetOverseerTVSet, Vector3{6.0f, 0.64f, -18.0f});
  LoadedZone(level, "ElevatorDoors", Vector3{-12.0f, 1.0f, 12.0f}, 2.0f);
  auto* elevator = level.Place(S::ExplodingElevator, Vector3{-12.0f, 0.64f, -2.0f})->GetComponent<ExplodingElevator>();
  elevator->ExplodeTrigger = "ElevatorDoors";
  elevator->NumMortarsToCreate = 6;
  level.Place(S::ClearAllyTargetOnCollide, Vector3{-12.0f, 0.64f, 4.0f});
  WalkInZone(level, "WarCubes", Vector3{10.0f, 1.0f, -4.0f});
  // Each cube rolls out north in its own lane and takes off at the north wall.
  for (const float x : {6.0f, 14.0f}) {
    auto* cube = level.Place(S::WarCube, Vector3{x, 1.64f, -12.0f})->GetComponent<WarCubeController>();
    cube->ActivateTriggers = "WarCubes";
    cube->TargetMovePosition = Vector3{x, 1.64f, 18.0f};
  }
  Guard(level, "Swordsman2", Vector3{2.0f, 0.64f, -8.0f}, 0.0f, "WarCubes");
  Guard(level, "Swordsman2", Vector3{12.0f, 0.64f, -6.0f}, 0.0f, "WarCubes");
  WayOn(level, "ToMainFrame", Vector3{-14.0f, 0.64f, -17.0f}, "Story-TowerTop");
  level.TierConfigurations({{}});
  level.Write(folder, "StoryTower");
}

// The top of the tower, entered at the south end: guards, and the main frame
// where the chapter-3 end cutscene waits for both humans, opened once the
// level is there.
void StoryTowerTop(const std::string& folder) {
  Level level("Main Frame");
  level.Floor(Vector3{-19.2f, 0.0f, -19.2f}, 6.0f, 6.0f);
  LoadedZone(level, "MainFrame", Vector3{0.0f, 1.0f, -14.0f}, 1.0f);
  HumanSpawnPoints(level, Vector3{-2.0f, 0.64f, -17.0f}, Vector3{2.0f, 0.64f, -17.0f});
  level.Place(S::Story3EndCutscene, Vector3{0.0f, 0.64f, 6.0f})->GetComponent<Story3_EndCutscene>()->ActivationTrigger =
      "MainFrame";
  Guard(level, "Swordsman2", Vector3{-5.0f, 0.64f, 0.0f}, 180.0f, "MainFrame");
  Guard(level, "Swordsman2", Vector3{5.0f, 0.64f, 0.0f}, 180.0f, "MainFrame");
  level.TierConfigurations({{}});
  level.Write(folder, "StoryTowerTop");
}

// Chapter 4 in the battle cruiser, played outside the arena: the human's
// robot stands on the deck at the chapter's first checkpoint; the first
// transfer remembered as a flashback when the level opens; a zone ahead moves
// the mind into the robot waiting there (the first transfer of the chapter,
// which the hacked screen interrupts), and the progress of having spawned in
// the cruiser is set by the same zone's animation, which wakes the cruiser's
// guards. At the far end the zone of the arrival in the solar system and the
// chapter's end.
void StoryBattleCruiser(const std::string& folder) {
  Level level("Battle Cruiser");
  level.HideArena();
  level.Floor(Vector3{-19.2f, 0.0f, -19.2f}, 6.0f, 6.0f);
  auto* deck = level.Place(T::StoryCheckpoint, Vector3{0.0f, 0.64f, -15.0f})->GetComponent<StoryCheckpoint>();
  deck->ZoneID = "Deck";
  deck->IsFirstCheckpoint = true;
  // Where the flashback builds the human who was not transferred.
  HumanSpawnPoints(level, Vector3{-10.0f, 0.64f, -16.0f}, Vector3{-14.0f, 0.64f, -16.0f});
  LoadedZone(level, "Flashback", Vector3{-2.0f, 1.0f, -14.0f}, 1.0f);
  auto* flashback =
      level.Place(S::Story3EndCutscene, Vector3{-10.0f, 0.64f, -8.0f})->GetComponent<Story3_EndCutscene>();
  flashback->ActivationTrigger = "Flashback";
  flashback->IsFlashBackVersion = true;

  // The first transfer happens once: the body the mind leaves walks on through the zone.
  auto* first = level.Place(T::TriggerZone, Vector3{0.0f, 1.0f, -7.0f})->GetComponent<EnableAITrigger>();
  first->ZoneID = "FirstTransfer";
  first->OnlyTriggerOnce = true;
  Guard(level, "Swordsman2", Vector3{0.0f, 0.64f, -2.0f}, 180.0f, "Hacked");
  auto* transfer =
      level.Place(T::MindTransfer, Vector3{0.0f, 1.0f, -2.0f})->GetComponent<MindTransferIntoClosestCharacter>();
  transfer->ActivationTriggers = "FirstTransfer";
  const int setter = level.Place(T::MetagameSetter, Vector3{2.0f, 1.0f, -14.0f})->GetUniqueIndex();
  LevelEditorAnimation* spawned = PlaceAnimation(level, "SpawnedInCruiser");
  spawned->PlayTriggers = "FirstTransfer";
  spawned->OnlyPlayOnce = true;
  spawned->AddOrUpdateStringKeyframe(setter, AnimatedPropertyType::CallMethod,
                                     std::string("Set9_ArrivedInBattlecruiser"), 60);
  Finish(spawned);
  Guard(level, "Swordsman2", Vector3{-6.0f, 0.64f, 8.0f}, 180.0f, "FirstTransfer");
  Guard(level, "Swordsman2", Vector3{6.0f, 0.64f, 8.0f}, 180.0f, "FirstTransfer");

  level.Place(S::ArrivedInSolarSystemTrigger, Vector3{0.0f, 0.64f, 15.0f});
  WalkInZone(level, "Finale", Vector3{0.0f, 1.0f, 15.0f});
  const int completed = level.Place(T::Chapter4Completed, Vector3{4.0f, 1.0f, 15.0f})->GetUniqueIndex();
  LevelEditorAnimation* finale = PlaceAnimation(level, "Finale");
  finale->PlayTriggers = "Finale";
  finale->OnlyPlayOnce = true;
  finale->AddOrUpdateStringKeyframe(completed, AnimatedPropertyType::CallMethod, std::string("SetChapterCompleted"), 0);
  finale->AddOrUpdateStringKeyframe(completed, AnimatedPropertyType::CallMethod, std::string("ShowUIMenu"), 60);
  Finish(finale);
  level.TierConfigurations({{}});
  level.Write(folder, "StoryBattleCruiser");
}

// Chapter 5, the space battle, played outside the arena: the robot starts on
// a hangar deck, where its checkpoint makes the player's cruiser out in
// space; the level's animation flies the camera to the bridge and back,
// hands the ship over and shows the three lessons. The end of the evasive
// lesson wakes an enemy cruiser and two allied human cruisers beside the
// player; its destruction wakes the second wave, a cruiser and a missile
// cruiser. Once those are destroyed the story is beaten, the robot comes back
// to the deck and the credits roll.
void StorySpaceBattle(const std::string& folder) {
  using Space = SpaceLevelObjectTemplates;
  Level level("Space Battle");
  level.HideArena();
  level.Floor(Vector3{-6.4f, 0.0f, -6.4f}, 2.0f, 2.0f);
  auto* hangar = level.Place(T::StoryCheckpoint, Vector3{0.0f, 0.64f, 0.0f})->GetComponent<StoryCheckpoint>();
  hangar->ZoneID = "Hangar";
  hangar->IsFirstCheckpoint = true;

  ObjectPlacedInLevel* starter = level.Place(Space::Starter, Vector3{0.0f, 20.0f, 60.0f});
  starter->GetComponent<SpaceCombatStarter>()->ActivationTriggers = "Hangar";
  const int ship = starter->GetUniqueIndex();
  const int tutorial = level.Place(Space::Tutorial, Vector3{2.0f, 1.0f, -4.0f})->GetUniqueIndex();
  const int progress = level.Place(T::MetagameSetter, Vector3{4.0f, 1.0f, -4.0f})->GetUniqueIndex();

  // An asteroid field ahead and to the left of the ship, inside the zone that
  // collects its rocks; the missile lesson marks them as targets.
  const Vector3 field{-120.0f, 35.0f, 200.0f};
  struct Rock {
    Vector3 offset, angles;
    float scale;
  };
  const Rock rocks[] = {{{0.0f, 0.0f, 0.0f}, {10.0f, 0.0f, 20.0f}, 1.6f},
                        {{-22.0f, 8.0f, 14.0f}, {40.0f, 0.0f, 5.0f}, 1.0f},
                        {{18.0f, -10.0f, 20.0f}, {0.0f, 0.0f, 70.0f}, 1.3f},
                        {{12.0f, 14.0f, -18.0f}, {25.0f, 0.0f, 45.0f}, 0.8f},
                        {{-16.0f, -12.0f, -16.0f}, {60.0f, 0.0f, 30.0f}, 1.1f}};
  for (const Rock& rock : rocks) {
    ObjectPlacedInLevel* placed =
        level.Place(Space::SpaceAsteroid, field + rock.offset, 0.0f, Vector3::one() * rock.scale);
    placed->transform()->SetEulerAngles(rock.angles);
  }
  auto* asteroidZone = level.Place(T::AsteroidsDestroyedZone, field, 0.0f, Vector3{8.0f, 6.0f, 8.0f})
                           ->GetComponent<DestroyAsteroidsTrigger>();
  asteroidZone->ZoneID = "AsteroidsDestroyed";
  const int asteroids = asteroidZone->GetComponent<ObjectPlacedInLevel>()->GetUniqueIndex();
  // Two planets far beyond the battle, and a cloud of garbage between the waves.
  level.Place(Space::SpacePlanet, Vector3{900.0f, -200.0f, 1400.0f}, 0.0f, Vector3::one() * 60.0f);
  level.Place(Space::SpacePlanet, Vector3{-1100.0f, 250.0f, 500.0f}, 30.0f, Vector3::one() * 35.0f);
  for (int i = 0; i < 10; ++i) {
    const float angle = 2.4f * static_cast<float>(i);
    const Vector3 at{60.0f + 22.0f * std::cos(angle), 25.0f + 3.0f * static_cast<float>(i % 5 - 2),
                     440.0f + 22.0f * std::sin(angle)};
    level.Place(Space::SpaceGarbage, at, 37.0f * static_cast<float>(i));
  }
  LevelEditorAnimation* boarding = PlaceAnimation(level, "Boarding");
  boarding->PlayTriggers = "Hangar";
  boarding->OnlyPlayOnce = true;
  const auto call = [](LevelEditorAnimation* animation, int object, const char* method, int frame) {
    animation->AddOrUpdateStringKeyframe(object, AnimatedPropertyType::CallMethod, std::string(method), frame);
  };
  call(boarding, ship, "AnimateCameraToBridge", 30);
  call(boarding, ship, "AnimateCameraToPlayer", 120);
  call(boarding, ship, "ActivatePlayerShip", 180);
  call(boarding, tutorial, "ShowTutorialUI1_Lasers", 210);
  call(boarding, tutorial, "ShowTutorialUI2_Missiles", 360);
  call(boarding, asteroids, "CreateTargetingMarkers", 360);
  call(boarding, tutorial, "ShowTutorialUI3_EvasiveManeuvers", 510);
  Finish(boarding);

  auto* lessons = level.Place(T::StoryTutorialZone, Vector3{6.0f, 1.0f, -4.0f})->GetComponent<StoryTutorialTrigger>();
  lessons->ZoneID = "Combat";
  lessons->OnSpaceCombatTutorialFinished = true;
  LevelEditorAnimation* combat = PlaceAnimation(level, "Combat");
  combat->PlayTriggers = "Combat";
  combat->OnlyPlayOnce = true;
  call(combat, progress, "Set11_StartedSpaceCombat", 5);
  Finish(combat);

  // The fleet comes in two waves, each behind a zone that fires once every
  // enemy it touched is destroyed; two allied human cruisers fly beside the player.
  const auto cruiser = [&level](const char* kind, const Vector3& at, float yaw, const char* wakeUp, bool ally) {
    auto* spawner = level.Place(AILevelObjectTemplates::SpawnerPath(kind), at, yaw)->GetComponent<LevelEnemySpawner>();
    spawner->TriggerZones = wakeUp;
    spawner->SharedAcrossDifficulties = true;
    spawner->IsAlly = ally;
  };
  const auto waveZone = [&level](const char* id, const Vector3& at) {
    auto* zone = level.Place(T::TriggerZone, at, 0.0f, Vector3{30.0f, 15.0f, 15.0f})->GetComponent<EnableAITrigger>();
    zone->ZoneID = id;
    zone->OnTouchedEnemiesDead = true;
    zone->IgnorePlayerEntering = true;
    zone->WorkOutsideOfCombat = true;
  };
  cruiser("HumanBattleCruiser", Vector3{-60.0f, 20.0f, 40.0f}, 0.0f, "Combat", true);
  cruiser("HumanBattleCruiser", Vector3{60.0f, 20.0f, 40.0f}, 0.0f, "Combat", true);
  cruiser("BattleCruiser", Vector3{0.0f, 20.0f, 300.0f}, 180.0f, "Combat", false);
  waveZone("SecondWave", Vector3{0.0f, 0.0f, 300.0f});
  cruiser("BattleCruiser", Vector3{-50.0f, 20.0f, 600.0f}, 180.0f, "SecondWave", false);
  cruiser("BattleCruiserMissiles", Vector3{50.0f, 40.0f, 640.0f}, 180.0f, "SecondWave", false);
  waveZone("Won", Vector3{0.0f, 0.0f, 620.0f});

  auto* stopper = level.Place(Space::Stopper, Vector3{0.0f, 0.64f, 2.0f})->GetComponent<SpaceCombatStopper>();
  stopper->DestroyPlayerShip = true;
  const int home = stopper->GetComponent<ObjectPlacedInLevel>()->GetUniqueIndex();
  const int credits = level.Place(T::ShowCredits, Vector3{-2.0f, 1.0f, -4.0f})->GetUniqueIndex();
  LevelEditorAnimation* victory = PlaceAnimation(level, "Victory");
  victory->PlayTriggers = "Won";
  victory->OnlyPlayOnce = true;
  call(victory, progress, "Set12_DefeatedStoryMode", 30);
  call(victory, home, "StopSpaceCombatAndSpawnPlayerRobot", 60);
  call(victory, credits, "ShowCredits", 120);
  Finish(victory);

  level.TierConfigurations({{}});
  level.Write(folder, "StorySpaceBattle");
}

}  // namespace

int main(int argc, char** argv) {
  const bool catalogue = argc > 1 && std::string(argv[1]) == "--catalogue";
  const int folderArgument = catalogue ? 2 : 1;
  const std::string content = argc > folderArgument ? argv[folderArgument] : "data";
  if (catalogue) return CataloguePictures::Run(content);
  const std::string levels = content + "/Data/LevelEditorLevels";
  const std::string hazardLevels = content + "/Data/HazardLevels";
  std::filesystem::create_directories(levels);
  std::filesystem::create_directories(hazardLevels);

  RuntimeJsonSettings::ApplyCustomConverters();
  engine::Engine engine;
  engine::HeadlessRunner runner{engine};
  engine::GameObject::Create("GameFlow")->AddComponent<GameFlowManager>()->SetCurrentGameMode(GameMode::LevelEditor);
  LevelObjectTemplates::RegisterAll();

  Courtyard(levels);
  TwinRamps(levels);
  Terraces(levels);
  Pillars(levels);
  Courtyard(levels, Copy::Duel);
  Pillars(levels, Copy::Duel);
  Bridge(levels);
  Foundry(levels);
  Relay(levels);
  ScrapRing(levels);
  ScrapRingWaitingRoom(levels);
  HazardTest(hazardLevels);
  StealthTest(levels);
  AnimationShowcase(levels);
  StoryStation(levels);
  StoryHideout(levels);
  StoryTower(levels);
  StoryTowerTop(levels);
  StoryBattleCruiser(levels);
  StorySpaceBattle(levels);
  engine.Shutdown();
  return 0;
}
