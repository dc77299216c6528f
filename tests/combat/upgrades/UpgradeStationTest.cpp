// The upgrade robot: who it grabs and when, the menu it opens, the finish it
// plays when the menu closes (none, welding, a clone, the repair), the
// tutorial after the release, and where it sets the player down.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "combat/upgrades/UpgradeManager.h"
#include "core/persistence/GameDataManager.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationLibrary.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/render/WorldTextRenderer.h"
#include "tests/combat/upgrades/StationFixture.h"
#include "ui/root/TutorialOverlay.h"

namespace {

using engine::Vector3;

class UpgradeStationTest : public upgradestest::StationFixture {};

TEST_F(UpgradeStationTest, UseGrabsOpensTheMenuAndABuyThatEndsThePointsWeldsAndSetsThePlayerDownInFront) {
  UpgradeStation* station = MakeStation(Vector3::zero());
  upgrades->UpgradeStation = station;
  SetPoints(1);
  step();
  PressUse(player);
  step();
  stepSeconds(double(station->CameraMoveTime_Grab) + 0.05);  // the player's camera flies to the station first
  EXPECT_EQ(station->GetGrabbedPlayer(), player);
  EXPECT_EQ(Count(GlobalEvents::PlayerGrabbedForUpgrade), 1);
  EXPECT_TRUE(menu->IsVisible());
  EXPECT_TRUE(player->IsPlayingGrabbedForUpgradeAnimation());
  EXPECT_TRUE(player->IsMovementSimulationDisabled());

  ASSERT_TRUE(upgrades->TryUpgradeAbility(Get(UpgradeType::KickUnlock), false));
  EXPECT_EQ(Level(UpgradeType::KickUnlock), 1);  // written into the current game data at once
  stepSeconds(upgrades->CloseUIDelay / 2);
  EXPECT_TRUE(menu->IsVisible());  // the menu stays open for the close delay
  stepSeconds(upgrades->CloseUIDelay);
  EXPECT_FALSE(menu->IsVisible());
  EXPECT_EQ(station->GetGrabbedPlayer(), nullptr);
  EXPECT_EQ(Count(GlobalEvents::PlayerReleasedFromUpgradeGrip), 1);
  EXPECT_EQ(player->transform()->parent(), nullptr);
  EXPECT_FALSE(player->IsPlayingGrabbedForUpgradeAnimation());
  EXPECT_FALSE(player->IsMovementSimulationDisabled());
  // In front of the robot (its forward is +z), at the distance he was held.
  EXPECT_NEAR(player->transform()->position().x, 0.0f, 1e-4f);
  EXPECT_GE(player->transform()->position().z, 0.0f);
}

TEST_F(UpgradeStationTest, ClosingWithoutBuyingReleasesWithoutAnAnimation) {
  UpgradeStation* station = MakeStation(Vector3::zero());
  upgrades->UpgradeStation = station;
  SetPoints(2);
  step();
  PressUse(player);
  step();
  ASSERT_TRUE(station->IsHoldingPlayer());
  EXPECT_FALSE(station->WillPlayUpgradeAnimation());
  menu->Hide();
  EXPECT_FALSE(station->IsHoldingPlayer());
  EXPECT_EQ(Count(GlobalEvents::PlayerReleasedFromUpgradeGrip), 1);
  EXPECT_EQ(player->transform()->parent(), nullptr);
  EXPECT_EQ(Points(), 2);
}

TEST_F(UpgradeStationTest, OfTwoCoopStationsOnlyTheHorizontallyNearestGrabs) {
  Enter(GameMode::EndlessCoop);
  UpgradeStation* far = MakeStation(Vector3(-3.0f, 0.0f, 5.0f), 1);
  UpgradeStation* near = MakeStation(Vector3(2.0f, 4.0f, 5.0f), 2);  // higher up, but nearer across the floor
  upgrades->CoopUpgradeStations = {far, near};
  step();
  PressUse(player);
  step();
  EXPECT_FALSE(far->IsHoldingPlayer());
  EXPECT_EQ(near->GetGrabbedPlayer(), player);
}

TEST_F(UpgradeStationTest, UseIsRefusedOutOfReachWithinTheWaitAfterAReleaseAndForADeadRobot) {
  UpgradeStation* station = MakeStation(Vector3::zero());
  upgrades->UpgradeStation = station;
  SetPoints(1);
  player->transform()->SetPosition(Vector3(0.0f, 0.0f, 7.0f));  // beyond MaxActivationDistance
  step();
  PressUse(player);
  EXPECT_FALSE(station->IsHoldingPlayer());
  player->transform()->SetPosition(Vector3(0.0f, 0.0f, 5.0f));
  PressUse(player);
  step();
  ASSERT_TRUE(station->IsHoldingPlayer());
  menu->Hide();
  ASSERT_FALSE(station->IsHoldingPlayer());
  stepSeconds(station->WaitBetweenGrabs / 2);
  PressUse(player);
  EXPECT_FALSE(station->IsHoldingPlayer());
  stepSeconds(station->WaitBetweenGrabs);
  PressUse(player);
  EXPECT_TRUE(station->IsHoldingPlayer());
  menu->Hide();

  stepSeconds(static_cast<double>(station->WaitBetweenGrabs) + 0.1);
  player->Kill(nullptr, DamageSourceType::None, -1);
  PressUse(player);
  EXPECT_FALSE(station->IsHoldingPlayer());
}

TEST_F(UpgradeStationTest, TheUsePromptShowsOnlyWhileThePlayerMayUseTheStation) {
  UpgradeStation* station = MakeStation(Vector3::zero());
  upgrades->UpgradeStation = station;
  step(2);
  ASSERT_NE(station->GetUsePrompt(), nullptr);
  EXPECT_TRUE(station->GetUsePrompt()->activeSelf());
  player->transform()->SetPosition(Vector3(0.0f, 0.0f, 20.0f));
  step();
  EXPECT_FALSE(station->GetUsePrompt()->activeSelf());
  // Once the round has started an ordinary station is out of use.
  player->transform()->SetPosition(Vector3(0.0f, 0.0f, 5.0f));
  flow->SetHasRoundStarted(true);
  step();
  EXPECT_FALSE(station->GetUsePrompt()->activeSelf());
  PressUse(player);
  EXPECT_FALSE(station->IsHoldingPlayer());
}

TEST_F(UpgradeStationTest, ARepairBurnsTheHeldRobotAndEndsWithTheMindInTheNewClone) {
  UpgradeStation* station = MakeStation(Vector3::zero());
  upgrades->UpgradeStation = station;
  auto* animated = engine::GameObject::Create("UpgradeRobotModel")->AddComponent<UpgradeRobotAnimator>();
  animated->UpgradeStation = station;
  FirstPersonMover* clone = nullptr;
  clones->CloneBodySpawner = [&]() -> Character* {
    clone = MakeRobot("Clone", Vector3(0.0f, 0.0f, -10.0f));
    return clone;
  };
  SetPoints(3);
  player->SetBodyPartDamaged(MechBodyPartType::LeftArm);  // a repair is offered to a damaged robot
  step();
  PressUse(player);
  step();
  ASSERT_TRUE(upgrades->TryUpgradeAbility(Get(UpgradeType::Repair), false));
  stepSeconds(static_cast<double>(upgrades->CloseUIDelay) + 0.1);  // a repair closes the menu with points left
  EXPECT_FALSE(menu->IsVisible());
  EXPECT_EQ(Points(), 2);
  ASSERT_TRUE(station->IsRepairInProgress());
  EXPECT_EQ(station->GetPlayerBeingRepaired(), player);
  EXPECT_FALSE(player->IsImmuneToDamage());

  // The repair clip's events, by the names the clip calls.
  engine::GameObject* model = animated->gameObject();
  model->SendMessage("RepairCreateRepairClone");
  ASSERT_NE(clone, nullptr);
  model->SendMessage("RepairStartFlameKilling");
  model->SendMessage("StopFlameKilling");
  model->SendMessage("RepairDropAndKillPlayer");
  EXPECT_FALSE(player->IsAlive());
  // The game flow hands the mind to the last waiting clone after its wait.
  stepSeconds(2.1);
  EXPECT_EQ(tracker->GetPlayer(), clone);
  model->SendMessage("RepairCreateAndSwitchToCloneCamera");
  EXPECT_EQ(Count(GlobalEvents::PlayerReleasedFromUpgradeGrip), 1);
  EXPECT_TRUE(station->IsRepairInProgress());
  model->SendMessage("RepairSayRepairCompleted");
  EXPECT_FALSE(station->IsRepairInProgress());
  EXPECT_EQ(station->GetPlayerBeingRepaired(), nullptr);
}

TEST_F(UpgradeStationTest, AnArmourOnlyStationOpensNoMenuAndWeldsAfterTheCloseDelay) {
  UpgradeStation* station = MakeStation(Vector3::zero());
  station->IsArmorOnly = true;
  upgrades->UpgradeStation = station;
  step();
  PressUse(player);
  step();
  stepSeconds(double(station->CameraMoveTime_Grab) + 0.05);  // the player's camera flies to the station first
  ASSERT_TRUE(station->IsHoldingPlayer());
  EXPECT_FALSE(menu->IsVisible());
  EXPECT_TRUE(station->WillPlayUpgradeAnimation());
  stepSeconds(static_cast<double>(upgrades->CloseUIDelay) + 0.1);
  EXPECT_FALSE(station->IsHoldingPlayer());
  EXPECT_EQ(Count(GlobalEvents::PlayerReleasedFromUpgradeGrip), 1);
}

TEST_F(UpgradeStationTest, ANewWeaponsTutorialShowsASecondAfterTheReleaseAndBlocksGrabsUntilThen) {
  engine::RectTransform* rootRect = root->GetComponent<engine::RectTransform>();
  root->TutorialOverlayBow = TutorialOverlay::Create(rootRect, "TutorialOverlayBow", "tutorial_overlay_bow");
  root->TutorialOverlayBow->Hide();
  UpgradeStation* station = MakeStation(Vector3::zero());
  station->WaitBetweenGrabs = 0.0f;
  upgrades->UpgradeStation = station;
  step();
  PressUse(player);
  step();
  ASSERT_TRUE(station->IsHoldingPlayer());
  events->Dispatch<UpgradeDescription*>(GlobalEvents::UpgradeCompleted, Get(UpgradeType::BowUnlock));
  EXPECT_TRUE(station->HasTutorialWaiting());
  menu->Hide();
  stepSeconds(0.5);
  PressUse(player);
  EXPECT_FALSE(station->IsHoldingPlayer());
  EXPECT_FALSE(root->TutorialOverlayBow->gameObject()->activeSelf());
  stepSeconds(0.6);
  EXPECT_TRUE(root->TutorialOverlayBow->gameObject()->activeSelf());
  EXPECT_TRUE(settings->HasSeenTutorialOverlayBow());
  EXPECT_FALSE(station->HasTutorialWaiting());

  // Seen once, never marked again.
  root->TutorialOverlayBow->OnOKClicked();
  station->ShowUpgradeSpecificTutorial(Get(UpgradeType::BowUnlock));
  EXPECT_FALSE(station->HasTutorialWaiting());
}

// The game's robot with its animator: the grab clip moves the camera and
// opens the menu, and the welding clip sets the player down.
TEST_F(UpgradeStationTest, TheAnimatedRobotOpensTheMenuFromItsGrabClipAndReleasesFromItsWeldingClip) {
  UpgradeStation* station = UpgradeStation::Create(Vector3::zero(), 0.0f);
  station->MaxActivationDistance = 6.0f;
  upgrades->UpgradeStation = station;
  SetPoints(1);
  step();
  ASSERT_NE(station->RobotAnimator.get(), nullptr);
  ASSERT_NE(station->RobotAnimator->runtimeAnimatorController(), nullptr);
  PressUse(player);
  step();
  ASSERT_TRUE(station->IsHoldingPlayer());
  EXPECT_FALSE(menu->IsVisible());                          // not before the arm is up
  stepSeconds(1.6 + double(station->CameraMoveTime_Grab));  // the arm, then the camera's flight
  ASSERT_TRUE(menu->IsVisible());
  EXPECT_EQ(player->transform()->parent(), station->PlayerHandParent.get());
  ASSERT_TRUE(upgrades->TryUpgradeAbility(Get(UpgradeType::KickUnlock), false));
  stepSeconds(static_cast<double>(upgrades->CloseUIDelay) + 0.1);
  EXPECT_FALSE(menu->IsVisible());
  EXPECT_TRUE(station->IsHoldingPlayer());  // welding
  stepSeconds(3.0);
  EXPECT_FALSE(station->IsHoldingPlayer());
  EXPECT_EQ(player->transform()->parent(), nullptr);
  EXPECT_EQ(Count(GlobalEvents::PlayerReleasedFromUpgradeGrip), 1);
  // Set down in front of the robot, on the floor where he stood.
  EXPECT_GT(player->transform()->position().z, 0.5f);
}

// The robot's sign is text standing in the world over its head, turned to a
// player in front of it: what the robot offers, and nothing while it holds
// someone.
TEST_F(UpgradeStationTest, TheSignAboveTheRobotTellsThePlayerWhatItOffers) {
  UpgradeStation* station = UpgradeStation::Create(Vector3::zero(), 0.0f);
  station->MaxActivationDistance = 6.0f;
  upgrades->UpgradeStation = station;
  engine::WorldTextRenderer* sign = station->UpgradeLabel.get();
  ASSERT_NE(sign, nullptr);
  SetPoints(1);
  step();
  EXPECT_EQ(sign->text(), "Upgrade Available!");
  EXPECT_GT(sign->glyphCount(), 0);
  EXPECT_GT(sign->transform()->position().y, 4.0f) << "above the robot's head";
  // Read looking along its forward: a player in front (+z) looks towards -z.
  EXPECT_LT(sign->transform()->forward().z, -0.99f);

  PressUse(player);
  step();
  ASSERT_TRUE(station->IsHoldingPlayer());
  EXPECT_EQ(sign->text(), "");
  EXPECT_EQ(sign->glyphCount(), 0);
  stepSeconds(1.6 + double(station->CameraMoveTime_Grab));
  ASSERT_TRUE(upgrades->TryUpgradeAbility(Get(UpgradeType::KickUnlock), false));
  stepSeconds(static_cast<double>(upgrades->CloseUIDelay) + 3.1);
  ASSERT_FALSE(station->IsHoldingPlayer());
  EXPECT_EQ(sign->text(), "Go Fight!") << "the last point is spent";

  UpgradeStation* armour = UpgradeStation::Create(Vector3(10, 0, 0), 0.0f, true);
  step();
  ASSERT_NE(armour->UpgradeLabel.get(), nullptr);
  EXPECT_EQ(armour->UpgradeLabel->text(), "Want Armor?");
}

TEST_F(UpgradeStationTest, EveryClipOfTheRobotLoadsAndCallsOnlyItsAnimatorsEvents) {
  const auto controller = engine::AnimationLibrary::LoadController("UpgradeRobot");
  ASSERT_NE(controller, nullptr);
  const std::set<std::string> events = {"ReparentPlayerCamera",
                                        "StartWelding",
                                        "StopWelding",
                                        "ReleasePlayerAfterUpgrade",
                                        "ReleasePlayerAfterClone",
                                        "RepairCreateRepairClone",
                                        "RepairStartFlameKilling",
                                        "StopFlameKilling",
                                        "RepairDropAndKillPlayer",
                                        "RepairCreateAndSwitchToCloneCamera",
                                        "RepairSayRepairCompleted"};
  std::set<std::string> called;
  for (const char* name :
       {"UpgradeRobot_Idle", "UpgradeRobot_Beckon", "UpgradeRobot_GrabPlayer", "UpgradeRobot_Holding",
        "UpgradeRobot_PerformUpgrade", "UpgradeRobot_MakeClone", "UpgradeRobot_PerformRepair"}) {
    const auto clip = engine::AnimationLibrary::LoadClip(name);
    ASSERT_NE(clip, nullptr) << name;
    for (const auto& event : clip->events()) {
      EXPECT_TRUE(events.count(event.functionName)) << name << " calls " << event.functionName;
      called.insert(event.functionName);
    }
  }
  EXPECT_EQ(called, events);
}

TEST_F(UpgradeStationTest, GameRestartForgetsTheFinishAndTheTutorials) {
  UpgradeStation* station = MakeStation(Vector3::zero());
  upgrades->UpgradeStation = station;
  step();
  PressUse(player);
  step();
  events->Dispatch<UpgradeDescription*>(GlobalEvents::UpgradeCompleted, Get(UpgradeType::BowUnlock));
  ASSERT_TRUE(station->WillPlayUpgradeAnimation());
  events->Dispatch(GlobalEvents::GameRestarted);
  EXPECT_FALSE(station->WillPlayUpgradeAnimation());
  EXPECT_FALSE(station->HasTutorialWaiting());
  EXPECT_FALSE(station->IsHoldingPlayer());
}

}  // namespace
