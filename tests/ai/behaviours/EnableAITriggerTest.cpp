// The AI activation zone: which entries fire it (round, player, enemies,
// the mind-transfer marker), once per clone, the touched-robots death rules,
// and waking its enemies one per end of frame.
#include "ai/behaviours/EnableAITrigger.h"

#include <gtest/gtest.h>

#include <vector>

#include "ai/controllers/AISwordsmanController.h"
#include "ai/enemies/PlayerAllyManager.h"
#include "core/CacheManager.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "engine/physics/BoxCollider.h"
#include "levels/triggers/EventTriggers.h"
#include "tests/ai/AIFixture.h"
#include "voxels/bodyparts/DamageSourceType.h"

using engine::Vector3;

namespace {

// Feeds an EnableAITrigger with entries and death events by hand and reads the outcome from the AI
// controllers registered with it. The subclass makes OnTriggerEnter public, so a test can pass a
// robot's collider straight in and needs no physics contact. Body supplies the entrants and
// Waiting the sleeping enemies, and CacheManager turns a collider's transform into its Character.
// A controller has to be registered before the entry or death that is meant to wake it. Some
// wakings show at once and others need steps, so where a test calls step() is part of what it
// checks.
class TestTrigger : public EnableAITrigger {
 public:
  using EnableAITrigger::OnTriggerEnter;
};

class EnableAITriggerTest : public aitest::AIFixture {
 protected:
  // The base set-up comes first because it provides flow. The cache must exist before a test looks
  // a Character up through it. The round is marked as started because the zone turns the player
  // away before that unless WorkOutsideOfCombat is set.
  void SetUp() override {
    AIFixture::SetUp();
    engine::GameObject::Create("Caches")->AddComponent<CacheManager>();
    trigger = engine::GameObject::Create("Zone")->AddComponent<TestTrigger>();
    trigger->ZoneID = "zone";
    flow->SetHasRoundStarted(true);
    step();
  }
  // A robot with a collider of its own, and the collider.
  engine::Collider* Body(aitest::Side side, const char* name) {
    // Each robot is placed at the origin whatever the zone's position, since the entry is a direct
    // call. The collider sits on the robot's own object, which lets the character be looked up
    // from body->transform().
    aitest::KeyedRobot* robot = Robot(side, {0, 0, 0}, name);
    return robot->gameObject()->AddComponent<engine::BoxCollider>();
  }
  // An enemy whose AI waits for the zone.
  AISwordsmanController* Waiting(const char* name) {
    aitest::KeyedRobot* robot = Robot(aitest::Side::Enemy, {0, 0, 50}, name);
    auto* ai = robot->gameObject()->AddComponent<AISwordsmanController>();
    // Disabled by hand first, so that enabled() turning true can only mean something woke the
    // controller.
    ai->SetEnabled(false);
    ai->SetWaitingOnTrigger(true);
    trigger->AddControllerToActivate(ai);
    return ai;
  }
  TestTrigger* trigger = nullptr;
};

TEST_F(EnableAITriggerTest, EntriesFireByTheRulesOfRoundPlayerEnemiesAndTheMarker) {
  struct Case {
    const char* what;
    bool roundStarted, workOutsideOfCombat, ignorePlayer, enemiesCanTrigger;
    aitest::Side side;
    bool marker;
    bool fires;
  };
  const Case cases[] = {
      {"the player in combat", true, false, false, false, aitest::Side::Player, false, true},
      {"the player before the round", false, false, false, false, aitest::Side::Player, false, false},
      {"the player before the round, outside combat allowed", false, true, false, false, aitest::Side::Player, false,
       true},
      {"an enemy", true, false, false, false, aitest::Side::Enemy, false, false},
      {"an enemy when enemies may", true, false, false, true, aitest::Side::Enemy, false, true},
      {"the player ignored", true, false, true, false, aitest::Side::Player, false, false},
      {"the mind-transfer marker", true, false, false, false, aitest::Side::Enemy, true, true},
      {"the marker with the player ignored", true, false, true, false, aitest::Side::Enemy, true, false},
  };
  // The rows share one zone, so all four flags are written again for each and nothing carries
  // over. shouldActivate is asked directly, with no controller registered, to check the decision
  // alone.
  for (const Case& c : cases) {
    flow->SetHasRoundStarted(c.roundStarted);
    trigger->WorkOutsideOfCombat = c.workOutsideOfCombat;
    trigger->IgnorePlayerEntering = c.ignorePlayer;
    trigger->EnemiesCanTrigger = c.enemiesCanTrigger;
    engine::Collider* body = Body(c.side, c.what);
    const ConsciousnessTransferTriggerActivator* marker =
        c.marker ? body->gameObject()->AddComponent<ConsciousnessTransferTriggerActivator>() : nullptr;
    Character* character = CacheManager::GetCharacter(body->transform());
    // A marker row passes null for the character, so the marker has to carry the decision by
    // itself. It counts as the player: it fires although EnemiesCanTrigger is false, and
    // IgnorePlayerEntering shuts it out.
    EXPECT_EQ(trigger->shouldActivate(*body, c.marker ? nullptr : character, marker), c.fires) << c.what;
  }
}

TEST_F(EnableAITriggerTest, OncePerCloneARobotFiresOnceAndTheNextCloneWakesTheSameEnemiesAgain) {
  trigger->ActivateOncePerClone = true;
  AISwordsmanController* enemy = Waiting("Enemy");
  engine::Collider* first = Body(aitest::Side::Player, "Clone1");
  trigger->OnTriggerEnter(*first);
  EXPECT_TRUE(enemy->enabled());
  EXPECT_TRUE(enemy->IsWaitingOnTrigger()) << "kept waiting for the next clone";
  // Puts the enemy back to sleep. Without this it would still be enabled from the first entry, and
  // the next check could not tell whether the second entry woke it.
  enemy->SetEnabled(false);
  trigger->OnTriggerEnter(*first);
  EXPECT_FALSE(enemy->enabled()) << "the same robot fires once";
  engine::Collider* second = Body(aitest::Side::Player, "Clone2");
  trigger->OnTriggerEnter(*second);
  EXPECT_TRUE(enemy->enabled()) << "the next clone wakes them again";
  // Waking does not use up the registration in this mode, whereas the once-only zone below ends
  // with a count of 0.
  EXPECT_EQ(trigger->WaitingControllerCount(), 1u);
}

TEST_F(EnableAITriggerTest, AOnceOnlyZoneWakesItsEnemiesOnSuccessiveFrameEndsAndThenIgnoresEveryone) {
  trigger->OnlyTriggerOnce = true;
  std::vector<AISwordsmanController*> enemies{Waiting("A"), Waiting("B"), Waiting("C")};
  trigger->OnTriggerEnter(*Body(aitest::Side::Player, "Player"));
  for (std::size_t frame = 0; frame < enemies.size(); ++frame) {
    step();
    // The enemies wake in the order they were registered: A alone after the first step, A and B
    // after the second, all three after the third.
    for (std::size_t i = 0; i < enemies.size(); ++i)
      EXPECT_EQ(enemies[i]->enabled(), i <= frame) << "frame " << frame << " enemy " << i;
  }
  for (const AISwordsmanController* enemy : enemies) EXPECT_FALSE(enemy->IsWaitingOnTrigger());
  EXPECT_EQ(trigger->WaitingControllerCount(), 0u);
  AISwordsmanController* late = Waiting("Late");
  trigger->OnTriggerEnter(*Body(aitest::Side::Player, "Clone"));
  // Three steps were enough to wake three enemies above, so a single late one would have woken by
  // now if the entry had counted.
  step(3);
  EXPECT_FALSE(late->enabled()) << "a fired once-only zone ignores entries";
}

TEST_F(EnableAITriggerTest, DeathRulesFireOnTheLastTouchedEnemyAndOnceForARobotThatEnteredTwice) {
  trigger->OnTouchedEnemiesDead = true;
  // Entries must not fire the zone here. They only record who touched it, which leaves the deaths
  // as the one thing that can wake the enemy.
  trigger->EnemiesCanTrigger = false;
  engine::Collider* a = Body(aitest::Side::Enemy, "A");
  engine::Collider* b = Body(aitest::Side::Enemy, "B");
  trigger->OnTriggerEnter(*a);
  trigger->OnTriggerEnter(*a);
  trigger->OnTriggerEnter(*b);
  EXPECT_EQ(trigger->TouchedEnemyCount(), 2u) << "no duplicates";
  AISwordsmanController* enemy = Waiting("Waiting");
  Character* first = CacheManager::GetCharacter(a->transform());
  Character* second = CacheManager::GetCharacter(b->transform());
  // The robot has to be dead before the event goes out, because the zone judges its touched robots
  // when it hears of a death. The event is dispatched by hand, so the result can be read without a
  // step.
  first->Kill(nullptr, DamageSourceType::None, -1);
  events->Dispatch<Character*>(GlobalEvents::CharacterKilled, first);
  EXPECT_FALSE(enemy->enabled()) << "one touched enemy still lives";
  second->Kill(nullptr, DamageSourceType::None, -1);
  events->Dispatch<Character*>(GlobalEvents::CharacterKilled, second);
  EXPECT_TRUE(enemy->enabled());
}

}  // namespace

namespace {

TEST_F(EnableAITriggerTest, ATouchedRobotThatBecameAStoryAllyDoesNotHoldTheDeathRuleBack) {
  auto* allies = engine::GameObject::Create("Allies")->AddComponent<PlayerAllyManager>();
  trigger->OnTouchedEnemiesDead = true;
  trigger->EnemiesCanTrigger = false;
  engine::Collider* a = Body(aitest::Side::Enemy, "A");
  engine::Collider* b = Body(aitest::Side::Enemy, "B");
  trigger->OnTriggerEnter(*a);
  trigger->OnTriggerEnter(*b);
  AISwordsmanController* enemy = Waiting("Waiting");
  // B changes sides only after it was recorded as a touched enemy and is never killed. The rule
  // must therefore look at what B is when A dies, not at what it was on entering.
  allies->SetSecondHumanAndCreateNametag(b->gameObject()->GetComponent<FirstPersonMover>());
  Character* first = CacheManager::GetCharacter(a->transform());
  first->Kill(nullptr, DamageSourceType::None, -1);
  events->Dispatch<Character*>(GlobalEvents::CharacterKilled, first);
  EXPECT_TRUE(enemy->enabled()) << "the living story ally does not count as a touched enemy";
}

}  // namespace
