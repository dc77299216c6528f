// The story's levels as shipped: every row of the story table names a level
// file whose objects are all in the catalogue, the chapters' levels carry
// their scenes with the values the editor stores, and each story object's
// template builds it whole.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/persistence/records/LevelEditorLevelData.h"
#include "core/util/TwoPositionMover.h"
#include "engine/Files.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/physics/Rigidbody.h"
#include "flow/progression/MetagameLevelTrigger.h"
#include "levels/data/LevelEditorDataManager.h"
#include "levels/data/LevelObjectTemplates.h"
#include "story/chapters/DramaticPillar.h"
#include "story/chapters/ExplodingElevator.h"
#include "story/chapters/GhostFace.h"
#include "story/chapters/Story3_EndCutscene.h"
#include "story/chapters/Story3_IntroCutScene.h"
#include "story/chapters/StoryLevelObjectTemplates.h"
#include "story/chapters/StoryTowerObjects.h"
#include "story/chapters/WarCubeController.h"
#include "tests/TestPaths.h"

namespace {

using S = StoryLevelObjectTemplates;

// One row of the story table: its id, level file and tags.
struct StoryRow {
  std::string id;
  // The bare file name, without folder or extension; objectsOf adds both.
  std::string level;
  // The whole cell as one text, so the tests search it for a substring and don't compare it.
  std::string tags;
};

// Cuts the table at newlines and then at tabs. Empty cells are kept so that the column numbers
// hold: "A", two tabs and "B" give three cells, with "B" at index 2. The callers rely on cells 0,
// 2 and 6 for the id, level and tags.
std::vector<StoryRow> storyRows() {
  const std::string text =
      engine::Files::ReadAllText(std::string(VORNAK_CONTENT_DIR_DEFAULT) + "/levels/StoryLevels.tsv");
  std::vector<StoryRow> rows;
  // For an empty text find gives npos, and npos + 1 wraps to 0; the size is 0 too, so the loop is
  // not entered and no rows come back.
  std::size_t start = text.find('\n') + 1;  // past the header
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    // On a last line without a newline, end is npos; the length is then far too large and substr
    // cuts it to what is left.
    const std::string line = text.substr(start, end - start);
    std::vector<std::string> cells;
    // There is no loop condition because the last cell has no tab after it: it must be stored
    // first, and then the break ends the line. Even a blank line therefore gives one empty cell.
    for (std::size_t from = 0;;) {
      const std::size_t tab = line.find('\t', from);
      cells.push_back(line.substr(from, tab == std::string::npos ? std::string::npos : tab - from));
      if (tab == std::string::npos) break;
      from = tab + 1;
    }
    // Index 6 is read, so at least seven cells are needed. Blank lines, shorter lines and lines
    // without an id are dropped silently.
    if (cells.size() > 6 && !cells[0].empty()) rows.push_back({cells[0], cells[2], cells[6]});
    // Must come before the next step: npos + 1 would wrap to 0 and the text would be read again
    // from its start.
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return rows;
}

// The saved objects of a level, at every depth.
void collect(const LevelEditorLevelObject& object, std::vector<const LevelEditorLevelObject*>& out) {
  // Goes depth first, each parent ahead of its own children. The object passed in is not added
  // itself, so a level's root stays out of the list.
  for (const auto& child : object.Children) {
    if (child == nullptr) continue;
    out.push_back(child.get());
    collect(*child, out);
  }
}

// A level file read, with its saved objects at every depth.
struct LevelObjects {
  // Keeps alive the records that the pointers in objects lead to. A pointer taken from the list is
  // good only while this data lives, so code that walks a level more than once holds the whole
  // struct in a variable.
  LevelEditorLevelData data;
  std::vector<const LevelEditorLevelObject*> objects;
  auto begin() const { return objects.begin(); }
  auto end() const { return objects.end(); }
  bool empty() const { return objects.empty(); }
};

// The objects live in the data's own records, so they outlive a move of the whole.
LevelObjects objectsOf(const std::string& level) {
  LevelObjects read;
  read.data = LevelEditorDataManager::ParseLevelText(engine::Files::ReadAllText(
      std::string(VORNAK_CONTENT_DIR_DEFAULT) + "/Data/LevelEditorLevels/" + level + ".json"));
  // A level without a root leaves the list empty, which the catalogue test reports as a failure.
  if (read.data.RootLevelObject != nullptr) collect(*read.data.RootLevelObject, read.objects);
  return read;
}

// An object without a catalogue entry, or whose entry has no path, gives an empty text, so callers
// can compare paths without checking for null first.
std::string pathOf(const LevelEditorLevelObject& object) {
  return object.LevelObjectEntry != nullptr ? object.LevelObjectEntry->PathUnderResources.value_or("") : std::string();
}

// The stored text of an editor field, or none.
std::optional<std::string> stringValue(const LevelEditorLevelObject& object, const char* field) {
  // Both the list and its entries may be missing. The first entry with the field's name wins.
  if (object.CustomInspectorStringValues)
    for (const auto& value : *object.CustomInspectorStringValues)
      if (value != nullptr && value->FieldName == field) return value->Value;
  // None is different from any stored value, so comparing the result with an expected text fails
  // for an absent field as well as for a wrong one.
  return std::nullopt;
}

// Like stringValue, but for numbers: an absent field gives none and not 0, so it can't pass for a
// stored 0.
std::optional<float> floatValue(const LevelEditorLevelObject& object, const char* field) {
  if (object.CustomInspectorFloatValues)
    for (const auto& value : *object.CustomInspectorFloatValues)
      if (value != nullptr && value->FieldName == field) return value->Value;
  return std::nullopt;
}

// Tells an absent flag from a stored false. Callers for whom both mean the same add
// value_or(false).
std::optional<bool> boolValue(const LevelEditorLevelObject& object, const char* field) {
  if (object.CustomInspectorBoolValues)
    for (const auto& value : *object.CustomInspectorBoolValues)
      if (value != nullptr && value->FieldName == field) return value->Value;
  return std::nullopt;
}

class StoryLevelsTest : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    // Both sets must be registered before a test runs, because the tests find templates by path
    // and build objects from them.
    LevelObjectTemplates::RegisterAll();
    S::RegisterAll();
  }
};

TEST_F(StoryLevelsTest, EveryStoryLevelPlacesOnlyObjectsOfTheCatalogue) {
  const std::vector<StoryRow> rows = storyRows();
  // Without a lower bound, a table that gave no rows would pass, since the loop below would check
  // nothing.
  ASSERT_GE(rows.size(), 8u);
  for (const StoryRow& row : rows) {
    const LevelObjects objects = objectsOf(row.level);
    // The same guard for each level: an empty one would slip through the loop over its objects.
    EXPECT_FALSE(objects.empty()) << row.id;
    for (const LevelEditorLevelObject* object : objects)
      EXPECT_NE(engine::Template::Find(pathOf(*object)), nullptr) << row.id << ": " << pathOf(*object);
  }
}

TEST_F(StoryLevelsTest, EachChaptersLevelsCarryTheirScenes) {
  std::map<std::string, StoryRow> rows;
  // Keyed by id, so a later row with the same id replaces the earlier one.
  for (const StoryRow& row : storyRows()) rows[row.id] = row;
  // Counts exact path matches at every depth. Each call reads and parses the level file again.
  const auto count = [](const std::string& level, std::string_view path) {
    int found = 0;
    // The range-for keeps the temporary level alive until the loop ends, so the object pointers
    // stay good inside it.
    for (const LevelEditorLevelObject* object : objectsOf(level)) found += pathOf(*object) == path ? 1 : 0;
    return found;
  };
  // The two escapes are told by their levels' tags.
  EXPECT_NE(rows["Story-Escape"].tags.find("GarbageEscape"), std::string::npos);
  // The substring search still tells the two escapes apart: "GarbageBotEscape" does not contain
  // "GarbageEscape".
  EXPECT_NE(rows["Story-GarbageChase"].tags.find("GarbageBotEscape"), std::string::npos);
  EXPECT_NE(rows["Story-Foundry"].tags.find("ShowBigArenaTVOnStart"), std::string::npos);

  // The counts are exact, so a scene placed twice fails just as a missing one does.
  const struct {
    const char* id;
    std::string_view path;
    int count;
  } scenes[] = {
      {"Story-Foundry", S::DramaticPillar, 4},
      {"Story-Hideout", S::Story3IntroCutScene, 1},
      {"Story-Tower", S::EnteredFleetBeaconTrigger, 1},
      {"Story-Tower", S::ExplodingElevator, 1},
      {"Story-Tower", S::ClearAllyTargetOnCollide, 1},
      {"Story-Tower", S::WarCube, 2},
      {"Story-Tower", S::FleetOverseerTVSet, 1},
      {"Story-Tower", S::ConsciousnessTransferTutorial, 1},
      {"Story-Tower", S::StorySpeechTrigger, 1},
      {"Story-TowerTop", S::Story3EndCutscene, 1},
      {"Story-BattleCruiser", S::Story3EndCutscene, 1},
      {"Story-BattleCruiser", S::ArrivedInSolarSystemTrigger, 1},
      {"Story-BattleCruiser", LevelObjectTemplates::MetagameSetter, 1},
      {"Story-BattleCruiser", LevelObjectTemplates::Chapter4Completed, 1},
  };
  for (const auto& scene : scenes)
    EXPECT_EQ(count(rows[scene.id].level, scene.path), scene.count) << scene.id << ": " << scene.path;

  // The values the editor stores reach the file: the elevator's and the
  // cubes' zones, the speech box's sequence and the flashback's flag.
  for (const LevelEditorLevelObject* object : objectsOf(rows["Story-Tower"].level)) {
    // These value checks run only for objects that are found; the counts above make sure that
    // there are some, such as the two war cubes.
    if (pathOf(*object) == S::ExplodingElevator) EXPECT_EQ(stringValue(*object, "ExplodeTrigger"), "ElevatorDoors");
    if (pathOf(*object) == S::WarCube) {
      EXPECT_EQ(stringValue(*object, "ActivateTriggers"), "WarCubes");
      // Each rolls out in its own lane to the north wall, not to the world's origin.
      EXPECT_EQ(floatValue(*object, "TargetMovePositionX"), object->Transform.Position.at(0));
      // Exact comparison works here because 18 has an exact float form. A cube without the stored
      // field fails too, as none equals no number.
      EXPECT_EQ(floatValue(*object, "TargetMovePositionZ"), 18.0f);
    }
    if (pathOf(*object) == S::StorySpeechTrigger) EXPECT_EQ(stringValue(*object, "SpeechID"), "StoryC3SpeechBox1");
  }
  for (const LevelEditorLevelObject* object : objectsOf(rows["Story-BattleCruiser"].level))
    if (pathOf(*object) == S::Story3EndCutscene) EXPECT_EQ(boolValue(*object, "IsFlashBackVersion"), true);

  // Chapter 3's humans are built on its levels: one place for each of the two.
  for (const char* id : {"Story-Hideout", "Story-Tower", "Story-TowerTop"}) {
    int first = 0, second = 0;
    for (const LevelEditorLevelObject* object : objectsOf(rows[id].level)) {
      if (pathOf(*object) != S::OutsideArenaSpawnPoint) continue;
      // Spawn points with neither flag add to neither sum, so a level may hold others besides the
      // two humans' places.
      first += boolValue(*object, "IsFirstEscapedHuman").value_or(false) ? 1 : 0;
      second += boolValue(*object, "IsSecondEscapedHuman").value_or(false) ? 1 : 0;
    }
    EXPECT_EQ(first, 1) << id;
    EXPECT_EQ(second, 1) << id;
  }
}

// Killing every enemy wins no level from chapter 3 on: each of the chapter's
// levels must lead on by its own objects. The hideout and the fleet beacon
// each have a walk-in zone that loads the next level, whose arrival takes the
// rooms left behind down; the main frame's end cutscene is opened by a zone
// of its own level.
TEST_F(StoryLevelsTest, ChapterThreesLevelsLeadOnToItsEnd) {
  std::map<std::string, StoryRow> rows;
  for (const StoryRow& row : storyRows()) rows[row.id] = row;
  // Maps each zone id of a level to the path of the object that carries it. Objects with no id or
  // an empty one are left out, so looking up an absent trigger finds nothing. Loaders carry ids
  // too, not just walk-in zones.
  const auto zonesOf = [](const LevelObjects& objects) {
    std::map<std::string, std::string> zones;  // id -> the zone's catalogue path
    for (const LevelEditorLevelObject* object : objects)
      if (const auto id = stringValue(*object, "ZoneID"); id && !id->empty()) zones[*id] = pathOf(*object);
    return zones;
  };
  const struct {
    const char* id;
    const char* next;
  } ways[] = {{"Story-Hideout", "Story-Tower"}, {"Story-Tower", "Story-TowerTop"}};
  for (const auto& way : ways) {
    SCOPED_TRACE(way.id);
    const LevelObjects objects = objectsOf(rows[way.id].level);
    const auto zones = zonesOf(objects);
    int loaders = 0;
    for (const LevelEditorLevelObject* object : objects) {
      if (pathOf(*object) != LevelObjectTemplates::LevelLoader) continue;
      ++loaders;
      EXPECT_EQ(stringValue(*object, "LevelID"), way.next);
      // Uses count because operator[] would add the missing row that this line is looking for.
      EXPECT_EQ(rows.count(way.next), 1u);
      const std::string walkIn = stringValue(*object, "ActivationTriggers").value_or("");
      // Stops the test here, since the at() call below would throw for an unknown zone.
      ASSERT_EQ(zones.count(walkIn), 1u) << "no zone " << walkIn;
      EXPECT_EQ(zones.at(walkIn), LevelObjectTemplates::TriggerZone);
      // Its own finished zone takes the old level down once the new one is there.
      const std::string arrived = stringValue(*object, "ZoneID").value_or("");
      // The link runs through ids: if the loader's ZoneID is "Arrived", some unloader in the same
      // level must have "Arrived" as its ActivationTriggers. The test for an empty id keeps a
      // loader without one from matching an unloader without a trigger.
      bool unloaded = false;
      for (const LevelEditorLevelObject* other : objects)
        unloaded |= pathOf(*other) == LevelObjectTemplates::LevelUnloader &&
                    stringValue(*other, "ActivationTriggers") == arrived && !arrived.empty();
      EXPECT_TRUE(unloaded) << "nothing takes " << way.id << " down";
    }
    // Also catches a level with no loader, for which none of the checks above would have run.
    EXPECT_EQ(loaders, 1);
  }
  const LevelObjects top = objectsOf(rows["Story-TowerTop"].level);
  const auto zones = zonesOf(top);
  int ends = 0;
  for (const LevelEditorLevelObject* object : top)
    if (pathOf(*object) == S::Story3EndCutscene) {
      ++ends;
      // The cutscene's field is ActivationTrigger, in the singular, unlike the loader's
      // ActivationTriggers. Any object of this level that carries the id will do.
      EXPECT_EQ(zones.count(stringValue(*object, "ActivationTrigger").value_or("")), 1u);
    }
  EXPECT_EQ(ends, 1);
}

TEST_F(StoryLevelsTest, EachStoryObjectIsBuiltWhole) {
  // Each check is a function of its own, so a failed ASSERT leaves only that check; the loop still
  // destroys the object and goes on to the next case.
  const std::vector<std::pair<std::string_view, std::function<void(engine::GameObject&)>>> cases = {
      {S::DramaticPillar,
       [](engine::GameObject& made) {
         const auto* pillar = made.GetComponent<DramaticPillar>();
         ASSERT_NE(pillar, nullptr);
         ASSERT_TRUE(pillar->PillarMover);
         EXPECT_TRUE(pillar->PillarMover->EndPosIndicator);
         EXPECT_TRUE(pillar->ReleaseParticleSystem);
       }},
      {S::ExplodingElevator,
       [](engine::GameObject& made) {
         const auto* elevator = made.GetComponent<ExplodingElevator>();
         ASSERT_NE(elevator, nullptr);
         EXPECT_TRUE(elevator->NonExploded && elevator->Exploded && elevator->MortarSpawnPoint);
         EXPECT_TRUE(elevator->AfterExplosionAllyTarget);
         EXPECT_TRUE(elevator->MortarTemplate.valid());
         EXPECT_FALSE(elevator->Exploded->activeSelf());
         ASSERT_TRUE(elevator->Animator);
         // Sets the parameter and reads it back, so the animator must really keep a value under
         // this name.
         elevator->Animator->SetBool("AreDoorsOpen", true);
         EXPECT_TRUE(elevator->Animator->GetBool("AreDoorsOpen"));
       }},
      {S::WarCube,
       [](engine::GameObject& made) {
         auto* cube = made.GetComponent<WarCubeController>();
         ASSERT_NE(cube, nullptr);
         // The editor's three numbers are the target's axes.
         const struct {
           const char* field;
           float engine::Vector3::*axis;
         } axes[] = {{"TargetMovePositionX", &engine::Vector3::x},
                     {"TargetMovePositionY", &engine::Vector3::y},
                     {"TargetMovePositionZ", &engine::Vector3::z}};
         for (const auto& axis : axes) {
           const LevelEditorField* field = nullptr;
           for (const LevelEditorField& f : cube->GetLevelEditorFieldTable().Fields)
             if (std::string_view(f.Name) == axis.field) field = &f;
           ASSERT_NE(field, nullptr) << axis.field;
           // The cast to float pointer below is right only for a field of this kind.
           EXPECT_EQ(field->Kind, LevelEditorFieldKind::Float);
           *static_cast<float*>(field->Address(*cube)) = 7.5f;
           // Reads through the vector what was written through the field's address. If X and Y
           // were swapped, writing X would change y, and x would not show the 7.5.
           EXPECT_EQ(cube->TargetMovePosition.*axis.axis, 7.5f) << axis.field;
         }
         EXPECT_TRUE(cube->FlyVFX);
         ASSERT_NE(made.GetComponent<engine::Rigidbody>(), nullptr);
         EXPECT_TRUE(made.GetComponent<engine::Rigidbody>()->isKinematic());
       }},
      {S::ConsciousnessTransferTutorial,
       [](engine::GameObject& made) {
         const auto* tutorial = made.GetComponent<Story3_ConsiousnessTransferTutorial>();
         ASSERT_NE(tutorial, nullptr);
         EXPECT_TRUE(tutorial->TutorialTextTemplate.valid());
       }},
      {S::Story3EndCutscene,
       [](engine::GameObject& made) {
         const auto* end = made.GetComponent<Story3_EndCutscene>();
         ASSERT_NE(end, nullptr);
         EXPECT_TRUE(end->Human1Container && end->Human2Container && end->HumanNameLabel);
         ASSERT_TRUE(end->Animator);
         // States are looked up by the hash of their name on layer 0; the message gives the
         // readable name.
         for (const char* state : {"EndSequence", "EndSequence_Flashback", "FlashbackSecondTransfer"})
           EXPECT_TRUE(end->Animator->HasState(0, engine::Animator::StringToHash(state))) << state;
         ASSERT_TRUE(end->GhostFace);
         EXPECT_FALSE(end->GhostFace->FacePoints.empty());
       }},
      {S::Story3IntroCutScene,
       [](engine::GameObject& made) {
         const auto* intro = made.GetComponent<Story3_IntroCutScene>();
         ASSERT_NE(intro, nullptr);
         EXPECT_TRUE(intro->Camera && intro->Animator && intro->FirstHumanContainer && intro->SecondHumanContainer);
       }},
      {S::EnteredFleetBeaconTrigger,
       [](engine::GameObject& made) {
         ASSERT_NE(made.GetComponent<MetagameLevelTrigger>(), nullptr);
         // The same stage that makes a restart skip the chapter's intro in Story3IntroTest.
         EXPECT_EQ(made.GetComponent<MetagameLevelTrigger>()->TargetProgress, MetagameProgress::P6_EnteredFleetBeacon);
       }},
      {S::ArrivedInSolarSystemTrigger,
       [](engine::GameObject& made) {
         ASSERT_NE(made.GetComponent<MetagameLevelTrigger>(), nullptr);
         EXPECT_EQ(made.GetComponent<MetagameLevelTrigger>()->TargetProgress,
                   MetagameProgress::P9_ArrivedInSolarSystem);
       }},
  };
  for (const auto& [path, check] : cases) {
    const engine::Template* found = engine::Template::Find(path);
    // Unlike an ASSERT inside a check, this one ends the whole test, so later cases are not tried.
    ASSERT_NE(found, nullptr) << path;
    engine::GameObject* made = engine::Instantiate(*found);
    ASSERT_NE(made, nullptr) << path;
    SCOPED_TRACE(std::string(path));
    check(*made);
    // Removed at once, so that no object of one case is still in the scene when the next is built.
    engine::DestroyImmediate(made);
  }
}

}  // namespace
