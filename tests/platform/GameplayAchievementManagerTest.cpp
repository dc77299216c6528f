/*
 * Drives achievements from the gameplay side and follows them to the manager, the event system and
 * the games service. The fixture builds an event manager, a character tracker and the achievement
 * manager, and the tests add achievements to the manager's public list, then raise events or kill
 * robots. Kinds that listen to events must be configured and listed before the manager is
 * initialised, since that is when they subscribe. Tests with a service use an in-memory client
 * that holds its answers until released, so each answer arrives at a chosen moment. The last test
 * reads the shipped definitions instead.
 */
#include "platform/GameplayAchievementManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>

#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/persistence/ExperimentalBranchManager.h"
#include "engine/LogCapture.h"
#include "engine/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/testing/EngineFixture.h"
#include "platform/GooglePlayManager.h"
#include "platform/MobileServicesManager.h"
#include "platform/achievements/AchievementKinds.h"
#include "robots/Character.h"
#include "robots/CharacterTracker.h"
#include "tests/platform/AchievementsKit.h"

namespace {

using achievementskit::Simple;

class AchievementsTest : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    events = engine::GameObject::Create("Events")->AddComponent<GlobalEventManager>();
    tracker = engine::GameObject::Create("Tracker")->AddComponent<CharacterTracker>();
    manager = engine::GameObject::Create("Achievements")->AddComponent<GameplayAchievementManager>();
  }
  // The base tear-down runs while a service installed by the test is still in place; the static
  // service settings are put back only afterwards.
  void TearDown() override {
    EngineFixture::TearDown();
    MobileServicesManager::ForceNullImplementation = true;
    MobileServicesManager::SetImplementation(nullptr);
  }

  // The manager's list holds the shared owner and the caller gets a plain pointer, to be used
  // while the entry is in the list. The service's id is derived from the local one: "kills"
  // becomes "gpgs_kills", the key the tests look up in the client.
  template <class K>
  K* Add(const std::string& id) {
    auto achievement = std::make_shared<K>();
    achievement->AchievementID = id;
    achievement->Name = id;
    achievement->GPGSAchievementID = "gpgs_" + id;
    manager->Achievements.push_back(achievement);
    return achievement.get();
  }
  Character* Robot(bool playerTeam = false) {
    auto* robot = engine::GameObject::Create("Robot")->AddComponent<Character>();
    // The team is set before the tracker learns of the robot, so it is never tracked on the wrong
    // side.
    robot->IsPlayerTeam = playerTeam;
    tracker->TrackLivingCharacter(robot);
    return robot;
  }
  // The player is a living robot on the player's team that is also named to the tracker as the
  // main player; kill achievements compare the killer with that one.
  Character* Player() {
    Character* player = Robot(true);
    tracker->SetPlayer(player);
    return player;
  }
  int Progress(const std::string& id) const { return manager->GetProgress(id); }

  GlobalEventManager* events = nullptr;
  CharacterTracker* tracker = nullptr;
  GameplayAchievementManager* manager = nullptr;
};

TEST_F(AchievementsTest, TheFractionCountsOnlyThisPlatformsListAndNotWhatWaitsForChapter5) {
  auto* notOnMobile = Add<SimpleEventAchievement>("notOnMobile");
  notOnMobile->IsAvailableOnConsoles = false;
  auto* chapter5 = Add<SimpleEventAchievement>("chapter5");
  chapter5->IsHiddenUntilChapter5Released = true;
  auto* done = Add<SimpleEventAchievement>("done");
  Add<SimpleEventAchievement>("open");
  for (GameplayAchievement* a : {static_cast<GameplayAchievement*>(notOnMobile),
                                 static_cast<GameplayAchievement*>(chapter5), static_cast<GameplayAchievement*>(done)})
    a->CompleteThisAchievement(true);
  // Three are complete but only "done" and "open" count, so the fraction is 1 of 2. The list below
  // has three entries, as the chapter 5 one is left out of the fraction but still listed.
  EXPECT_FLOAT_EQ(manager->GetFractionOfAchievementsCompleted(), 0.5f);
  EXPECT_EQ(manager->GetAllAchievements().size(), 3u) << "the one not on mobile is not listed";

  // With nothing to count the divisor would be zero; the answer must be a plain 0 and not a NaN.
  manager->Achievements.clear();
  EXPECT_FLOAT_EQ(manager->GetFractionOfAchievementsCompleted(), 0.0f) << "none counted";
}

TEST_F(AchievementsTest, ProgressCompletesOnceAtTheTargetAndReachesTheService) {
  auto client = std::make_shared<services::playgames::InMemoryPlayGamesClient>("Ada", "");
  // With answers held, signing in takes two steps: the request is queued by Authenticate and
  // answered by Release. The client is signed in before the manager is built on it, and the second
  // Release below answers what Init asked.
  client->HoldAnswers = true;
  client->Authenticate(false, nullptr);
  client->Release();
  auto google = std::make_shared<GooglePlayManager>(client);
  MobileServicesManager::ForceNullImplementation = false;
  MobileServicesManager::SetImplementation(google);
  google->Init();
  client->Release();

  auto* kills = Add<KillEnemiesWithWeaponAchievement>("kills");
  kills->TargetProgress = 3;
  engine::LogCapture log(true);
  // Four steps against a target of 3: the third completes the achievement, the fourth raises the
  // progress to 4 without completing it a second time.
  for (int i = 0; i < 4; ++i) kills->IncreaseProgress();
  client->Release();
  EXPECT_EQ(Progress("kills"), 4);
  std::size_t completions = 0;
  // Each comparison adds 0 or 1, so the sum is the number of log entries with exactly this text.
  for (const engine::LogEntry& e : log.entries()) completions += e.message == "Achievement complete!!! kills";
  EXPECT_EQ(completions, 1u);
  EXPECT_EQ(manager->GetNewAchievementIDs(), std::vector<std::string>{"kills"});
  EXPECT_TRUE(client->Achievements["gpgs_kills"].IsCompleted);

  // Storing 1 against the target of 3 makes the achievement incomplete again, so completion
  // follows the stored progress and is not kept on its own.
  manager->SetAchievementProgress(*kills, 1, false);
  EXPECT_FALSE(kills->IsComplete()) << "a lower value is stored as given";
}

TEST_F(AchievementsTest, ASilentCompletionIsNewAndAnnouncedButSentNowhere) {
  auto* logo = Add<SimpleEventAchievement>("logo");
  int announced = 0;
  events->AddEventListener(GlobalEvents::AchievementCompleted,
                           GlobalEventManager::Callback([&announced] { ++announced; }));
  // The argument asks for a silent completion. The event still goes out once and the id still
  // joins the new ones, until it is cleared by name.
  logo->CompleteThisAchievement(true);
  EXPECT_EQ(announced, 1);
  EXPECT_TRUE(manager->IsAchievementNew("logo"));
  EXPECT_TRUE(manager->HasNewAchievements());
  manager->ClearNewAchievementID("logo");
  EXPECT_FALSE(manager->HasNewAchievements());
}

TEST_F(AchievementsTest, UnknownIdsAnswerNothingAndLookUpsBeforeStartRaise) {
  // Neither a frame nor Initialize has run, so the direct look-up throws. The questions below,
  // asked at the same moment with an unknown id, answer false, an empty name and zero.
  EXPECT_THROW((void)manager->GetAchievement("logo"), std::logic_error);
  EXPECT_FALSE(manager->HasUnlockedAchievement("nope"));
  EXPECT_EQ(manager->GetAchievementName("nope"), "");
  EXPECT_EQ(manager->GetProgress("nope"), 0);
}

TEST_F(AchievementsTest, MonitoringStopsTheFrameAfterCompletion) {
  auto* logo = Add<SimpleEventAchievement>("logo");
  // Set before Initialize, which subscribes the achievement. The first event dispatched below
  // carries another value, so it must pass without effect.
  logo->TargetEvent = SimpleAchievementEvent::ClickedVornakLogo;
  manager->Initialize();
  EXPECT_TRUE(logo->_hasAddedEventListeners);
  events->Dispatch(GlobalEvents::SimpleAchivementEvent, SimpleAchievementEvent::ClickedOmbreltButton);
  EXPECT_FALSE(logo->IsComplete());
  events->Dispatch(GlobalEvents::SimpleAchivementEvent, SimpleAchievementEvent::ClickedVornakLogo);
  EXPECT_TRUE(logo->IsComplete());
  EXPECT_TRUE(logo->_hasAddedEventListeners) << "not inside the dispatch that completed it";
  // The listeners are removed on the next frame, so the list being walked by a dispatch is not
  // changed from inside it.
  step();
  EXPECT_FALSE(logo->_hasAddedEventListeners);
  EXPECT_EQ(manager->GetAchievement("logo"), logo);
}

TEST_F(AchievementsTest, OneAttackManyDeathsCountsKillsOfOneAttackAndNeverLasers) {
  auto* many = Add<OneAttackManyDeathsAchievement>("many");
  many->NumDeaths = 2;
  manager->Initialize();
  Character* player = Player();
  // Attack 7 and attack 8 each have one kill here, two in total but not two by the same attack.
  // The laser and the kill without a killer both carry id 8 and add nothing, so the last sword
  // kill is the second of attack 8 and reaches the target.
  Robot()->Kill(player, DamageSourceType::Sword, 7);
  Robot()->Kill(player, DamageSourceType::Sword, 8);
  EXPECT_FALSE(many->IsComplete());
  Robot()->Kill(player, DamageSourceType::Laser, 8);
  EXPECT_FALSE(many->IsComplete()) << "a laser kill never counts";
  Robot()->Kill(nullptr, DamageSourceType::Sword, 8);
  EXPECT_FALSE(many->IsComplete()) << "not the main player's kill";
  Robot()->Kill(player, DamageSourceType::Sword, 8);
  EXPECT_TRUE(many->IsComplete());
}

TEST_F(AchievementsTest, GarbageStrikesCountOnlyAttacksThatKilledNoRobot) {
  auto* garbage = Add<HitGarbageOnGroundAchievement>("garbage");
  garbage->NumAttackIDsToTrigger = 3;
  // Far longer than the test, which steps no frame, so the collected strikes are not reset between
  // the events.
  garbage->WaitBeforeResettingAttackIDs = 10.0f;
  manager->Initialize();
  Character* player = Player();
  events->Dispatch<int>(GlobalEvents::PlayerAttackedGarbage, 1);
  events->Dispatch<int>(GlobalEvents::PlayerAttackedGarbage, 2);
  Robot()->Kill(player, DamageSourceType::Sword, 2);  // strike 2 killed a robot afterwards
  events->Dispatch<int>(GlobalEvents::PlayerAttackedGarbage, 3);
  // Strike 2 stays excluded when it is reported again after its kill. Strikes 1 and 3 make two,
  // and strike 4 is the third that completes the achievement.
  events->Dispatch<int>(GlobalEvents::PlayerAttackedGarbage, 2);
  EXPECT_FALSE(garbage->IsComplete());
  events->Dispatch<int>(GlobalEvents::PlayerAttackedGarbage, 4);
  EXPECT_TRUE(garbage->IsComplete());
}

TEST_F(AchievementsTest, TheCloudCopyPushesLocalCompletionsAndTakesTheServicesSilently) {
  auto client = std::make_shared<services::playgames::InMemoryPlayGamesClient>("Ada", "");
  client->HoldAnswers = true;
  client->Authenticate(false, nullptr);
  client->Release();
  client->Achievements["gpgs_remote"] = {"gpgs_remote", true};
  GooglePlayAchievementsManager service(client);
  auto* local = Add<SimpleEventAchievement>("local");
  auto* remote = Add<SimpleEventAchievement>("remote");
  auto* hidden = Add<SimpleEventAchievement>("hidden");
  hidden->IsHiddenUntilMultiplayerIsAvailable = true;
  // Completed silently, so the service has not heard of it yet; its arrival below is the work of
  // the update alone.
  local->CompleteThisAchievement(true);
  hidden->CompleteThisAchievement(true);
  service.UpdateCloudAchievementsToLocal();
  // An answer can lead to a further request, so the release is repeated until a round has nothing
  // left to deliver.
  while (client->Release() > 0) {
  }
  EXPECT_TRUE(client->Achievements["gpgs_local"].IsCompleted);
  EXPECT_TRUE(remote->IsComplete());
  EXPECT_EQ(client->Achievements.count("gpgs_hidden"), 0u) << "not offered on mobile: never sent";
}

TEST_F(AchievementsTest, TheShippedListHasEveryKindAndTheStoryOnInsane) {
  std::vector<std::string> errors;
  const std::optional<std::string> text = engine::Resources::TryLoadText(GameplayAchievementManager::DefaultPath);
  ASSERT_TRUE(text.has_value());
  const auto list = GameplayAchievementManager::ParseDefinitions(*text, errors);
  // The message after the check is evaluated only when the check fails, and then the list has a
  // first entry.
  EXPECT_TRUE(errors.empty()) << errors.front();
  EXPECT_GE(list.size(), 30u);
  std::set<std::string> kinds;
  std::set<std::string> ids;
  for (const auto& achievement : list) {
    // The pointer is dereferenced so that typeid names the object's own class and not the base
    // class of the list.
    kinds.insert(typeid(*achievement).name());
    EXPECT_TRUE(ids.insert(achievement->AchievementID).second) << achievement->AchievementID;
    EXPECT_TRUE(engine::Resources::TryLoadBytes(achievement->Image).has_value()) << achievement->Image;
  }
  EXPECT_EQ(kinds.size(), 20u);
  EXPECT_EQ(ids.count("beatChap5OnInsane"), 1u);

  // The error list is the one already used above and still empty, so 2 means one error for each
  // broken entry: an unknown kind, and a known kind without an id. Neither yields an achievement.
  const auto broken = GameplayAchievementManager::ParseDefinitions(
      R"([{"Kind":"Nope","AchievementID":"x"},{"Kind":"KillCloneAchievement"}])", errors);
  EXPECT_TRUE(broken.empty());
  EXPECT_EQ(errors.size(), 2u);
}

}  // namespace
