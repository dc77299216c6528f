// A humanoid robot's death: a hazard finishing a robot that was kicked over
// counts for the kicker, the body becomes loose garbage that keeps falling,
// the short immunity after a mind transfer is not extended by a second call,
// and a story ally's mind passes into the robot that killed it.
#include <gtest/gtest.h>

#include "ai/enemies/PlayerAllyManager.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "flow/progression/ChallengeManager.h"
#include "robots/CharacterTracker.h"
#include "story/cutscenes/CutSceneManager.h"
#include "tests/flow/progression/ChallengeRows.h"
#include "tests/robots/HumanoidFixture.h"
#include "voxels/bodyparts/DamageSourceType.h"
#include "voxels/bodyparts/GarbageTarget.h"

using engine::Vector3;

namespace {

class FallingRobot : public FirstPersonMover {
 public:
  void SetFalling(bool falling) { _isFalling = falling; }
};

class FirstPersonMoverDeathTest : public robotstest::HumanoidFixture {};

TEST_F(FirstPersonMoverDeathTest, AHazardFinishingAKickedOverRobotCountsForTheKicker) {
  struct Case {
    DamageSourceType source;
    bool falling;
    bool creditsKicker;
  };
  const Case cases[] = {
      {DamageSourceType::Lava, true, true},
      {DamageSourceType::SawBlade, true, true},
      {DamageSourceType::Lava, false, false},
      {DamageSourceType::Sword, true, false},
  };
  for (const Case& c : cases) {
    FallingRobot* kicker = Spawn<FallingRobot>({5, 0, 0});
    FallingRobot* victim = Spawn<FallingRobot>({0, 0, 0});
    victim->SendFalling({1, 0, 0}, 1.0f, 1.0f, 0.0f, kicker);
    victim->SetFalling(c.falling);
    victim->Kill(nullptr, c.source, 3);
    EXPECT_FALSE(victim->IsAlive());
    EXPECT_EQ(victim->GetKiller() == kicker, c.creditsKicker)
        << "source " << static_cast<int>(c.source) << " falling " << c.falling;
  }
}

TEST_F(FirstPersonMoverDeathTest, TheBodyFallsAsGarbageAndTheRobotLetsItGo) {
  FirstPersonMover* robot = Spawn({0, 0, 0});
  CharacterModel* model = robot->GetCharacterModel();
  ASSERT_NE(model, nullptr);
  int killed = 0;
  GlobalEventManager::Instance()->AddEventListener<Character*>(
      GlobalEvents::CharacterKilled,
      GlobalEventManager::TypedCallback<Character*>::Bind(robot, [&killed](Character*) { ++killed; }));
  robot->Kill(nullptr, DamageSourceType::Sword, 1);
  EXPECT_EQ(killed, 1);
  EXPECT_EQ(robot->GetCharacterModel(), nullptr);
  ASSERT_NE(model->transform()->parent(), robot->transform()) << "the wreck leaves the robot";
  const auto* body = model->GetComponent<engine::Rigidbody>();
  ASSERT_NE(body, nullptr);
  EXPECT_FALSE(body->isKinematic());
  const auto* garbage = model->GetComponent<GarbageTarget>();
  ASSERT_NE(garbage, nullptr);
  EXPECT_TRUE(garbage->IsInterestingGarbage);
}

TEST_F(FirstPersonMoverDeathTest, ASecondCallDoesNotExtendTheImmunityOfASecondAndAHalf) {
  FirstPersonMover* robot = Spawn({0, 0, 0});
  robot->SetImmuneToDamageForASecond();
  EXPECT_TRUE(robot->IsImmuneToDamage());
  stepSeconds(1.0);
  robot->SetImmuneToDamageForASecond();
  stepSeconds(0.4);
  EXPECT_TRUE(robot->IsImmuneToDamage());
  stepSeconds(0.2);
  EXPECT_FALSE(robot->IsImmuneToDamage()) << "1.5 s after the first call, whatever came after";
}

// The story ally's mind moves into its killer in a game whose killers take
// over minds; the player's own kill of the ally would cost one of the
// player's transfers (here there is no store of them, so none), and a
// cutscene that ignores deaths moves no mind.
TEST_F(FirstPersonMoverDeathTest, AStoryAllysMindPassesIntoTheRobotThatKilledIt) {
  auto* challenges = engine::GameObject::Create("Challenges")->AddComponent<ChallengeManager>();
  challenges->SetCurrentChallenge(challengetest::Row("Possession", [](ChallengeDefinition& c) {
    c.GameplayModifiers = {GameplayModifierType::TransferConsciousnessToKiller};
  }));
  auto* allies = engine::GameObject::Create("Allies")->AddComponent<PlayerAllyManager>();
  struct Case {
    const char* name;
    bool killedByPlayer;
    bool ignoreDeaths;
    bool transfers;
  };
  for (const Case& c : {Case{"an enemy kills the ally", false, false, true},
                        Case{"the player kills it without transfers left", true, false, false},
                        Case{"deaths are ignored", false, true, false}}) {
    FirstPersonMover* player = Spawn({20, 0, 0}, {}, {.IsPlayerTeam = true});
    CharacterTracker::Instance()->SetPlayer(player);
    FirstPersonMover* ally = Spawn({0, 0, 0}, {}, {.IsPlayerTeam = true});
    FirstPersonMover* enemy = Spawn({3, 0, 0}, {}, {.IsPlayerTeam = false});
    allies->SetSecondHumanAndCreateNametag(ally);
    CutSceneManager::SetShouldGameIgnoreCharacterDeaths(c.ignoreDeaths);
    ally->Kill(c.killedByPlayer ? static_cast<Character*>(player) : enemy, DamageSourceType::Sword, 7);
    CutSceneManager::SetShouldGameIgnoreCharacterDeaths(false);
    EXPECT_EQ(enemy->IsPlayerTeam, c.transfers) << c.name;
    EXPECT_EQ(PlayerAllyManager::IsStoryModeAlly(enemy), c.transfers) << c.name;
    for (FirstPersonMover* robot : {player, enemy})
      if (robot->IsAlive()) robot->Kill(nullptr, DamageSourceType::ScriptedKill, 8);
    step();
  }
}

}  // namespace
