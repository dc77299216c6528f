#pragma once
// The owner of the challenges and their rules. What is here so far: the
// rules of the current challenge that game data asks (endless levels, start
// clones and mind transfers, the transfer-to-killer modifier); the challenge
// tables and completion come with the game-flow code.

#include <map>
#include <string>

#include "core/Singleton.h"

class ChallengeManager : public Singleton<ChallengeManager> {
 public:
  struct ChallengeRules {
    bool IsEndless = false;
    int StartClones = 0;
    int StartMindTransfers = 0;
    bool TransferConsciousnessToKiller = false;
    bool IsComplete = false;
  };

  std::map<std::string, ChallengeRules> Challenges;
  std::string CurrentChallengeID;

  bool IsChallengeEndless(const std::string& challengeID) const {
    const auto found = Challenges.find(challengeID);
    return found != Challenges.end() && found->second.IsEndless;
  }
  // The rules of the current challenge, or null without one.
  const ChallengeRules* GetCurrentChallenge() const {
    const auto found = Challenges.find(CurrentChallengeID);
    return found == Challenges.end() ? nullptr : &found->second;
  }
  void MarkAllChallengesComplete() {
    for (auto& entry : Challenges) entry.second.IsComplete = true;
  }
  // 0 without a current challenge.
  int GetNumStartMindTransfersForCurrentChallenge() const {
    const ChallengeRules* rules = GetCurrentChallenge();
    return rules != nullptr ? rules->StartMindTransfers : 0;
  }
};
