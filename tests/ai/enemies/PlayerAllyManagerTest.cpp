// The story's two escaped humans: spawning either at its outside-arena
// point with its stored identity and upgrades, respawning only the one that
// is missing, telling the ally apart from the main player, clearing both at
// clean-up outside multiplayer, and the ally copying other robots' emotes a
// second later in the third chapter only.
#include "ai/enemies/PlayerAllyManager.h"

#include <gtest/gtest.h>

#include "ai/controllers/AIController.h"
#include "ai/enemies/EnemyFactory.h"
#include "ai/enemies/EnemyTemplates.h"
#include "arena/OutsideArenaSpawnPoint.h"
#include "combat/upgrades/UpgradeCollection.h"
#include "core/GlobalEvents.h"
#include "core/persistence/records/MetagameData.h"
#include "engine/Log.h"
#include "engine/LogCapture.h"
#include "engine/Paths.h"
#include "engine/core/GameObject.h"
#include "flow/progression/MetagameProgressManager.h"
#include "modes/EmoteManager.h"
#include "robots/RobotTemplates.h"
#include "story/cutscenes/CutSceneManager.h"
#include "tests/levels/LevelRobotsFixture.h"
#include "ui/root/GameUIRoot.h"
#include "ui/widgets/FollowWorldPosition.h"
#include "ui/widgets/StoryAllyNameTag.h"
#include "voxels/bodyparts/DamageSourceType.h"

using engine::Vector3;

namespace {

// Sets the story in its third chapter with both escaped humans stored and a spawn point for each,
// but spawns neither. Tests call SpawnBoth() or drive the manager themselves.
class PlayerAllyManagerTest : public LevelRobotsFixture {
 protected:
  // Works from the ground up: content path and robot templates, then the managers, then the story
  // state and the stored humans, and the spawn points last. The closing step lets all of these
  // start before a test spawns anyone.
  void SetUp() override {
    LevelRobotsFixture::SetUp();
    engine::Paths::SetContentPath(VORNAK_CONTENT_DIR_DEFAULT);
    RobotTemplates::Register();
    progress = engine::GameObject::Create("Progress")->AddComponent<MetagameProgressManager>();
    allies = engine::GameObject::Create("Allies")->AddComponent<PlayerAllyManager>();
    allies->Initialize();
    // The director that builds a respawned human at its point.
    engine::GameObject::Create("CutSceneManager")->AddComponent<CutSceneManager>();
    emotes = engine::GameObject::Create("Emotes")->AddComponent<EmoteManager>();
    // Emotes are named by their place in this list. The entry at 0 is a blank one, and the tests
    // play 1 and 2. A robot that plays nothing reads -1.
    emotes->Emotes = {EmoteDefinition{}, EmoteDefinition{"Wave", false, false}, EmoteDefinition{"Bow", false, false}};
    flow->SetCurrentGameMode(GameMode::Story);
    progress->SetProgress(MetagameProgress::P5_DestroyedAlphaCentauri);  // chapter 3
    Human(progress->GetFirstEscapedHumanData(), "Ada", "Stone", {{UpgradeType::Jetpack, 1}});
    Human(progress->GetSecondEscapedHumanData(), "Bo", "Reed", {{UpgradeType::Armor, 2}});
    firstPoint = Point("FirstPoint", true, Vector3{-4, 0, 0});
    secondPoint = Point("SecondPoint", false, Vector3{4, 0, 0});
    step();
  }
  // Writes straight into the stored progress record through the reference, so the manager later
  // finds the name and the upgrades where it looks for them.
  static void Human(EscapedHumanData& human, const char* first, const char* last, std::map<UpgradeType, int> upgrades) {
    human.HumanFacts->FirstName = first;
    human.HumanFacts->LastName = last;
    human.HumanFacts->Age = 30;
    human.Upgrades = std::move(upgrades);
  }
  // Each point serves exactly one of the two humans, since the second flag is the opposite of the
  // first. The spot is a child of a point at the origin, so its local position is also its world
  // position: the first human appears at (-4, 0, 1).
  OutsideArenaSpawnPoint* Point(const char* name, bool first, const Vector3& at) {
    auto* point = engine::GameObject::Create(name)->AddComponent<OutsideArenaSpawnPoint>();
    point->IsFirstEscapedHuman = first;
    point->IsSecondEscapedHuman = !first;
    point->SpawnPoint = engine::GameObject::Create(std::string(name) + "Spot", point->transform())->transform();
    point->SpawnPoint->SetLocalPosition(at + Vector3{0, 0, 1});
    return point;
  }
  // Spawns the first human as the main player and the second as the ally beside him, then steps so
  // both have started. It returns nothing because the ASSERT macros need a void function.
  void SpawnBoth() {
    ASSERT_NE(allies->SpawnPreviousHuman(true, true, nullptr), nullptr);
    ASSERT_NE(allies->SpawnPreviousHuman(false, false, nullptr), nullptr);
    step();
  }
  // Gives the upgrade table a robot really uses, or null when the robot has no collection.
  static const UpgradeCollection::Table* Upgrades(FirstPersonMover* robot) {
    // The protected table through a member pointer (no cast to a type the object is not).
    struct Reader : PlayerUpgradeCollection {
      // The member is itself a pointer to a table, so the result can be compared by address with
      // the stored one. Naming it through the derived Reader is what gives access to the protected
      // member.
      static const Table* Of(const PlayerUpgradeCollection* c) { return c->*(&Reader::_upgradeLevels); }
    };
    const auto* collection = robot->GetComponent<PlayerUpgradeCollection>();
    return collection != nullptr ? Reader::Of(collection) : nullptr;
  }
  // The index is written to the robot's state before the event goes out, so a listener that looks
  // at the robot already sees the new emote.
  void Emote(FirstPersonMover* robot, int index) {
    robot->GetState()->SetActiveEmoteIndex(index);
    events->Dispatch<FirstPersonMover*>(GlobalEvents::CharacterPlayedEmote, robot);
  }
  void Wait(float seconds) { stepSeconds(seconds); }

  MetagameProgressManager* progress = nullptr;
  PlayerAllyManager* allies = nullptr;
  EmoteManager* emotes = nullptr;
  OutsideArenaSpawnPoint* firstPoint = nullptr;
  OutsideArenaSpawnPoint* secondPoint = nullptr;
};

TEST_F(PlayerAllyManagerTest, EachHumanSpawnsAtTheirPointWithTheirNameAndACopyOfTheirUpgrades) {
  SpawnBoth();
  FirstPersonMover* first = allies->GetFirstHuman();
  FirstPersonMover* second = allies->GetSecondHuman();
  EXPECT_EQ(tracker->GetPlayer(), first);
  EXPECT_FALSE(second->IsMainPlayer());
  EXPECT_FALSE(second->IsPlayerInputEnabled());
  EXPECT_NEAR((first->transform()->position() - Vector3{-4, 0, 1}).magnitude(), 0.0f, 1e-3f);
  EXPECT_NEAR((second->transform()->position() - Vector3{4, 0, 1}).magnitude(), 0.0f, 1e-3f);
  // The two robots come from the same template, and the digit at the end of the name tells them
  // apart.
  EXPECT_EQ(first->gameObject()->name().back(), '1');
  EXPECT_EQ(second->gameObject()->name().back(), '2');
  EXPECT_EQ(allies->GetHumanFullName(first), "Ada Stone");
  EXPECT_EQ(allies->GetHumanFullName(second), "Bo Reed");
  FirstPersonMover* stranger = Robot(Vector3{9, 0, 9}, true, false);
  EXPECT_EQ(allies->GetHumanFullName(stranger), "Bo Reed") << "anyone else reads as the second human";

  // The robot reads its human's upgrades from a copy: what the robot's
  // table gains is not written into the stored progress.
  const UpgradeCollection::Table* table = Upgrades(second);
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(*table, (UpgradeCollection::Table{{UpgradeType::Armor, 2}}));
  // Equal contents are not enough, so the address is compared as well: the robot must not hold the
  // stored table itself.
  EXPECT_NE(table, &progress->GetSecondEscapedHumanData().Upgrades);
  // Writes through the robot's own table on purpose. With a shared table, the new entry would turn
  // up in the stored progress on the next line.
  const_cast<UpgradeCollection::Table*>(table)->emplace(UpgradeType::Jetpack, 3);
  EXPECT_EQ(progress->GetSecondEscapedHumanData().Upgrades.count(UpgradeType::Jetpack), 0u);
}

TEST_F(PlayerAllyManagerTest, OnlyTheAllyCountsAsAStoryAllyNotTheMainPlayer) {
  SpawnBoth();
  // The first human is on the player's side as well, but he is the main player and so not an ally.
  // The last check shows that an ordinary robot is none either.
  EXPECT_FALSE(PlayerAllyManager::IsStoryModeAlly(allies->GetFirstHuman()));
  EXPECT_TRUE(PlayerAllyManager::IsStoryModeAlly(allies->GetSecondHuman()));
  EXPECT_TRUE(allies->IsFirstEscapedHuman(allies->GetFirstHuman()));
  EXPECT_FALSE(allies->IsFirstEscapedHuman(allies->GetSecondHuman()));
  EXPECT_FALSE(PlayerAllyManager::IsStoryModeAlly(Robot(Vector3{9, 0, 9}, true, false)));
}

TEST_F(PlayerAllyManagerTest, ALevelWithoutAPointForTheHumanSpawnsNoneAndSaysSo) {
  // The step after this lets the destruction take effect, so the manager searches a level that has
  // just the first human's point left.
  engine::Destroy(secondPoint->gameObject());
  step();
  // Opened before the spawn is tried, so the error lands in the capture.
  engine::LogCapture log(true);
  EXPECT_EQ(allies->SpawnPreviousHuman(false, false, nullptr), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "no outside-arena spawn point for the second escaped human"));
  EXPECT_EQ(allies->GetSecondHuman(), nullptr);
}

TEST_F(PlayerAllyManagerTest, RespawnBringsBackOnlyTheOneMissingHumanAndBuildsIt) {
  SpawnBoth();
  FirstPersonMover* first = allies->GetFirstHuman();
  FirstPersonMover* second = allies->GetSecondHuman();

  allies->RespawnAllyAt(secondPoint);  // neither missing
  step();
  EXPECT_EQ(allies->GetFirstHuman(), first);
  EXPECT_EQ(allies->GetSecondHuman(), second);

  // A dead human counts as missing even though its robot has not been destroyed.
  second->Kill(nullptr, DamageSourceType::None, -1);
  step();
  // The first human's point is triggered on purpose although the second human is the missing one.
  // The human returns at the point that fired, at x -4, and not at its own at x 4.
  firstPoint->ActivateFromTrigger("Respawn");  // a zone the point listens to fired
  step();
  FirstPersonMover* back = allies->GetSecondHuman();
  ASSERT_NE(back, nullptr);
  // A respawn makes a new robot; the dead one is not revived.
  EXPECT_NE(back, second);
  EXPECT_TRUE(back->IsAlive());
  EXPECT_EQ(allies->GetFirstHuman(), first);
  EXPECT_NEAR((back->transform()->position() - Vector3{-4, 0, 1}).magnitude(), 0.0f, 1e-3f) << "at the given point";
  // The returned human takes its old role as the ally, even on the first human's point.
  EXPECT_FALSE(back->IsMainPlayer());
  // The point builds it, then launches it into play (and starts combat).
  EXPECT_FALSE(flow->HasRoundStarted());
  stepSeconds(7.0);
  EXPECT_TRUE(flow->HasRoundStarted()) << "built and sent into play";

  // Both gone: nothing happens.
  first->Kill(nullptr, DamageSourceType::None, -1);
  back->Kill(nullptr, DamageSourceType::None, -1);
  step();
  allies->RespawnAllyAt(firstPoint);
  step();
  // Dead robots are still handed out by the getters, so unchanged pointers mean that no new robot
  // took their place.
  EXPECT_EQ(allies->GetSecondHuman(), back);
  EXPECT_EQ(allies->GetFirstHuman(), first);
}

TEST_F(PlayerAllyManagerTest, TheScheduledRespawnBringsBackOnlyAHumanThatIsGone) {
  SpawnBoth();
  FirstPersonMover* first = allies->GetFirstHuman();
  FirstPersonMover* second = allies->GetSecondHuman();
  // Shortened so that the one-second wait below runs well past the scheduled moment.
  allies->TimeBeforeAllyRespawn = 0.5f;
  allies->ScheduleRespawnOfAlly();
  Wait(1.0f);
  // The value -1 means that no respawn is pending: the schedule was used up even though nobody had
  // to be brought back.
  EXPECT_EQ(allies->GetTimeToRespawnAlly(), -1.0f);
  EXPECT_EQ(allies->GetFirstHuman(), first) << "a living human is not spawned a second time";
  EXPECT_EQ(allies->GetSecondHuman(), second);

  // Here the robot is destroyed and not just killed, which is the other way a human can be
  // missing. The getter then gives null and not a dead robot.
  engine::Destroy(second->gameObject());
  step();
  ASSERT_EQ(allies->GetSecondHuman(), nullptr) << "a destroyed robot reads as missing";
  allies->ScheduleRespawnOfAlly();
  // Stops at the first frame in which the human is back, so its position is read before it walks
  // off. The limit of 200 frames keeps a missing respawn from hanging the test.
  for (int frame = 0; frame < 200 && allies->GetSecondHuman() == nullptr; ++frame) step();
  ASSERT_NE(allies->GetSecondHuman(), nullptr);
  EXPECT_TRUE(allies->GetSecondHuman()->IsAlive());
  // Unlike a respawn through a trigger, the scheduled one uses the human's own point at x 4.
  EXPECT_NEAR((allies->GetSecondHuman()->transform()->position() - Vector3{4, 0, 1}).magnitude(), 0.0f, 0.1f)
      << "at the human's initial point";
}

TEST_F(PlayerAllyManagerTest, CleanUpDestroysBothHumansExceptInMultiplayer) {
  SpawnBoth();
  // These references turn false once their object is destroyed, so they can still be asked after
  // the clean-up. Plain pointers could not.
  engine::Ref<FirstPersonMover> first = allies->GetFirstHuman();
  engine::Ref<FirstPersonMover> second = allies->GetSecondHuman();
  // Battle royale stands for the multiplayer modes, where the same call has to leave both robots
  // alone.
  flow->SetCurrentGameMode(GameMode::BattleRoyale);
  allies->DestroyAllPlayerAllies();
  step();
  EXPECT_TRUE(first && second);
  EXPECT_EQ(allies->GetSecondHuman(), second.get());

  flow->SetCurrentGameMode(GameMode::Story);
  // On the player's side like the two humans but not one of them, so it shows that the clean-up
  // goes by identity and not by team.
  FirstPersonMover* bystander = Robot(Vector3{9, 0, 9}, true, false);
  allies->DestroyAllPlayerAllies();
  step();
  EXPECT_FALSE(first || second);
  EXPECT_EQ(allies->GetFirstHuman(), nullptr);
  EXPECT_EQ(allies->GetSecondHuman(), nullptr);
  EXPECT_TRUE(engine::Ref<FirstPersonMover>(bystander)) << "only the two humans go";
}

TEST_F(PlayerAllyManagerTest, TheAllyCopiesOtherRobotsEmotesASecondLaterInTheThirdChapterOnly) {
  SpawnBoth();
  FirstPersonMover* player = allies->GetFirstHuman();
  FirstPersonMover* ally = allies->GetSecondHuman();
  FirstPersonMover* enemy = Robot(Vector3{9, 0, 9}, false, false);
  step();
  ASSERT_EQ(tracker->GetPlayerAlly(), ally);

  Emote(enemy, 2);
  // The two waits lie on either side of the one-second delay: 0.8 is before it, and 0.8 + 0.4 =
  // 1.2 is after it.
  Wait(0.8f);
  EXPECT_EQ(ally->GetState()->ActiveEmoteIndex(), -1) << "not before a second";
  Wait(0.4f);
  EXPECT_EQ(ally->GetState()->ActiveEmoteIndex(), 2) << "an enemy's emote is copied too";

  // Cleared so that whatever shows up later must come from a new copy.
  ally->GetState()->SetActiveEmoteIndex(-1);
  Emote(ally, 1);
  // Playing the emote set the ally's own index to 1, so it is cleared again straight after the
  // event. If the event had scheduled a copy, the index would be back at 1 after the wait.
  ally->GetState()->SetActiveEmoteIndex(-1);
  Wait(1.5f);
  EXPECT_EQ(ally->GetState()->ActiveEmoteIndex(), -1) << "the ally's own emote is not copied";

  // The chapter is moved on while the robots stay the same, so the chapter alone explains why the
  // player's emote is ignored after a wait that was long enough before.
  progress->SetProgress(MetagameProgress::P7_CompletedTowerAssault);  // chapter 4
  Emote(player, 1);
  Wait(1.5f);
  EXPECT_EQ(ally->GetState()->ActiveEmoteIndex(), -1);
}

TEST_F(PlayerAllyManagerTest, TheAllySpawnedWithAMindTransferLivesInTheNewRobot) {
  // The new body is an enemy robot, so the enemy templates are registered and a factory made from
  // them is in the scene before the transfer.
  EnemyTemplates::Register();
  engine::Instantiate(EnemyFactory::MakeTemplate());
  SpawnBoth();
  engine::Transform* at = engine::GameObject::Create("AllyCheckpoint")->transform();
  at->SetPosition({0, 0, 12});
  flow->SpawnPlayerAllyWithMidnTransfer(at);
  step();
  // The manager has to point at the new robot now, since the later code asks it for the second
  // human.
  FirstPersonMover* ally = allies->GetSecondHuman();
  ASSERT_NE(ally, nullptr);
  // The old spot at (4, 0, 1) is more than 11 units from the checkpoint, so a tolerance of 1
  // cannot mistake the old body for the new one.
  EXPECT_NEAR((ally->transform()->position() - Vector3{0, 0, 12}).magnitude(), 0.0f, 1.0f) << "the new robot";
  EXPECT_EQ(ally->CharacterType, EnemyType::Swordsman5) << "no transfer stored: the default kind";
  EXPECT_TRUE(ally->IsPlayerTeam);
  EXPECT_TRUE(PlayerAllyManager::IsStoryModeAlly(ally));
}

// Both humans come from the player's robot: the one the player steers has
// no AI running, the one beside him fights with the swordsman's.
TEST_F(PlayerAllyManagerTest, TheSecondHumanFightsBesideThePlayerWithItsOwnAI) {
  // Registered before the humans are spawned, since the ally takes its AI from the swordsman's
  // template.
  EnemyTemplates::Register();
  SpawnBoth();
  FirstPersonMover* first = allies->GetFirstHuman();
  FirstPersonMover* second = allies->GetSecondHuman();
  const auto* secondAI = second->GetComponent<AIController>();
  ASSERT_NE(secondAI, nullptr);
  EXPECT_FALSE(first->IsAIEnabled()) << "the player steers the first human himself";
  EXPECT_TRUE(secondAI->enabled());
  // The component being enabled is not the whole of it: the robot's state has to say as well that
  // an AI is in control.
  EXPECT_TRUE(second->state()->IsAIControlled());
  // Stands 7 units in front of the second human and more than 10 from the first, so it is the
  // ally's nearest business.
  FirstPersonMover* enemy = Robot(Vector3{4, 0, 8}, false, false);
  stepSeconds(2.5);
  EXPECT_EQ(secondAI->GetTargetOpponentCharacter(), enemy) << "the ally takes on the enemy near it";
}

TEST_F(PlayerAllyManagerTest, NoAllyTagIsHungWhileACutsceneRuns) {
  FirstPersonMover* ally = Robot(Vector3{9, 0, 9}, true, false);
  // The flag is static and belongs to no object, so the test puts it back right after the call
  // instead of leaving it set for whatever runs next.
  CutSceneManager::SetIsInCutscene(true);
  PlayerAllyManager::CreateLevelEditorAllyNameTag(ally);
  CutSceneManager::SetIsInCutscene(false);
  EXPECT_FALSE(ally->HasNameTag());
  // The same call on the same robot now works, so the cutscene was the one thing that held the tag
  // back.
  PlayerAllyManager::CreateLevelEditorAllyNameTag(ally);
  EXPECT_TRUE(ally->HasNameTag());
}

// The manager hangs the game's own name tags under the interface: each
// human's full name in its favourite colour (hidden over the main player),
// and the plain "Ally" tag in the level editor's colour; each follows its
// robot.
TEST_F(PlayerAllyManagerTest, TagsComeFromTheGamesOwnPoolUnderTheInterface) {
  // The interface exists before the humans spawn, because their tags are hung under it.
  auto* ui = engine::GameObject::Create("UI")->AddComponent<GameUIRoot>();
  SpawnBoth();
  FirstPersonMover* ally = Robot(Vector3{9, 0, 9}, true, false);
  PlayerAllyManager::CreateLevelEditorAllyNameTag(ally);
  step();
  std::map<std::string, const StoryAllyNameTag*> tags;
  // Tags are keyed by the text they show. Two tags with the same text would fall into one entry,
  // so the count of 3 also says that the texts differ.
  for (const StoryAllyNameTag* tag : ui->gameObject()->GetComponentsInChildren<StoryAllyNameTag>())
    tags[tag->NameText->text()] = tag;
  ASSERT_EQ(tags.size(), 3u);
  ASSERT_TRUE(tags.count("Ada Stone"));
  ASSERT_TRUE(tags.count("Bo Reed"));
  // The tag of the main player exists and is merely hidden: its text object is switched off while
  // the tag itself stays in the list.
  EXPECT_FALSE(tags["Ada Stone"]->NameText->gameObject()->activeSelf()) << "over the main player";
  EXPECT_TRUE(tags["Bo Reed"]->NameText->gameObject()->activeSelf());
  ASSERT_TRUE(tags.count("Ally"));
  EXPECT_EQ(tags["Ally"]->NameText->color(), allies->LevelEditorAllyNameTagColor);
  // A human's tag has its own colour, so the level editor's colour must not reach it.
  EXPECT_NE(tags["Bo Reed"]->NameText->color(), allies->LevelEditorAllyNameTagColor);
  const auto* follower = tags["Ally"]->GetComponent<FollowWorldTransform>();
  ASSERT_NE(follower, nullptr);
  EXPECT_EQ(follower->TargetTransform(), ally->transform());
}

}  // namespace
