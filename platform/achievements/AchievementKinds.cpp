/*
 * Turns game events into achievement progress. Each kind subscribes handlers to the event bus
 * through listen, and a handler checks conditions such as game mode, victim, weapon or tier before
 * it completes the achievement or adds progress. Kinds that need several events keep their state
 * in their own fields between calls, so the order in which events arrive matters to them. A few
 * kinds can also be granted from earlier results through TryMigrateOldAchievementToComplete.
 * Managers are fetched at the moment of use, and a missing one means that nothing is granted.
 */
#include "platform/achievements/AchievementKinds.h"

#include <algorithm>
#include <cmath>

#include "combat/upgrades/UpgradeCollection.h"
#include "combat/upgrades/UpgradeDescription.h"
#include "combat/upgrades/UpgradeManager.h"
#include "core/DelegateScheduler.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/PhysicsManager.h"
#include "core/persistence/DataRepository.h"
#include "core/persistence/GameDataManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/net/NetSession.h"
#include "engine/physics/Physics.h"
#include "flow/GameModeManager.h"
#include "flow/progression/ChallengeManager.h"
#include "flow/progression/EndlessModeManager.h"
#include "flow/progression/MetagameProgressManager.h"
#include "modes/EmoteManager.h"
#include "online/MultiplayerMatchmakingManager.h"
#include "online/PlayFabPlayerStatsManager.h"
#include "robots/Character.h"
#include "robots/CharacterTracker.h"
#include "robots/FirstPersonMover.h"
#include "ui/text/LocalizationManager.h"

namespace {

using Callback = GlobalEventManager::Callback;
template <class T>
using Typed = GlobalEventManager::TypedCallback<T>;

GlobalEventManager* bus() { return GlobalEventManager::Instance(); }

// Adds or removes a handler without arguments. Removal builds a fresh binding from the object and
// method, so a removeEventListeners must name the same event and method as its addEventListeners,
// or the handler stays registered. Without a bus both directions do nothing.
template <class K>
void listen(bool add, const char* name, K* kind, void (K::*method)()) {
  GlobalEventManager* events = bus();
  if (events == nullptr) return;
  if (add)
    events->AddEventListener(name, Callback::Bind(kind, method));
  else
    events->RemoveEventListener(name, Callback::Bind(kind, method));
}

// The same for handlers with one argument. T is deduced from the method, so the handler's
// parameter type picks the callback type: OnCharacterKilled is bound as Typed<Character*>.
// Changing that parameter changes what is registered.
template <class K, class T>
void listen(bool add, const char* name, K* kind, void (K::*method)(T)) {
  GlobalEventManager* events = bus();
  if (events == nullptr) return;
  if (add)
    events->AddEventListener(name, Typed<T>::Bind(kind, method));
  else
    events->RemoveEventListener(name, Typed<T>::Bind(kind, method));
}

// Null when there is no tracker or the tracker has no player, so callers must test the result; a
// dynamic_cast of it passes the null on.
Character* mainPlayer() {
  const CharacterTracker* tracker = CharacterTracker::Instance();
  return tracker != nullptr ? tracker->GetPlayer() : nullptr;
}

// The wiring in listen does not filter playtests, so a kind that must ignore them has to ask this
// itself.
bool notPlaytest() { return !GameModeManager::IsLevelPlaytest(); }

// The killed robot counts: not a player, or, in the duel and last-bot-standing
// modes, a player other than the main player.
bool usualVictim(const Character* killed) {
  // Null is refused here, which lets callers use the killed robot without another test once this
  // has returned true.
  if (killed == nullptr) return false;
  if (!killed->IsPlayer()) return true;
  return (GameModeManager::IsMultiplayerDuel() || GameModeManager::IsBattleRoyale()) && !killed->IsMainPlayer();
}

// A death without a killer is not credited to the main player.
bool killedByMainPlayer(const Character* killed) {
  const Character* killer = killed != nullptr ? killed->GetKiller() : nullptr;
  return killer != nullptr && killer->IsMainPlayer();
}

// An empty list matches nothing, unlike an OnlyEnemyCategory of None, which lifts the restriction.
bool contains(const std::vector<DamageSourceType>& types, DamageSourceType type) {
  return std::find(types.begin(), types.end(), type) != types.end();
}

// Creating a match by invite code and joining one both count as custom. Outside multiplayer, or
// with no request on record, the answer is false.
bool inCustomBattleRoyaleMatch() {
  const auto& request = MultiplayerMatchmakingManager::LastDuelRequest;
  return GameModeManager::IsMultiplayer() && request &&
         (request->GameType == GameRequestType::BattleRoyaleInviteCodeJoin ||
          request->GameType == GameRequestType::BattleRoyaleInviteCodeCreate);
}

// Casts a ray straight down and is true when it meets no environment collider within distance;
// trigger colliders do not count as ground. With a distance of 3, a floor 2 below gives false and
// a floor 5 below gives true.
bool clearOfGround(const engine::Vector3& from, float distance) {
  return !engine::Physics::Raycast(from, engine::Vector3::down(), distance, PhysicsManager::GetEnvironmentLayerMask(),
                                   engine::QueryTriggerInteraction::Ignore);
}

}  // namespace

// --- BeatLevelWithoutKillingAnyone ---------------------------------------------

void BeatLevelWithoutKillingAnyone::Initialize() {
  GameplayAchievement::Initialize();
  // A kill noted before initialization must not spoil the first level that follows.
  _hasPlayerKilledAnyoneThisLevel = false;
}

// A kill sets the flag during the level, and the level's defeat leads to the check that reads it.
void BeatLevelWithoutKillingAnyone::addEventListeners() {
  listen(true, GlobalEvents::LevelSpawned, this, &BeatLevelWithoutKillingAnyone::OnLevelSpawned);
  listen(true, GlobalEvents::CharacterKilled, this, &BeatLevelWithoutKillingAnyone::OnCharacterKilled);
  listen(true, GlobalEvents::LevelDefeated, this, &BeatLevelWithoutKillingAnyone::OnLevelDefeated);
}

void BeatLevelWithoutKillingAnyone::removeEventListeners() {
  listen(false, GlobalEvents::LevelSpawned, this, &BeatLevelWithoutKillingAnyone::OnLevelSpawned);
  listen(false, GlobalEvents::CharacterKilled, this, &BeatLevelWithoutKillingAnyone::OnCharacterKilled);
  listen(false, GlobalEvents::LevelDefeated, this, &BeatLevelWithoutKillingAnyone::OnLevelDefeated);
}

void BeatLevelWithoutKillingAnyone::OnCharacterKilled(Character* killed) {
  // Once the flag is set further kills change nothing, and the death of a player is not held
  // against the run.
  if (_hasPlayerKilledAnyoneThisLevel || !GameModeManager::IsSinglePlayer() || killed == nullptr || killed->IsPlayer())
    return;
  const Character* killer = killed->GetKiller();
  // Any killer on the player's team spoils the level, not just the main player. An enemy that dies
  // without a killer does not.
  if (killer != nullptr && killer->IsPlayerTeam) _hasPlayerKilledAnyoneThisLevel = true;
}

// The check runs 0.1 seconds after the defeat, so a kill reported within that time still sets the
// flag. Without a scheduler there is no check at all.
void BeatLevelWithoutKillingAnyone::OnLevelDefeated() {
  if (DelegateScheduler* scheduler = DelegateScheduler::Instance())
    scheduler->Schedule(engine::Delegate<void()>::Bind(this, &BeatLevelWithoutKillingAnyone::CheckAfterVictory), 0.1f);
}

// Mode and playtest state are those at the time of the delayed check, not at the moment of the
// defeat.
void BeatLevelWithoutKillingAnyone::CheckAfterVictory() {
  if (!_hasPlayerKilledAnyoneThisLevel && GameModeManager::IsSinglePlayer() && notPlaytest())
    CompleteThisAchievement(false);
}

// --- BeatStoryChaperOnDifficultyAchievement ------------------------------------

void BeatStoryChaperOnDifficultyAchievement::addEventListeners() {
  listen(true, GlobalEvents::CurrentMetagameProgressChanged, this,
         &BeatStoryChaperOnDifficultyAchievement::OnProgressChanged);
}
void BeatStoryChaperOnDifficultyAchievement::removeEventListeners() {
  listen(false, GlobalEvents::CurrentMetagameProgressChanged, this,
         &BeatStoryChaperOnDifficultyAchievement::OnProgressChanged);
}

// The decision lies with the progress manager, which gets all three parameters from the
// definition; without a manager nothing counts as reached.
bool BeatStoryChaperOnDifficultyAchievement::IsNewlyReached() const {
  const MetagameProgressManager* progress = MetagameProgressManager::Instance();
  return progress != nullptr && progress->ShouldGiveAchievementForNewlyReachedProgress(
                                    TargetDifficulty, TriggerForMetagameProgress, LevelIDForLastMeasurement);
}

void BeatStoryChaperOnDifficultyAchievement::OnProgressChanged() {
  if (IsNewlyReached()) CompleteThisAchievement(false);
}

// --- CompleteChallengeAchievement -----------------------------------------------

void CompleteChallengeAchievement::addEventListeners() {
  listen(true, GlobalEvents::ChallengeCompleted, this, &CompleteChallengeAchievement::OnChallengeCompleted);
}
void CompleteChallengeAchievement::removeEventListeners() {
  listen(false, GlobalEvents::ChallengeCompleted, this, &CompleteChallengeAchievement::OnChallengeCompleted);
}

// The event does not say which challenge was completed, so each completion asks the manager about
// this achievement's own ChallengeID.
void CompleteChallengeAchievement::OnChallengeCompleted() {
  const ChallengeManager* challenges = ChallengeManager::Instance();
  if (challenges != nullptr && challenges->HasCompletedChallenge(ChallengeID)) CompleteThisAchievement(false);
}

// The handler relies on the manager's record and not on event data, so the same check also serves
// for challenges completed earlier.
void CompleteChallengeAchievement::TryMigrateOldAchievementToComplete() { OnChallengeCompleted(); }

// Tries three texts in order: the upgrade this challenge unlocks, the base class text for co-op
// challenges, then the trophy.
std::string CompleteChallengeAchievement::GetRewardText() const {
  if (const UpgradeManager* upgrades = UpgradeManager::Instance()) {
    // An unlocked upgrade takes precedence, even when the ID marks a co-op challenge.
    if (const UpgradeDescription* upgrade = upgrades->GetUpgradeUnlockedByChallenge(ChallengeID))
      return LocalizationManager::GetTranslatedString("Upgrade:") + " " +
             LocalizationManager::GetTranslatedString(upgrade->UpgradeName);
  }
  // Matches "Coop" anywhere in the ID, with that letter case; an ID written with "coop" would fall
  // through to the trophy.
  if (ChallengeID.find("Coop") != std::string::npos) return GameplayAchievement::GetRewardText();
  return LocalizationManager::GetTranslatedString("A nice trophy!");
}

// --- DieInEndlessModeAchievement ------------------------------------------------

void DieInEndlessModeAchievement::addEventListeners() {
  listen(true, GlobalEvents::PlayerKilledWithNoClones, this, &DieInEndlessModeAchievement::OnPlayerKilledWithNoClones);
}
void DieInEndlessModeAchievement::removeEventListeners() {
  listen(false, GlobalEvents::PlayerKilledWithNoClones, this, &DieInEndlessModeAchievement::OnPlayerKilledWithNoClones);
}

void DieInEndlessModeAchievement::OnPlayerKilledWithNoClones() {
  GameDataManager* data = GameDataManager::Instance();
  // The number of wins must match exactly. With MatchesNumLevelsWon at 0, dying before the first
  // win counts, and dying after one win does not.
  if (GameModeManager::Is(GameMode::Endless) && data != nullptr && data->GetNumberOfLevelsWon() == MatchesNumLevelsWon)
    CompleteThisAchievement(false);
}

// --- EmoteResponseAchievement ---------------------------------------------------

void EmoteResponseAchievement::addEventListeners() {
  listen(true, GlobalEvents::CharacterPlayedEmote, this, &EmoteResponseAchievement::OnCharacterPlayedEmote);
}
void EmoteResponseAchievement::removeEventListeners() {
  listen(false, GlobalEvents::CharacterPlayedEmote, this, &EmoteResponseAchievement::OnCharacterPlayedEmote);
}

// Completes when the main player and another player emote one after the other, in either order,
// close enough in time and space. Each accepted emote is compared with the one before it and then
// takes its place.
void EmoteResponseAchievement::OnCharacterPlayedEmote(FirstPersonMover* robot) {
  const EmoteDefinition* emote = robot != nullptr ? robot->GetEmotePlaying() : nullptr;
  // Emotes outside the list return before anything is stored, so they do not interrupt a pending
  // exchange.
  if (emote == nullptr || std::find(ValidEmoteIDs.begin(), ValidEmoteIDs.end(), emote->EmoteID) == ValidEmoteIDs.end())
    return;
  const bool mine = robot->IsMainPlayer();
  const bool other = !mine && robot->IsPlayer();
  // The two emotes must come from different sides: two in a row by the main player, or two by
  // other players, are no response. A robot that is no player sets both flags to false and so
  // breaks the exchange.
  const bool response = (mine && _lastEmoteWasOtherPlayer) || (other && _lastEmoteWasLocalPlayer);
  const engine::Vector3 position = robot->transform()->position();
  const float now = engine::Time::time();
  // Both limits are exclusive. With MaxTime at 3, an emote at 10 answered at 12 is in time, and
  // one answered at 13 is not. Before the first accepted emote there is no earlier time or
  // position to compare with.
  if (_hasAnyoneEverEmoted && response && now - _lastEmoteTime < MaxTime &&
      engine::Vector3::Distance(position, _lastEmotePosition) < MaxDistance)
    CompleteThisAchievement(false);
  // Stored after the comparison, which still needs the previous emote's values, and stored even
  // when there was no response.
  _lastEmoteWasLocalPlayer = mine;
  _lastEmoteWasOtherPlayer = other;
  _lastEmotePosition = position;
  _lastEmoteTime = now;
  _hasAnyoneEverEmoted = true;
}

// --- FoundWarCubesAchievement ---------------------------------------------------

void FoundWarCubesAchievement::addEventListeners() {
  listen(true, GlobalEvents::WarCubeActivated, this, &FoundWarCubesAchievement::OnWarCubeActivated);
}
void FoundWarCubesAchievement::removeEventListeners() {
  listen(false, GlobalEvents::WarCubeActivated, this, &FoundWarCubesAchievement::OnWarCubeActivated);
}
void FoundWarCubesAchievement::OnWarCubeActivated() {
  // Cubes activated in other modes are ignored.
  if (GameModeManager::Is(GameMode::Story)) CompleteThisAchievement(false);
}

// --- GetEveryUpgradeAchievement -------------------------------------------------

void GetEveryUpgradeAchievement::addEventListeners() {
  // Three events can change the answer, and all of them lead to the same Check.
  listen(true, GlobalEvents::UpgradeCompleted, this, &GetEveryUpgradeAchievement::OnUpgradeCompleted);
  listen(true, GlobalEvents::GameRestarted, this, &GetEveryUpgradeAchievement::Check);
  listen(true, GlobalEvents::MultiplayerUpgradesAwaitingServerConfirmationChanged, this,
         &GetEveryUpgradeAchievement::Check);
}
void GetEveryUpgradeAchievement::removeEventListeners() {
  listen(false, GlobalEvents::UpgradeCompleted, this, &GetEveryUpgradeAchievement::OnUpgradeCompleted);
  listen(false, GlobalEvents::GameRestarted, this, &GetEveryUpgradeAchievement::Check);
  listen(false, GlobalEvents::MultiplayerUpgradesAwaitingServerConfirmationChanged, this,
         &GetEveryUpgradeAchievement::Check);
}
// This event carries the upgrade, so it needs a handler with an argument; Check ignores which one
// it was and asks about the whole set.
void GetEveryUpgradeAchievement::OnUpgradeCompleted(UpgradeDescription*) { Check(); }
void GetEveryUpgradeAchievement::Check() {
  // Endless, challenges that are not from the workshop, and endless co-op count, the last of these
  // not when it is an invite match.
  const bool mode = GameModeManager::Is(GameMode::Endless) || GameModeManager::IsNonWorkshopChallenge() ||
                    (GameModeManager::IsEndlessCoop() && !GameModeManager::IsEndlessCoopInviteMatch());
  const UpgradeManager* upgrades = UpgradeManager::Instance();
  if (mode && upgrades != nullptr && upgrades->AreAllNonRepeatableUpgradesUnlocked()) CompleteThisAchievement(false);
}

// --- GetRepeatableUpgradeAchievement --------------------------------------------

void GetRepeatableUpgradeAchievement::addEventListeners() {
  listen(true, GlobalEvents::MultiplayerUpgradesAwaitingServerConfirmationChanged, this,
         &GetRepeatableUpgradeAchievement::Check);
  listen(true, GlobalEvents::MultiplayerUpgradesUpdated, this, &GetRepeatableUpgradeAchievement::Check);
}
void GetRepeatableUpgradeAchievement::removeEventListeners() {
  listen(false, GlobalEvents::MultiplayerUpgradesAwaitingServerConfirmationChanged, this,
         &GetRepeatableUpgradeAchievement::Check);
  listen(false, GlobalEvents::MultiplayerUpgradesUpdated, this, &GetRepeatableUpgradeAchievement::Check);
}
// Runs on either upgrade event and reads the player's current level afresh, so it does not matter
// which of them brought the change.
void GetRepeatableUpgradeAchievement::Check() {
  if (!GameModeManager::IsEndlessCoop() && !GameModeManager::IsCoopChallenge()) return;
  // Custom matches are excluded for both co-op modes accepted above.
  if (MultiplayerMatchmakingManager::IsLocalPlayerInCustomCoopMatch() ||
      MultiplayerMatchmakingManager::IsLocalPlayerInCustomCoopChallengeMatch())
    return;
  // A missing player or one of another character class becomes null here and ends without a grant.
  const auto* robot = dynamic_cast<FirstPersonMover*>(mainPlayer());
  const UpgradeCollection* upgrades = robot != nullptr ? robot->GetUpgradeCollection() : nullptr;
  // A level past the target counts too: with TargetLevel at 3, level 4 still completes it.
  if (upgrades != nullptr && upgrades->GetUpgradeLevel(TargetUpgrade) >= TargetLevel) CompleteThisAchievement(false);
}

// --- HitGarbageOnGroundAchievement ----------------------------------------------

void HitGarbageOnGroundAchievement::Initialize() {
  GameplayAchievement::Initialize();
  // A negative time means no deadline has been set; OnPlayerAttackedGarbage skips the forgetting
  // step while it stands.
  _timeToForgetAttackIDs = -1.0f;
  _attackIDsSeenRecenty.clear();
  _attackIDsThatKilledEnemies.clear();
}
void HitGarbageOnGroundAchievement::addEventListeners() {
  listen(true, GlobalEvents::PlayerAttackedGarbage, this, &HitGarbageOnGroundAchievement::OnPlayerAttackedGarbage);
  listen(true, GlobalEvents::CharacterKilled, this, &HitGarbageOnGroundAchievement::OnCharacterKilled);
}
void HitGarbageOnGroundAchievement::removeEventListeners() {
  listen(false, GlobalEvents::PlayerAttackedGarbage, this, &HitGarbageOnGroundAchievement::OnPlayerAttackedGarbage);
  listen(false, GlobalEvents::CharacterKilled, this, &HitGarbageOnGroundAchievement::OnCharacterKilled);
}
// An attack that kills is struck from the garbage hits and remembered, so it cannot count whether
// the kill or the hit is reported first. The victim and the killer are not checked.
void HitGarbageOnGroundAchievement::OnCharacterKilled(Character* killed) {
  if (killed == nullptr) return;
  const int attack = killed->GetKilledByAttackID();
  _attackIDsThatKilledEnemies.insert(attack);
  _attackIDsSeenRecenty.erase(attack);
}
// Counts different attacks that hit garbage and killed nobody. With a target of 3, attacks 5 and 6
// hit and then 6 kills, leaving just 5; attack 7 makes two and attack 8 completes it.
void HitGarbageOnGroundAchievement::OnPlayerAttackedGarbage(int attackID) {
  const float now = engine::Time::time();
  // There is no timer: old attacks are forgotten when the next hit arrives after the deadline, and
  // that hit then starts a new count.
  if (_timeToForgetAttackIDs > 0.0f && now > _timeToForgetAttackIDs) {
    _attackIDsSeenRecenty.clear();
    _attackIDsThatKilledEnemies.clear();
  }
  // The IDs are kept without duplicates, so one attack that hits several pieces of garbage counts
  // once.
  if (_attackIDsThatKilledEnemies.count(attackID) == 0) _attackIDsSeenRecenty.insert(attackID);
  if (static_cast<int>(_attackIDsSeenRecenty.size()) >= NumAttackIDsToTrigger) CompleteThisAchievement(false);
  // Each hit moves the deadline on. With a wait of 5, hits at 10 and 14 belong together, and one
  // at 20 is past the deadline of 19 and starts over.
  _timeToForgetAttackIDs = now + WaitBeforeResettingAttackIDs;
}

// --- KillAllGarbageBotsAchievement ----------------------------------------------

void KillAllGarbageBotsAchievement::addEventListeners() {
  listen(true, GlobalEvents::CharacterKilled, this, &KillAllGarbageBotsAchievement::OnCharacterKilled);
}
void KillAllGarbageBotsAchievement::removeEventListeners() {
  listen(false, GlobalEvents::CharacterKilled, this, &KillAllGarbageBotsAchievement::OnCharacterKilled);
}
void KillAllGarbageBotsAchievement::OnCharacterKilled(Character* killed) {
  const CharacterTracker* tracker = CharacterTracker::Instance();
  // The last garbage robot must fall to the main player; if something else kills it, emptying the
  // field grants nothing.
  if (!notPlaytest() || killed == nullptr || tracker == nullptr ||
      killed->CharacterType != EnemyType::HappyGarbageRobot || !killedByMainPlayer(killed))
    return;
  // Relies on the robot just killed no longer being listed among the living when the event is
  // handled.
  if (tracker->GetAllLivingCharactersOfType(EnemyType::HappyGarbageRobot).empty()) CompleteThisAchievement(false);
}

// --- KillCloneAchievement -------------------------------------------------------

void KillCloneAchievement::addEventListeners() {
  listen(true, GlobalEvents::CloneDestroyedByPlayer, this, &KillCloneAchievement::OnCloneDestroyedByPlayer);
}
void KillCloneAchievement::removeEventListeners() {
  listen(false, GlobalEvents::CloneDestroyedByPlayer, this, &KillCloneAchievement::OnCloneDestroyedByPlayer);
}

// --- KillEnemiesWithWeaponAchievement -------------------------------------------

void KillEnemiesWithWeaponAchievement::addEventListeners() {
  listen(true, GlobalEvents::CharacterKilled, this, &KillEnemiesWithWeaponAchievement::OnCharacterKilled);
}
void KillEnemiesWithWeaponAchievement::removeEventListeners() {
  listen(false, GlobalEvents::CharacterKilled, this, &KillEnemiesWithWeaponAchievement::OnCharacterKilled);
}
// Runs the killed robot through a chain of filters, each of which ends the handler, and adds
// progress when none objects.
void KillEnemiesWithWeaponAchievement::OnCharacterKilled(Character* killed) {
  if (!notPlaytest() || killed == nullptr) return;
  // None stands for no restriction; otherwise the category must match exactly.
  if (OnlyEnemyCategory != EnemyCategory::None && OnlyEnemyCategory != killed->CharacterCategory) return;
  if (!usualVictim(killed)) return;
  // In single player on the server, a victim whose AI is switched off does not count.
  if (GameModeManager::IsSinglePlayer() && engine::net::Network::IsServer() && !killed->IsAIEnabled()) return;
  if (!killedByMainPlayer(killed) || !contains(DamageTypes, killed->GetKilledByDamageSourceType())) return;
  // The jetpack is checked on the killer, who is known by now to be the main player, and its state
  // is the one at the time of the event.
  if (RequireJetpacking) {
    const auto* humanoid = dynamic_cast<const FirstPersonMover*>(killed->GetKiller());
    if (humanoid == nullptr || !humanoid->IsJetpackEngaged()) return;
  }
  // One kill adds one step instead of completing the achievement outright.
  IncreaseProgress();
}

// --- KillEnemyInMidAirAchievement -----------------------------------------------

void KillEnemyInMidAirAchievement::addEventListeners() {
  listen(true, GlobalEvents::CharacterKilled, this, &KillEnemyInMidAirAchievement::OnCharacterKilled);
}
void KillEnemyInMidAirAchievement::removeEventListeners() {
  listen(false, GlobalEvents::CharacterKilled, this, &KillEnemyInMidAirAchievement::OnCharacterKilled);
}
void KillEnemyInMidAirAchievement::OnCharacterKilled(Character* killed) {
  // usualVictim also refuses null, so the killed robot can be used from here on.
  if (!notPlaytest() || !usualVictim(killed)) return;
  // Null both when there is no killer and when the killer is of another character class.
  const auto* killer = dynamic_cast<const FirstPersonMover*>(killed->GetKiller());
  if (killer == nullptr || !killer->IsMainPlayer() || !killer->IsJumping()) return;
  if (!contains(DamageTypes, killed->GetKilledByDamageSourceType())) return;
  // Killer and victim must both be clear of the ground. With DistanceAboveGround at 2, a victim
  // standing on a floor 1 below its position fails, however high the killer is.
  if (clearOfGround(killer->transform()->position(), DistanceAboveGround) &&
      clearOfGround(killed->transform()->position(), DistanceAboveGround))
    CompleteThisAchievement(false);
}

// --- MindTransferIntoEnemyAchievement -------------------------------------------

void MindTransferIntoEnemyAchievement::addEventListeners() {
  listen(true, GlobalEvents::ConsciousnessTransferComplete, this,
         &MindTransferIntoEnemyAchievement::OnConsciousnessTransferComplete);
}
void MindTransferIntoEnemyAchievement::removeEventListeners() {
  listen(false, GlobalEvents::ConsciousnessTransferComplete, this,
         &MindTransferIntoEnemyAchievement::OnConsciousnessTransferComplete);
}
// The player is looked up when the transfer has completed, so the type compared is that of the
// body the tracker now reports; it must still be attached and alive.
void MindTransferIntoEnemyAchievement::OnConsciousnessTransferComplete() {
  const Character* player = mainPlayer();
  if (notPlaytest() && player != nullptr && player->IsAttachedAndAlive() && player->CharacterType == TargetType)
    CompleteThisAchievement(false);
}

// --- OneAttackManyDeathsAchievement ---------------------------------------------

void OneAttackManyDeathsAchievement::Initialize() {
  GameplayAchievement::Initialize();
  // OnCharacterKilled discards attack ID -1, so no real attack can match this starting value.
  _lastPlayerAttackID = -1;
  _robotsKilledByLastAttackID = 0;
}
void OneAttackManyDeathsAchievement::addEventListeners() {
  listen(true, GlobalEvents::CharacterKilled, this, &OneAttackManyDeathsAchievement::OnCharacterKilled);
}
void OneAttackManyDeathsAchievement::removeEventListeners() {
  listen(false, GlobalEvents::CharacterKilled, this, &OneAttackManyDeathsAchievement::OnCharacterKilled);
}
// Counts kills in a row that share an attack ID. With NumDeaths at 3, kills by attacks 7, 7, 8, 7
// give counts of 1, 2, 1, 1 and do not complete it, since another attack in between starts the
// count again.
void OneAttackManyDeathsAchievement::OnCharacterKilled(Character* killed) {
  if (!notPlaytest() || !usualVictim(killed) || !killedByMainPlayer(killed)) return;
  // Laser kills return before the count is touched, so they neither add to a run nor break it.
  if (killed->GetKilledByDamageSourceType() == DamageSourceType::Laser) return;
  const int attack = killed->GetKilledByAttackID();
  // Without an attack ID, unrelated deaths would otherwise be added up as one attack.
  if (attack == -1) return;
  if (attack == _lastPlayerAttackID) {
    ++_robotsKilledByLastAttackID;
  } else {
    _lastPlayerAttackID = attack;
    _robotsKilledByLastAttackID = 1;
  }
  if (_robotsKilledByLastAttackID >= NumDeaths) CompleteThisAchievement(false);
}

// --- ReachEndlessModeTierAchievement --------------------------------------------

void ReachEndlessModeTierAchievement::addEventListeners() {
  listen(true, GlobalEvents::EndlessDifficultyShiftPresented, this,
         &ReachEndlessModeTierAchievement::OnDifficultyShiftPresented);
}
void ReachEndlessModeTierAchievement::removeEventListeners() {
  listen(false, GlobalEvents::EndlessDifficultyShiftPresented, this,
         &ReachEndlessModeTierAchievement::OnDifficultyShiftPresented);
}
void ReachEndlessModeTierAchievement::OnDifficultyShiftPresented() {
  // Both co-op conditions belong to the first branch, because && binds tighter than the
  // conditional operator.
  const bool mode = IsCoopAchievement ? GameModeManager::IsEndlessCoop() && !GameModeManager::IsEndlessCoopInviteMatch()
                                      : GameModeManager::Is(GameMode::Endless);
  const EndlessModeManager* endless = EndlessModeManager::Instance();
  // Needs the exact tier at the time it is presented; the migration below accepts higher tiers as
  // well.
  if (mode && endless != nullptr && endless->GetCurrentDifficultyTier() == TargetTier) CompleteThisAchievement(false);
}
// Grants the tier from a saved endless run. The co-op variant is left out because the save read
// here is the one under the endless mode key.
void ReachEndlessModeTierAchievement::TryMigrateOldAchievementToComplete() {
  if (IsCoopAchievement) return;
  const EndlessModeManager* endless = EndlessModeManager::Instance();
  const DataRepository* repository = DataRepository::Instance();
  if (endless == nullptr || repository == nullptr || repository->saveDataContainer == nullptr) return;
  GameData saved;
  // No saved run means there is nothing to migrate.
  if (!repository->saveDataContainer->TryGetGameData(GameDataManager::EndlessModeDataKey, saved)) return;
  // The tier is derived from the number of levels beaten: 12 stored IDs ask for the tier of the
  // level that follows 12 victories.
  const int defeated = static_cast<int>(saved.LevelIDsBeatenThisPlaythrough.size());
  // A saved run may have gone well past the target, so reaching it or more is enough.
  if (endless->GetNextLevelDifficultyTier(defeated) >= TargetTier) CompleteThisAchievement(false);
}

// --- SecondPlaceInLastBotStandingAchievement ------------------------------------

void SecondPlaceInLastBotStandingAchievement::addEventListeners() {
  listen(true, GlobalEvents::LocalPlayerEliminatedFromBattleRoyaleMatch, this,
         &SecondPlaceInLastBotStandingAchievement::OnEliminated);
}
void SecondPlaceInLastBotStandingAchievement::removeEventListeners() {
  listen(false, GlobalEvents::LocalPlayerEliminatedFromBattleRoyaleMatch, this,
         &SecondPlaceInLastBotStandingAchievement::OnEliminated);
}
// Works out the place from who is still alive: exactly one remaining robot that is not AI
// controlled means second place, while three would mean fourth. This relies on the local player no
// longer counting as alive here.
void SecondPlaceInLastBotStandingAchievement::OnEliminated() {
  const CharacterTracker* tracker = CharacterTracker::Instance();
  if (tracker == nullptr) return;
  int left = 0;
  // An empty reference is skipped before the robot behind it is asked anything.
  for (const engine::Ref<Character>& robot : tracker->GetAllLivingCharacters())
    if (robot && robot->IsAliveAndNotAIControlled()) ++left;
  if (left == 1) CompleteThisAchievement(false);
}

// --- SimpleEventAchievement -----------------------------------------------------

void SimpleEventAchievement::addEventListeners() {
  listen(true, GlobalEvents::SimpleAchivementEvent, this, &SimpleEventAchievement::OnSimpleEvent);
}
void SimpleEventAchievement::removeEventListeners() {
  listen(false, GlobalEvents::SimpleAchivementEvent, this, &SimpleEventAchievement::OnSimpleEvent);
}
// All achievements of this kind listen to the same event, and the value sent with it decides which
// one is meant. WebLinkButtonWithSimpleAchievement sends such a value when clicked.
void SimpleEventAchievement::OnSimpleEvent(SimpleAchievementEvent value) {
  if (value == TargetEvent) CompleteThisAchievement(false);
}

// --- WinLastBotStandingGame -----------------------------------------------------

void WinLastBotStandingGame::addEventListeners() {
  listen(true, GlobalEvents::LocalPlayerWonBattleRotyaleMatch, this, &WinLastBotStandingGame::OnWon);
}
void WinLastBotStandingGame::removeEventListeners() {
  listen(false, GlobalEvents::LocalPlayerWonBattleRotyaleMatch, this, &WinLastBotStandingGame::OnWon);
}
void WinLastBotStandingGame::OnWon() {
  // Wins in matches made or joined by invite code do not count.
  if (!inCustomBattleRoyaleMatch()) CompleteThisAchievement(false);
}
// Grants the achievement from the recorded win total, without asking what sort of match was won;
// when no local stats are available nothing happens.
void WinLastBotStandingGame::TryMigrateOldAchievementToComplete() {
  const PlayFabPlayerStatsManager* stats = PlayFabPlayerStatsManager::Instance();
  const PlayFabPlayerStats* local = stats != nullptr ? stats->GetLocalPlayerStats() : nullptr;
  if (local != nullptr && local->LastBotStandingWins > 0) CompleteThisAchievement(false);
}

// --- WinLevelWithOneLegAchievement ----------------------------------------------

namespace {
bool singlePlayerNotPlaytest() { return GameModeManager::IsSinglePlayer() && notPlaytest(); }
// Returns the player when it is attached, alive and has leg damage, and null in all other cases.
// The whole && chain is the condition of the conditional operator.
const FirstPersonMover* playerWithLegDamage() {
  const auto* robot = dynamic_cast<const FirstPersonMover*>(mainPlayer());
  return robot != nullptr && robot->IsAttachedAndAlive() && robot->HasLegDamage() ? robot : nullptr;
}
}  // namespace

// Starts with no qualifying level and an empty series.
void WinLevelWithOneLegAchievement::Initialize() {
  GameplayAchievement::Initialize();
  _playerStartedLevelWithOneLeg = false;
  _levelsDefeated = 0;
}
void WinLevelWithOneLegAchievement::addEventListeners() {
  listen(true, GlobalEvents::LevelSpawned, this, &WinLevelWithOneLegAchievement::OnLevelSpawned);
  listen(true, GlobalEvents::LevelDefeated, this, &WinLevelWithOneLegAchievement::OnLevelDefeated);
  listen(true, GlobalEvents::CharacterKilled, this, &WinLevelWithOneLegAchievement::OnCharacterKilled);
}
void WinLevelWithOneLegAchievement::removeEventListeners() {
  listen(false, GlobalEvents::LevelSpawned, this, &WinLevelWithOneLegAchievement::OnLevelSpawned);
  listen(false, GlobalEvents::LevelDefeated, this, &WinLevelWithOneLegAchievement::OnLevelDefeated);
  listen(false, GlobalEvents::CharacterKilled, this, &WinLevelWithOneLegAchievement::OnCharacterKilled);
}
// Decides at the start of a level whether it can count. A start with leg damage keeps the series
// going, and a start without it sets the count back to zero.
void WinLevelWithOneLegAchievement::OnLevelSpawned() {
  if (!singlePlayerNotPlaytest()) return;
  if (playerWithLegDamage() != nullptr) {
    _playerStartedLevelWithOneLeg = true;
  } else {
    _playerStartedLevelWithOneLeg = false;
    _levelsDefeated = 0;
  }
}
// The main player's death ends the series, even when the level had been started with leg damage.
void WinLevelWithOneLegAchievement::OnCharacterKilled(Character* killed) {
  if (!singlePlayerNotPlaytest() || killed == nullptr || !killed->IsMainPlayer()) return;
  _playerStartedLevelWithOneLeg = false;
  _levelsDefeated = 0;
}
void WinLevelWithOneLegAchievement::OnLevelDefeated() {
  // Leg damage is required at both ends of the level. A player repaired on the way gets no credit
  // for it, and the next spawn without damage clears the count.
  if (!singlePlayerNotPlaytest() || !_playerStartedLevelWithOneLeg || playerWithLegDamage() == nullptr) return;
  ++_levelsDefeated;
  // With NumLevels at 3, two qualifying wins followed by an undamaged start return the count to 0,
  // and three more are needed.
  if (_levelsDefeated >= NumLevels) CompleteThisAchievement(false);
}
