#include "flow/progression/WorkshopChallengeManager.h"

#include "flow/ChallengeManager.h"

bool WorkshopChallengeManager::IsWorkshopChallengePlaytest() {
  const ChallengeManager* challenges = ChallengeManager::Instance();
  return challenges != nullptr && challenges->GetCurrentChallenge() != nullptr &&
         challenges->CurrentChallengeID == ChallengeEditorPlaytestChallengeID;
}
