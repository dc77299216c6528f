#pragma once
// One viewer's coin balance of the streamer mode.

#include <climits>

#include "core/persistence/JsonMapping.h"

class TwitchWatcherInfo {
 public:
  int Coins = 0;

  // Adds without overflowing: at least 0, at most the largest int.
  void AddCoinsWithoutOverflowing(int amount) {
    const long long sum = static_cast<long long>(Coins) + amount;
    Coins = sum > INT_MAX ? INT_MAX : (sum < 0 ? 0 : static_cast<int>(sum));
  }
};

VORNAK_JSON_RECORD(TwitchWatcherInfo, Coins)
