/*
 * Turns a robot's death into at most one speech sequence on the server. CommentOnPlayerDeath
 * collects the circumstances into a plain facts struct, and from there a death takes one of two
 * paths. If it leaves one living human during the fighting, announceWinner logs the victory and
 * starts a delayed line picked by ChooseVictoryLine. Any other death goes through
 * ChooseDeathSequence, which also updates what the commentators remember, so it should run once
 * per death.
 */
#include "modes/lbs/BattleRoyaleDialogueManager.h"

#include "engine/core/GameObject.h"
#include "engine/math/Random.h"
#include "modes/BattleRoyaleManager.h"
#include "modes/lbs/BattleRoyaleTournamentManager.h"
#include "modes/lbs/BattleRoyaleUpgradeDropManager.h"
#include "online/MultiplayerPlayerInfoManager.h"
#include "platform/AnalyticsManager.h"
#include "robots/Character.h"
#include "robots/CharacterTracker.h"
#include "robots/FirstPersonMover.h"
#include "story/speech/SpeechAudioManager.h"
#include "voxels/bodyparts/DamageSourceNames.h"

namespace {

// An empty id, or one without a record, counts as 0 kills, so callers can pass the id of any
// robot, player or not.
int killsOf(const std::string& playFabID) {
  const IPlayerInfoState* record =
      playFabID.empty() ? nullptr : MultiplayerPlayerInfoManager::GetPlayerInfoState(playFabID);
  return record != nullptr ? record->Kills() : 0;
}

// Looks at the upgrade that belongs to the killing weapon only: a killer with FireSword who kills
// with an arrow gets false unless he also has FireArrow. Damage sources without a case here never
// count as fire.
bool hasFireUpgradeFor(const FirstPersonMover& killer, DamageSourceType source) {
  switch (source) {
    case DamageSourceType::Sword: return killer.HasUpgrade(UpgradeType::FireSword);
    case DamageSourceType::Hammer: return killer.HasUpgrade(UpgradeType::FireHammer);
    case DamageSourceType::Arrow: return killer.HasUpgrade(UpgradeType::FireArrow);
    case DamageSourceType::Spear: return killer.HasUpgrade(UpgradeType::FireSpear);
    default: return false;
  }
}

// Both conditions must hold: the victim still lies on the floor from a kick, and a character gave
// that kick.
bool kickedDown(const Character& victim) { return victim.IsOnFloorFromKick() && victim.WasKickedByCharacter(); }

}  // namespace

// Never returns an empty name, since ChooseDeathSequence appends it to a prefix: a source without
// a name gives "BR_KilledBy_None".
const char* BattleRoyaleDialogueManager::DamageSourceName(DamageSourceType source) {
  // The names are literals: their views end in a terminator.
  const std::string_view name = DamageSourceTypeName(source);
  return name.empty() ? "None" : name.data();
}

const engine::Template& BattleRoyaleDialogueManager::MakeTemplate() {
  static const engine::Template manager(
      "BattleRoyaleDialogueManager", [](engine::GameObject& root, const engine::TemplateValues& v) {
        auto* d = root.AddComponent<BattleRoyaleDialogueManager>();
        // Each value falls back to the component's own default, so a key left out of the data
        // keeps the number given in the class.
        d->DelatBeforeKillCommentary = v.GetFloat("DelatBeforeKillCommentary", d->DelatBeforeKillCommentary);
        d->DelayBeforeDoubleKillAnnouncement =
            v.GetFloat("DelayBeforeDoubleKillAnnouncement", d->DelayBeforeDoubleKillAnnouncement);
        d->ChanceToCommentOnFirstBlood = v.GetFloat("ChanceToCommentOnFirstBlood", d->ChanceToCommentOnFirstBlood);
        d->ChanceToCommentOnTwoKills = v.GetFloat("ChanceToCommentOnTwoKills", d->ChanceToCommentOnTwoKills);
        d->ChanceToCommentOnThreeOrMoreKills =
            v.GetFloat("ChanceToCommentOnThreeOrMoreKills", d->ChanceToCommentOnThreeOrMoreKills);
        d->MinWaitBetweenKillAnnouncements =
            v.GetFloat("MinWaitBetweenKillAnnouncements", d->MinWaitBetweenKillAnnouncements);
      });
  return manager;
}

// Any count other than 2, lower ones included, is weighed with ChanceToCommentOnThreeOrMoreKills.
bool BattleRoyaleDialogueManager::ShouldCommentOnKillCount(int killCount) const {
  return engine::Random::value() < (killCount == 2 ? ChanceToCommentOnTwoKills : ChanceToCommentOnThreeOrMoreKills);
}

// The order of the tests is the priority, and the first that fits wins: a riding winner without
// kills gets the raptor line, not the one for no kills. In a tournament with 3 winners left the
// line is "BR_Tournament_Victory_2WinnersLeft".
std::string BattleRoyaleDialogueManager::ChooseVictoryLine(const BattleRoyaleVictoryFacts& f) {
  if (f.TournamentMode) return "BR_Tournament_Victory_" + std::to_string(f.WinnersLeftToAdvance - 1) + "WinnersLeft";
  if (f.WinnerRides) return "BR_Victory_RidingRaptor";
  if (f.WinnerKills == 0) return "BR_Victory_NoKills";
  if (f.WinnerHasDamagedLeg) return "BR_Victory_OneLeg";
  if (f.LastVictimKickedDown) return "BR_Victory_Kick";
  // Needs a last victim with at least 3 kills and strictly more than the winner: 4 against 2
  // qualifies, 3 against 3 falls through to the tests below.
  if (f.LastVictimKills >= 3 && f.WinnerKills < f.LastVictimKills) return "BR_Victory_KilledHighKillCountPerson";
  // A laser death skips the upgrade drops even when the winner claimed some, so it ends at the
  // laser line below.
  if (f.DamageSource != DamageSourceType::Laser && f.WinnerDropClaims > 0)
    return f.WinnerHasMostDrops ? "BR_Victory_HasMostUpgradeDrops" : "BR_Victory_Generic";
  return f.DamageSource == DamageSourceType::Laser ? "BR_Victory_Laser" : "BR_Victory_NoUpgradeDrops";
}

void BattleRoyaleDialogueManager::CommentOnPlayerDeath(Character* killedCharacter, int) {
  if (killedCharacter == nullptr) return;
  const CharacterTracker* tracker = CharacterTracker::Instance();
  const BattleRoyaleManager* battle = BattleRoyaleManager::Instance();
  auto* victim = dynamic_cast<FirstPersonMover*>(killedCharacter);
  // A killer that is no FirstPersonMover becomes null here and is treated like no killer at all.
  auto* killer = dynamic_cast<FirstPersonMover*>(killedCharacter->GetKiller());
  BattleRoyaleDeathFacts facts;
  // Without a battle manager the death counts as one in the waiting area.
  facts.DuringMatch = battle != nullptr && battle->IsProgressAtLeast(BattleRoyaleMatchProgress::FightingStarted);
  facts.HumansAlive = tracker != nullptr ? tracker->GetNumPlayerCharactersAlive() : 0;
  facts.VictimIsFireRaptor = killedCharacter->CharacterType == EnemyType::FireRaptor;
  facts.DamageSource = killedCharacter->GetKilledByDamageSourceType();
  facts.HasKiller = killer != nullptr;
  facts.KillerKills = killer != nullptr ? killsOf(killer->GetPlayFabID()) : 0;
  facts.VictimKills = killsOf(killedCharacter->GetPlayFabID());
  facts.KillerHasDamagedLeg = killer != nullptr && killer->HasLegDamage();
  facts.VictimOnlyHeadDamaged = victim != nullptr && victim->HasDamageOnlyTo(MechBodyPartType::Head);
  facts.KillerJetpackEngaged = killer != nullptr && killer->IsJetpackEngaged();
  facts.VictimKickedDown = kickedDown(*killedCharacter);
  facts.KillerHasFireUpgrade = killer != nullptr && hasFireUpgradeFor(*killer, facts.DamageSource);
  // This comes before the speech manager is looked up, so a victory is logged even without one. It
  // also passes by ChooseDeathSequence, whose minimum wait between announcements could otherwise
  // swallow the victory line.
  if (facts.DuringMatch && facts.HumansAlive == 1) {
    announceWinner(facts.DamageSource, facts.VictimKills, facts.VictimKickedDown);
    return;
  }
  SpeechAudioManager* speech = SpeechAudioManager::Instance();
  if (speech == nullptr) return;
  const std::string sequence =
      ChooseDeathSequence(facts, speech->GetTimeSinceLastSequenceStartServer(), [] { return engine::Random::value(); });
  if (!sequence.empty()) speech->PlaySequence(sequence, true, DelatBeforeKillCommentary, nullptr);
}

// Reads everything about the winner now and hands only the finished line to the routine, so
// nothing depends on his robot still being there after the wait.
void BattleRoyaleDialogueManager::announceWinner(DamageSourceType damageSource, int lastVictimKills,
                                                 bool lastVictimKickedDown) {
  const CharacterTracker* tracker = CharacterTracker::Instance();
  FirstPersonMover* winner = tracker != nullptr ? tracker->GetFirstLivingPlayerCharacter() : nullptr;
  if (winner == nullptr) return;
  const std::string id = winner->GetPlayFabID();
  const BattleRoyaleUpgradeDropManager* drops = BattleRoyaleUpgradeDropManager::Instance();
  const BattleRoyaleTournamentManager* tournament = BattleRoyaleTournamentManager::Instance();
  BattleRoyaleVictoryFacts facts;
  facts.TournamentMode = tournament != nullptr && tournament->IsInTournamentMode();
  facts.WinnersLeftToAdvance = tournament != nullptr ? tournament->GetNumberOfWinnersLeftToAdvance() : 0;
  facts.WinnerRides = winner->IsRidingOtherCharacter();
  facts.WinnerKills = killsOf(id);
  facts.WinnerHasDamagedLeg = winner->HasLegDamage();
  facts.LastVictimKickedDown = lastVictimKickedDown;
  facts.LastVictimKills = lastVictimKills;
  facts.DamageSource = damageSource;
  facts.WinnerDropClaims = drops != nullptr ? drops->GetDropClaimCount(id) : 0;
  facts.WinnerHasMostDrops = drops != nullptr && drops->HasMostUpgradeDrops(id, facts.WinnerDropClaims);
  const std::string line = ChooseVictoryLine(facts);
  AnalyticsManager::LogLastBotStandingVictory(id, static_cast<int>(damageSource), lastVictimKickedDown,
                                              facts.WinnerKills, lastVictimKills, facts.WinnerHasDamagedLeg);
  StartRoutine(sayVictoryAfterWait(line));
}

// The line is taken by value because the routine outlives announceWinner: a reference to that
// local string would dangle after the wait. The speech manager is looked up after the wait for the
// same reason.
engine::Routine BattleRoyaleDialogueManager::sayVictoryAfterWait(std::string line) {
  co_await engine::Wait::Seconds(2.5f);
  if (SpeechAudioManager* speech = SpeechAudioManager::Instance()) speech->PlaySequence(line, true, 0.0f, nullptr);
}
