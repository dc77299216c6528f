// The level content the game ships in data/: the catalogue and every
// built-in level read and write back byte for byte, every catalogue path is
// a registered template, and every level loads staged and unstaged with
// nothing refused and the same objects.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "ai/enemies/AILevelObjectTemplates.h"
#include "ai/enemies/EnemyTemplates.h"
#include "arena/hazards/AutomatedLaserBlast.h"
#include "arena/hazards/AutomatedLaserTrigger.h"
#include "core/GlobalEvents.h"
#include "core/PhysicsManager.h"
#include "core/VersionNumberManager.h"
#include "editor/workspace/LevelLightSettings.h"
#include "engine/Files.h"
#include "engine/LogCapture.h"
#include "engine/Paths.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/render/Texture2D.h"
#include "levels/data/LevelEditorDataManager.h"
#include "levels/data/LevelJsonText.h"
#include "levels/data/LevelObjectTemplates.h"
#include "levels/data/LevelObjectsLibraryManager.h"
#include "levels/objects/ObjectPlacedInLevel.h"
#include "levels/triggers/LevelSectionManager.h"
#include "modes/BattleRoyaleFinalZone.h"
#include "modes/BattleRoyaleManager.h"
#include "modes/lbs/BattleRoyaleSpawnTarget.h"
#include "modes/lbs/BattleRoyaleTransportBotLocation.h"
#include "modes/lbs/BattleRoyaleUpgradeDropManager.h"
#include "tests/levels/LevelsFixture.h"

namespace {

using EntryList = std::vector<std::shared_ptr<LevelObjectEntry>>;

std::string contentFile(const std::string& relative) {
  return std::string(VORNAK_CONTENT_DIR_DEFAULT) + "/" + relative;
}

std::vector<std::string> shippedLevelNames() {
  std::vector<std::string> names;
  for (const auto& file : std::filesystem::directory_iterator(contentFile("Data/LevelEditorLevels")))
    if (file.path().extension() == ".json") names.push_back(file.path().stem().string());
  std::sort(names.begin(), names.end());
  return names;
}

// The built-in levels of a level table (the template names of its rows,
// "levels/<table>.tsv"), with or without the rows tagged `tag`.
std::vector<std::string> tableLevelNames(const std::string& tableName, const std::string& tag = "",
                                         bool withTag = false) {
  std::set<std::string> names;
  std::istringstream table(engine::Files::ReadAllText(contentFile("levels/" + tableName + ".tsv")));
  std::string line;
  std::getline(table, line);  // the header
  while (std::getline(table, line)) {
    std::istringstream row(line);
    std::string id, tier, name, enemy, count, trigger, tags;
    for (std::string* cell : {&id, &tier, &name, &enemy, &count, &trigger, &tags}) std::getline(row, *cell, '\t');
    const bool tagged = !tag.empty() && ("," + tags + ",").find("," + tag + ",") != std::string::npos;
    if (!name.empty() && (tag.empty() || tagged == withTag)) names.insert(name);
  }
  return {names.begin(), names.end()};
}

// The built-in levels the endless road plays; the others, such as the
// stealth test level, are played by hand.
std::vector<std::string> endlessLevelNames() { return tableLevelNames("EndlessLevels"); }

class ShippedLevelsTest : public LevelsFixture {
 protected:
  void SetUp() override {
    LevelsFixture::SetUp();
    engine::Paths::SetContentPath(VORNAK_CONTENT_DIR_DEFAULT);
    manager = engine::GameObject::Create("LevelData")->AddComponent<LevelEditorDataManager>();
    LevelEditorDataManager::PlacingClock = [] { return 0.0; };
  }
  void TearDown() override {
    LevelEditorDataManager::PlacingClock = nullptr;
    LevelsFixture::TearDown();
  }

  // Loads a level under a fresh root; the placed objects as (index, name, position).
  // The level's objects as loaded; unless kept, they are gone again afterwards.
  std::vector<std::tuple<int, std::string, float, float, float>> Load(const LevelEditorLevelData& level, bool staged,
                                                                      LevelInstantiationResult& out, bool keep = true) {
    engine::Transform* root = engine::GameObject::Create(staged ? "Staged" : "Unstaged")->transform();
    auto result = std::make_shared<LevelInstantiationResult>();
    manager->StartRoutine(manager->DeserializeInto(root, level, staged, result));
    for (int frame = 0; frame < 600 && !result->Finished; ++frame) step();
    // Every object has started: those that leave a level played without a
    // server (last bot standing's drop points) are gone in both loads alike.
    step();
    out = *result;
    std::vector<std::tuple<int, std::string, float, float, float>> objects;
    for (engine::Transform* child : root->children())
      if (const auto* placed = child->GetComponent<ObjectPlacedInLevel>()) {
        const engine::Vector3 at = child->position();
        objects.emplace_back(placed->UniqueIndex, std::string(placed->LevelObjectEntry->Path()), at.x, at.y, at.z);
      }
    std::sort(objects.begin(), objects.end());
    if (!keep) {
      engine::Destroy(root->gameObject());
      step();
    }
    return objects;
  }

  LevelEditorDataManager* manager = nullptr;
};

TEST_F(ShippedLevelsTest, TheCatalogueRewritesByteForByteAndNamesOnlyRegisteredTemplates) {
  const std::string text = engine::Files::ReadAllText(contentFile("Data/LevelObjects/LevelObjectManifest.json"));
  const auto entries = LevelJsonText::Deserialize<EntryList>(text);
  EXPECT_EQ(LevelJsonText::Serialize(entries), text);
  ASSERT_FALSE(entries.empty());
  std::set<std::string> paths;
  for (const auto& entry : entries) {
    ASSERT_TRUE(entry && entry->PathUnderResources);
    EXPECT_NE(engine::Template::Find(*entry->PathUnderResources), nullptr) << *entry->PathUnderResources;
    EXPECT_TRUE(paths.insert(*entry->PathUnderResources).second) << "listed twice: " << *entry->PathUnderResources;
  }
  // The path tests that drive the start order and the editor's library.
  const auto find = [&](const char* path) {
    return *std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e->Path() == path; });
  };
  EXPECT_TRUE(find(LevelObjectTemplates::Section)->IsSection());
  EXPECT_TRUE(find(LevelObjectTemplates::TriggerZone)->IsTrigger());
  EXPECT_TRUE(find(LevelObjectTemplates::DelayZone)->IsTrigger());
  EXPECT_FALSE(find(LevelObjectTemplates::TileFull)->IsEnemy());
  // Every enemy spawner names a robot the game registers; all but the
  // analysis bot's (kept for the story's levels) are placeable.
  EnemyTemplates::Register();
  for (const AILevelObjectTemplates::Spawner& spawner : AILevelObjectTemplates::Spawners()) {
    SCOPED_TRACE(spawner.Path);
    ASSERT_TRUE(paths.count(spawner.Path));
    EXPECT_TRUE(find(spawner.Path.c_str())->IsEnemy());
    EXPECT_EQ(find(spawner.Path.c_str())->IsEngineEditorOnly(), spawner.RobotTemplate == "Robots/AnalysisBotEnemy");
    EXPECT_NE(engine::Template::Find(spawner.RobotTemplate), nullptr) << spawner.RobotTemplate;
  }
  ASSERT_TRUE(paths.count(AILevelObjectTemplates::PathfindingLink));
  EXPECT_FALSE(find(AILevelObjectTemplates::PathfindingLink)->IsEnemy());
  EXPECT_FALSE(find(AILevelObjectTemplates::PathfindingLink)->IsEngineEditorOnly());
}

// The catalogue picture tool writes the catalogue from the template listing:
// the shipped one lists it in the same order, and each entry's picture ships
// beside its path at the tool's size.
TEST_F(ShippedLevelsTest, TheCatalogueFollowsTheTemplateListingAndEveryEntryHasItsPicture) {
  const auto entries = LevelJsonText::Deserialize<EntryList>(
      engine::Files::ReadAllText(contentFile("Data/LevelObjects/LevelObjectManifest.json")));
  std::vector<std::string> listed;
  for (const auto& entry : entries) listed.emplace_back(entry->Path());
  EXPECT_EQ(listed, LevelObjectTemplates::CataloguePaths());
  for (const auto& entry : entries) {
    SCOPED_TRACE(std::string(entry->Path()));
    ASSERT_TRUE(entry->PreviewPathUnderResources);
    const auto picture = engine::Texture2D::Load(contentFile(*entry->PreviewPathUnderResources));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->width(), 128);
    EXPECT_EQ(picture->height(), 128);
  }
}

TEST_F(ShippedLevelsTest, EveryLevelRewritesByteForByteAndLoadsStagedAndUnstagedAlike) {
  const std::vector<std::string> names = shippedLevelNames();
  ASSERT_GE(names.size(), 6u);
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const std::string text = engine::Files::ReadAllText(contentFile("Data/LevelEditorLevels/" + name + ".json"));
    const LevelEditorLevelData level = LevelEditorDataManager::ParseLevelText(text);
    EXPECT_EQ(LevelEditorDataManager::LevelText(level), text);
    ASSERT_TRUE(level.RootLevelObject);
    ASSERT_TRUE(level.DifficultyConfigurations && !level.DifficultyConfigurations->empty());
    EXPECT_EQ(level.ArenaIsHidden, name == "StorySpaceBattle" || name == "StoryBattleCruiser")
        << "only the space battle and the battle cruiser's deck are played outside the arena";

    engine::LogCapture log;
    LevelInstantiationResult unstagedResult, stagedResult;
    // One copy at a time: pushable rocks and garbage of two copies in one
    // place would shove each other apart.
    const auto unstaged = Load(level, false, unstagedResult, false);
    const auto staged = Load(level, true, stagedResult, false);
    for (const LevelInstantiationResult* result : {&unstagedResult, &stagedResult}) {
      EXPECT_TRUE(result->Finished);
      EXPECT_FALSE(result->Failed) << result->Error;
      EXPECT_EQ(result->Refused, 0);
      EXPECT_EQ(result->Placed, static_cast<int>(level.RootLevelObject->Children.size()));
    }
    EXPECT_EQ(staged, unstaged);
    EXPECT_FALSE(log.Contains("Can't find asset"));
  }
}

// The game plays only levels exported by its own version or an older one; a
// newer one is refused as incompatible without a word. Ours are its own.
TEST_F(ShippedLevelsTest, EveryLevelWasExportedByAVersionTheGamePlays) {
  auto* versions = engine::GameObject::Create("Versions")->AddComponent<VersionNumberManager>();
  ASSERT_FALSE(versions->GetVersionString().empty());
  std::vector<std::string> files;
  for (const std::string& name : shippedLevelNames()) files.push_back("Data/LevelEditorLevels/" + name + ".json");
  files.emplace_back("Data/HazardLevels/HazardTest.json");
  for (const std::string& file : files) {
    SCOPED_TRACE(file);
    const LevelEditorLevelData level =
        LevelEditorDataManager::ParseLevelText(engine::Files::ReadAllText(contentFile(file)));
    ASSERT_TRUE(level.ExportedByVersion.has_value());
    EXPECT_FALSE(versions->IsCurrentVersionOlderThan(*level.ExportedByVersion))
        << *level.ExportedByVersion << " is newer than the game's " << versions->GetVersionString();
  }
}

// Each level ships its thumbnail beside it, the picture the level previews show.
TEST_F(ShippedLevelsTest, EveryLevelHasAThumbnailPicture) {
  for (const std::string& name : shippedLevelNames()) {
    SCOPED_TRACE(name);
    const std::shared_ptr<engine::Texture2D> picture =
        engine::Texture2D::Load(contentFile("Data/LevelEditorLevels/" + name + "_thumbnail.png"));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->width(), 256);
    EXPECT_EQ(picture->height(), 144);
  }
}

// A robot stands on a level's floor and a blade bounces off it: the geometry
// is on the environment layer, tagged as the environment, so the ground probes
// and the AI's sight rays, which look only for that layer, find it.
TEST_F(ShippedLevelsTest, TheFloorOfALevelIsTheEnvironmentRobotsStandOn) {
  const LevelEditorLevelData level = LevelEditorDataManager::ParseLevelText(
      engine::Files::ReadAllText(contentFile("Data/LevelEditorLevels/Courtyard.json")));
  engine::GameObject::Create("Physics")->AddComponent<PhysicsManager>();
  LevelInstantiationResult result;
  Load(level, false, result);
  ASSERT_TRUE(result.Finished);
  int tiles = 0;
  engine::Vector3 onATile;
  for (engine::Transform* t : engine::FindObjectsOfType<engine::Transform>()) {
    const auto* placed = t->GetComponent<ObjectPlacedInLevel>();
    if (placed == nullptr || placed->LevelObjectEntry->Path().find("Geometry/") == std::string_view::npos) continue;
    if (const auto* box = t->GetComponent<engine::BoxCollider>(); box != nullptr && tiles++ == 0)
      onATile = box->bounds().center();
    EXPECT_EQ(t->gameObject()->layer(), engine::LayerMask::NameToLayer("Environment")) << t->gameObject()->name();
    EXPECT_TRUE(t->gameObject()->CompareTag("Environment")) << t->gameObject()->name();
  }
  EXPECT_GT(tiles, 0);
  engine::RaycastHit hit;
  EXPECT_TRUE(engine::Physics::Raycast(onATile + engine::Vector3(0.0f, 10.0f, 0.0f), engine::Vector3::down(), hit,
                                       20.0f, PhysicsManager::GetEnvironmentLayerMask()))
      << "a ground probe finds the floor";
}

// Every spawn point of every level of the endless road stands over the floor, so
// a robot spawned there lands on it (Bridge once had half its spawn points over
// its chasm, and robots fell as they came).
TEST_F(ShippedLevelsTest, EverySpawnPointStandsOverTheFloor) {
  engine::GameObject::Create("Physics")->AddComponent<PhysicsManager>();
  for (const std::string& name : endlessLevelNames()) {
    SCOPED_TRACE(name);
    const LevelEditorLevelData level = LevelEditorDataManager::ParseLevelText(
        engine::Files::ReadAllText(contentFile("Data/LevelEditorLevels/" + name + ".json")));
    LevelInstantiationResult result;
    Load(level, false, result);
    ASSERT_TRUE(result.Finished);
    int spawnPoints = 0;
    for (engine::Transform* t : engine::FindObjectsOfType<engine::Transform>()) {
      const auto* placed = t->GetComponent<ObjectPlacedInLevel>();
      if (placed == nullptr || placed->LevelObjectEntry->Path().find("SpawnPoints/") == std::string_view::npos)
        continue;
      ++spawnPoints;
      EXPECT_TRUE(engine::Physics::Raycast(t->position() + engine::Vector3(0.0f, 1.0f, 0.0f), engine::Vector3::down(),
                                           4.0f, PhysicsManager::GetEnvironmentLayerMask()))
          << t->gameObject()->name() << " at " << t->position().x << ", " << t->position().z;
    }
    EXPECT_GT(spawnPoints, 0);
    for (engine::Transform* t : engine::FindObjectsOfType<engine::Transform>())
      if (t->parent() == nullptr && t->gameObject()->name() == "Unstaged") engine::DestroyImmediate(t->gameObject());
  }
}

// The built-in levels of the endless road need spawn points for every kind
// of robot their tiers bring, and a configuration for every tier.
TEST_F(ShippedLevelsTest, EveryLevelHasAConfigurationPerTierAndSpawnPointsOfEachKind) {
  for (const std::string& name : endlessLevelNames()) {
    SCOPED_TRACE(name);
    const LevelEditorLevelData level = LevelEditorDataManager::ParseLevelText(
        engine::Files::ReadAllText(contentFile("Data/LevelEditorLevels/" + name + ".json")));
    std::set<DifficultyTier> tiers;
    for (const auto& configuration : *level.DifficultyConfigurations) tiers.insert(configuration.DifficultyTier);
    for (int tier = static_cast<int>(DifficultyTier::Bronze); tier <= static_cast<int>(DifficultyTier::Insanium);
         ++tier)
      EXPECT_TRUE(tiers.count(static_cast<DifficultyTier>(tier))) << "tier " << tier;
    std::set<std::string> markers;
    for (const auto& record : level.RootLevelObject->Children)
      if (record->LevelObjectEntry && record->LevelObjectEntry->Path().find("SpawnPoints/") != std::string_view::npos)
        markers.insert(std::string(record->LevelObjectEntry->Path()));
    for (const char* kind : {"Swordsman", "Bowman", "Hammer", "Sprinter", "Spidertron"})
      EXPECT_TRUE(markers.count(std::string("Prefabs/LevelObjects/SpawnPoints/") + kind)) << kind;
  }
}

// Last bot standing's own arenas hold a place for every player of a full
// match, the transport bots' location, upgrade drops and a final zone, and
// each place and drop stands on the floor with a robot's height free above
// it; the waiting room has the anchor that puts it on the location. (Played
// without a server, the level drops its drop points once they start: their
// places are read from the level.)
TEST_F(ShippedLevelsTest, TheLastBotStandingArenaHasAFloorUnderEveryPlayersPlaceAndItsWaitingRoomAnAnchor) {
  engine::GameObject::Create("Physics")->AddComponent<PhysicsManager>();
  const auto read = [](const std::string& name) {
    return LevelEditorDataManager::ParseLevelText(
        engine::Files::ReadAllText(contentFile("Data/LevelEditorLevels/" + name + ".json")));
  };
  const auto count = [](const LevelEditorLevelData& level, std::string_view path) {
    std::vector<engine::Vector3> places;
    for (const auto& record : level.RootLevelObject->Children)
      if (record->LevelObjectEntry && record->LevelObjectEntry->Path() == path) {
        const std::vector<float>& at = record->Transform.Position;
        places.emplace_back(at[0], at[1], at[2]);
      }
    return places;
  };
  const std::vector<std::string> arenas = tableLevelNames("BattleRoyaleLevels", "WaitingRoom", false);
  ASSERT_FALSE(arenas.empty());
  for (const std::string& name : arenas) {
    SCOPED_TRACE(name);
    const LevelEditorLevelData level = read(name);
    const std::vector<engine::Vector3> targets = count(level, BattleRoyaleSpawnTarget::TemplatePath);
    const std::vector<engine::Vector3> drops = count(level, UpgradeDropRobotStationSpawner::TemplatePath);
    EXPECT_GE(targets.size(), static_cast<std::size_t>(BattleRoyaleManager::MaxPlayers));
    EXPECT_GE(drops.size(), 6u);
    EXPECT_EQ(count(level, BattleRoyaleTransportBotLocation::TemplatePath).size(), 1u);
    EXPECT_FALSE(count(level, BattleRoyaleFinalZoneSpawner::TemplatePath).empty());
    LevelInstantiationResult result;
    Load(level, false, result);
    ASSERT_TRUE(result.Finished);
    const int environment = PhysicsManager::GetEnvironmentLayerMask();
    for (const std::vector<engine::Vector3>* places : {&targets, &drops})
      for (const engine::Vector3& at : *places) {
        SCOPED_TRACE(testing::Message() << "the place at " << at.x << ", " << at.y << ", " << at.z);
        engine::RaycastHit ground;
        ASSERT_TRUE(engine::Physics::Raycast(at + engine::Vector3(0.0f, 1.0f, 0.0f), engine::Vector3::down(), ground,
                                             4.0f, environment));
        EXPECT_NEAR(ground.point().y, at.y, 0.05f) << "on the floor, not above or inside a piece";
        EXPECT_FALSE(engine::Physics::Raycast(at + engine::Vector3(0.0f, 5.0f, 0.0f), engine::Vector3::down(), 4.9f,
                                              environment))
            << "a robot's height free above";
      }
    for (engine::Transform* t : engine::FindObjectsOfType<engine::Transform>())
      if (t->parent() == nullptr && t->gameObject()->name() == "Unstaged") engine::DestroyImmediate(t->gameObject());
  }
  for (const std::string& name : tableLevelNames("BattleRoyaleLevels", "WaitingRoom", true)) {
    SCOPED_TRACE(name);
    EXPECT_EQ(count(read(name), BattleRoyaleWaitingRoomTransportBotAnchor::TemplatePath).size(), 1u);
  }
}

TEST_F(ShippedLevelsTest, TheLastBotStandingArenaHasItsOwnLightAndLasersBeyondItsFootprint) {
  engine::GameObject::Create("Physics")->AddComponent<PhysicsManager>();
  for (const std::string& name : tableLevelNames("BattleRoyaleLevels", "WaitingRoom", false)) {
    SCOPED_TRACE(name);
    LevelInstantiationResult result;
    Load(LevelEditorDataManager::ParseLevelText(
             engine::Files::ReadAllText(contentFile("Data/LevelEditorLevels/" + name + ".json"))),
         false, result);
    ASSERT_TRUE(result.Finished);
    const std::vector<LevelLightSettings*> lights = engine::FindObjectsOfType<LevelLightSettings>();
    EXPECT_EQ(std::count_if(lights.begin(), lights.end(), [](const auto* l) { return !l->IsOverrideSettings; }), 1)
        << "one main light of its own";
    EXPECT_FALSE(engine::FindObjectsOfType<AutomatedLaserBlastSource>().empty());
    std::vector<AutomatedLaserTrigger*> lasers = engine::FindObjectsOfType<AutomatedLaserTrigger>();
    std::erase_if(lasers, [](const auto* zone) { return !zone->AutoKillIfOutsideXZ; });
    ASSERT_EQ(lasers.size(), 1u);
    const AutomatedLaserTrigger& footprint = *lasers.front();
    // Inside: every player's place, every drop, and the waiting room and the transport bots' ring over the
    // bots' location; outside: beyond the floor's edges.
    std::vector<engine::Vector3> inside;
    for (const auto* target : engine::FindObjectsOfType<BattleRoyaleSpawnTarget>())
      inside.push_back(target->transform()->position());
    for (const auto* spawner : engine::FindObjectsOfType<UpgradeDropRobotStationSpawner>())
      inside.push_back(spawner->transform()->position());
    const auto* location = engine::FindObjectOfType<BattleRoyaleTransportBotLocation>();
    ASSERT_NE(location, nullptr);
    for (int i = 0; i < 8; ++i) inside.push_back(location->GetGatheringPoint(i));
    for (const float x : {-9.6f, 9.6f})
      for (const float z : {-9.6f, 9.6f})
        inside.push_back(location->transform()->position() + engine::Vector3(x, 0, z));
    for (const engine::Vector3& at : inside)
      EXPECT_FALSE(footprint.IsOutsideXZ(at)) << at.x << ", " << at.y << ", " << at.z;
    for (const engine::Vector3& at : {engine::Vector3(24.0f, 0.64f, 0.0f), engine::Vector3(-24.0f, 0.64f, 0.0f),
                                      engine::Vector3(0.0f, 0.64f, -24.0f)})
      EXPECT_TRUE(footprint.IsOutsideXZ(at)) << at.x << ", " << at.y << ", " << at.z;
    for (engine::Transform* t : engine::FindObjectsOfType<engine::Transform>())
      if (t->parent() == nullptr && t->gameObject()->name() == "Unstaged") engine::DestroyImmediate(t->gameObject());
  }
}

// The zones-and-sections level played on the local server: the loaded zone
// fires half a second after the level spawned, the delay a second later shows
// section B, and the or-zone it feeds hides section A; the members follow.
TEST_F(ShippedLevelsTest, TheRelayLevelFiresItsZonesInOrderAndSwapsItsSections) {
  StartSinglePlayer();
  auto* sections = engine::GameObject::Create("Sections")->AddComponent<LevelSectionManager>();
  const LevelEditorLevelData level = LevelEditorDataManager::ParseLevelText(
      engine::Files::ReadAllText(contentFile("Data/LevelEditorLevels/Relay.json")));
  LevelInstantiationResult result;
  Load(level, true, result);
  ASSERT_TRUE(result.Finished && !result.Failed);
  const std::string a = "0f6a1c52-4d7e-4b8a-9a31-5c2d7e1b9a01";
  const std::string b = "7c3e9b14-2a6f-4e1d-8b57-0d4f2a6c3e02";
  events->Dispatch(GlobalEvents::LevelSpawned);
  step();
  EXPECT_TRUE(sections->IsShown(a));
  EXPECT_FALSE(sections->IsShown(b));
  stepSeconds(1.2);
  EXPECT_TRUE(sections->IsShown(a)) << "the delay is still waiting";
  EXPECT_FALSE(sections->IsShown(b));
  stepSeconds(1.0);
  EXPECT_FALSE(sections->IsShown(a));
  EXPECT_TRUE(sections->IsShown(b));
}

}  // namespace

// The receivers once had a folder of their own; a level saved then still
// places them where they are now, through the game's own path renames.
TEST_F(ShippedLevelsTest, ALevelNamingAReceiverByItsOldFolderStillPlacesIt) {
  auto* library = engine::GameObject::Create("Library")->AddComponent<LevelObjectsLibraryManager>();
  library->RenamedLibraryPaths = LevelObjectsLibraryManager::ShippedRenamedLibraryPaths();
  LevelEditorLevelData level;
  level.RootLevelObject = std::make_shared<LevelEditorLevelObject>();
  for (const char* path : {"Prefabs/LevelObjects/Receivers/KillAllRobots",
                           "Prefabs/LevelObjects/Receivers/TriggeredVFX", LevelObjectTemplates::TriggerZone}) {
    auto record = std::make_shared<LevelEditorLevelObject>();
    record->Name = path;
    record->LevelObjectEntry = std::make_shared<LevelObjectEntry>();
    record->LevelObjectEntry->PathUnderResources = path;
    record->Transform.Rotation = {0, 0, 0, 1};
    record->Transform.Scale = {1, 1, 1};
    level.RootLevelObject->Children.push_back(record);
  }
  engine::LogCapture log;
  LevelInstantiationResult result;
  const auto placed = Load(level, false, result);
  EXPECT_EQ(result.Placed, 3);
  EXPECT_EQ(result.Refused, 0);
  EXPECT_FALSE(log.Contains("Can't find asset"));
  EXPECT_EQ(engine::Template::Find("Prefabs/LevelObjects/Receivers/KillAllRobots"), nullptr)
      << "the old folder holds no template any more";
}
