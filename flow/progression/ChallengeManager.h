#pragma once
// The challenges: the single-player and co-op tables (read from
// data/templates/ChallengeManager.json), the challenge being played, and the
// saved completion record of every challenge ("ChallengeData"). Answers what
// the round flow, the level choice, the upgrades and the co-op game ask of
// the current challenge: its rules, whether it was just won, its levels to
// beat, and the matchmaking requests and one-string form of co-op challenges.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "core/persistence/JsonMapping.h"
#include "core/persistence/records/ChallengeData.h"
#include "core/persistence/records/GameplayModifierType.h"
#include "core/persistence/records/UpgradeType.h"
#include "core/persistence/records/UpgradeTypeAndLevel.h"
#include "flow/progression/ChallengeDefinition.h"

class UpgradeDescription;

// The shipped tables.
struct ChallengeTables {
  std::vector<ChallengeDefinition> Challenges;
  std::vector<ChallengeDefinition> CoopChallenges;
  std::vector<UpgradeType> UpgradesThatCountAsWeapons;
  float ChallengeVictoryCameraRotationSpeed = 20.0f;
};

VORNAK_JSON_RECORD(ChallengeTables, Challenges, CoopChallenges, UpgradesThatCountAsWeapons,
                   ChallengeVictoryCameraRotationSpeed)

class ChallengeManager : public Singleton<ChallengeManager> {
 public:
  static constexpr const char* TablesResource = "templates/ChallengeManager";
  static constexpr const char* SaveKey = "ChallengeData";
  using ChallengeDictionary = std::map<std::string, ChallengeData>;

  // Content (the tables' resource replaces them when it reads).
  std::vector<ChallengeDefinition> Challenges;
  std::vector<ChallengeDefinition> CoopChallenges;
  float ChallengeVictoryCameraRotationSpeed = 20.0f;
  std::vector<UpgradeType> UpgradesThatCountAsWeapons{UpgradeType::SwordUnlock, UpgradeType::BowUnlock,
                                                      UpgradeType::Hammer,      UpgradeType::SpearUnlock,
                                                      UpgradeType::FireGrenade, UpgradeType::Claws};

  // Reads the tables and the completion records (a missing or unreadable
  // record starts an empty dictionary, saved at once).
  void Initialize();
  // Reads only the tables' resource; false (logged) when it is missing or unreadable.
  bool LoadTables();
  // Every single-player challenge gets its game data (and, endless, its
  // high-score list) if missing; afterwards no challenge is current.
  void EnsureAllChallengesHaveSaveFiles();

  // Makes the challenge current and starts its game; a saved run continues
  // unless resetGameData.
  void StartChallenge(const ChallengeDefinition& definition, bool resetGameData);
  // Makes the challenge current without starting anything (exported
  // challenges and the save-file pass); none clears it.
  void SetCurrentChallenge(std::optional<ChallengeDefinition> definition);

  const ChallengeDefinition* GetChallengeDefinition(const std::string& challengeID) const;
  const ChallengeDefinition* GetCurrentChallenge() const { return _currentChallenge ? &*_currentChallenge : nullptr; }
  bool HasActiveChallenge() const { return _currentChallenge.has_value(); }
  // The empty string without a current challenge.
  std::string GetCurrentChallengeID() const {
    return _currentChallenge ? _currentChallenge->ChallengeID : std::string();
  }
  std::string GetCurrentChallengeIDOrEmpty() const { return GetCurrentChallengeID(); }
  const std::vector<ChallengeDefinition>& GetChallenges(bool isCoop) const {
    return isCoop ? CoopChallenges : Challenges;
  }
  // The translated name; the id itself for an unknown challenge or one without a name.
  std::string GetChallengeName(const std::string& challengeID) const;

  bool HasCompletedChallenge(const std::string& challengeID) const;
  bool HasCompletedCurrentChallenge() const;
  bool HasCompletedAllCoopChallenges() const;
  // Asked after a level is won: the current run has just met the victory condition.
  bool HasJustCompletedChallenge() const;
  void MarkChallengeComplete();
  // A developer tool: every single-player challenge completed.
  void MarkAllChallengesComplete();
  void ResetChallengeAttemptData() { _hasBeatenChallengeThisPlayThrough = false; }
  void SetCoopChallengeDefeatedThisPlaythrough() { _hasBeatenChallengeThisPlayThrough = true; }
  bool HasBeatenChallengeThisPlayThrough() const { return _hasBeatenChallengeThisPlayThrough; }
  const ChallengeDictionary& GetChallengeDataDictionary() const { return _challengeDataDictionary; }

  bool IsCurrentChallengeEndless() const { return _currentChallenge && _currentChallenge->UseEndlessLevels; }
  bool IsChallengeEndless(const std::string& challengeID) const;
  // False without a current challenge or for an endless one.
  bool IsOnLastLevelOfChallenge() const;
  int GetCurrentChallengeNumLevelsToBeat() const;
  int GetNumStartMindTransfersForCurrentChallenge() const {
    return _currentChallenge ? _currentChallenge->NumMindTransfers : 0;
  }
  // The level of the current challenge's first additional Clone entry; 0 without one.
  int GetChallengeStartClones() const;

  // None without a current challenge; else its additional start upgrades in
  // order, then one entry of its random start upgrades drawn at each call.
  std::optional<std::vector<UpgradeTypeAndLevel>> GetStartUpgrades() const;
  bool IsUpgradeDisabledForChallenge(const UpgradeDescription* upgrade) const;
  bool IsUpgradeDisabledForChallenge(const UpgradeTypeAndLevel& entry) const;
  bool IsUpgradeRemovedFromStartUpgrades(const UpgradeTypeAndLevel& entry) const;
  bool HasGameplayModifier(GameplayModifierType modifier) const;
  bool IsUpgradeAWeapon(UpgradeType type) const;
  // The trophies of the completed single-player challenges, in table order.
  std::vector<std::string> GetTrophyTemplatesForCompletedChallenges() const;

  // Co-op matchmaking.
  void CreatePrivateCoopChallenge(const std::string& challengeID) const;
  void JoinPublicCoopChallenge(const std::string& challengeID) const;
  void JoinRandomPublicCoopChallenge(bool onlyUndefeated) const;
  // The ids of the co-op challenges not in include, in table order.
  std::vector<std::string> GetExcludeList(const std::vector<std::string>& include) const;
  // One id drawn from the included challenges of the request that led to
  // this connection; none without one.
  std::optional<std::string> GetCoopChallengeIDRequestedByClient() const;
  void SetActiveCoopChallenge(const std::string& challengeID);

  // One character per co-op row in table order: "1" included, else "0".
  std::string CoopChallengesToOneString(const std::vector<std::string>* challengeIDs) const;
  std::string AllCoopChallengesToOneString() const;
  std::vector<std::string> AllCoopChallengesStringList() const;
  // The rows whose character is "1"; a missing character counts as "0".
  std::vector<std::string> OneStringToCoopChallenges(const std::string& oneString) const;

  // Class-wide forms for the rules: false without a manager.
  static bool CurrentChallengeHasModifier(GameplayModifierType modifier) {
    const ChallengeManager* manager = Instance();
    return manager != nullptr && manager->HasGameplayModifier(modifier);
  }
  static bool IsDisabledForCurrentChallenge(const UpgradeDescription* upgrade) {
    const ChallengeManager* manager = Instance();
    return manager != nullptr && manager->IsUpgradeDisabledForChallenge(upgrade);
  }

 protected:
  void OnDestroy() override;

 private:
  void saveChallengeData();
  ChallengeData& getOrCreateRecord(const std::string& challengeID);
  bool meetsEndlessVictoryNow() const;
  void createTimeAttackManager();
  void onLevelSpawnedForTimeAttack();
  void sendCoopRequest(int gameType, const std::vector<std::string>& include) const;

  std::optional<ChallengeDefinition> _currentChallenge;
  bool _hasBeatenChallengeThisPlayThrough = false;
  ChallengeDictionary _challengeDataDictionary;
  bool _waitsForTimeAttackLevel = false;
};
