/*
 * Runs the advert robot through its two jobs, offering a clone and walking to the player to show
 * an advert, and checks when each may happen. Game events drive the manager: GameRestarted comes
 * first in the tests that use the robot, CloneActivated may bring an offer, and LevelDefeated
 * counts the current mode's cooldown down. The robot's own state then decides whether the lift and
 * the upgrade station are held. The last test needs no robot and follows an advert from loading to
 * showing.
 */
#include "platform/ArpuManager.h"

#include <gtest/gtest.h>

#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "engine/core/GameObject.h"
#include "flow/CloneManager.h"
#include "flow/GameFlowManager.h"
#include "platform/AdsManager.h"
#include "platform/Arpu.h"
#include "robots/Character.h"
#include "robots/CharacterTracker.h"
#include "tests/core/persistence/PersistenceFixture.h"

namespace {

class ArpuManagerTest : public PersistenceFixture {
 protected:
  void SetUp() override {
    PersistenceFixture::SetUp();
    repository = MakeRepository(true);
    flow = engine::GameObject::Create("Flow")->AddComponent<GameFlowManager>();
    flow->SetCurrentGameMode(GameMode::Endless);
    clones = engine::GameObject::Create("Clones")->AddComponent<CloneManager>();
    tracker = engine::GameObject::Create("Tracker")->AddComponent<CharacterTracker>();
    player = engine::GameObject::Create("Player")->AddComponent<Character>();
    tracker->SetPlayer(player);
    // Filled through a local pointer because the member of the same name points to const data and
    // could not be written through.
    auto data = std::make_shared<ArpuData>();
    data->OfferCloneCooldown = 2;
    data->NumberOfHitsToShowAd = 3;
    data->AdsCooldown = 120.0f;
    this->data = data;
    engine::GameObject* spots = engine::GameObject::Create("Spots");
    spot = spots->AddComponent<ArpuSpot>();
    idle = engine::GameObject::Create("Idle", spots->transform())->transform();
    idle->SetPosition({0, 1, 10});
    spot->IdleSpot.SpotTransform = idle;
    spot->OfferCloneSpot.SpotTransform = idle;
    // The manager's template, data and spot are set before the step below, in which it starts and
    // takes its cooldown of 120 from the data.
    manager = engine::GameObject::Create("ArpuManager")->AddComponent<ArpuManager>();
    manager->arpuTemplate = &ArpuManager::MakeShippedArpu;
    manager->arpuData = data;
    manager->arpuSpot = spot;
    step();
  }
  int Cooldown(GameMode mode) {
    const auto& entries = manager->adsSaveData.CurrentCloneCooldowns;
    const auto found = entries.find(static_cast<int>(mode));
    // -1 stands for a mode with no record yet, which keeps it apart from a cooldown that has run
    // down to 0.
    return found != entries.end() ? found->second : -1;
  }
  void Dispatch(const char* name) { events->Dispatch(name); }

  DataRepository* repository = nullptr;
  GameFlowManager* flow = nullptr;
  CloneManager* clones = nullptr;
  CharacterTracker* tracker = nullptr;
  Character* player = nullptr;
  std::shared_ptr<const ArpuData> data;
  ArpuSpot* spot = nullptr;
  engine::Transform* idle = nullptr;
  ArpuManager* manager = nullptr;
};

TEST_F(ArpuManagerTest, TheFirstLastCloneOfAModeGetsAnOfferThenWaitsForWonLevels) {
  EXPECT_FLOAT_EQ(manager->adsSaveData.AdsCooldown, 120.0f) << "an unset cooldown takes the robot's";
  Dispatch(GlobalEvents::GameRestarted);
  ASSERT_NE(manager->arpu.get(), nullptr);
  Dispatch(GlobalEvents::CloneActivated);  // no clones left
  EXPECT_EQ(manager->arpu->State, ArpuState::OfferClone);
  EXPECT_EQ(Cooldown(GameMode::Endless), 2);
  // Put back to Idle by hand, so that a second offer would show up as a change of state.
  manager->arpu->ChangeState(ArpuState::Idle);
  Dispatch(GlobalEvents::CloneActivated);
  EXPECT_EQ(manager->arpu->State, ArpuState::Idle) << "the cooldown holds the next offer";
  // Three wins against a cooldown of 2 go 2, 1, 0 and then stay at 0.
  Dispatch(GlobalEvents::LevelDefeated);
  Dispatch(GlobalEvents::LevelDefeated);
  Dispatch(GlobalEvents::LevelDefeated);
  EXPECT_EQ(Cooldown(GameMode::Endless), 0) << "never below 0";
  Dispatch(GlobalEvents::CloneActivated);
  EXPECT_EQ(manager->arpu->State, ArpuState::OfferClone);
  EXPECT_EQ(
      repository->saveDataContainer->GetAdsSaveData().CurrentCloneCooldowns.at(static_cast<int>(GameMode::Endless)), 2)
      << "the record is in the save container";

  // Challenge has no record before this win and gets one at 0, while Endless keeps the 2 from its
  // latest offer.
  flow->SetCurrentGameMode(GameMode::Challenge);
  Dispatch(GlobalEvents::LevelDefeated);
  EXPECT_EQ(Cooldown(GameMode::Challenge), 0) << "modes count apart";
  EXPECT_EQ(Cooldown(GameMode::Endless), 2);
}

TEST_F(ArpuManagerTest, EnoughHitsSendTheRobotToThePlayerAndItBlocksTheLiftAndStation) {
  Dispatch(GlobalEvents::GameRestarted);
  Arpu* robot = manager->arpu.get();
  ASSERT_NE(robot, nullptr);
  // Three counted hits are needed. The first counts 1, the next falls into the bounce and is
  // ignored, and the two after the waits count 2 and 3; the third sends the robot off and sets the
  // count back to 0.
  robot->HandleArpuHit({1, 0, 0});
  EXPECT_EQ(robot->currentNumberOfHits, 1);
  EXPECT_FALSE(robot->IsActive) << "bouncing";
  robot->HandleArpuHit({1, 0, 0});
  EXPECT_EQ(robot->currentNumberOfHits, 1) << "a hit during a bounce is not counted";
  stepSeconds(1.2);
  robot->HandleArpuHit({1, 0, 0});
  stepSeconds(1.2);
  robot->HandleArpuHit({1, 0, 0});
  EXPECT_EQ(robot->State, ArpuState::MovingToPlayer);
  EXPECT_EQ(robot->currentNumberOfHits, 0);
  EXPECT_TRUE(ArpuManager::ShouldBlockLift());
  EXPECT_TRUE(ArpuManager::ShouldBlockUpgradeStation());
  // The robot is still on its way to the player, so the change of mode alone has to release the
  // lift.
  flow->SetCurrentGameMode(GameMode::MultiplayerDuel);
  EXPECT_FALSE(ArpuManager::ShouldBlockLift()) << "outside the valid modes nothing is held";
}

TEST_F(ArpuManagerTest, AWalkToThePlayerEndsWithTheTabletPanelAndAReturnToIdle) {
  Dispatch(GlobalEvents::GameRestarted);
  Arpu* robot = manager->arpu.get();
  // Two units beyond the idle spot at z = 10, so the walk fits into the three seconds given below.
  player->transform()->SetPosition({0, 0, 12});
  int started = 0;
  int finished = 0;
  events->AddEventListener(GlobalEvents::ArpuStartShowingAd, GlobalEventManager::Callback([&] { ++started; }));
  events->AddEventListener(GlobalEvents::ArpuFinishedShowingAd, GlobalEventManager::Callback([&] { ++finished; }));
  robot->ChangeState(ArpuState::MovingToPlayer);
  stepSeconds(3.0);
  EXPECT_EQ(started, 1);
  EXPECT_EQ(robot->State, ArpuState::ShowingAd);
  ASSERT_TRUE(robot->ArpuTablet->isShowingAd) << "no advert network: the robot's own panel";
  // The panel's time has to run out before its button is pressed. The finished event comes with
  // the press itself, but the robot is back in Idle only after the camera has had cameraMoveTime
  // to return.
  stepSeconds(data->DefaultAdTime + 0.5f);
  robot->ArpuTablet->HideAdButton_OnClicked();
  EXPECT_EQ(finished, 1);
  stepSeconds(robot->cameraMoveTime + 0.2f);
  EXPECT_EQ(robot->State, ArpuState::Idle);
  EXPECT_FLOAT_EQ(manager->adsSaveData.AdsCooldown, 120.0f);
}

TEST_F(ArpuManagerTest, NoAdvertIsEverShownUntilTheNetworkLoadedAUnit) {
  auto* loader = engine::GameObject::Create("AdLoader")->AddComponent<AdLoader>();
  auto* adverts = engine::GameObject::Create("Ads")->AddComponent<AdsManager>();
  adverts->adLoader = loader;
  EXPECT_EQ(AdsManager::Instance(), adverts);
  EXPECT_FALSE(adverts->ShowAd(AdType::Reward)) << "the network never started: no records";
  // Initialize creates the advert records, so RewardAd may be read only after it. A record alone
  // is not enough to show: the loaded report marks one unit ready, and a successful ShowAd takes
  // that mark away again.
  loader->Initialize();
  EXPECT_EQ(loader->RewardAd->ID, "Rewarded_Android");
  EXPECT_FALSE(adverts->ShowAd(AdType::Interstitial));
  loader->OnAdNetworkAdLoaded("Rewarded_Android");
  EXPECT_TRUE(adverts->ShowAd(AdType::Reward));
  EXPECT_FALSE(adverts->ShowAd(AdType::Reward)) << "the mark is used up";
}

}  // namespace
