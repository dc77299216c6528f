#pragma once
// The owner of the challenges and their rules. What is here so far: the
// rules of the current challenge that game data and upgrades ask (endless
// levels, start clones and mind transfers, the gameplay modifiers, the
// upgrade lists: disabled, removed from the start upgrades, added to them and
// one random start upgrade), its name and completion; the challenge tables
// and the victory and matchmaking rules come with the game-flow code.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "core/persistence/records/GameplayModifierType.h"
#include "core/persistence/records/UpgradeType.h"
#include "core/persistence/records/UpgradeTypeAndLevel.h"

class UpgradeDescription;

class ChallengeManager : public Singleton<ChallengeManager> {
 public:
  struct ChallengeRules {
    bool IsEndless = false;
    int StartClones = 0;
    int StartMindTransfers = 0;
    bool TransferConsciousnessToKiller = false;
    bool IsComplete = false;
    // Localisation key of the challenge's name.
    std::string ChallengeName{};
    std::vector<GameplayModifierType> GameplayModifiers{};
    std::vector<UpgradeTypeAndLevel> DisabledUpgrades{};
    std::vector<UpgradeTypeAndLevel> RemovedFromStartUpgrades{};
    std::vector<UpgradeTypeAndLevel> AdditionalStartUpgrades{};
    std::vector<UpgradeTypeAndLevel> RandomStartUpgrade{};
  };

  std::map<std::string, ChallengeRules> Challenges;
  std::string CurrentChallengeID;
  // The upgrades that count as weapons for the one-weapon-per-player rule.
  std::vector<UpgradeType> UpgradesThatCountAsWeapons{UpgradeType::SwordUnlock, UpgradeType::BowUnlock,
                                                      UpgradeType::Hammer,      UpgradeType::SpearUnlock,
                                                      UpgradeType::FireGrenade, UpgradeType::Claws};

  bool IsChallengeEndless(const std::string& challengeID) const {
    const auto found = Challenges.find(challengeID);
    return found != Challenges.end() && found->second.IsEndless;
  }
  // The rules of the current challenge, or null without one.
  const ChallengeRules* GetCurrentChallenge() const {
    const auto found = Challenges.find(CurrentChallengeID);
    return found == Challenges.end() ? nullptr : &found->second;
  }
  // False without a current challenge.
  bool IsCurrentChallengeEndless() const {
    const ChallengeRules* rules = GetCurrentChallenge();
    return rules != nullptr && rules->IsEndless;
  }
  void MarkAllChallengesComplete() {
    for (auto& entry : Challenges) entry.second.IsComplete = true;
  }
  bool HasCompletedChallenge(const std::string& challengeID) const {
    const auto found = Challenges.find(challengeID);
    return found != Challenges.end() && found->second.IsComplete;
  }
  // The localised name; the id itself for a challenge without a name.
  std::string GetChallengeName(const std::string& challengeID) const;
  // 0 without a current challenge.
  int GetNumStartMindTransfersForCurrentChallenge() const {
    const ChallengeRules* rules = GetCurrentChallenge();
    return rules != nullptr ? rules->StartMindTransfers : 0;
  }

  // False without a current challenge.
  // A challenge with its own levels whose current level is the last of them.
  bool IsOnLastLevelOfChallenge() const;
  bool HasGameplayModifier(GameplayModifierType modifier) const;
  static bool CurrentChallengeHasModifier(GameplayModifierType modifier) {
    const ChallengeManager* manager = Instance();
    return manager != nullptr && manager->HasGameplayModifier(modifier);
  }
  bool IsUpgradeAWeapon(UpgradeType type) const;

  // None without a current challenge; else its additional start upgrades in
  // order, then one entry of its random start upgrades drawn at each call.
  std::optional<std::vector<UpgradeTypeAndLevel>> GetStartUpgrades() const;
  // False without a current challenge: an entry of its disabled list matches
  // the upgrade (same type, and the same level or a repeatable upgrade), the
  // one-weapon rule forbids it (online clients only), or a required upgrade
  // is disabled by the same rule.
  bool IsUpgradeDisabledForChallenge(const UpgradeDescription* upgrade) const;
  // The same for the catalogue entry of that type and level (false without one).
  bool IsUpgradeDisabledForChallenge(const UpgradeTypeAndLevel& entry) const;
  // An entry of the removed list matches the catalogue entry of that type and level.
  bool IsUpgradeRemovedFromStartUpgrades(const UpgradeTypeAndLevel& entry) const;

  // Static forms used by the upgrade rules: false without a manager.
  static bool IsDisabledForCurrentChallenge(const UpgradeDescription* upgrade) {
    const ChallengeManager* manager = Instance();
    return manager != nullptr && manager->IsUpgradeDisabledForChallenge(upgrade);
  }

 private:
  bool isDisabledByOneWeaponRule(const ChallengeRules& rules, const UpgradeDescription& upgrade) const;
};
