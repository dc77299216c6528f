/*
 * Answers questions about the rules of the current challenge: its modifiers, starting upgrades and
 * blocked upgrades. Queries that read those rules get a neutral answer when no challenge is
 * running, so callers can ask at any time. An upgrade is blocked by the challenge's own list, by
 * the one-weapon rule, or because something it requires is blocked.
 */
#include "flow/ChallengeManager.h"

#include <algorithm>

#include "combat/upgrades/UpgradeDescription.h"
#include "combat/upgrades/UpgradeManager.h"
#include "engine/math/Random.h"
#include "engine/net/NetSession.h"
#include "flow/GameFlowManager.h"
#include "flow/GameModeManager.h"
#include "flow/levels/LevelManager.h"
#include "online/MultiplayerLoginManager.h"
#include "online/MultiplayerPlayerInfoManager.h"
#include "ui/text/LocalizationManager.h"

std::string ChallengeManager::GetChallengeName(const std::string& challengeID) const {
  const auto found = Challenges.find(challengeID);
  // An unknown challenge or one without a name shows its raw ID, so the result is not blank for a
  // non-empty ID.
  if (found == Challenges.end() || found->second.ChallengeName.empty()) return challengeID;
  return LocalizationManager::GetTranslatedString(found->second.ChallengeName, -1);
}

bool ChallengeManager::HasGameplayModifier(GameplayModifierType modifier) const {
  const ChallengeRules* rules = GetCurrentChallenge();
  if (rules == nullptr) return false;
  // This modifier can be switched on in two ways, by its own flag in the rules or by an entry in
  // the modifier list; the others go by the list alone.
  if (modifier == GameplayModifierType::TransferConsciousnessToKiller && rules->TransferConsciousnessToKiller)
    return true;
  return std::find(rules->GameplayModifiers.begin(), rules->GameplayModifiers.end(), modifier) !=
         rules->GameplayModifiers.end();
}

bool ChallengeManager::IsUpgradeAWeapon(UpgradeType type) const {
  return std::find(UpgradesThatCountAsWeapons.begin(), UpgradesThatCountAsWeapons.end(), type) !=
         UpgradesThatCountAsWeapons.end();
}

std::optional<std::vector<UpgradeTypeAndLevel>> ChallengeManager::GetStartUpgrades() const {
  const ChallengeRules* rules = GetCurrentChallenge();
  // No value means no challenge is running, which differs from an empty list: a challenge that
  // adds no upgrades.
  if (rules == nullptr) return std::nullopt;
  // Copied so that the random pick is added to the result and not to the challenge's rules.
  std::vector<UpgradeTypeAndLevel> upgrades = rules->AdditionalStartUpgrades;
  if (!rules->RandomStartUpgrade.empty()) {
    // Relies on Range leaving out its upper bound: three entries give a pick of 0, 1 or 2. The
    // draw is repeated on each call, so a caller that needs a stable set must keep the result.
    const int pick = engine::Random::Range(0, static_cast<int>(rules->RandomStartUpgrade.size()));
    upgrades.push_back(rules->RandomStartUpgrade[static_cast<std::size_t>(pick)]);
  }
  return upgrades;
}

bool ChallengeManager::isDisabledByOneWeaponRule(const ChallengeRules& rules, const UpgradeDescription& upgrade) const {
  using engine::net::Network;
  // The rule is evaluated on a pure client; a host, being client and server at once, gets false
  // here.
  if (!Network::IsClient() || Network::IsServer()) return false;
  if (std::find(rules.GameplayModifiers.begin(), rules.GameplayModifiers.end(),
                GameplayModifierType::OneWeaponPerPlayer) == rules.GameplayModifiers.end())
    return false;
  if (!GameModeManager::IsMultiplayer() || !IsUpgradeAWeapon(upgrade.UpgradeType)) return false;
  const std::string local = MultiplayerLoginManager::GetLocalPlayFabID();
  const UpgradeManager* manager = UpgradeManager::Instance();
  // A player without this weapon is refused it while holding any other. Holding a sword at level
  // 1, they are refused a bow at level 0, but a further sword level skips this check because the
  // sword's own level is not 0.
  if (manager != nullptr && manager->GetPlayerUpgradeLevel(upgrade.UpgradeType, local) == 0) {
    for (const UpgradeType weapon : UpgradesThatCountAsWeapons)
      if (manager->GetPlayerUpgradeLevel(weapon, local) > 0) return true;
  }
  // A weapon type another player already holds is blocked too, whatever the local player has.
  for (const std::string& other : MultiplayerPlayerInfoManager::GetPlayFabIDs()) {
    if (other == local) continue;
    if (MultiplayerPlayerInfoManager::GetUgradeLevel(other, upgrade.UpgradeType) > 0) return true;
  }
  return false;
}

bool ChallengeManager::IsUpgradeDisabledForChallenge(const UpgradeDescription* upgrade) const {
  const ChallengeRules* rules = GetCurrentChallenge();
  // A null upgrade counts as not disabled, which is also what ends the recursion below.
  if (rules == nullptr || upgrade == nullptr) return false;
  for (const UpgradeTypeAndLevel& entry : rules->DisabledUpgrades)
    if (UpgradeManager::UpgradesMatch(entry, upgrade)) return true;
  if (isDisabledByOneWeaponRule(*rules, *upgrade)) return true;
  // Walks both requirement branches up to the root, so disabling level 1 of an upgrade also
  // disables a level 2 that requires it. Requirement chains must not loop, or this would not
  // return.
  return IsUpgradeDisabledForChallenge(upgrade->Requirement.get()) ||
         IsUpgradeDisabledForChallenge(upgrade->Requirement2.get());
}

bool ChallengeManager::IsUpgradeDisabledForChallenge(const UpgradeTypeAndLevel& entry) const {
  const UpgradeManager* manager = UpgradeManager::Instance();
  // An entry with no matching description counts as not disabled, through the null check in the
  // other overload.
  return manager != nullptr && IsUpgradeDisabledForChallenge(manager->GetUpgrade(entry.UpgradeType, entry.Level));
}

bool ChallengeManager::IsUpgradeRemovedFromStartUpgrades(const UpgradeTypeAndLevel& entry) const {
  const ChallengeRules* rules = GetCurrentChallenge();
  const UpgradeManager* manager = UpgradeManager::Instance();
  if (rules == nullptr || manager == nullptr) return false;
  // The entry is resolved first because UpgradesMatch compares an entry with a description; one
  // that cannot be resolved counts as not removed.
  const UpgradeDescription* upgrade = manager->GetUpgrade(entry.UpgradeType, entry.Level);
  if (upgrade == nullptr) return false;
  for (const UpgradeTypeAndLevel& removed : rules->RemovedFromStartUpgrades)
    if (UpgradeManager::UpgradesMatch(removed, upgrade)) return true;
  return false;
}

bool ChallengeManager::IsOnLastLevelOfChallenge() const {
  const LevelManager* levels = LevelManager::Instance();
  // The mode is tested first, so a last level reached outside a challenge with custom levels gives
  // false.
  return GameFlowManager::IsGameModeChallengeWithCustomLevels() && levels != nullptr && levels->IsOnLastLevelsInSet();
}
