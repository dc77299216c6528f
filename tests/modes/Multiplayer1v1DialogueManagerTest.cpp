// The duel's death commentary: the line chosen from the clones left on both
// sides, the way the robot died and whether the match is settled; and the
// line of a real robot's death gathered from the robots and records.
#include "modes/Multiplayer1v1DialogueManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"

namespace {

using Facts = Multiplayer1v1DialogueManager::DeathFacts;

// The lowest draw makes a line left to chance come: with it Death(2, 3) gives
// Killed1v1_FirstBlood, with never the plain lava line.
float always() { return 0.0f; }
float never() { return 1.0f; }

// The manager remembers earlier deaths between calls, so each test gets its own commentary and the
// order of calls inside a test matters.
class Multiplayer1v1DialogueManagerTest : public ::testing::Test {
 protected:
  // A fixed draw keeps the tests repeatable; a test that wants a chance line left out switches
  // Draw itself.
  void SetUp() override { commentary.Draw = &always; }
  // A death of A's robot, with 3 start clones.
  static Facts Death(int victimClones, int otherClones, DamageSourceType source = DamageSourceType::Lava) {
    Facts facts;
    facts.VictimID = "A";
    facts.OtherID = "B";
    facts.VictimClones = victimClones;
    facts.OtherClones = otherClones;
    facts.StartClones = 3;
    facts.Source = source;
    return facts;
  }
  // Works on its own copy, so a base Death can be reused. Three attacks keep the single-attack
  // lines away; the one-strike cases set the count back to 1.
  static Facts ByKiller(Facts facts) {
    facts.HasKiller = true;
    facts.KillerAttackCount = 3;
    return facts;
  }
  Multiplayer1v1DialogueManager commentary;
};

// Every case leaves 2 of 3 clones on both sides. That is neither a first death nor a last clone,
// so no clone line hides the one named by the way of dying.
TEST_F(Multiplayer1v1DialogueManagerTest, HowTheRobotDiedNamesTheLine) {
  struct Case {
    const char* what;
    Facts facts;
    const char* line;
  };
  Facts oneHammerStrike = ByKiller(Death(2, 2, DamageSourceType::Hammer));
  oneHammerStrike.KillerAttackCount = 1;
  Facts oneSwordStrike = ByKiller(Death(2, 2, DamageSourceType::Sword));
  oneSwordStrike.KillerAttackCount = 1;
  Facts oneLegged = ByKiller(Death(2, 2, DamageSourceType::Spear));
  oneLegged.KillerHasLegDamage = true;
  // Copied from the spear case so that only the source differs: leg damage gives its own line for
  // melee kills, and an arrow keeps the arrow line.
  Facts oneLeggedArcher = oneLegged;
  oneLeggedArcher.Source = DamageSourceType::Arrow;
  Facts headshot = ByKiller(Death(2, 2, DamageSourceType::Arrow));
  headshot.VictimHeadOnlyDamaged = true;
  Facts jetpack = ByKiller(Death(2, 2, DamageSourceType::Sword));
  jetpack.KillerJetpackEngaged = true;
  Facts kickedFireSword = ByKiller(Death(2, 2, DamageSourceType::Sword));
  kickedFireSword.VictimDownFromKick = true;
  kickedFireSword.KillerHasFireUpgrade = true;
  // HasKiller stays unset here, so the killer's fire upgrade must not count and the plain arrow
  // line comes.
  Facts fireWithoutKiller = Death(2, 2, DamageSourceType::Arrow);
  fireWithoutKiller.KillerHasFireUpgrade = true;
  // An attack count of 1 means nothing without a killer: the plain hammer line comes, not the
  // single-attack one.
  Facts oneStrikeWithoutKiller = Death(2, 2, DamageSourceType::Hammer);
  oneStrikeWithoutKiller.KillerAttackCount = 1;
  for (const Case& c : {
           Case{"a hammer kill by a one-attack killer", oneHammerStrike, "KilledByDamage1v1_SingleHammerAttack"},
           Case{"a sword kill by a one-attack killer", oneSwordStrike, "KilledByDamage1v1_SingleSwordAttack"},
           Case{"a one-legged killer's spear", oneLegged, "KilledByDamage1v1_OneLeggedMelee"},
           Case{"a one-legged killer's arrow", oneLeggedArcher, "KilledByDamage1v1_Arrow"},
           Case{"damage on the head only", headshot, "KilledByDamage1v1_Headshot"},
           Case{"a jetpack strike", jetpack, "KilledByDamage1v1_JetpackMeleeKill"},
           Case{"a kicked victim of a fire sword", kickedFireSword, "KilledByDamage1v1_KickedFireSword"},
           Case{"an arrow with no killer", fireWithoutKiller, "KilledByDamage1v1_Arrow"},
           Case{"no killer to have struck once", oneStrikeWithoutKiller, "KilledByDamage1v1_Hammer"},
           Case{"lava", Death(2, 2), "KilledByDamage1v1_Lava"},
       }) {
    EXPECT_EQ(commentary.ChooseLine(c.facts), c.line) << c.what;
  }
}

TEST_F(Multiplayer1v1DialogueManagerTest, TheClonesLeftTellTheStoryOfTheMatch) {
  // The first death of the match: A at 2 (one gone), B at all 3.
  EXPECT_EQ(commentary.ChooseLine(Death(2, 3)), "Killed1v1_FirstBlood");
  // The same clones as in the call before, so only the draw decides between the two lines.
  commentary.Draw = &never;
  EXPECT_EQ(commentary.ChooseLine(Death(2, 3)), "KilledByDamage1v1_Lava") << "the draw may keep it unsaid";
  // A runs out while B still has all of his: remembered, with or without the line.
  EXPECT_EQ(commentary.ChooseLine(Death(0, 3)), "KilledByDamage1v1_Lava");
  // From here a missing clone line is due to the clones, no longer to the draw. The 0 to 3 death
  // above has to come first, as B's later deaths are judged a comeback by it.
  commentary.Draw = &always;
  EXPECT_EQ(commentary.ChooseLine(Death(1, 1)), "KilledByDamage1v1_Lava") << "no clone line in mid-match";
  EXPECT_EQ(commentary.ChooseLine(Death(0, 2)), "Killed1v1_LastClone");
  // A brings B down to nothing too: B's deaths are A's comeback.
  Facts bOut = Death(0, 0);
  // The roles are swapped: B is the victim now and A, who ran out first, is the other side.
  bOut.VictimID = "B";
  bOut.OtherID = "A";
  EXPECT_EQ(commentary.ChooseLine(bOut), "Killed1v1_NobodyHasClonesComeback");
  // The same clones and the same comeback, but a settled match takes the match-over line instead
  // of the cloneless one.
  bOut.Settled = true;
  EXPECT_EQ(commentary.ChooseLine(bOut), "Killed1v1_MatchOverComeback");
  // Without the comeback: the plain lines.
  EXPECT_EQ(commentary.ChooseLine(Death(0, 0)), "Killed1v1_NobodyHasClones");
  // Only B's clones change below: all 3 of 3 is flawless, 0 is cloneless, and 1 is neither and
  // gets the plain line.
  Facts settled = Death(0, 3);
  settled.Settled = true;
  EXPECT_EQ(commentary.ChooseLine(settled), "Killed1v1_MatchOverFlawless");
  settled.OtherClones = 0;
  EXPECT_EQ(commentary.ChooseLine(settled), "Killed1v1_MatchOverOpponentCloneless");
  settled.OtherClones = 1;
  EXPECT_EQ(commentary.ChooseLine(settled), "Killed1v1_MatchOver");
  // The ban line wins even over a settled match.
  settled.Source = DamageSourceType::SpeedHackBanFire;
  EXPECT_EQ(commentary.ChooseLine(settled), "BannedForSpeedHacking");
}

TEST_F(Multiplayer1v1DialogueManagerTest, WithoutStartClonesThereAreNoCloneLines) {
  Facts facts = Death(0, 0);
  // With 0 start clones, B's 0 would equal a full set and also count as none left. Neither reading
  // may give a line, so the way of dying decides, or the plain match-over line once settled.
  facts.StartClones = 0;
  EXPECT_EQ(commentary.ChooseLine(facts), "KilledByDamage1v1_Lava");
  facts.Settled = true;
  EXPECT_EQ(commentary.ChooseLine(facts), "Killed1v1_MatchOver");
  facts.Source = DamageSourceType::SpeedHackBanFire;
  EXPECT_EQ(commentary.ChooseLine(facts), "BannedForSpeedHacking");
}

}  // namespace
