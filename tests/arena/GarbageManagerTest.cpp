// The garbage register and its rules: removal by the player's setting, below
// the world and when told, collection through the shute, moving leftovers to
// the garbage room, shockwaves, and the clients' garbage reports.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "arena/ConveyorBelt.h"
#include "arena/GarbageForceField.h"
#include "arena/GarbageManager.h"
#include "arena/GarbageShute.h"
#include "arena/hazards/GarbageRoom.h"
#include "core/GlobalEvents.h"
#include "core/persistence/DataRepository.h"
#include "engine/Paths.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "tests/TestPaths.h"
#include "tests/arena/ArenaTestScene.h"
#include "ui/settings/DefaultSettingsData.h"
#include "ui/settings/SettingsManager.h"
#include "voxels/bodyparts/GarbageTarget.h"

using engine::Vector3;

namespace {

// Each test places plain objects in a small arena, calls the one manager made in SetUp and lets
// simulated time pass before it looks. Piece supplies targets that register themselves, and
// Settings adds the player's choice for the test that needs it. The manager then decides by age,
// height, state or distance which targets go. Objects that may be destroyed are watched through
// engine::Ref, which turns false once its object is gone, so it can still be asked afterwards. The
// later tests hang a shute, a force field, drop points or the whole shipped room on the same
// manager and follow a collection from opening to closing.
class GarbageManagerTest : public arenatest::ArenaScene {
 protected:
  void SetUp() override {
    ArenaScene::SetUp();
    garbage = engine::GameObject::Create("Garbage")->AddComponent<GarbageManager>();
    // This is the cap behind the expected 5 in the settings test, where 12 pieces shrink to 5.
    garbage->RemoveSomeGarbageMaxGarbage = 5;
    step();
  }
  // With ready false the target is registered but never marked for collection, which is how a
  // living robot's body looks to the manager.
  GarbageTarget* Piece(const Vector3& at, bool ready = true) {
    engine::GameObject* object = engine::GameObject::Create("Piece");
    object->transform()->SetPosition(at);
    // Without gravity a piece keeps the height and velocity a test gives it, so the height limits
    // and the shockwave can be checked exactly.
    object->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
    auto* target = object->AddComponent<GarbageTarget>();
    if (ready) target->MarkReadyToCollect();
    return target;
  }
  SettingsManager* Settings(GarbageSettings setting) {
    DataRepository::ForceContainerMode(false);
    engine::GameObject::Create("Repository")->AddComponent<DataRepository>()->Initialize();
    auto* settings = engine::GameObject::Create("Settings")->AddComponent<SettingsManager>();
    settings->SetDefaultSettings(std::make_shared<DefaultSettingsData>());
    settings->SetMobileGraphicsPresets({});
    settings->Initialize();
    // The setting is written after Initialize, so nothing set up there can replace the value under
    // test.
    settings->SetGarbageSettings(setting);
    return settings;
  }
  static int Alive(const std::vector<engine::Ref<GarbageTarget>>& pieces) {
    return static_cast<int>(
        std::count_if(pieces.begin(), pieces.end(), [](const auto& p) { return static_cast<bool>(p); }));
  }

  GarbageManager* garbage = nullptr;
};

TEST_F(GarbageManagerTest, TheSettingKeepsTheNewestPiecesTwoSecondsAfterTheLastOneAppeared) {
  SettingsManager* settings = Settings(GarbageSettings::RemoveSomeGarbage);
  struct Case {
    GarbageSettings setting;
    int left;
  } cases[] = {{GarbageSettings::RemoveSomeGarbage, 5},
               {GarbageSettings::RemoveAllGarbage, 0},
               {GarbageSettings::KeepAllGarbage, 12}};
  // The cases share one manager, so each must leave the register empty for the next.
  for (const Case& c : cases) {
    settings->SetGarbageSettings(c.setting);
    std::vector<engine::Ref<GarbageTarget>> pieces;
    for (int i = 0; i < 12; ++i) {
      // The twelve pieces take 3 s to appear. A timer running from the first piece would have
      // fired inside this loop, and the count of 12 after it shows that the timer restarts.
      pieces.emplace_back(Piece(Vector3(static_cast<float>(i), 0, 0)));
      stepSeconds(0.25);  // each new piece delays the removal
    }
    ASSERT_EQ(Alive(pieces), 12);
    // The last piece is already 0.25 s old here, so this reaches 1.75 s, just short of the two
    // seconds. The next wait brings it to 2.45 s.
    stepSeconds(1.5);
    EXPECT_EQ(Alive(pieces), 12) << "not yet 2 s after the last piece";
    stepSeconds(0.7);
    EXPECT_EQ(Alive(pieces), c.left) << static_cast<int>(c.setting);
    if (c.left == 5)
      for (int i = 7; i < 12; ++i) EXPECT_TRUE(pieces[static_cast<std::size_t>(i)]) << "the newest stay: " << i;
    // Survivors would otherwise count towards the next case's cap and be older than its pieces.
    garbage->DestroyAllGarbage();
    step();
  }
}

TEST_F(GarbageManagerTest, FallenPiecesGoAndDeepPiecesAreNotOffered) {
  // This piece and the next stand one unit either side of y = -2000, and neither moves, so height
  // alone decides between them.
  const engine::Ref<GarbageTarget> above(Piece(Vector3(0, -1999, 0)));
  const engine::Ref<GarbageTarget> below(Piece(Vector3(1, -2001, 0)));
  GarbageTarget* deep = Piece(Vector3(2, -150, 0));
  GarbageTarget* onTheFloor = Piece(Vector3(3, 1, 0));
  // Nothing asks for the removal; the manager has to find the fallen piece by itself within this
  // time.
  stepSeconds(5.5);
  EXPECT_TRUE(above);
  EXPECT_FALSE(below);
  const std::vector<Vector3> offered = garbage->GetAllValidGarbageBotPositions();
  // Only pieces above y = -100 are offered.
  ASSERT_EQ(offered.size(), 1u);
  EXPECT_EQ(offered[0], onTheFloor->transform()->position());
  // Being too deep only keeps a piece out of the offer; its state is left as it was.
  EXPECT_EQ(deep->State, GarbageState::ReadyToCollect);
  // Fifty positions go in and at most ten come out, which bounds the size of a report.
  EXPECT_LE(GarbageManager::MakeGarbageInfo(std::vector<Vector3>(50, Vector3(1, 1, 1)))->VectorList.size(), 10u);
}

TEST_F(GarbageManagerTest, ExceedingCountCountsOnlyGarbageAndTakesTheOldestFirst) {
  std::vector<engine::Ref<GarbageTarget>> bodies, pieces;
  // One body is registered before the pieces and one after them, so neither end of the register is
  // garbage.
  bodies.emplace_back(Piece(Vector3::zero(), false));  // living robots' bodies are registered too
  for (int i = 0; i < 5; ++i) pieces.emplace_back(Piece(Vector3(static_cast<float>(i), 0, 0)));
  bodies.emplace_back(Piece(Vector3::zero(), false));
  step();
  // Five pieces less the 3 allowed means two go, the first two made. Counting the bodies as well
  // would give 7 - 3 = 4.
  garbage->DestroyAllGarbageExceedingCount(3);
  step();
  EXPECT_EQ(Alive(bodies), 2);
  EXPECT_FALSE(pieces[0]);
  EXPECT_FALSE(pieces[1]);
  EXPECT_EQ(Alive(pieces), 3);
  // A limit of zero clears the remaining pieces and still spares both bodies.
  garbage->DestroyAllGarbageExceedingCount(0);
  step();
  EXPECT_EQ(Alive(pieces), 0);
  EXPECT_EQ(Alive(bodies), 2);
}

TEST_F(GarbageManagerTest, ABodyToGoAtCollectionIsDestroyedWhenDisabled) {
  GarbageTarget* body = Piece(Vector3::zero());
  body->State = GarbageState::DestroyOnCollectStart;
  const engine::Ref<GarbageTarget> handle(body);
  body->gameObject()->SetActive(false);
  step();
  EXPECT_FALSE(handle);
  // A plain piece that is switched off only leaves the register.
  GarbageTarget* piece = Piece(Vector3::zero());
  step();
  // The count is compared with itself, so the test does not depend on what else is registered. No
  // frame passes between the switches and the checks: leaving and rejoining happen within
  // SetActive.
  const std::size_t registered = garbage->GetRegisteredCount();
  piece->gameObject()->SetActive(false);
  EXPECT_EQ(garbage->GetRegisteredCount(), registered - 1);
  piece->gameObject()->SetActive(true);
  EXPECT_EQ(garbage->GetRegisteredCount(), registered);
}

TEST_F(GarbageManagerTest, TheCollectionOpensTheShuteAndTheLastRobotBackClosesIt) {
  auto* shute = engine::GameObject::Create("Shute")->AddComponent<GarbageShute>();
  shute->StaticDoor = engine::GameObject::Create("StaticDoor");
  auto* field = engine::GameObject::Create("Field")->AddComponent<GarbageForceField>();
  garbage->Shute = shute;
  garbage->GarbageForceField = field;
  // The waits below add up to 0.8 s and then 1.2 s, one on each side of this delay.
  garbage->EndLevelWaitBeforeCollecting = 1.0f;
  for (int i = 0; i < 4; ++i) {
    engine::GameObject* location = engine::GameObject::Create("Spawn");
    garbage->GarbageRobotSpawnLocations.emplace_back(location->transform());
  }
  garbage->MinNumGarbageRobots = 2;
  garbage->MaxNumGarbageRobots = 6;
  const engine::Ref<GarbageTarget> body(Piece(Vector3::zero()));
  body->State = GarbageState::DestroyOnCollectStart;
  const engine::Ref<GarbageTarget> piece(Piece(Vector3(1, 0, 0)));
  step();

  struct Case {
    int enemies;
    int robots;
  } cases[] = {{0, 2}, {3, 3}, {10, 4}};  // 10 enemies want 6, but four places serve four
  // No enemies still gives the minimum of 2, and 3 lies between the limits and is used as it is.
  for (const Case& c : cases) EXPECT_EQ(garbage->GetGarbageRobotCount(c.enemies), c.robots) << c.enemies;

  garbage->ScheduleGarbageCollection();
  stepSeconds(0.8);
  EXPECT_FALSE(shute->IsOpen() || field->IsRepulsionEnabled());
  EXPECT_TRUE(piece);
  stepSeconds(0.4);
  EXPECT_FALSE(body) << "bodies go when the collection starts";
  // Only targets marked DestroyOnCollectStart vanish at the start; an ordinary piece stays where
  // it is until it is fetched.
  EXPECT_TRUE(piece);
  EXPECT_FALSE(garbage->IsCollectionScheduled());
  EXPECT_EQ(garbage->GetNumGarbageRobots(), 0) << "no enemy factory in this scene";
  step();
  EXPECT_FALSE(field->IsRepulsionEnabled()) << "with no robot out the shute closes again";
  EXPECT_TRUE(shute->StaticDoor->activeSelf());

  // The last robot back (or killed) closes an open shute and stops the field.
  garbage->OpenGarbageShute();
  EXPECT_TRUE(field->IsRepulsionEnabled());
  EXPECT_FALSE(shute->StaticDoor->activeSelf());
  // A killed robot must lead to closing just as a returning one does, or the shute would stay open
  // after a loss. The shipped room's test takes the other way, through OnRobotArrivedBack.
  garbage->OnRobotKilled();
  step();
  EXPECT_FALSE(field->IsRepulsionEnabled());
  EXPECT_TRUE(shute->StaticDoor->activeSelf());
}

TEST_F(GarbageManagerTest, DropPointsAndTheGarbageRoom) {
  std::vector<engine::Transform*> drops;
  for (int i = 0; i < 3; ++i) {
    engine::GameObject* drop = engine::GameObject::Create("Drop");
    drop->transform()->SetPosition(Vector3(100.0f + static_cast<float>(i), 0, 0));
    drops.push_back(drop->transform());
    garbage->GarbageDropPoints.emplace_back(drop->transform());
    // The same points serve for the open and the closed door, so the expected order holds
    // whichever list is used.
    garbage->DoorClosedDropPoints.emplace_back(drop->transform());
  }
  // The index moves on before it is used, so the first call gives drop 1, and after drop 2 it
  // wraps round to 0.
  for (int expected : {1, 2, 0, 1})
    EXPECT_EQ(garbage->GetTargetGarbageDropTransform(), drops[static_cast<std::size_t>(expected)]);

  engine::GameObject::Create("GarbageRoom")->AddComponent<GarbageWorldRoot>();
  garbage->MaxAmountOfGarbageToAutoMoveToGarbageRoom = 4;
  std::vector<engine::Ref<GarbageTarget>> pieces;
  for (int i = 0; i < 10; ++i) pieces.emplace_back(Piece(Vector3(0, 0, static_cast<float>(i))));
  // Piece 3 is among the six oldest, which an oldest-first cut from 10 to 4 would take, so its
  // survival must come from this flag.
  pieces[3]->IsInterestingGarbage = true;
  step();
  garbage->MoveUnclaimedGarbageToGarbageRoom();
  step();
  EXPECT_EQ(Alive(pieces), 4);
  EXPECT_TRUE(pieces[3]) << "interesting garbage is never thrown away";
  // Pieces start at x = 0 and the drops stand at 100 to 102, so a survivor at 100 or more has been
  // moved.
  for (const auto& piece : pieces)
    if (piece) EXPECT_GE(piece->transform()->position().x, 100.0f);
}

TEST_F(GarbageManagerTest, AShockwaveSetsVelocitiesThatFadeToNothingAtItsEdge) {
  GarbageTarget* near = Piece(Vector3(2, 0, 0));
  GarbageTarget* edge = Piece(Vector3(20, 0, 0));
  GarbageTarget* beyond = Piece(Vector3(25, 0, 0));
  // A velocity of its own tells a piece that is left alone from one set to zero, which is what
  // happens to the piece exactly at the radius of 20.
  beyond->GetComponent<engine::Rigidbody>()->SetVelocity(Vector3(0, 1, 0));
  step();
  garbage->SendGarbageFlyingAround(Vector3::zero(), 20.0f, 50.0f);
  const Vector3 v = near->GetComponent<engine::Rigidbody>()->velocity();
  EXPECT_GT(v.x, 0.0f);
  EXPECT_GT(v.y, 0.0f) << "thrown up as well as out";
  EXPECT_EQ(edge->GetComponent<engine::Rigidbody>()->velocity(), Vector3::zero());
  EXPECT_EQ(beyond->GetComponent<engine::Rigidbody>()->velocity(), Vector3(0, 1, 0));
}

// The garbage room the game ships: its sliding door starts away (the static
// door stands in the opening), slides up when the shute opens while the field
// starts repelling, and back down when the last robot is gone, after which the
// static door stands there again and the field rests.
TEST_F(GarbageManagerTest, TheShippedRoomsDoorSlidesOpenAndShutAroundACollection) {
  engine::Paths::SetContentPath(VORNAK_CONTENT_DIR_DEFAULT);
  // The build fills in the manager it is given, so the shute, field, spawn places, drop points and
  // belts are read from garbage below.
  const GarbageRoom* parts = GarbageRoom::BuildShipped(*garbage);
  ASSERT_NE(parts, nullptr);
  engine::GameObject* room = parts->gameObject();
  step();
  GarbageShute* shute = garbage->Shute.get();
  ASSERT_TRUE(shute != nullptr && shute->DoorMover && shute->StaticDoor && garbage->GarbageForceField);
  EXPECT_EQ(GarbageWorldRoot::Instance(), room->GetComponent<GarbageWorldRoot>());
  EXPECT_EQ(garbage->GarbageRobotSpawnLocations.size(), 6u);
  EXPECT_EQ(garbage->GarbageDropPoints.size(), 3u);
  EXPECT_TRUE(parts->Sorter && parts->Belts.size() == 2u);
  ASSERT_EQ(garbage->GarbageConveyorBelts.size(), 2u) << "the manager drives the room's belts";
  garbage->SetGarbageConveyorBeltSpeedMultiplier(3.0f);  // the story cutscene's hurry
  for (const engine::Ref<ConveyorBelt>& belt : garbage->GarbageConveyorBelts)
    EXPECT_FLOAT_EQ(belt->MoveArea->GetSpeedMultiplier(), 3.0f);
  engine::Transform* door = shute->DoorMover->transform();
  // Taken before anything opens, this is the reference both for the rise of 6 and for the return
  // to the same place.
  const Vector3 shut = door->position();
  EXPECT_FALSE(shute->IsOpen());
  EXPECT_TRUE(shute->StaticDoor->activeSelf());

  garbage->OpenGarbageShute();
  stepSeconds(1.2);
  EXPECT_TRUE(shute->IsOpen());
  EXPECT_FALSE(shute->StaticDoor->activeSelf());
  EXPECT_NEAR(door->position().y - shut.y, 6.0f, 1e-3f) << "the door slides up to its marker";
  EXPECT_TRUE(garbage->GarbageForceField->IsRepulsionEnabled());
  // The room stands east of the arena, turned so the field pushes west, into it.
  const Vector3 push = garbage->GarbageForceField->RepulsionDirectionOverride->forward();
  EXPECT_NEAR(push.x, -1.0f, 1e-4f);
  EXPECT_GT(room->transform()->position().x, 19.2f) << "beside the level's square, not on it";

  garbage->OnRobotArrivedBack();
  stepSeconds(1.2);
  EXPECT_FALSE(shute->IsOpen());
  EXPECT_TRUE(shute->StaticDoor->activeSelf());
  EXPECT_NEAR(Vector3::Distance(door->position(), shut), 0.0f, 1e-3f);
  EXPECT_FALSE(garbage->GarbageForceField->IsRepulsionEnabled());
  engine::Paths::SetContentPath("");
}

}  // namespace
