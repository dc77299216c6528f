#pragma once
// The streamer's persisted settings: what the audience may do and how coins
// are earned. Saved under "TwitchData"; the migration flags mark defaults
// copied into records saved before those settings existed.

#include "core/persistence/JsonMapping.h"

class TwitchData {
 public:
  bool AudienceVotesOnUpgrades = false;
  float SubscribersGuaranteedSelection = 0.0f;
  bool HasMigratedTwitchSettings = false;
  int CoinsEarnedPerMinute = 0;
  int NewViewerStartingCoins = 0;
  bool HasMigratedTwitchSettings02 = false;
  bool ModsCanAdmin = false;
  bool HasMigratedTwitchSettings03 = false;
  bool EliteBotsCostBits = false;
};

VORNAK_JSON_RECORD(TwitchData, AudienceVotesOnUpgrades, SubscribersGuaranteedSelection, HasMigratedTwitchSettings,
                   CoinsEarnedPerMinute, NewViewerStartingCoins, HasMigratedTwitchSettings02, ModsCanAdmin,
                   HasMigratedTwitchSettings03, EliteBotsCostBits)
