#include "flow/progression/WorkshopChallengeManager.h"

#include "flow/progression/ChallengeManager.h"

bool WorkshopChallengeManager::IsWorkshopChallengePlaytest() {
  const ChallengeManager* challenges = ChallengeManager::Instance();
  return challenges != nullptr && challenges->HasActiveChallenge() &&
         challenges->GetCurrentChallengeID() == ChallengeEditorPlaytestChallengeID;
}
