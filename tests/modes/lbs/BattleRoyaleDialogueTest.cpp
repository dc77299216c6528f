// The commentators' choice of a line: silence when three humans are left and
// within the wait after the last sequence; the raptor and the ban lines
// first; the two-left line; the waiting area's two 3-kill lines, then the
// later rules; a new highest kill count once; high-kill victims; first
// blood by chance, else the later rules; the special kills; and the
// composed name. The victory line follows its rules in order.
#include <gtest/gtest.h>

#include "modes/lbs/BattleRoyaleDialogueManager.h"

namespace {

// A killer is set but no kill counts or special facts, so unless a test adds some, the source
// names the line.
BattleRoyaleDeathFacts MatchDeath(int humansAlive, DamageSourceType source = DamageSourceType::Sword) {
  BattleRoyaleDeathFacts facts;
  facts.DuringMatch = true;
  facts.HumansAlive = humansAlive;
  facts.DamageSource = source;
  facts.HasKiller = true;
  return facts;
}

// One Dialogue is the memory of one match: the manager keeps the highest kill count, the waiting
// area's lines and whether the first death has passed. Tests that need a fresh match make a new
// one.
struct Dialogue {
  Dialogue() { manager.MinWaitBetweenKillAnnouncements = 4.0f; }
  // By default 10 s have passed, well beyond the wait of 4, and a draw of 0.99 misses first blood;
  // a draw of 0 hits it.
  std::string Say(const BattleRoyaleDeathFacts& facts, float since = 10.0f, float draw = 0.99f) {
    return manager.ChooseDeathSequence(facts, since, [draw] { return draw; });
  }
  BattleRoyaleDialogueManager manager;
};

TEST(BattleRoyaleDialogueTest, ThreeHumansLeftAndARecentSequenceMeanSilence) {
  Dialogue d;
  // The raptor and the ban would come before all other lines, so their silence here shows that the
  // rule of three humans is asked even earlier.
  BattleRoyaleDeathFacts raptor = MatchDeath(3);
  raptor.VictimIsFireRaptor = true;
  EXPECT_EQ(d.Say(raptor), "");
  EXPECT_EQ(d.Say(MatchDeath(3, DamageSourceType::SpeedHackBanFire)), "");
  // 1 s since the last sequence is within the wait of 4, and five humans rule out the other cause
  // of silence.
  EXPECT_EQ(d.Say(MatchDeath(5), 1.0f), "");
  // The same ban with four humans is spoken, so it was the count of three that silenced it.
  EXPECT_EQ(d.Say(MatchDeath(4, DamageSourceType::SpeedHackBanFire)), "BannedForSpeedHacking");
  EXPECT_EQ(d.Say(MatchDeath(2)), "BR_Killed_OnlyTwoHumansLeft");
}

TEST(BattleRoyaleDialogueTest, KillCountsAreCommentedOnceEachAndWaitingAreaLinesTwice) {
  Dialogue d;
  BattleRoyaleDeathFacts facts = MatchDeath(6);
  // The calls share one manager and build on each other: 4 becomes the highest count, a second 4
  // does not beat it, and 5 does.
  facts.KillerKills = 4;
  EXPECT_EQ(d.Say(facts), "BR_KillCount4");
  EXPECT_EQ(d.Say(facts), "BR_KilledBy_Sword") << "4 again: the later rules";
  facts.KillerKills = 5;
  EXPECT_EQ(d.Say(facts), "BR_KillCount5");
  // 0 kills cannot be a new highest count, so the victim's 3 are reached. Whether there is a
  // killer then picks between the two lines.
  facts.KillerKills = 0;
  facts.VictimKills = 3;
  EXPECT_EQ(d.Say(facts), "BR_HighKillCountPlayerKilledByPlayer");
  facts.HasKiller = false;
  EXPECT_EQ(d.Say(facts), "BR_HighKillCountPlayerDies");

  // DuringMatch is left unset, which makes this a death in the waiting area. The match's highest
  // count is already 5, yet 3 kills still get their lines, so the two are kept apart.
  BattleRoyaleDeathFacts waiting;
  waiting.HumansAlive = 8;
  waiting.HasKiller = true;
  waiting.KillerKills = 3;
  waiting.DamageSource = DamageSourceType::Hammer;
  EXPECT_EQ(d.Say(waiting), "BR_WaitingRoomFirstKillCountReaches3");
  EXPECT_EQ(d.Say(waiting), "BR_WaitingRoomSecondKillCountReaches3");
  EXPECT_EQ(d.Say(waiting), "BR_KilledInWaitingRoom_Hammer") << "the third falls through";
}

TEST(BattleRoyaleDialogueTest, FirstBloodIsByChanceOnceAndSpecialKillsComeBeforeTheComposedName) {
  Dialogue missed;
  EXPECT_EQ(missed.Say(MatchDeath(6, DamageSourceType::Arrow), 10.0f, 0.99f), "BR_KilledBy_Arrow");
  // This draw would hit, but the first death used up the chance although its line was missed.
  EXPECT_EQ(missed.Say(MatchDeath(6), 10.0f, 0.0f), "BR_KilledBy_Sword") << "first blood is the first death only";
  Dialogue lucky;
  // The first death of a new match with a winning draw. It also leaves first blood behind, so the
  // cases below reach the later rules.
  EXPECT_EQ(lucky.Say(MatchDeath(6), 10.0f, 0.0f), "BR_FirstBlood");

  struct Case {
    bool leg, head, jetpack, kicked, fire;
    DamageSourceType source;
    const char* line;
  };
  // One fact is set at a time, apart from the kick, which is paired with fire for its line. Leg
  // damage counts for the hammer but not for the arrow, which falls through to the name composed
  // from the source.
  for (const Case& c : {Case{true, false, false, false, false, DamageSourceType::Hammer, "BR_KilledBy_OneLeggedMelee"},
                        Case{true, false, false, false, false, DamageSourceType::Arrow, "BR_KilledBy_Arrow"},
                        Case{false, true, false, false, false, DamageSourceType::Arrow, "BR_KilledBy_Headshot"},
                        Case{false, false, true, false, false, DamageSourceType::Spear, "BR_KilledBy_JetpackMeleeKill"},
                        Case{false, false, false, true, true, DamageSourceType::Arrow, "BR_KilledBy_KickedFireArrow"},
                        Case{false, false, false, false, false, DamageSourceType::Laser, "BR_KilledBy_Laser"}}) {
    BattleRoyaleDeathFacts facts = MatchDeath(6, c.source);
    facts.KillerHasDamagedLeg = c.leg;
    facts.VictimOnlyHeadDamaged = c.head;
    facts.KillerJetpackEngaged = c.jetpack;
    facts.VictimKickedDown = c.kicked;
    facts.KillerHasFireUpgrade = c.fire;
    EXPECT_EQ(lucky.Say(facts), c.line);
  }
}

TEST(BattleRoyaleDialogueTest, TheVictoryLineFollowsItsRulesInOrder) {
  struct Case {
    bool rides;
    int kills;
    bool leg, kicked;
    int victimKills;
    DamageSourceType source;
    int claims;
    bool most;
    const char* line;
  };
  for (const Case& c : {
           // Facts of later rules are set too, so a row proves the order as well as the rule. The
           // first row also has no kills, a damaged leg, a kick and the most drops, and still the
           // raptor wins. Further down, a victim with 5 kills earns his line against a winner with
           // 2 but not against one with 5, and the laser goes before the most drops.
           Case{true, 0, true, true, 9, DamageSourceType::Sword, 3, true, "BR_Victory_RidingRaptor"},
           Case{false, 0, true, false, 0, DamageSourceType::Sword, 0, false, "BR_Victory_NoKills"},
           Case{false, 2, true, false, 0, DamageSourceType::Sword, 0, false, "BR_Victory_OneLeg"},
           Case{false, 2, false, true, 0, DamageSourceType::Sword, 0, false, "BR_Victory_Kick"},
           Case{false, 2, false, false, 5, DamageSourceType::Sword, 0, false, "BR_Victory_KilledHighKillCountPerson"},
           Case{false, 5, false, false, 5, DamageSourceType::Sword, 2, true, "BR_Victory_HasMostUpgradeDrops"},
           Case{false, 5, false, false, 2, DamageSourceType::Sword, 2, false, "BR_Victory_Generic"},
           Case{false, 5, false, false, 2, DamageSourceType::Laser, 2, true, "BR_Victory_Laser"},
           Case{false, 5, false, false, 2, DamageSourceType::Arrow, 0, false, "BR_Victory_NoUpgradeDrops"},
       }) {
    BattleRoyaleVictoryFacts facts;
    facts.WinnerRides = c.rides;
    facts.WinnerKills = c.kills;
    facts.WinnerHasDamagedLeg = c.leg;
    facts.LastVictimKickedDown = c.kicked;
    facts.LastVictimKills = c.victimKills;
    facts.DamageSource = c.source;
    facts.WinnerDropClaims = c.claims;
    facts.WinnerHasMostDrops = c.most;
    // Called on the class, not on a manager, so no row depends on the ones before it.
    EXPECT_EQ(BattleRoyaleDialogueManager::ChooseVictoryLine(facts), c.line);
  }
  BattleRoyaleVictoryFacts tournament;
  tournament.TournamentMode = true;
  // The line's number is one less than the winners left: the one who has just won is taken off, so
  // 3 gives 2.
  tournament.WinnersLeftToAdvance = 3;
  EXPECT_EQ(BattleRoyaleDialogueManager::ChooseVictoryLine(tournament), "BR_Tournament_Victory_2WinnersLeft");
}

}  // namespace
