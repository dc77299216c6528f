#pragma once
// Tournament rounds of last bot standing. Rounds are the server's matter:
// here no match is a tournament and no winner is left to advance.

#include "core/Singleton.h"

class BattleRoyaleTournamentManager : public Singleton<BattleRoyaleTournamentManager> {
 public:
  // Seconds players may join a tournament round.
  float InitialJoinCountdown = 60.0f;

  bool IsInTournamentMode() const { return false; }
  int GetNumberOfWinnersLeftToAdvance() const { return 0; }
};
