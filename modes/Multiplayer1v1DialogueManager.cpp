/*
 * Picks and plays the commentator's lines for a duel on the server. The match start plays the
 * level intro and begins listening for survival events, which map straight to fixed lines. A death
 * takes a longer path: the state of both players, the duel and the killer is gathered into a set
 * of facts, and ChooseLine turns these into the name of one speech sequence. That choice also
 * depends on random draws and on a memory of players who were far behind, which lasts until the
 * next level spawns.
 */
#include "modes/Multiplayer1v1DialogueManager.h"

#include <array>
#include <string_view>

#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/math/Random.h"
#include "flow/GameFlowManager.h"
#include "modes/GameFlow1v1Manager.h"
#include "modes/MatchManagerParts.h"
#include "modes/Multiplayer1v1CustomGameManager.h"
#include "online/MultiplayerPlayerInfoManager.h"
#include "robots/Character.h"
#include "robots/FirstPersonMover.h"
#include "story/speech/SpeechAudioManager.h"
#include "voxels/bodyparts/DamageSourceNames.h"
#include "voxels/bodyparts/DamageSourceType.h"

using Plain = engine::Delegate<void()>;

namespace {

bool isMelee(DamageSourceType source) {
  return source == DamageSourceType::Sword || source == DamageSourceType::Hammer || source == DamageSourceType::Spear;
}

// The killer holds the fire upgrade of the weapon that dealt the damage.
bool hasFireUpgradeFor(const FirstPersonMover& killer, DamageSourceType source) {
  // The upgrade has to match the weapon that killed: a killer who holds a fire sword but kills
  // with a plain arrow gets no fire line. Other kinds of damage have no fire variant here.
  switch (source) {
    case DamageSourceType::Arrow: return killer.HasUpgrade(UpgradeType::FireArrow);
    case DamageSourceType::Sword: return killer.HasUpgrade(UpgradeType::FireSword);
    case DamageSourceType::Spear: return killer.HasUpgrade(UpgradeType::FireSpear);
    case DamageSourceType::Hammer: return killer.HasUpgrade(UpgradeType::FireHammer);
    default: return false;
  }
}

void playQueued(const std::string& sequence, float delay) {
  if (SpeechAudioManager* speech = SpeechAudioManager::Instance()) speech->PlaySequence(sequence, true, delay, nullptr);
}

}  // namespace

const engine::Template& Multiplayer1v1DialogueManager::MakeTemplate() {
  static const engine::Template manager("Multiplayer1v1DialogueManager", [](engine::GameObject& root,
                                                                            const engine::TemplateValues& v) {
    auto* dialogue = root.AddComponent<Multiplayer1v1DialogueManager>();
    dialogue->DelayBeforeLevelIntro = v.GetFloat("DelayBeforeLevelIntro", dialogue->DelayBeforeLevelIntro);
    dialogue->DelatBeforeKillCommentary = v.GetFloat("DelatBeforeKillCommentary", dialogue->DelatBeforeKillCommentary);
    dialogue->ChanceToCommentOnFirstBlood =
        v.GetFloat("ChanceToCommentOnFirstBlood", dialogue->ChanceToCommentOnFirstBlood);
    dialogue->ChanceToCommentOnLastClone =
        v.GetFloat("ChanceToCommentOnLastClone", dialogue->ChanceToCommentOnLastClone);
    dialogue->ChanceToCommentNoClonesOpponentFull =
        v.GetFloat("ChanceToCommentNoClonesOpponentFull", dialogue->ChanceToCommentNoClonesOpponentFull);
  });
  return manager;
}

void Multiplayer1v1DialogueManager::OnMultiplayerMatchStartedServer() {
  // The flag makes repeated progress reports harmless: the intro plays once and the memory of
  // players left behind is not wiped in the middle of a match.
  if (_hasInitialized) return;
  _hasInitialized = true;
  if (GameFlowManager* flow = GameFlowManager::Instance()) flow->PlayCurrentLevelIntroSpeech(DelayBeforeLevelIntro);
  _playerHasBeenClonelessWithOpponentFullOfClones.clear();
  listen(true);
}

void Multiplayer1v1DialogueManager::OnDestroy() { listen(false); }

void Multiplayer1v1DialogueManager::listen(bool on) {
  GlobalEventManager* events = GlobalEventManager::Instance();
  // Asking for the state already in force does nothing, so listeners are not added twice, and
  // OnDestroy may call this even if the match never started.
  if (events == nullptr || _isListening == on) return;
  _isListening = on;
  matchmanagers::Hear(*events, on, GlobalEvents::PlayerSurvivedDamageButDroppedAllWeapons,
                      Plain::Bind(this, &Multiplayer1v1DialogueManager::onSurvivedButLostAllWeapons));
  matchmanagers::Hear(*events, on, GlobalEvents::PlayerSurvivedDamageButLostLeg,
                      Plain::Bind(this, &Multiplayer1v1DialogueManager::onSurvivedButLostLeg));
  // A new level clears the memory, so a comeback counts only if the player was far behind on the
  // same level.
  matchmanagers::Hear(*events, on, GlobalEvents::LevelSpawned,
                      Plain::Bind(this, &Multiplayer1v1DialogueManager::onLevelSpawned));
}

void Multiplayer1v1DialogueManager::onSurvivedButLostAllWeapons() {
  playQueued("PlayerSurvivedDamageButLostAllWeapons", 0.0f);
}

void Multiplayer1v1DialogueManager::onSurvivedButLostLeg() { playQueued("PlayerSurvivedDamageButLostLeg", 0.0f); }

bool Multiplayer1v1DialogueManager::draw(float chance) const {
  // The comparison is strict: with a chance of 0.5 a draw of 0.49 passes and 0.5 does not, and a
  // chance of 0 never passes.
  return (Draw != nullptr ? Draw() : engine::Random::value()) < chance;
}

void Multiplayer1v1DialogueManager::CommentOnPlayerDeath(Character* killed) {
  const std::string line = GetCommentForPlayerDeath(killed);
  if (!line.empty()) playQueued(line, DelatBeforeKillCommentary);
}

// Asking for the line is not a pure query: ChooseLine may record the victim and uses up random
// draws, so a second call for the same death can give another answer.
std::string Multiplayer1v1DialogueManager::GetCommentForPlayerDeath(const Character* killed) {
  if (killed == nullptr) return std::string();
  DeathFacts facts;
  facts.VictimID = killed->GetPlayFabID();
  const IPlayerInfoState* victim = MultiplayerPlayerInfoManager::GetPlayerInfoState(facts.VictimID);
  const IPlayerInfoState* other = nullptr;
  // Takes the first player other than the victim who has a record; an ID without one is passed
  // over and the search goes on.
  for (const std::string& id : MultiplayerPlayerInfoManager::GetPlayFabIDs())
    if (id != facts.VictimID && other == nullptr) other = MultiplayerPlayerInfoManager::GetPlayerInfoState(id);
  if (victim == nullptr || other == nullptr) return std::string();
  facts.OtherID = other->PlayFabID();
  facts.VictimClones = victim->NumClones();
  facts.OtherClones = other->NumClones();
  const Multiplayer1v1CustomGameManager* custom = Multiplayer1v1CustomGameManager::Instance();
  // Without the settings manager the start count is 0, which switches off the lines that depend on
  // clone counts in ChooseLine.
  facts.StartClones = custom != nullptr ? custom->GetStartClones() : 0;
  const GameFlow1v1Manager* duel = GameFlow1v1Manager::ServerInstance();
  facts.Settled = duel != nullptr && duel->IsProgress(MatchProgress1v1::MatchSettled);
  facts.Source = killed->GetKilledByDamageSourceType();
  // The cast gives null both when there is no killer and when the killer is not a
  // FirstPersonMover. HasKiller then stays false and the lines about the killer's state are
  // skipped.
  if (const auto* killer = dynamic_cast<const FirstPersonMover*>(killed->GetKiller())) {
    facts.HasKiller = true;
    facts.KillerAttackCount = killer->GetAttackCount();
    facts.KillerHasLegDamage = killer->HasLegDamage();
    facts.KillerJetpackEngaged = killer->IsJetpackEngaged();
    // Uses facts.Source, so the damage source has to be filled in before this block.
    facts.KillerHasFireUpgrade = hasFireUpgradeFor(*killer, facts.Source);
  }
  if (const auto* robot = dynamic_cast<const FirstPersonMover*>(killed)) {
    facts.VictimHeadOnlyDamaged = robot->HasDamageOnlyTo(MechBodyPartType::Head);
    facts.VictimDownFromKick = robot->IsDownFromKickByOtherCharacter();
  }
  return ChooseLine(facts);
}

std::string Multiplayer1v1DialogueManager::ChooseLine(const DeathFacts& facts) {
  const int v = facts.VictimClones;
  const int o = facts.OtherClones;
  const int s = facts.StartClones;
  const DamageSourceType source = facts.Source;
  // In a duel without clones, 0 left would equal both "none left" and "all left", and every death
  // would sound like a last clone. A start count of 0 therefore turns these tests off.
  const bool counted = s != 0;
  const bool victimOut = counted && v == 0;
  const bool otherFull = counted && o == s;
  const bool otherOut = counted && o == 0;
  const bool bothOut = victimOut && otherOut;
  // With 3 start clones, player A dies with 0 left while B still has 3, and A is remembered. If B
  // later dies with 0 left and A also has 0, A is the other player here and has come back.
  const bool comeback = bothOut && _playerHasBeenClonelessWithOpponentFullOfClones.count(facts.OtherID) != 0;
  // Recorded before any line is chosen, so a later comeback is recognised even when the draw below
  // fails or another line wins.
  if (victimOut && otherFull) _playerHasBeenClonelessWithOpponentFullOfClones[facts.VictimID] = true;

  // Every path in this block returns, so the death that settles the match always gets a closing
  // line and uses no draw. The comeback is tested before the cloneless case because it is a
  // special case of it and would otherwise never be reached.
  if (facts.Settled) {
    if (source == DamageSourceType::SpeedHackBanFire) return "BannedForSpeedHacking";
    if (comeback) return "Killed1v1_MatchOverComeback";
    if (otherOut) return "Killed1v1_MatchOverOpponentCloneless";
    if (otherFull) return "Killed1v1_MatchOverFlawless";
    return "Killed1v1_MatchOver";
  }
  // Exactly one clone is gone from both sides together: with 3 each, the first death leaves 2 and
  // 3, and 2 + 3 + 1 is 6. The draw stands last in the condition, so one is taken only when the
  // situation fits.
  if (counted && v + o + 1 == 2 * s && draw(ChanceToCommentOnFirstBlood)) return "Killed1v1_FirstBlood";
  // A failed draw falls through to the last-clone test, which draws again. At the default chances,
  // a victim with 0 of 3 clones facing a full opponent gets one of the two lines in 0.5 + 0.5 *
  // 0.5 = 75 percent of cases.
  if (victimOut && otherFull && draw(ChanceToCommentNoClonesOpponentFull)) return "Killed1v1_NoClonesOpponentFull";
  // Stands before the last-clone test, which would also match here, and needs no draw.
  if (bothOut) return comeback ? "Killed1v1_NobodyHasClonesComeback" : "Killed1v1_NobodyHasClones";
  if (victimOut && draw(ChanceToCommentOnLastClone)) return "Killed1v1_LastClone";
  // Only the sword and the hammer have a single-strike line; a spear or any other source goes on
  // to the tests below.
  if (facts.HasKiller && facts.KillerAttackCount == 1) {
    if (source == DamageSourceType::Sword) return "KilledByDamage1v1_SingleSwordAttack";
    if (source == DamageSourceType::Hammer) return "KilledByDamage1v1_SingleHammerAttack";
  }
  // From here the order settles which remark wins when several fit: a one-legged killer who
  // strikes the head from a jetpack gets the one-legged line.
  if (facts.HasKiller && isMelee(source) && facts.KillerHasLegDamage) return "KilledByDamage1v1_OneLeggedMelee";
  if (facts.VictimHeadOnlyDamaged) return "KilledByDamage1v1_Headshot";
  if (facts.HasKiller && isMelee(source) && facts.KillerJetpackEngaged) return "KilledByDamage1v1_JetpackMeleeKill";
  // The general line is put together from parts in a fixed order, kick, then fire, then the
  // damage's name. A kicked victim killed by a fire sword gives the prefix, "KickedFire" and the
  // sword's name. The result is the sequence's name, so changing the order or spelling would ask
  // for a different one.
  std::string line = "KilledByDamage1v1_";
  if (facts.VictimDownFromKick) line += "Kicked";
  if (facts.HasKiller && facts.KillerHasFireUpgrade) line += "Fire";
  line += DamageSourceTypeName(source);
  return line;
}
