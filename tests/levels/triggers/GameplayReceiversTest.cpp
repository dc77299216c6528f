// Receivers that act on the game: killing robots by kind, winning and losing
// the challenge once, the skill-point setter's modes, the screen effect's
// spacing and the dropdown of music tracks.

#include "levels/triggers/GameplayReceivers.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "arena/GarbageManager.h"
#include "core/GlobalEvents.h"
#include "core/persistence/GameDataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/physics/Rigidbody.h"
#include "flow/GameFlowManager.h"
#include "levels/triggers/LevelEditorBaseTrigger.h"
#include "tests/levels/LevelRobotsFixture.h"
#include "ui/root/GameUIRoot.h"
#include "ui/widgets/FollowWorldPosition.h"
#include "voxels/bodyparts/GarbageTarget.h"

using engine::Vector3;

namespace {

// Tests receivers that change the game itself, reached either through a fired zone or by calling
// their method directly. Receiver builds one with the list of zone IDs it listens to, which stays
// empty for those called directly, and ZoneWith and Fire supply the other side. Results are read
// from the robots, the flow and data managers, the spawned interface objects or events counted
// with Count. Several tests switch the game mode, because the same receiver has to do nothing
// outside adventures and challenges.
class GameplayReceiversTest : public LevelRobotsFixture {
 protected:
  LevelEditorBaseTrigger* ZoneWith(const std::string& id) {
    auto* zone = engine::GameObject::Create("Zone " + id)->AddComponent<LevelEditorBaseTrigger>();
    zone->ZoneID = id;
    return zone;
  }
  template <class T>
  T* Receiver(const std::string& zones) {
    T* receiver = engine::GameObject::Create("Receiver")->AddComponent<T>();
    receiver->ActivationTriggers = zones;
    return receiver;
  }
  static void Fire(LevelEditorBaseTrigger* zone) { zone->triggerAllReceiversAndEnemies(false); }
  // Returns the index of the new counter, not a count: the first call gives 0, and the value is
  // read as *counters[index]. The callback shares ownership of the counter, so it stays valid even
  // if the vector grows.
  int Count(const char* event) {
    auto counter = std::make_shared<int>(0);
    events->AddEventListener(event, GlobalEventManager::Callback([counter] { ++*counter; }));
    counters.push_back(counter);
    return static_cast<int>(counters.size()) - 1;
  }
  std::vector<std::shared_ptr<int>> counters;
};

TEST_F(GameplayReceiversTest, KillingRobotsByKind) {
  struct Case {
    const char* name;
    bool enemies, allies, clones, players;
    bool playerDies, allyDies, cloneDies, enemyDies;
  };
  // Each case sets one flag and expects one death, so a robot counted under two kinds would show
  // as an extra one.
  const Case cases[] = {
      {"enemies only", true, false, false, false, false, false, false, true},
      {"allies: never a player or a neutral clone", false, true, false, false, false, true, false, false},
      {"clones", false, false, true, false, false, false, true, false},
      {"players", false, false, false, true, true, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FirstPersonMover* player = Robot(Vector3{0, 0, 0});
    FirstPersonMover* ally = Robot(Vector3{2, 0, 0}, true, false);
    FirstPersonMover* clone = Robot(Vector3{4, 0, 0}, true, false);
    // This flag is all that sets the clone apart from the ally, which is made with the same
    // arguments.
    clone->IsNeutral = true;
    FirstPersonMover* enemy = Robot(Vector3{6, 0, 0}, false, false);
    auto* kill = Receiver<KillAllRobots>("");
    kill->KillEnemies = c.enemies;
    kill->KillAllies = c.allies;
    kill->KillClones = c.clones;
    kill->KillPlayers = c.players;
    step();
    kill->KillThem();
    step();
    EXPECT_EQ(!player->IsAlive(), c.playerDies);
    EXPECT_EQ(!ally->IsAlive(), c.allyDies);
    EXPECT_EQ(!clone->IsAlive(), c.cloneDies);
    EXPECT_EQ(!enemy->IsAlive(), c.enemyDies);
    // The next case builds its four robots at the same places, so these are removed at once rather
    // than left for its receiver to find.
    for (Character* robot : std::initializer_list<Character*>{player, ally, clone, enemy})
      engine::DestroyImmediate(robot->gameObject());
    engine::DestroyImmediate(kill->gameObject());
    // The tracker still refers to the player just destroyed, so it is cleared before the next case
    // makes a new one.
    tracker->SetPlayer(nullptr);
  }
}

TEST_F(GameplayReceiversTest, AnEnemyWhoseAIIsStillOffIsSparedWhenAsked) {
  FirstPersonMover* sleeping = Robot(Vector3{0, 0, 0}, false, false);
  auto* kill = Receiver<KillAllRobots>("");
  kill->KillEnemies = true;
  kill->IgnoreAIDisabledBots = true;
  step();
  // Without this the test would prove nothing: the robot may be spared only because its AI is off.
  ASSERT_FALSE(sleeping->IsAIEnabled());
  kill->KillThem();
  EXPECT_TRUE(sleeping->IsAlive());
}

TEST_F(GameplayReceiversTest, TheLoseReceiverEndsTheRunOnceAndOnlyInAnAdventureOrChallenge) {
  const int lost = Count(GlobalEvents::PlayerKilledWithNoClones);
  LevelEditorBaseTrigger* zone = ZoneWith("lose");
  Receiver<LevelEditorLoseChallenge>("lose");
  step();
  Fire(zone);
  Fire(zone);
  EXPECT_EQ(*counters[lost], 1) << "a second firing must not end the run (and save a score) again";

  SetMode(GameMode::Endless);
  // A new zone and receiver are needed here. The first receiver has already used up its single
  // firing, so its silence would say nothing about the mode.
  LevelEditorBaseTrigger* endless = ZoneWith("endless");
  Receiver<LevelEditorLoseChallenge>("endless");
  step();
  Fire(endless);
  EXPECT_EQ(*counters[lost], 1);
}

TEST_F(GameplayReceiversTest, TheWinReceiverWinsTheRoundOnlyInAnAdventureOrChallenge) {
  SetMode(GameMode::Endless);
  LevelEditorBaseTrigger* zone = ZoneWith("win");
  Receiver<LevelEditorWinChallenge>("win");
  step();
  Fire(zone);
  EXPECT_FALSE(flow->HasWonRound());
  SetMode(GameMode::Adventure);
  // The same receiver is fired again, so the attempt in the wrong mode must not have used it up.
  Fire(zone);
  EXPECT_TRUE(flow->HasWonRound());
}

TEST_F(GameplayReceiversTest, SkillPointsAreSetOrAddedNeverBelowZeroAndOnlyInAdventuresAndChallenges) {
  auto* data = engine::GameObject::Create("GameData")->AddComponent<GameDataManager>();
  auto* setter = Receiver<LevelEditorSkillPointSetter>("");
  data->SetAvailableSkillPoints(3);
  // Adding -5 to 3 would give -2, which has to be held at 0.
  setter->SkillPoints = -5;
  setter->IsAddition = true;
  setter->SetSkillPoints();
  EXPECT_EQ(data->GetAvailableSkillPoints(), 0);
  setter->SkillPoints = 4;
  setter->IsAddition = false;
  setter->SetSkillPoints();
  EXPECT_EQ(data->GetAvailableSkillPoints(), 4);
  SetMode(GameMode::Endless);  // its own record
  data->SetAvailableSkillPoints(2);
  // The setter still works as a plain set, so the 2 would become 9 if the mode were not checked.
  setter->SkillPoints = 9;
  setter->SetSkillPoints();
  EXPECT_EQ(data->GetAvailableSkillPoints(), 2);
}

TEST_F(GameplayReceiversTest, ThreeZonesFiringInOneFrameShowOneScreenEffect) {
  auto* ui = engine::GameObject::Create("UIRoot")->AddComponent<GameUIRoot>();
  ui->InstantiatedUIObject = engine::GameObject::Create("Spawned")->transform();
  const engine::Template effect("Tests/ScreenFlash", [](engine::GameObject&, const engine::TemplateValues&) {});
  // One spawner listens to all three zones, so the limit is tested on a single object receiving
  // three firings in one frame.
  auto* spawner = Receiver<UIVFXSpawner>("a,b,c");
  spawner->UITemplate = &effect;
  spawner->ScaleMultiplier = 2.0f;
  LevelEditorBaseTrigger* zones[] = {ZoneWith("a"), ZoneWith("b"), ZoneWith("c")};
  step();
  for (LevelEditorBaseTrigger* zone : zones) Fire(zone);
  // This is an ASSERT because the next check reads the first child. The count of one also shows
  // that the second and third firings were dropped, not queued.
  ASSERT_EQ(ui->InstantiatedUIObject->children().size(), 1u);
  EXPECT_FLOAT_EQ(ui->InstantiatedUIObject->children()[0]->GetComponent<FollowWorldTransform>()->BaseScaleMultiplier,
                  2.0f);
  // A quarter of a second is longer than the spacing, so the next firing gets through and its
  // effect is added beside the first, which is still there.
  stepSeconds(0.25);
  Fire(zones[0]);
  EXPECT_EQ(ui->InstantiatedUIObject->children().size(), 2u);
}

TEST_F(GameplayReceiversTest, TheMusicDropdownBelongsToTheTrackFieldOnly) {
  auto* music = Receiver<LevelEditorPlayMusic>("");
  EXPECT_TRUE(music->HasDropDownForValue("MusicTrack"));
  EXPECT_FALSE(music->ShouldShowDropdownOptions("LoopMusic"));
  EXPECT_NO_THROW(music->GetDropdownOptions("MusicTrack"));
  // The exception is caught by hand because its message is compared as well as its type.
  // ADD_FAILURE reports the case where nothing is thrown.
  try {
    music->GetDropdownOptions("LoopMusic");
    ADD_FAILURE() << "no error for another field";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "Unknown fieldName: LoopMusic");
  }
}

// Makes a loose piece that is ready to be collected. Gravity is off so that it stays where it is
// put while frames pass. The Ref it returns tests false once the piece has been destroyed, where a
// raw pointer would be left dangling.
engine::Ref<GarbageTarget> GarbagePiece(const Vector3& at) {
  engine::GameObject* object = engine::GameObject::Create("Piece");
  object->transform()->SetPosition(at);
  object->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
  auto* target = object->AddComponent<GarbageTarget>();
  target->MarkReadyToCollect();
  return engine::Ref<GarbageTarget>(target);
}

TEST_F(GameplayReceiversTest, TheCleanAreaRemovesGarbageInsideItsBoxGrownByHalfAUnitOrAllOfIt) {
  engine::GameObject::Create("Garbage")->AddComponent<GarbageManager>();
  auto* cleaner = Receiver<GarbageCleanArea>("");
  engine::GameObject* volume = engine::GameObject::Create("Volume");
  auto* box = volume->AddComponent<engine::BoxCollider>();
  box->SetSize(Vector3{4, 4, 4});
  box->SetIsTrigger(true);
  // The cleaner has to work with a volume that is switched off, and leave it switched off again
  // afterwards.
  volume->SetActive(false);
  cleaner->BoxCollider = box;
  cleaner->OnlyInsideBox = true;
  const auto inside = GarbagePiece(Vector3{0, 0, 0});
  // The box reaches 2 units from its centre and counts as 2.5, so a piece at 2.45 is just inside
  // the grown box.
  const auto justOutside = GarbagePiece(Vector3{2.45f, 0, 0});
  const auto farAway = GarbagePiece(Vector3{10, 0, 0});
  step();
  cleaner->CleanUpGarbage();
  step();
  EXPECT_FALSE(inside);
  EXPECT_FALSE(justOutside) << "the box counts half a unit larger on every side";
  // This is an ASSERT because the second half of the test reads the state of this same piece.
  ASSERT_TRUE(farAway);
  EXPECT_FALSE(volume->activeSelf()) << "the volume is switched on only while cleaning";

  // The piece 10 units away is now covered too, but it is only marked to go once out of sight, so
  // it still exists and its state can be read.
  cleaner->OnlyInsideBox = false;
  cleaner->DestroyWhenOutOfSight = true;
  cleaner->CleanUpGarbage();
  EXPECT_EQ(farAway->State, GarbageState::DestroyWhenOutOfSight);
}

TEST_F(GameplayReceiversTest, ThePusherSpeedsUpRobotsAndLoosePiecesAlongItsForward) {
  engine::GameObject::Create("Garbage")->AddComponent<GarbageManager>();
  const auto piece = GarbagePiece(Vector3{0, 5, 0});
  auto* pusher = Receiver<WorldImpactCharacterPusher>("");
  pusher->VelocityToAdd = 3.0f;
  // A turn of 90 degrees about the vertical axis swings forward from +z to +x, so a push of 3 must
  // appear as x = 3 and z = 0.
  pusher->transform()->SetEulerAngles(Vector3{0, 90, 0});
  step();
  pusher->pushAllActiveCharacters();
  // The velocity is read without another step, so it is just what the pusher added to a piece at
  // rest.
  const Vector3 velocity = piece->GetComponent<engine::Rigidbody>()->velocity();
  EXPECT_NEAR(velocity.x, 3.0f, 1e-4f);
  EXPECT_NEAR(velocity.z, 0.0f, 1e-4f);
}

}  // namespace
