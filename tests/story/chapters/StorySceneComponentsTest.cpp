// The story's small scene pieces on their own: the scrolling city strip, the
// ghost face blown apart, the war cube's roll and flight, the exploding
// elevator's barrage and its ally target, and who sets off the tower's end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "ai/controllers/AIManager.h"
#include "core/CacheManager.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/PooledTemplate.h"
#include "engine/LogCapture.h"
#include "engine/Paths.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "robots/CharacterTracker.h"
#include "robots/FirstPersonMover.h"
#include "story/chapters/ExplodingElevator.h"
#include "story/chapters/GarbageBotEscapeScene.h"
#include "story/chapters/GhostFace.h"
#include "story/chapters/SpeedingBuildingContainer.h"
#include "story/chapters/Story3_EndCutscene.h"
#include "story/chapters/WarCubeController.h"
#include "story/cutscenes/CutSceneManager.h"
#include "story/speech/SpeechAudioManager.h"
#include "tests/TestPaths.h"
#include "voxels/Volume.h"

namespace {

using engine::Vector3;

class StorySceneComponentsTest : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    events = engine::GameObject::Create("Events")->AddComponent<GlobalEventManager>();
    engine::GameObject::Create("Cache")->AddComponent<CacheManager>();
    step();
  }
  // A building 10 deep: its low edge at its origin, its high edge 10 further on.
  engine::Template Building(const char* name) {
    return engine::Template(name,
                            [this, key = std::string(name)](engine::GameObject& root, const engine::TemplateValues&) {
                              ++made[key];
                              root.AddComponent<PooledObject>();
                              auto* building = root.AddComponent<SpeedingBuilding>();
                              engine::GameObject* low = engine::GameObject::Create("MinZ", root.transform());
                              engine::GameObject* high = engine::GameObject::Create("MaxZ", root.transform());
                              high->transform()->SetLocalPosition(Vector3(0.0f, 0.0f, 10.0f));
                              building->MinZTransform = low->transform();
                              building->MaxZTransform = high->transform();
                            });
  }
  SpeedingBuildingContainer* Strip(float minZ, float maxZ, float speed) {
    engine::GameObject* object = engine::GameObject::Create("Strip");
    auto* strip = object->AddComponent<SpeedingBuildingContainer>();
    strip->BuildingMinZ = engine::GameObject::Create("Min")->transform();
    strip->BuildingMinZ->SetPosition(Vector3(0.0f, 0.0f, minZ));
    strip->BuildingMaxZ = engine::GameObject::Create("Max")->transform();
    strip->BuildingMaxZ->SetPosition(Vector3(0.0f, 0.0f, maxZ));
    strip->BuildingTravelSpeed = speed;
    strip->PaddingBetweenBuildings = 2.0f;
    strip->StopScrollingDuration = 2.0f;
    pool.Template = Building("Test/Building");
    strip->Initialize({&pool});
    return strip;
  }

  GlobalEventManager* events = nullptr;
  PooledTemplate pool;
  std::map<std::string, int> made;
};

// A strip as short as one building: moving up, the gap opens at its low end
// and the new building comes in there, a padding before it.
TEST_F(StorySceneComponentsTest, AOneBuildingStripRefillsAtItsLowEnd) {
  SpeedingBuildingContainer* strip = Strip(0.0f, 5.0f, 6.0f);
  ASSERT_EQ(strip->GetBuildings().size(), 1u);
  strip->StartScrolling();
  step();
  ASSERT_EQ(strip->GetBuildings().size(), 2u);
  const SpeedingBuilding* first = strip->GetBuildings()[0].get();
  const SpeedingBuilding* second = strip->GetBuildings()[1].get();
  EXPECT_NEAR(second->MinZ() - first->MaxZ(), 2.0f, 1e-4f);
  EXPECT_LT(first->MaxZ(), second->MinZ());
}

// Stopping slows the strip linearly to a standstill over the stop's duration.
TEST_F(StorySceneComponentsTest, StoppingSlowsTheStripLinearlyToAStandstill) {
  SpeedingBuildingContainer* strip = Strip(0.0f, 40.0f, -10.0f);
  strip->StartScrolling();
  step();
  const SpeedingBuilding* tracked = strip->GetBuildings().back().get();
  auto travelled = [&](double seconds) {
    const float before = tracked->MinZ();
    stepSeconds(seconds);
    return before - tracked->MinZ();
  };
  EXPECT_NEAR(travelled(0.5), 5.0f, 0.3f);
  strip->StopScrolling();
  // Over the first half of the stop the speed falls from 10 to 5: 7.5 units in a second.
  EXPECT_NEAR(travelled(1.0), 7.5f, 0.3f);
  EXPECT_NEAR(travelled(1.0), 2.5f, 0.3f);
  EXPECT_NEAR(travelled(1.0), 0.0f, 1e-4f);
}

TEST_F(StorySceneComponentsTest, TheHideoutOverrideIsUsedByExactlyOneSpawn) {
  SpeedingBuildingContainer* strip = Strip(0.0f, 30.0f, -20.0f);
  strip->OverrideNextSpawnWithHideoutBuilding(Building("Test/Hideout"));
  strip->StartScrolling();
  stepSeconds(3.0);
  int hideouts = 0;
  for (const auto& [name, count] : made) hideouts += name.find("Hideout") != std::string::npos ? count : 0;
  EXPECT_EQ(hideouts, 1);
  EXPECT_GT(made.size(), 1u) << "the other spawns are pooled buildings";
}

// Face and hair of 7 and 3 points: five indices a wait, the face's last four
// freed alone, the whole in about the time asked.
TEST_F(StorySceneComponentsTest, AGhostFaceOfUnequalArraysFreesTheLongerOnesExtraPointsAlone) {
  auto* face = engine::GameObject::Create("GhostFace")->AddComponent<GhostFace>();
  for (int i = 0; i < 7; ++i)
    face->FacePoints.emplace_back(engine::GameObject::Create("Face", face->transform())->transform());
  for (int i = 0; i < 3; ++i)
    face->HairPoints.emplace_back(engine::GameObject::Create("Hair", face->transform())->transform());
  step();
  // T = 1.4 s over 7 indices: a wait of 1 s after index 0 and after index 5.
  face->PlayDestroyLoop(1.4f);
  EXPECT_TRUE(face->IsDestroyingFace());
  EXPECT_EQ(face->GetNumPointsFreed(), 2) << "face and hair point 0, then the first wait";
  stepSeconds(1.05);
  EXPECT_EQ(face->GetNumPointsFreed(), 2 + 2 + 2 + 1 + 1 + 1) << "indices 1 to 5; hair ends at index 2";
  stepSeconds(1.0);
  EXPECT_EQ(face->GetNumPointsFreed(), 10);
  for (const auto& point : face->FacePoints)
    if (point.get() != nullptr) EXPECT_NE(point->gameObject()->GetComponent<engine::Rigidbody>(), nullptr);
}

TEST_F(StorySceneComponentsTest, AWarCubeIgnoresASecondActivationAndRisesByItsSpeedInUnitsPerSecond) {
  engine::GameObject* object = engine::GameObject::Create("WarCube");
  object->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
  auto* cube = object->AddComponent<WarCubeController>();
  cube->MoveSpeed = 10.0f;
  cube->FlyWhenReachedDistance = 100.0f;
  cube->FlyAcceleration = 6.0f;
  cube->DestroyOnceReachedHeight = 1000.0f;
  step();
  int activations = 0;
  events->AddEventListener(GlobalEvents::WarCubeActivated,
                           GlobalEventManager::Callback::Bind(events, [&] { ++activations; }));
  cube->ActivateFromTrigger("zone");
  cube->ActivateFromTrigger("zone");
  EXPECT_EQ(activations, 1);
  EXPECT_FALSE(cube->IsMoving()) << "it waits for a speech's last sentence";
  events->Dispatch(GlobalEvents::LastSpeechSentenceInSequenceStarted);
  EXPECT_TRUE(cube->IsMoving());
  stepSeconds(4.5);
  const float rolled = object->transform()->position().z;
  EXPECT_NEAR(rolled, 45.0f, 0.5f) << "4.5 s along its forward";
  step(2);
  ASSERT_TRUE(cube->IsFlying()) << "the target is within reach";
  const float startY = object->transform()->position().y;
  stepSeconds(1.0);
  // Speed grows by 6 a second, so a second's rise is about 6 / 2 = 3 units.
  EXPECT_NEAR(object->transform()->position().y - startY, 3.0f, 0.4f);
}

// The doors open from their zone; a contact that is not the main player's
// robot sets nothing off, open doors or not.
TEST_F(StorySceneComponentsTest, TheElevatorOpensFromItsZoneAndOnlyThePlayerSetsItOff) {
  auto* elevator = engine::GameObject::Create("Elevator")->AddComponent<ExplodingElevator>();
  elevator->NonExploded = engine::GameObject::Create("Whole", elevator->transform());
  elevator->Exploded = engine::GameObject::Create("Broken", elevator->transform());
  step();
  EXPECT_TRUE(elevator->NonExploded->activeSelf());
  EXPECT_FALSE(elevator->Exploded->activeSelf());
  auto* loose = engine::GameObject::Create("Loose")->AddComponent<engine::BoxCollider>();
  engine::LifecycleAccess::OnTriggerEnter(*elevator, *loose);
  EXPECT_FALSE(elevator->HasExploded());
  elevator->ActivateFromTrigger("zone");
  EXPECT_TRUE(elevator->AreDoorsOpen());
  EXPECT_EQ(CutSceneManager::GetLastObjectOpenedFromTrigger(), elevator->transform());
  engine::LifecycleAccess::OnTriggerEnter(*elevator, *loose);
  EXPECT_FALSE(elevator->HasExploded());
}

// The barrage lasts as long as its shells and the wait after them; five
// seconds after the blast the ally is sent on, unless it (or a second human
// of the player's team) already passed the trigger beyond the elevator: one
// human through it is the player alone, and the ally is still sent.
TEST_F(StorySceneComponentsTest, TheBarrageWaitsForItsShellsAndSendsTheAllyOnOnlyIfItHasNotPassed) {
  struct Case {
    int mortars;
    int humansPassed;     // through the trigger beyond, before the blast
    float explodesAfter;  // seconds from the player's contact
  };
  for (const Case c : {Case{0, 0, 1.0f}, Case{3, 0, 2.5f}, Case{0, 1, 1.0f}, Case{0, 2, 1.0f}}) {
    SCOPED_TRACE(testing::Message() << c.mortars << " shells, " << c.humansPassed << " passed");
    auto* tracker = engine::GameObject::Create("Tracker")->AddComponent<CharacterTracker>();
    auto* ai = engine::GameObject::Create("AI")->AddComponent<AIManager>();
    engine::GameObject* playerObject = engine::GameObject::Create("Player");
    playerObject->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    auto* playerCollider = playerObject->AddComponent<engine::BoxCollider>();
    auto* player = playerObject->AddComponent<FirstPersonMover>();
    player->IsPlayerTeam = true;
    tracker->SetPlayer(player);
    int shellsMade = 0;
    auto* elevator = engine::GameObject::Create("Elevator")->AddComponent<ExplodingElevator>();
    elevator->NonExploded = engine::GameObject::Create("Whole", elevator->transform());
    elevator->Exploded = engine::GameObject::Create("Broken", elevator->transform());
    elevator->MortarSpawnPoint = engine::GameObject::Create("Spawn")->transform();
    elevator->MortarTemplate =
        engine::Template("Test/Shell", [&](engine::GameObject& root, const engine::TemplateValues&) {
          ++shellsMade;
          root.AddComponent<engine::Rigidbody>();
        });
    elevator->NumMortarsToCreate = c.mortars;
    elevator->WaitBetweenMortars = {0.5f, 0.5f};
    elevator->WaitAfterMortars = 1.0f;
    elevator->AfterExplosionAllyTarget = engine::GameObject::Create("AllyTarget")->transform();
    auto* beyond = engine::GameObject::Create("Beyond")->AddComponent<ClearAllyTargetOnCollide>();
    beyond->ExplodingElevator = elevator;
    step();

    elevator->ActivateFromTrigger("zone");
    engine::LifecycleAccess::OnTriggerEnter(*elevator, *playerCollider);
    ASSERT_TRUE(elevator->HasExploded());
    if (c.humansPassed >= 1) engine::LifecycleAccess::OnTriggerEnter(*beyond, *playerCollider);
    if (c.humansPassed >= 2) {
      engine::GameObject* otherObject = engine::GameObject::Create("OtherHuman");
      otherObject->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
      auto* otherCollider = otherObject->AddComponent<engine::BoxCollider>();
      otherObject->AddComponent<FirstPersonMover>()->IsPlayerTeam = true;
      step();
      engine::LifecycleAccess::OnTriggerEnter(*beyond, *otherCollider);
    }
    stepSeconds(c.explodesAfter - 0.15f);
    EXPECT_TRUE(elevator->NonExploded->activeSelf()) << "not yet";
    stepSeconds(0.3);
    EXPECT_FALSE(elevator->NonExploded->activeSelf());
    EXPECT_TRUE(elevator->Exploded->activeSelf());
    EXPECT_EQ(shellsMade, c.mortars);
    EXPECT_EQ(ai->GetPlayerTeamOverrideMoveTarget(), nullptr) << "the ally waits out the blast";
    stepSeconds(5.3);
    EXPECT_TRUE(elevator->IsExplosionFinished());
    EXPECT_EQ(ai->GetPlayerTeamOverrideMoveTarget(),
              c.humansPassed == 2 ? nullptr : elevator->AfterExplosionAllyTarget.get());
    for (engine::Behaviour* made : std::initializer_list<engine::Behaviour*>{tracker, ai, player, elevator, beyond})
      engine::DestroyImmediate(made->gameObject());
    step();
  }
}

// Only the main version of the tower's end starts on the player's contact,
// once; without an ally it carries the player alone. Its flashbacks are
// started by their zones and never by him.
TEST_F(StorySceneComponentsTest, OnlyTheMainEndCutsceneTakesThePlayerAndCarriesHimAloneWithoutAnAlly) {
  struct Case {
    const char* name;
    bool flashback;
    bool secondTransfer;
  };
  for (const Case c :
       {Case{"main", false, false}, Case{"flashback", true, false}, Case{"second transfer", false, true}}) {
    SCOPED_TRACE(c.name);
    auto* tracker = engine::GameObject::Create("Tracker")->AddComponent<CharacterTracker>();
    engine::GameObject* playerObject = engine::GameObject::Create("Player");
    playerObject->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    auto* playerCollider = playerObject->AddComponent<engine::BoxCollider>();
    auto* player = playerObject->AddComponent<FirstPersonMover>();
    player->IsPlayerTeam = true;
    tracker->SetPlayer(player);
    engine::GameObject* object = engine::GameObject::Create("EndCutscene");
    auto* own = object->AddComponent<engine::BoxCollider>();
    auto* end = object->AddComponent<Story3_EndCutscene>();
    end->IsFlashBackVersion = c.flashback;
    end->IsFlashBackSecondTransferVersion = c.secondTransfer;
    end->Human1Container = engine::GameObject::Create("Human1", object->transform())->transform();
    end->Human2Container = engine::GameObject::Create("Human2", object->transform())->transform();
    step();
    object->SetActive(true);  // as its zone does

    engine::LifecycleAccess::OnTriggerEnter(*end, *playerCollider);
    const bool main = !c.flashback && !c.secondTransfer;
    EXPECT_EQ(end->HasStartedEndSequence(), main);
    EXPECT_EQ(player->transform()->parent() == end->Human1Container.get(), main);
    EXPECT_EQ(own->enabled(), !main) << "the main version starts once";
    EXPECT_EQ(end->Human2Container->childCount(), 0) << "no ally to carry";
    EXPECT_EQ(CutSceneManager::IsInCutscene(), main);

    CutSceneManager::SetIsInCutscene(false);
    CutSceneManager::SetShouldGameIgnoreCharacterDeaths(false);
    player->transform()->SetParent(nullptr, true);
    for (engine::Behaviour* made : std::initializer_list<engine::Behaviour*>{tracker, player, end})
      engine::DestroyImmediate(made->gameObject());
    step();
  }
}

// The second escape's city: made with the escape scene, it fills its strip
// from its two kinds of building once the scene is set up and then streams
// past, refilled at the end it moves away from.
TEST_F(StorySceneComponentsTest, TheEscapesCityFillsItsStripWhenTheSceneIsSetUpAndStreamsPast) {
  engine::Paths::SetContentPath(VORNAK_CONTENT_DIR_DEFAULT);
  engine::LogCapture log(true);
  engine::GameObject* made = engine::Instantiate(GarbageBotEscapeScene::MakeTemplate());
  ASSERT_NE(made, nullptr);
  auto* scene = made->GetComponent<GarbageBotEscapeScene>();
  ASSERT_NE(scene, nullptr);
  SpeedingBuildingContainer* city = scene->CityBuildings.get();
  ASSERT_NE(city, nullptr);
  step();
  EXPECT_TRUE(city->GetBuildings().empty()) << "nothing before the scene is set up";

  scene->Initialize();
  const float minZ = city->BuildingMinZ->position().z;
  const float maxZ = city->BuildingMaxZ->position().z;
  const auto span = [&] {
    float low = 1e9f, high = -1e9f;
    for (const engine::Ref<SpeedingBuilding>& building : city->GetBuildings()) {
      low = std::min(low, building->MinZ());
      high = std::max(high, building->MaxZ());
    }
    return std::pair{low, high};
  };
  ASSERT_GE(city->GetBuildings().size(), 2u);
  EXPECT_NEAR(span().first, minZ, 0.01f);
  EXPECT_GE(span().second, maxZ - city->PaddingBetweenBuildings);
  for (const engine::Ref<SpeedingBuilding>& building : city->GetBuildings())
    EXPECT_NE(building->GetComponentInChildren<Cubrix::Volume>(), nullptr) << "each building shows its model";

  const float firstZ = city->GetBuildings().front()->transform()->position().z;
  stepSeconds(0.5);
  EXPECT_LT(city->GetBuildings().front()->transform()->position().z, firstZ) << "it streams towards -z";
  stepSeconds(5.0);
  // At either end no more than the space between two buildings shows, and
  // the frame's travel before a gap is filled.
  const float allowed = city->PaddingBetweenBuildings + std::abs(city->BuildingTravelSpeed) / 30.0f;
  EXPECT_LE(span().first, minZ + allowed) << "no gap opens at either end";
  EXPECT_GE(span().second, maxZ - allowed);
  for (const engine::LogEntry& entry : log.entries())
    EXPECT_NE(entry.type, engine::LogType::Error) << entry.message << " (buildings go back to their pools quietly)";
  engine::Paths::SetContentPath("");
}

// One destruction speech for each group of war cubes activated before the
// first of them flies out of sight: every activation clears the shared mark,
// so a cube of a later group has its own speech.
TEST_F(StorySceneComponentsTest, EachGroupOfWarCubesActivatedTogetherHasOneDestructionSpeech) {
  auto* speech = engine::GameObject::Create("Speech")->AddComponent<SpeechAudioManager>();
  SpeakerDefinition voice;
  voice.SpeakerName = SpeakerNames::Commentatron;
  voice.AudioSource = engine::GameObject::Create("Voice", speech->transform())->AddComponent<engine::AudioSource>();
  speech->SpeakerDefinitions.push_back(voice);
  speech->AddSheet("WarCubesDestroyed\tCommentatron\tThe cubes are gone.\t0\n", "test");
  auto clip = engine::AudioClip::Create("WarCubesDestroyed0", 100, 1, 1000);
  speech->LoadedClips["Audio/WarCubesDestroyed0"] = clip;
  const auto cube = [this](float x) {
    engine::GameObject* object = engine::GameObject::Create("WarCube");
    object->transform()->SetPosition(Vector3(x, 0, 0));
    auto* body = object->AddComponent<engine::Rigidbody>();
    body->SetIsKinematic(true);
    body->SetUseGravity(false);  // as if rolling on a floor
    auto* made = object->AddComponent<WarCubeController>();
    made->MoveSpeed = 10.0f;
    made->FlyWhenReachedDistance = 1000.0f;
    made->FlyAcceleration = 20.0f;
    made->DestroyOnceReachedHeight = 5.0f;
    return engine::Ref<WarCubeController>(made);
  };
  const auto flyAway = [this](std::initializer_list<engine::Ref<WarCubeController>> group) {
    step();
    for (const engine::Ref<WarCubeController>& c : group) c->ActivateFromTrigger("zone");
    events->Dispatch(GlobalEvents::LastSpeechSentenceInSequenceStarted);
    stepSeconds(7.0);
    for (const engine::Ref<WarCubeController>& c : group) EXPECT_FALSE(c) << "out of sight and gone";
  };
  flyAway({cube(0), cube(20)});
  EXPECT_EQ(speech->GetPlayCount("WarCubesDestroyed"), 1) << "once for the pair";
  speech->StopCurrentSequence();  // that speech over, nobody talks
  flyAway({cube(40)});
  EXPECT_EQ(speech->GetPlayCount("WarCubesDestroyed"), 2) << "a later cube has its own";
}

// Both routes of the escape, the city's and the hideout's, give their points
// in order and then none, however often the robot asks to go on.
TEST_F(StorySceneComponentsTest, EachEscapeRouteGivesItsPointsInOrderThenNoneForGood) {
  auto* scene = engine::GameObject::Create("Escape")->AddComponent<GarbageBotEscapeScene>();
  auto* hideout = engine::GameObject::Create("Hideout")->AddComponent<HideoutBuilding>();
  std::vector<engine::Transform*> points;
  for (const char* name : {"A", "B"}) points.push_back(engine::GameObject::Create(name)->transform());
  for (engine::Transform* point : points) {
    scene->GarbageBotTravelPoints.emplace_back(point);
    hideout->GarbageBotTravelPoints.emplace_back(point);
  }
  step();
  for (int i = 0; i < 5; ++i) {
    engine::Transform* expected = i < 2 ? points[static_cast<std::size_t>(i)] : nullptr;
    EXPECT_EQ(scene->GetCurrentTravelTarget(), expected) << i;
    EXPECT_EQ(hideout->GetCurrentTravelTarget(), expected) << i;
    scene->AdvanceToNextTravelTarget();
    hideout->AdvanceToNextTravelTarget();
  }
}

}  // namespace
