#pragma once
// The scene's overview of computer-driven robots.
//
// What is here so far: how many AI robots target a given robot; the AI's
// stealth and scheduling come with the AI code.

#include "ai/AIController.h"
#include "core/Singleton.h"
#include "robots/CharacterTracker.h"

class AIManager : public Singleton<AIManager> {
 public:
  // The living robots whose enabled AI targets `character` (0 without a registry).
  int GetNumEnemiesTargetingCharacter(const Character* character) const {
    const CharacterTracker* tracker = CharacterTracker::Instance();
    if (tracker == nullptr || character == nullptr) return 0;
    int count = 0;
    for (Character* robot : tracker->GetAllLivingCharacters()) {
      const AIController* ai = robot != nullptr ? robot->GetComponent<AIController>() : nullptr;
      if (ai != nullptr && ai->enabled() && ai->GetTargetOpponent() == character) ++count;
    }
    return count;
  }
};
