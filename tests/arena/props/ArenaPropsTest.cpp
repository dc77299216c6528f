// The arena's props that follow the game's flow: doors open and shut once
// per change, trophy shelves lay out their share of the completed
// challenges' trophies, the upgrade room's hidden objects, the win-level
// mover, the arena mesh variants and the object switches.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "arena/lift/ArenaCustomizationManager.h"
#include "arena/props/SetObjectsStateOnEnable.h"
#include "arena/props/ShowHideArenaMesh.h"
#include "arena/props/SlidingDoor.h"
#include "arena/props/TrophyShelf.h"
#include "arena/props/UpgradeRoomHider.h"
#include "arena/props/WinLevelMoveTrigger.h"
#include "core/GlobalEvents.h"
#include "core/util/TweenMover.h"
#include "core/util/TwoPositionMover.h"
#include "engine/core/Template.h"
#include "flow/progression/ChallengeManager.h"
#include "levels/objects/ArenaObjects.h"
#include "story/cutscenes/CutSceneManager.h"
#include "tests/core/persistence/PersistenceFixture.h"
#include "tests/flow/progression/ChallengeRows.h"

using engine::GameObject;
using engine::Vector3;

namespace {

// Tests each prop by putting it in a known state, sending what it reacts to (a trigger activation,
// a global event, completed challenges or its own enabling) and reading which objects are active
// or where they stand. Props that act at their start or on a later update are given a step before
// the check; the door and the object switch answer at once. Several tests first set an object
// against the expected result by hand, so that a prop that does nothing can be told from one that
// acts.
class ArenaPropsTest : public PersistenceFixture {
 protected:
  void SetUp() override {
    PersistenceFixture::SetUp();
    MakeRepository(false);
    challenges = GameObject::Create("Challenges")->AddComponent<ChallengeManager>();
  }
  // A shelf with its start at x 0 and its end at x 8.
  TrophyShelf* Shelf(int start, int places, bool hideIfEmpty) {
    GameObject* object = GameObject::Create("Shelf");
    auto* shelf = object->AddComponent<TrophyShelf>();
    shelf->ShelfTrophyStartIndex = start;
    shelf->NumTrophiesPerShelf = places;
    shelf->HideShelfIfNoTrophies = hideIfEmpty;
    shelf->SpawnStart = GameObject::Create("Start", object->transform())->transform();
    shelf->SpawnEnd = GameObject::Create("End", object->transform())->transform();
    shelf->SpawnEnd->SetPosition(Vector3(8, 0, 0));
    // Trophies get a holder of their own, apart from the start and end markers, so TrophyXs can
    // read all its children as trophies.
    shelf->TrophyHolder = GameObject::Create("Holder", object->transform())->transform();
    return shelf;
  }
  // That many completed challenges, each with its own trophy.
  void CompleteChallengesWithTrophies(int count) {
    // Replaces the list, so each row of the shelf test has exactly its own number of challenges.
    challenges->Challenges.clear();
    for (int i = 0; i < count; ++i) {
      const std::string trophy = "ShelfTestTrophy" + std::to_string(i);
      // The shelf refers to trophies by template name. An empty builder is enough, since only
      // position and number are checked.
      engine::Template::Register(engine::Template(trophy, [](GameObject&, const engine::TemplateValues&) {}));
      challenges->Challenges.push_back(challengetest::Row(
          "Challenge" + std::to_string(i), [&](ChallengeDefinition& row) { row.TrophyTemplate = trophy; }));
    }
    // Comes after the list is filled, so that the new challenges are the ones marked.
    challenges->MarkAllChallengesComplete();
  }
  // Positions in child order, so a comparison checks the order and the number of trophies as well
  // as the places.
  static std::vector<float> TrophyXs(const TrophyShelf& shelf) {
    std::vector<float> xs;
    for (const engine::Transform* trophy : shelf.TrophyHolder->children()) xs.push_back(trophy->position().x);
    return xs;
  }

  ChallengeManager* challenges = nullptr;
};

// The door keeps its own open state, and the blocker only shows it. The test sets the blocker by
// hand before a call that should do nothing; if the call acted, the blocker would change.
TEST_F(ArenaPropsTest, ADoorOpensAndClosesOncePerChangeAndACloserOnAShutDoorDoesNothing) {
  GameObject* object = GameObject::Create("Door");
  auto* door = object->AddComponent<SlidingDoor>();
  auto* closer = object->AddComponent<SlidingDoorCloser>();
  GameObject* blocker = GameObject::Create("DoorCollider", object->transform());
  door->DoorCollider = blocker;
  step();

  blocker->SetActive(false);  // whatever the scene shows, a door starts shut
  closer->ActivateFromTrigger("Zone");
  EXPECT_FALSE(door->IsOpen());
  EXPECT_FALSE(blocker->activeSelf()) << "closing a shut door does nothing";

  blocker->SetActive(true);
  door->ActivateFromTrigger("Zone");
  EXPECT_TRUE(door->IsOpen());
  EXPECT_FALSE(blocker->activeSelf());
  EXPECT_EQ(CutSceneManager::GetLastObjectOpenedFromTrigger(), door->transform());
  // Put back by hand while the door is open: a second opening that acted would switch it off
  // again.
  blocker->SetActive(true);
  door->ActivateFromTrigger("Zone");
  EXPECT_TRUE(blocker->activeSelf()) << "a second open is ignored";

  closer->ActivateFromTrigger("Zone");
  EXPECT_FALSE(door->IsOpen());
  EXPECT_TRUE(blocker->activeSelf());
  // With no triggers listed nothing is selected; the value set next is a comma-separated list, and
  // each name in it counts.
  EXPECT_FALSE(door->IsOptionSelected("B", "OpenTriggers"));
  door->OpenTriggers = "A,B";
  EXPECT_TRUE(door->IsOptionSelected("B", "OpenTriggers"));
}

TEST_F(ArenaPropsTest, ShelvesLayOutTheirShareOfTheTrophies) {
  struct Case {
    int completed, start, places;
    bool hideIfEmpty;
    std::vector<float> xs;
    bool shown;
  };
  // A shelf takes the trophies from its start index on: 4 completed with start 3 leaves one, and
  // with start 4 none. Five trophies in five places over 8 units stand 8 / 4 = 2 apart. A single
  // place has no gap to divide by, so its trophy goes to the start.
  const Case cases[] = {
      {4, 3, 3, false, {0.0f}, true},                          // one trophy left for the shelf: at the start
      {4, 4, 3, true, {}, false},                              // nothing left: the shelf hides
      {4, 4, 3, false, {}, true},                              // ... unless told to stay
      {5, 0, 5, false, {0.0f, 2.0f, 4.0f, 6.0f, 8.0f}, true},  // a full shelf spans start to end
      {2, 0, 1, false, {0.0f}, true},                          // one place: at the start
  };
  for (const Case& c : cases) {
    TrophyShelf* shelf = Shelf(c.start, c.places, c.hideIfEmpty);
    // The shelf starts before this row's challenges are completed, so it has to pick up the
    // completion afterwards.
    step();
    CompleteChallengesWithTrophies(c.completed);
    step();
    EXPECT_EQ(TrophyXs(*shelf), c.xs) << c.completed << " " << c.start << " " << c.places;
    // Hiding is done on the trophy holder; the shelf's own object is not what is checked.
    EXPECT_EQ(shelf->TrophyHolder->gameObject()->activeSelf(), c.shown) << c.start << " " << c.hideIfEmpty;
    shelf->RefreshTrophies();
    // Gives the replaced trophies a step to go, so that old and new ones are not counted together.
    step();
    EXPECT_EQ(TrophyXs(*shelf), c.xs) << "a rebuild replaces the old trophies";
    // Removed at once, so this shelf is gone before the next row completes other challenges.
    engine::DestroyImmediate(shelf->gameObject());
  }
}

TEST_F(ArenaPropsTest, UpgradeRoomObjectsHideInTheArenaAndComeBackWithTheFlow) {
  GameObject* kept = GameObject::Create("Bench");
  GameObject::Create("Hider")->AddComponent<UpgradeRoomHider>()->ObjectsToHide = {kept};
  step();
  for (const char* shows : {GlobalEvents::PlayerKilled, GlobalEvents::ArenaLiftPositionSet,
                            GlobalEvents::ArenaLiftStarted, GlobalEvents::GameRestarted,
                            GlobalEvents::GhostLoweredForcefieldForEscape, GlobalEvents::LevelSkippedByPlayer}) {
    // Hides the bench again before each event, so every event in the list has to bring it back by
    // itself.
    events->Dispatch(GlobalEvents::ArenaLiftArrivedAtArena);
    EXPECT_FALSE(kept->activeSelf());
    events->Dispatch(shows);
    EXPECT_TRUE(kept->activeSelf()) << shows;
  }
}

TEST_F(ArenaPropsTest, AWinLevelMoverAppearsAndMovesToItsEndWhenTheLevelIsWon) {
  GameObject* object = GameObject::Create("Pillar");
  object->AddComponent<TweenMover>();
  auto* mover = object->AddComponent<TwoPositionMover>();
  // Made outside the pillar, so the target does not travel along with the object moving towards
  // it.
  mover->EndPosIndicator = GameObject::Create("PillarEnd")->transform();
  mover->EndPosIndicator->SetPosition(Vector3(0, 5, 0));
  mover->MoveToEndHash.TimeToTravel = 0.5f;
  object->AddComponent<WinLevelMoveTrigger>();
  step();
  // The trigger hides its object at the start; it has to hear of the win while inactive.
  EXPECT_FALSE(object->activeSelf());
  events->Dispatch(GlobalEvents::LevelDefeated);
  EXPECT_TRUE(object->activeSelf());
  // Twice the 0.5 s travel time, so the move has ended before the height is read.
  stepSeconds(1.0);
  EXPECT_NEAR(object->transform()->position().y, 5.0f, 0.01f);
}

TEST_F(ArenaPropsTest, ArenaMeshVariantsFollowTheSettings) {
  GameObject* object = GameObject::Create("Stands");
  auto* mesh = object->AddComponent<ShowHideArenaMesh>();
  mesh->IsSimpleLower = true;
  mesh->IsDetailedUpper = true;
  struct Case {
    bool simpleLower, simpleUpper, shown;
  };
  // One matching variant is enough. Simple lower matches in the first row and detailed upper in
  // the second; the third asks for detailed lower and simple upper, and this mesh is neither.
  for (const Case c : {Case{true, true, true}, Case{false, false, true}, Case{false, true, false}}) {
    LevelEditorArenaSettings settings;
    settings.SimpleLowerArena = c.simpleLower;
    settings.SimpleUpperArena = c.simpleUpper;
    EXPECT_EQ(mesh->ShouldShow(&settings), c.shown) << c.simpleLower << c.simpleUpper;
  }
  EXPECT_TRUE(mesh->ShouldShow(nullptr)) << "no settings: the detailed upper arena";
  mesh->IsDetailedUpper = false;
  // IsSimpleLower is still true here, so missing settings do not count as a simple lower arena.
  EXPECT_FALSE(mesh->ShouldShow(nullptr));
  step();
  EXPECT_FALSE(object->activeSelf()) << "refreshed at start, without an arena manager";
}

TEST_F(ArenaPropsTest, EnablingSwitchesTheListedObjectsEachTime) {
  GameObject* on = GameObject::Create("On");
  GameObject* off = GameObject::Create("Off");
  on->SetActive(false);
  GameObject* object = GameObject::Create("Switch");
  // Inactive while it is built, so the component is not enabled before its list is filled.
  object->SetActive(false);
  // The empty entry in the middle must be skipped without stopping the ones after it: "Off" comes
  // later and still has to be switched.
  object->AddComponent<SetObjectsStateOnEnable>()->Objects = {{on, true}, {nullptr, true}, {off, false}};
  object->SetActive(true);
  EXPECT_TRUE(on->activeSelf());
  EXPECT_FALSE(off->activeSelf());
  // Undone by hand, so that the second enabling has something to do; a switch that worked only
  // once would leave it off.
  on->SetActive(false);
  object->SetActive(false);
  object->SetActive(true);
  EXPECT_TRUE(on->activeSelf());
}

}  // namespace
