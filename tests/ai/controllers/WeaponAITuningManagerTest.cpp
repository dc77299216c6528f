// Per-weapon AI tuning: a robot with a player's upgrade collection takes the
// record of its weapon (a hammer's by upgrade level, the first of equal
// levels), a bow record leaves the melee ranges, the spear keeps what was
// there, and a robot without the collection is never retuned.
#include "ai/controllers/WeaponAITuningManager.h"

#include <gtest/gtest.h>

#include "ai/controllers/AISwordsmanController.h"
#include "combat/upgrades/UpgradeCollection.h"
#include "engine/LogCapture.h"
#include "tests/ai/AIFixture.h"

namespace {

class WeaponAITuningManagerTest : public aitest::AIFixture {
 protected:
  void SetUp() override {
    AIFixture::SetUp();
    tuning = engine::GameObject::Create("Tuning")->AddComponent<WeaponAITuningManager>();
    engine::TemplateValues v;
    v.Set("SwordAITuning.WaitBetweenAttacks.Min", 1.0);
    v.Set("SwordAITuning.MaxRangeToAttack", 5.0);
    v.Set("BowAITuning.WaitBetweenAttacks.Min", 2.0);
    v.Set("HammerLevelAITunings.0.HammerLevel", 0.0);
    v.Set("HammerLevelAITunings.0.MeleeWeaponAITuning.MaxRangeToAttack", 6.0);
    v.Set("HammerLevelAITunings.1.HammerLevel", 0.0);
    v.Set("HammerLevelAITunings.1.MeleeWeaponAITuning.MaxRangeToAttack", 9.0);
    engine::LogCapture log;
    tuning->ApplyValues(v);
    EXPECT_TRUE(log.Contains("hammer level 0 is tuned twice"));
  }
  WeaponAITuningManager* tuning = nullptr;
};

TEST_F(WeaponAITuningManagerTest, EachWeaponTakesItsRecordAndTheOthersKeepWhatTheyHad) {
  aitest::KeyedRobot* robot = Robot(aitest::Side::Enemy, {0, 0, 0}, "Robot");
  robot->gameObject()->AddComponent<PlayerUpgradeCollection>();
  auto* ai = robot->gameObject()->AddComponent<AISwordsmanController>();
  ai->MaxRangeToAttack = 1.0f;
  struct Case {
    WeaponType weapon;
    float range, waitMin;
  };
  for (const Case c :
       {Case{WeaponType::Sword, 5.0f, 1.0f}, Case{WeaponType::Spear, 5.0f, 1.0f}, Case{WeaponType::Bow, 5.0f, 2.0f},
        Case{WeaponType::Hammer, 6.0f, 0.0f}, Case{WeaponType::Shield, 6.0f, 0.0f}}) {
    robot->Carry({c.weapon}, c.weapon);
    ai->OnWeaponSwitchedTo(c.weapon);
    EXPECT_EQ(ai->MaxRangeToAttack, c.range) << static_cast<int>(c.weapon);
    EXPECT_EQ(ai->WaitBetweenAttacks.Min, c.waitMin) << static_cast<int>(c.weapon);
  }
}

TEST_F(WeaponAITuningManagerTest, ARobotWithoutAPlayersUpgradeCollectionIsNeverRetuned) {
  aitest::KeyedRobot* robot = Robot(aitest::Side::Enemy, {0, 0, 0}, "Robot");
  auto* ai = robot->gameObject()->AddComponent<AISwordsmanController>();
  ai->MaxRangeToAttack = 1.0f;
  robot->Carry({WeaponType::Sword}, WeaponType::Sword);
  ai->OnWeaponSwitchedTo(WeaponType::Sword);
  EXPECT_EQ(ai->MaxRangeToAttack, 1.0f);
}

}  // namespace
