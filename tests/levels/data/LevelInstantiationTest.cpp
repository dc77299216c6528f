// Instantiating a level record: unstaged at once; staged within a real-time
// budget per frame, switched on ten per frame in the fixed start order, the
// marked meshes combined at the end; refusals and failures.

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/LogCapture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "levels/data/IntendedForStaticBatching.h"
#include "levels/data/LevelEditorDataManager.h"
#include "tests/levels/LevelsFixture.h"
#include "tests/levels/TestLevelObjects.h"
#include "ui/root/GameUIRoot.h"
#include "ui/root/LoadingScreen.h"

using leveltests::Mixed;
using leveltests::StartProbe;

namespace {

// Records queued with Add form one level, which Run hands to DeserializeInto as a routine on the
// manager. The tests then advance frames with step() and compare three shared observers: the
// result object, the loading screen's counters and the static StartProbe::EnableOrder. A staged
// load creates the objects first and switches them on in later frames, while an unstaged one ends
// inside Run. The placing clock and the probe list are static, so SetUp has to put them into a
// known state and TearDown has to release the clock.
class LevelInstantiationTest : public LevelsFixture {
 protected:
  void SetUp() override {
    LevelsFixture::SetUp();
    leveltests::RegisterTestTemplates();
    // The list is static and would otherwise still hold the tags recorded by the previous test.
    StartProbe::EnableOrder.clear();
    manager = engine::GameObject::Create("LevelData")->AddComponent<LevelEditorDataManager>();
    auto* ui = engine::GameObject::Create("UIRoot")->AddComponent<GameUIRoot>();
    screen = engine::GameObject::Create("Loading")->AddComponent<ChapterLoadingScreen>();
    ui->ChapterLoadingScreen = screen;
    // The listener captures this and counts dispatches, so a test can tell an event sent once from
    // one sent twice or not at all.
    events->AddEventListener("LevelObjectsInstantiated", GlobalEventManager::Callback([this] { ++instantiated; }));
    level.RootLevelObject = std::make_shared<LevelEditorLevelObject>();
    // Placing takes no measured time unless a test says otherwise, so the
    // frames a load takes do not depend on how busy the machine is.
    LevelEditorDataManager::PlacingClock = [] { return 0.0; };
  }
  void TearDown() override {
    // The clock is a static of the manager's class and outlives the fixture; left set, it would
    // carry a test's fake time into whatever runs next.
    LevelEditorDataManager::PlacingClock = nullptr;
    LevelsFixture::TearDown();
  }
  // Appends to the root's children, so the order of Add calls is the order of records in the
  // level. Several tests depend on that order.
  void Add(const std::string& path, int uniqueIndex = 0) {
    auto record = std::make_shared<LevelEditorLevelObject>();
    record->Name = path;
    record->UniqueIndex = uniqueIndex;
    record->LevelObjectEntry = Entry(path);
    record->Transform.Rotation = {0, 0, 0, 1};
    record->Transform.Scale = {1, 1, 1};
    level.RootLevelObject->Children.push_back(record);
  }
  // The routine runs up to its first wait before Run returns, which is why tests can check
  // counters without a step. The result is shared with the routine, which may still be writing to
  // it frames later. levelRoot is read at the call, so changing it redirects the next load only.
  std::shared_ptr<LevelInstantiationResult> Run(bool staged) {
    auto result = std::make_shared<LevelInstantiationResult>();
    manager->StartRoutine(manager->DeserializeInto(levelRoot, level, staged, result));
    return result;
  }
  int Loaded() const { return screen->ObjectsToInstantiateTotal() - screen->ObjectsToInstantiateRemaining(); }

  LevelEditorDataManager* manager = nullptr;
  ChapterLoadingScreen* screen = nullptr;
  LevelEditorLevelData level;
  int instantiated = 0;
};

// Samples the number of started objects each frame after the update-phase
// routines and before drawing.
class Sampler : public engine::Behaviour {
 public:
  // Must be set before the first step, because LateUpdate dereferences it without a check.
  ChapterLoadingScreen* screen = nullptr;
  std::vector<int> seen;

 protected:
  void LateUpdate() override { seen.push_back(screen->ObjectsToAwakenTotal() - screen->ObjectsToAwakenRemaining()); }
};

TEST_F(LevelInstantiationTest, ARecordWithoutARootPlacesAndDispatchesNothing) {
  level.RootLevelObject = nullptr;
  const auto result = Run(true);
  // A missing root still ends the routine normally, so code waiting on Finished does not hang, but
  // no event is sent.
  EXPECT_TRUE(result->Finished);
  EXPECT_EQ(instantiated, 0);
}

TEST_F(LevelInstantiationTest, AnEmptyLevelStartsNothingLogsNoBatchingAndEndsAFrameLater) {
  engine::LogCapture log;
  const auto result = Run(true);
  EXPECT_EQ(screen->ObjectsToInstantiateTotal(), 0);
  // The event goes out when placing ends, within Run, even with no objects; Finished only follows
  // after the start phase.
  EXPECT_EQ(instantiated, 1);
  EXPECT_FALSE(result->Finished);
  step();  // the start phase
  EXPECT_TRUE(log.Contains(engine::LogType::Log, "Intended for static batching count = 0"));
  EXPECT_FALSE(result->Finished);
  step();
  EXPECT_TRUE(result->Finished);
}

TEST_F(LevelInstantiationTest, StagedObjectsStartTenAFrameInGroupOrderAfterAllValuesAreInPlace) {
  // 31 objects in a shuffled order of kinds: 1 section, 3 zones, 2 cameras,
  // 15 others, 5 enemies and 5 animations.
  const std::vector<std::pair<std::string, int>> kinds = {{"Tests/LevelEditorAnimation", 5},
                                                          {"Tests/EnemySpawns/Swordsman", 5},
                                                          {"Tests/Crate", 15},
                                                          {"Tests/LevelPreviewCamera", 2},
                                                          {"Tests/AITriggerArea/Zone", 3},
                                                          {"Prefabs/LevelObjects/Sections/LevelSection", 1}};
  // 5 + 5 + 15 + 2 + 3 + 1 = 31 records, added with the kinds that start last at the front, so
  // starting them in file order would fail the comparison below.
  for (const auto& [path, count] : kinds)
    for (int i = 0; i < count; ++i) Add(path);
  // Indices 0 to 4 are animations and 5 to 9 swordsmen, so the null lands before the last
  // swordsman. The root now has 32 children for 31 objects.
  level.RootLevelObject->Children.insert(level.RootLevelObject->Children.begin() + 9, nullptr);  // skipped

  auto* sampler = engine::GameObject::Create("Sampler")->AddComponent<Sampler>();
  sampler->screen = screen;
  const auto result = Run(true);
  EXPECT_EQ(instantiated, 1);
  EXPECT_EQ(Loaded(), 32) << "every record is counted, the empty one included";
  // Creation ran each object's enable code once with its template's values;
  // from here on the start phase switches them on in order.
  StartProbe::EnableOrder.clear();
  step(5);
  // Ten per frame gives 10, 20 and 30; the fourth frame starts the one object left, and the fifth
  // adds none.
  EXPECT_EQ(sampler->seen, (std::vector<int>{10, 20, 30, 31, 31}));
  ASSERT_TRUE(result->Finished);
  ASSERT_EQ(StartProbe::EnableOrder.size(), 31u);
  std::vector<std::string> expected;
  // Builds the expected list by regrouping the recorded tags: the count of each tag comes from the
  // run itself, the order of the groups from this list. A tag missing here would leave expected
  // shorter than 31 and fail the comparison.
  for (const char* tag : {"section", "trigger", "camera", "other", "enemy", "animation"}) {
    const auto n = std::count(StartProbe::EnableOrder.begin(), StartProbe::EnableOrder.end(), tag);
    expected.insert(expected.end(), static_cast<std::size_t>(n), tag);
  }
  EXPECT_EQ(StartProbe::EnableOrder, expected);
}

TEST_F(LevelInstantiationTest, AnEnableThatReadsAnEditableValueSeesTheLoadedValue) {
  Add("Tests/Lamp", 2);
  auto stored = std::make_shared<CustomInspectorFloatValue>();
  stored->ClassName = "Mixed";
  stored->FieldName = "Height";
  stored->Value = 7.5f;
  // The value list is optional, so emplace first creates it and fills it with this one value.
  level.RootLevelObject->Children.back()->CustomInspectorFloatValues.emplace({stored});
  Run(true);
  step(3);
  const auto lamps = levelRoot->gameObject()->GetComponentsInChildren<Mixed>();
  ASSERT_EQ(lamps.size(), 1u);
  // The lamp was already enabled once at creation with its template's values. Reading 7.5 here
  // shows that the stored value was applied before the start phase enabled it again.
  EXPECT_FLOAT_EQ(lamps[0]->HeightSeenOnEnable, 7.5f);
}

TEST_F(LevelInstantiationTest, PlacingIsLimitedByMeasuredTimeSoSlowObjectsTakeAFrameEach) {
  double clock = 0.0;
  // A static can be used in a lambda without capturing it. It is assigned separately because a
  // static's initialiser runs only once, while clock is a new local each time the test runs.
  static double* fake = nullptr;
  fake = &clock;
  LevelEditorDataManager::PlacingClock = [] { return *fake += 0.02; };  // every reading 20 ms later
  for (int i = 0; i < 3; ++i) Add("Tests/Crate");
  auto* sampler = engine::GameObject::Create("Sampler")->AddComponent<Sampler>();
  sampler->screen = screen;
  Run(true);
  EXPECT_EQ(Loaded(), 1) << "the first object of a frame is always placed";
  step();
  // Any two readings differ by at least 20 ms, which uses up the frame's budget after one crate.
  // Each step therefore adds exactly one.
  EXPECT_EQ(Loaded(), 2);
  step();
  EXPECT_EQ(Loaded(), 3);
  EXPECT_EQ(instantiated, 1);
}

TEST_F(LevelInstantiationTest, UnstagedEverythingIsOnAtOnceAndTheBatchingListIsUntouched) {
  Add("Tests/StaticWall");
  Add("Tests/Crate");
  const auto result = Run(false);
  EXPECT_TRUE(result->Finished);
  EXPECT_EQ(result->Placed, 2);
  // Two entries for two objects: unstaged, each is enabled once as it is made. A staged load would
  // record them at creation and again in the start phase.
  EXPECT_EQ(StartProbe::EnableOrder.size(), 2u);
  EXPECT_TRUE(manager->IntendedForStaticBatchings().empty());
}

TEST_F(LevelInstantiationTest, InTheEditorLoadingResetsTheRunningIndexSoIndicesContinueFromTheFile) {
  SetMode(GameMode::LevelEditor);
  // Moves the running index ahead of the level, so that a load which failed to reset it would not
  // end at 4.
  for (int i = 0; i < 5; ++i) placement->GetNextUniqueIndex();
  Add("Tests/Crate", 3);
  Add("Tests/Crate", 0);
  Run(false);
  // The first crate keeps its stored 3, raising the maximum to 3; the crate with index 0 takes the
  // next one, 4.
  EXPECT_EQ(placement->GetRunningMaximumUniqueIndex(), 4);
}

TEST_F(LevelInstantiationTest, PathsOutsideTheCatalogueAreRefusedOnceEachAndTheRestLoads) {
  engine::LogCapture log;
  Add("Mech_Player");
  Add("Mech_Player");
  Add("Tests/Crate");
  Add("Tests/Broken");  // listed, but its template is missing
  const auto result = Run(false);
  EXPECT_EQ(result->Placed, 1);
  // Refused counts records, so the repeated path counts twice although it is logged once. The
  // entry with the missing template is in neither count: 1 placed and 2 refused out of 4 records,
  // with an error logged instead.
  EXPECT_EQ(result->Refused, 2);
  EXPECT_EQ(log.Count(engine::LogType::Warning), 1u) << "one warning for the path";
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "PlaceObjectInLevelRoot, Can't find asset: Tests/Broken"));
  EXPECT_TRUE(result->Finished);
  EXPECT_FALSE(result->Failed);
}

// Throws when switched on while armed.
class Faulty : public engine::Behaviour {
 public:
  // Static because the load creates the component itself, leaving the test no instance to set
  // beforehand.
  static inline bool Armed = false;

 protected:
  void OnEnable() override {
    if (Armed) throw std::runtime_error("the lamp's wiring is missing");
  }
};

TEST_F(LevelInstantiationTest, AnObjectThatThrowsWhenSwitchedOnStopsTheLoadAndTheLevelReportsIt) {
  // Registering the path again replaces the lamp from SetUp's templates for this test.
  engine::Template::Register(
      engine::Template("Tests/Lamp", [](engine::GameObject& root, const engine::TemplateValues&) {
        root.AddComponent<Faulty>();
        root.AddComponent<StartProbe>()->Tag = "lamp";
      }));
  Add("Tests/Crate");
  Add("Tests/Crate");
  Add("Tests/Lamp");  // the third object
  Add("Tests/Crate");
  Add("Tests/Crate");
  for (const bool staged : {true, false}) {
    SCOPED_TRACE(staged ? "staged" : "unstaged");
    engine::LogCapture log;
    // Copied first, since destroying a child removes it from the root's own list during the loop.
    const std::vector<engine::Transform*> previous = levelRoot->children();
    for (engine::Transform* child : previous) engine::DestroyImmediate(child->gameObject());
    instantiated = 0;
    StartProbe::EnableOrder.clear();
    // Staged creation also enables each object once, so arming now would make placing fail instead
    // of the start phase. Unstaged, everything happens within Run, so it must be armed before.
    Faulty::Armed = !staged;  // staged, objects are switched on after all are placed
    const auto result = Run(staged);
    Faulty::Armed = true;
    StartProbe::EnableOrder.clear();
    step(4);
    // Disarmed before the first ASSERT, which could leave the test early with the static still
    // set.
    Faulty::Armed = false;
    ASSERT_TRUE(result->Finished);
    EXPECT_TRUE(result->Failed);
    EXPECT_EQ(result->Error, "the lamp's wiring is missing");
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "the level could not be instantiated: the lamp's wiring"));
    if (staged) {
      EXPECT_EQ(result->Placed, 5) << "placed objects stay under the root";
      EXPECT_EQ(result->Started, 2);
      // The lamp is listed although Faulty threw: the probe on the same object still ran its
      // enable code.
      EXPECT_EQ(StartProbe::EnableOrder, (std::vector<std::string>{"other", "other", "lamp"}));
      int on = 0;
      for (engine::Transform* child : levelRoot->children()) on += child->gameObject()->activeSelf() ? 1 : 0;
      // Two crates and the lamp itself, which stays active after its throw; Started counts only
      // the two crates.
      EXPECT_EQ(on, 3) << "nothing after the failing object is switched on";
    } else {
      EXPECT_EQ(result->Placed, 2);
      EXPECT_EQ(levelRoot->children().size(), 3u) << "the failing object stays where it was made; no more follow";
    }
    // Staged, all five were placed and announced before the lamp failed; unstaged, the failure
    // interrupts placing itself.
    EXPECT_EQ(instantiated, staged ? 1 : 0) << "a failed placing announces no level";
  }
}

TEST_F(LevelInstantiationTest, MarkedMeshesAreCombinedUnderTheSecondRootOnlyForTheSecondLevel) {
  // A wall that draws something.
  static const auto stone = std::make_shared<engine::Material>("Lit");
  engine::Template::Register(
      engine::Template("Tests/StaticWall", [](engine::GameObject& root, const engine::TemplateValues&) {
        root.AddComponent<IntendedForStaticBatching>();
        auto mesh = std::make_shared<engine::Mesh>("Wall");
        const std::vector<engine::Vector3> vertices{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
        mesh->SetVertices(vertices);
        const std::vector<int> triangles{0, 1, 2};
        mesh->SetTriangles(triangles);
        root.AddComponent<engine::MeshFilter>()->SetSharedMesh(mesh);
        root.AddComponent<engine::MeshRenderer>()->SetSharedMaterial(stone);
      }));
  Add("Tests/StaticWall");
  Run(true);
  step(3);
  EXPECT_EQ(manager->IntendedForStaticBatchings().size(), 1u);
  engine::Transform* secondRoot = engine::GameObject::Create("SecondRoot")->transform();
  // Run passes levelRoot on, so the second level goes under the new root while the first level's
  // wall stays where it is.
  levelRoot = secondRoot;
  level.RootLevelObject->Children.clear();
  Add("Tests/StaticWall");
  Add("Tests/StaticWall");
  Run(true);
  step(3);
  // Two rather than three: the first level's wall is no longer in the list after the second load.
  EXPECT_EQ(manager->IntendedForStaticBatchings().size(), 2u);
  int combined = 0;
  for (engine::Transform* child : secondRoot->children())
    if (child->gameObject()->name().starts_with("Combined Mesh")) ++combined;
  EXPECT_EQ(combined, 1);
}

}  // namespace
