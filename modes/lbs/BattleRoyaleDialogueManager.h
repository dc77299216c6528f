#pragma once
// The arena commentators of last bot standing, on the server: one speech
// sequence per robot death, chosen from the circumstances (waiting area or
// match, kill counts, how and with what the robot died, who is left), and a
// victory line once one human is left. The kills manager calls it for each
// robot killed in this mode; the speech manager sends each sequence to the
// clients. What it has said grows over the scene: the highest kill count
// commented on, the two waiting-area announcements and the first blood.

#include <string>

#include "engine/core/Template.h"

#include "core/Singleton.h"
#include "engine/core/Routine.h"
#include "voxels/bodyparts/DamageSourceType.h"

class Character;

// What a death looks like to the commentators.
struct BattleRoyaleDeathFacts {
  bool DuringMatch = false;
  // Living humans after the death.
  int HumansAlive = 0;
  bool VictimIsFireRaptor = false;
  DamageSourceType DamageSource = DamageSourceType::None;
  bool HasKiller = false;
  int KillerKills = 0;
  int VictimKills = 0;
  bool KillerHasDamagedLeg = false;
  bool VictimOnlyHeadDamaged = false;
  bool KillerJetpackEngaged = false;
  bool VictimKickedDown = false;
  // The killer has the fire upgrade of the weapon that killed.
  bool KillerHasFireUpgrade = false;
};

// What the winner's moment looks like.
struct BattleRoyaleVictoryFacts {
  bool TournamentMode = false;
  int WinnersLeftToAdvance = 0;
  bool WinnerRides = false;
  int WinnerKills = 0;
  bool WinnerHasDamagedLeg = false;
  bool LastVictimKickedDown = false;
  int LastVictimKills = 0;
  DamageSourceType DamageSource = DamageSourceType::None;
  int WinnerDropClaims = 0;
  bool WinnerHasMostDrops = false;
};

class BattleRoyaleDialogueManager : public Singleton<BattleRoyaleDialogueManager> {
 public:
  // ---- tuning values (data/templates/BattleRoyaleDialogueManager.json)
  float DelatBeforeKillCommentary = 0.5f;
  // Read by no rule.
  float DelayBeforeDoubleKillAnnouncement = 1.0f;
  float ChanceToCommentOnFirstBlood = 0.5f;
  float ChanceToCommentOnTwoKills = 0.5f;
  float ChanceToCommentOnThreeOrMoreKills = 0.7f;
  float MinWaitBetweenKillAnnouncements = 4.0f;

  // The kills manager, for each robot killed in last bot standing.
  void CommentOnPlayerDeath(Character* killedCharacter, int killerComboCount);
  bool ShouldCommentOnKillCount(int killCount) const;

  // The sequence for a death (empty: no comment). `secondsSinceLastSequence`
  // is the time since the server last started one; `chance` draws in [0, 1).
  template <class Chance>
  std::string ChooseDeathSequence(const BattleRoyaleDeathFacts& facts, float secondsSinceLastSequence, Chance&& chance);
  // The victory line.
  static std::string ChooseVictoryLine(const BattleRoyaleVictoryFacts& facts);
  static const char* DamageSourceName(DamageSourceType source);

  static const engine::Template& MakeTemplate();

 private:
  void announceWinner(DamageSourceType damageSource, int lastVictimKills, bool lastVictimKickedDown);
  engine::Routine sayVictoryAfterWait(std::string line);

  int _highestKillCountCommentedOn = 0;
  int _highWaitingRoomKillCountCommentedCount = 0;
  bool _hasAnyoneDiedAfterMatchStart = false;
};

template <class Chance>
std::string BattleRoyaleDialogueManager::ChooseDeathSequence(const BattleRoyaleDeathFacts& facts,
                                                             float secondsSinceLastSequence, Chance&& chance) {
  std::string prefix = "BR_KilledInWaitingRoom_";
  bool firstDeath = false;
  bool twoLeft = false;
  int waitingRoomCount = 0;
  int killerKills = 0;
  int victimKills = 0;
  // A death that leaves three humans is never commented.
  if (facts.DuringMatch && facts.HumansAlive == 3) return std::string();
  if (facts.DuringMatch) {
    prefix = "BR_KilledBy_";
    firstDeath = !_hasAnyoneDiedAfterMatchStart;
    _hasAnyoneDiedAfterMatchStart = true;
    twoLeft = facts.HumansAlive == 2;
    killerKills = facts.HasKiller ? facts.KillerKills : 0;
    victimKills = facts.VictimKills;
  } else {
    waitingRoomCount = facts.HasKiller ? facts.KillerKills : 0;
  }
  if (secondsSinceLastSequence < MinWaitBetweenKillAnnouncements) return std::string();
  if (facts.VictimIsFireRaptor) return "BR_KilledRaptor";
  if (facts.DamageSource == DamageSourceType::SpeedHackBanFire) return "BannedForSpeedHacking";
  if (facts.HumansAlive < 2) return std::string();
  if (twoLeft) return "BR_Killed_OnlyTwoHumansLeft";
  if (waitingRoomCount == 3 && _highWaitingRoomKillCountCommentedCount == 0) {
    _highWaitingRoomKillCountCommentedCount = 1;
    return "BR_WaitingRoomFirstKillCountReaches3";
  }
  if (waitingRoomCount == 3 && _highWaitingRoomKillCountCommentedCount == 1) {
    _highWaitingRoomKillCountCommentedCount = 2;
    return "BR_WaitingRoomSecondKillCountReaches3";
  }
  if (killerKills >= 2 && killerKills > _highestKillCountCommentedOn) {
    _highestKillCountCommentedOn = killerKills;
    return "BR_KillCount" + std::to_string(killerKills);
  }
  if (victimKills >= 3) return facts.HasKiller ? "BR_HighKillCountPlayerKilledByPlayer" : "BR_HighKillCountPlayerDies";
  if (firstDeath && chance() < ChanceToCommentOnFirstBlood) return "BR_FirstBlood";
  const bool melee = facts.DamageSource == DamageSourceType::Sword || facts.DamageSource == DamageSourceType::Hammer ||
                     facts.DamageSource == DamageSourceType::Spear;
  if (melee && facts.HasKiller && facts.KillerHasDamagedLeg) return "BR_KilledBy_OneLeggedMelee";
  if (facts.VictimOnlyHeadDamaged) return "BR_KilledBy_Headshot";
  if (melee && facts.HasKiller && facts.KillerJetpackEngaged) return "BR_KilledBy_JetpackMeleeKill";
  return prefix + (facts.VictimKickedDown ? "Kicked" : "") + (facts.KillerHasFireUpgrade ? "Fire" : "") +
         DamageSourceName(facts.DamageSource);
}
