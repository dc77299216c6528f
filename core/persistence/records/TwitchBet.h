#pragma once
// One viewer's stake on one alternative of a streamer game's bet, and a bet
// book: every alternative's key with its stakes in the order viewers first
// bet on it (saved as "KillerBets" and "TierBets").

#include <map>
#include <string>
#include <vector>

#include "core/persistence/JsonMapping.h"

struct TwitchBet {
  std::string UserName;
  int BetAmount = 0;
};

VORNAK_JSON_RECORD(TwitchBet, UserName, BetAmount)

using TwitchBetBook = std::map<std::string, std::vector<TwitchBet>>;
