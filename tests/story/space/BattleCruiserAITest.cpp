// The cruiser AI's timers and manoeuvres: the 70-degree firing cone, the
// longer missile wait, the cooldown another AI cruiser imposes, the escort
// slots shifting when an escort dies, and evasive manoeuvres waiting for the
// shields to fall, and each captain speaking its own lines.
#include "story/space/BattleCruiserAIController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "story/space/BattleCruiserAIBehaviours.h"
#include "story/space/BattleCruiserProjectileWeapon.h"
#include "story/space/EscortSlotTracker.h"
#include "story/speech/SpeakerTable.h"
#include "story/speech/SpeechAudioManager.h"
#include "tests/story/space/SpaceFixture.h"
#include "voxels/bodyparts/DamageSourceType.h"

using engine::Vector3;

namespace {

// Drives the cruiser AI by hand: the tests call updateWeapons with an angle, or a behaviour's
// UpdateBehaviour, and step the clock between calls to let timers run out. SpaceFixture supplies
// the ships and their shields. Cooldown ranges are given equal ends, such as {3, 3}, so that a
// wait drawn from them has one possible value and can be checked exactly. The last test leaves the
// timers aside and matches the lines named by the ships' behaviours against the speech sheets.
class BattleCruiserAITest : public spacetest::SpaceFixture {
 protected:
  static BattleCruiserAIController* AI(BattleCruiserController* ship) {
    return ship->GetComponent<BattleCruiserAIController>();
  }
  // Lets every timer of the controller run out.
  void PassTime(float seconds) { stepSeconds(seconds); }
};

TEST_F(BattleCruiserAITest, TheWeaponsFireUpTo70DegreesAndAGatlingHoldOutsideTheConeStays) {
  BattleCruiserController* ship = Cruiser(EnemyType::BattleCruiserGatling, {0, 0, 0});
  // Keeps the energy supply from deciding whether a weapon fires, so only angle and timers count.
  ship->GetEnergySource()->HasInfiniteEnergy = true;
  BattleCruiserAIController* ai = AI(ship);
  ai->UseLaser = true;
  ai->UseGatlingGun = true;
  ai->FireLaserCooldown = {3.0f, 3.0f};
  ai->FireGatlingDuration = {0.5f, 0.5f};
  ai->FireGatlingCooldown = {5.0f, 5.0f};
  // Longer than the 3 s and 5 s cooldowns set above, so both weapons are ready and only the angle
  // can hold them back.
  PassTime(6.0f);
  const float before = ai->GetNextTimeToFireLaser();
  ai->updateWeapons(0.0f, 70.1f);
  EXPECT_EQ(ai->GetNextTimeToFireLaser(), before) << "outside the cone nothing is read or written";
  ai->updateWeapons(0.0f, 70.0f);
  // The new time should be 3 s ahead; 2.9 leaves room for rounding.
  EXPECT_GT(ai->GetNextTimeToFireLaser(), engine::Time::time() + 2.9f) << "70 degrees exactly still fires";
  step(1);
  // The gatling gun is expected in slot 2 of this ship; the cast gives null if another kind of
  // weapon is there.
  auto* gun = dynamic_cast<BattleCruiserGatlingGun*>(ship->GetCharacterModel()->Weapons[2].get());
  ASSERT_NE(gun, nullptr);
  EXPECT_TRUE(gun->IsFiringWeapon());
  // The target leaves the cone; the burst's hold stays past its end.
  for (int i = 0; i < 60; ++i) {
    // Sixty frames outlast the 0.5 s burst. Outside the cone the call does nothing, so it does not
    // release the trigger either.
    ai->updateWeapons(0.0f, 80.0f);
    step(1);
  }
  EXPECT_TRUE(gun->IsFiringWeapon()) << "the hold set before the target left stays";
  // The first call back inside the cone sees that the burst is over and lets go; the 5 s cooldown
  // keeps a new burst from starting at once.
  ai->updateWeapons(0.0f, 0.0f);
  step(2);
  EXPECT_FALSE(gun->IsFiringWeapon()) << "back in the cone the ended burst is released";
}

TEST_F(BattleCruiserAITest, TheLongerMissileWaitFollowsEveryThirdMissileAfterTheFirstThree) {
  BattleCruiserController* ship = Cruiser(EnemyType::BattleCruiserMissiles, {0, 0, 0});
  BattleCruiserAIController* ai = AI(ship);
  // With the laser off, the missile timer is the one under test.
  ai->UseLaser = false;
  ai->UseMissile = true;
  ai->NumMissilesBeforeLongerWait = 3;
  ai->MissileWaitTime = {1.0f, 1.0f};
  ai->LongerMissileWaitTime = {5.0f, 5.0f};
  std::vector<int> waits;
  for (int missile = 0; missile < 7; ++missile) {
    while (engine::Time::time() <= ai->GetNextTimeForMissile()) step(1);
    // Read before the shot, because the new wait is measured from the moment of firing.
    const float now = engine::Time::time();
    ai->updateWeapons(0.0f, 0.0f);
    // Adding 0.5 before the cast rounds to the nearest second: a wait of 0.99 becomes 1.49 and is
    // stored as 1.
    waits.push_back(static_cast<int>(ai->GetNextTimeForMissile() - now + 0.5f));
  }
  // Counting missiles from 0, numbers 3 and 6 get the long wait, being multiples of 3. Number 0 is
  // a multiple too but keeps the short one.
  EXPECT_EQ(waits, (std::vector<int>{1, 1, 1, 5, 1, 1, 5}));
}

TEST_F(BattleCruiserAITest, AnotherCruisersLaserSetsThisOnesNextLaserToItsGlobalCooldown) {
  BattleCruiserController* a = Cruiser(EnemyType::BattleCruiser, {0, 0, 0});
  BattleCruiserController* b = Cruiser(EnemyType::BattleCruiser, {100, 0, 0});
  BattleCruiserAIController* aiA = AI(a);
  BattleCruiserAIController* aiB = AI(b);
  aiA->FireLaserCooldown = {1.0f, 1.0f};
  aiB->FireLaserCooldown = {100.0f, 100.0f};
  aiB->GlobalFireLaserCooldown = {0.5f, 0.5f};
  // Enabling makes each AI draw its wait from the ranges just set. Both are then switched off, so
  // the shot below comes from the direct call.
  for (BattleCruiserAIController* ai : {aiA, aiB}) {
    ai->SetEnabled(true);  // draws its own wait: A's 1 s, B's 100 s
    ai->SetEnabled(false);
  }
  // Past A's 1 s wait but far short of B's 100 s: A is ready to fire and B is not.
  PassTime(1.5f);
  const float now = engine::Time::time();
  aiA->updateWeapons(0.0f, 0.0f);
  // B would otherwise have had more than 98 s to go. The report reaches it although it is switched
  // off.
  EXPECT_NEAR(aiB->GetNextTimeToFireLaser(), now + 0.5f, 1e-3f) << "brought forward by the other's shot";
  EXPECT_NEAR(aiA->GetNextTimeToFireLaser(), now + 1.0f, 1e-3f) << "its own report is ignored";
}

TEST_F(BattleCruiserAITest, WhenTheFirstEscortDiesTheSecondMovesFromTheLeftToTheRight) {
  BattleCruiserController* ally = Cruiser(EnemyType::HumanBattleCruiser, {0, 0, 0});
  BattleCruiserController* first = Cruiser(EnemyType::HumanBattleCruiser, {0, 0, -60});
  BattleCruiserController* second = Cruiser(EnemyType::HumanBattleCruiser, {0, 0, -90});
  // Only the ally may be escorted, so the two escorts cannot choose each other.
  ally->CanBeEscorted = true;
  first->CanBeEscorted = second->CanBeEscorted = false;
  // Hangs an escort behaviour on a ship and ties it to that ship's AI. A refresh wait of zero lets
  // the first update look for an ally straight away.
  const auto escortOf = [&](BattleCruiserController* ship) {
    engine::GameObject* child = engine::GameObject::Create("Escort", ship->transform());
    auto* escort = child->AddComponent<EscortAllyBattleCruiserBehaviour>();
    escort->WaitBetweenAllyRefreshes = 0.0f;
    escort->Initialize(AI(ship));
    return escort;
  };
  EscortAllyBattleCruiserBehaviour* e1 = escortOf(first);
  EscortAllyBattleCruiserBehaviour* e2 = escortOf(second);
  step(1);
  // The first ship goes before the second, here as in the set-up above; the expected sides rest on
  // that order, slot 0 to the right and slot 1 to the left.
  e1->UpdateBehaviour(nullptr, Vector3::zero(), 0.0f, 0.0f);
  e2->UpdateBehaviour(nullptr, Vector3::zero(), 0.0f, 0.0f);
  ASSERT_EQ(e1->GetTargetAlly(), ally);
  ASSERT_EQ(e2->GetTargetAlly(), ally);
  // The offset from the ally to slot 0; slot 1 is the same distance the other way.
  const Vector3 right = ally->transform()->right() * e2->EscortDistance;
  EXPECT_LT((e2->GetEscortPoint() - (ally->transform()->position() - right)).magnitude(), 1e-3f) << "slot 1: left";
  first->Kill(nullptr, DamageSourceType::None, -1);
  // No update runs after the kill, so GetEscortPoint must work out the slot anew when asked.
  EXPECT_LT((e2->GetEscortPoint() - (ally->transform()->position() + right)).magnitude(), 1e-3f) << "now slot 0: right";
}

TEST_F(BattleCruiserAITest, EvasiveManoeuvresWaitForTheShieldsToFallAndTwoSeconds) {
  BattleCruiserController* ship = Cruiser(EnemyType::BattleCruiser, {0, 0, 0});
  engine::GameObject* child = engine::GameObject::Create("Evasive", ship->transform());
  auto* evasive = child->AddComponent<EvasiveManeuversBattleCruiserBehaviour>();
  evasive->Initialize(AI(ship));
  // With the shields already down, time is the one condition unmet in the first call.
  DropShields(ship);
  evasive->UpdateBehaviour(nullptr, Vector3(0, 0, 50), 0.0f, 0.0f);
  EXPECT_FALSE(evasive->IsEvading()) << "not within 2 s of its start";
  PassTime(2.1f);
  // Now the 2 s have passed and the shield is what stands in the way; a power of just 1 is enough
  // to block the manoeuvre.
  PrimaryShield(ship)->SetShieldPower(1.0f);
  evasive->UpdateBehaviour(nullptr, Vector3(0, 0, 50), 0.0f, 0.0f);
  EXPECT_FALSE(evasive->IsEvading()) << "not while shielded";
  DropShields(ship);
  evasive->UpdateBehaviour(nullptr, Vector3(0, 0, 50), 0.0f, 0.0f);
  EXPECT_TRUE(evasive->IsEvading());
  // While it evades, the behaviour also asks for the ship's other weapons to hold their fire.
  EXPECT_TRUE(evasive->DisableOtherWeaponsFireThisFrame());
}

// Every enemy kind speaks through its captain: each line its manoeuvres name
// is a sequence (or a set of variants) in every language, spoken by the
// cruiser's own speaker, so its marker shows the portrait while it talks.
TEST_F(BattleCruiserAITest, EachEnemyKindsManoeuvresSpeakItsCaptainsLinesInEveryLanguage) {
  // Holds copies of the names, because the ships are destroyed before the sheets are read.
  struct Line {
    std::string ship, id;
    SpeakerNames speaker;
  };
  std::vector<Line> lines;
  for (const EnemyType kind :
       {EnemyType::BattleCruiser, EnemyType::BattleCruiserGatling, EnemyType::BattleCruiserSniper,
        EnemyType::BattleCruiserRam, EnemyType::BattleCruiserMissiles}) {
    BattleCruiserController* ship = Cruiser(kind, {0, 0, 0});
    ASSERT_NE(ship, nullptr);
    EXPECT_NE(ship->SpeakerName, SpeakerNames::Commentatron) << ship->name();
    // The count before this ship, so that a silent ship is noticed even when earlier ones have
    // added lines.
    const std::size_t before = lines.size();
    // Three kinds of behaviour carry a line. The casts pick them out, and the rest are passed
    // over.
    for (const engine::Ref<AIBehaviour>& behaviour : AI(ship)->GetAIBehaviours()) {
      if (const auto* dashing = dynamic_cast<const DashingBattleCruiserBehaviour*>(behaviour.get()))
        lines.push_back({ship->name(), dashing->SpeechToTrigger, ship->SpeakerName});
      if (const auto* evasive = dynamic_cast<const EvasiveManeuversBattleCruiserBehaviour*>(behaviour.get()))
        lines.push_back({ship->name(), evasive->SpeechSequenceID, ship->SpeakerName});
      if (const auto* comment = dynamic_cast<const CommentOnPlayerShieldLossBehaviour*>(behaviour.get()))
        lines.push_back({ship->name(), comment->SpeechSequenceID, ship->SpeakerName});
    }
    EXPECT_GT(lines.size(), before) << ship->name() << " never speaks";
    // Clears the origin for the next kind; the frame after it lets the destruction take effect.
    engine::Destroy(ship->gameObject());
    step(1);
  }
  auto* speech = engine::GameObject::Create("Speech")->AddComponent<SpeechAudioManager>();
  SpeakerTable::Configure(*speech);
  for (const char* language : {"en", "de", "fr", "it", "es-ES", "pt-BR", "ru", "ja", "ko", "zh-CN", "zh-TW"}) {
    const auto sequences = speech->ReadSpreadsheetsFromDisk(language);
    for (const Line& line : lines) {
      EXPECT_FALSE(line.id.empty()) << line.ship << ": a manoeuvre without its line";
      int variants = 0;
      for (const auto& [name, sequence] : sequences) {
        // rfind with position 0 matches only at the start of the name. An id "Dash" thus takes
        // "Dash" and "Dash-2" but not "Dashing".
        if (name != line.id && name.rfind(line.id + "-", 0) != 0) continue;
        ++variants;
        for (const SpeechSentence& sentence : sequence.Sentences)
          EXPECT_EQ(sentence.SpeakerName, line.speaker) << name << " in " << language;
      }
      // Needed because the loop above checks nothing when no name matches: a language that lacks
      // the line would otherwise pass.
      EXPECT_GT(variants, 0) << line.id << " of " << line.ship << " in " << language;
    }
  }
}

}  // namespace
