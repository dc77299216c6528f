/*
 * Reads the local player's win count from the loaded statistics and looks up two table rows with
 * it, one for the current bot and one for the next. Each widget is optional and is filled on its
 * own.
 */
#include "modes/lbs/BattleRoyaleWinTrackingPanel.h"

#include <string>

#include "modes/lbs/BattleRoyaleTransportBot.h"
#include "online/MultiplayerLoginManager.h"
#include "online/PlayFabPlayerStatsManager.h"

void BattleRoyaleWinTrackingPanel::Refresh() {
  const PlayFabPlayerStatsManager* stats = PlayFabPlayerStatsManager::Instance();
  const PlayFabPlayerStats* own =
      stats != nullptr && MultiplayerLoginManager::IsLoggedIntoPlayfab() ? stats->GetLocalPlayerStats() : nullptr;
  if (own == nullptr) return;
  const int wins = own->LastBotStandingWins;
  if (WinCount) WinCount->SetText(std::to_string(wins));
  const BattleRoyaleGarbageBotCustomizationManager* bodies = BattleRoyaleGarbageBotCustomizationManager::Instance();
  // Without a table or a matching row the picture is cleared, so an earlier bot does not stay
  // beside a new count.
  const BattleRoyaleGarbageBotPerWin* row = bodies != nullptr ? bodies->GetGarbageBotInfo(wins) : nullptr;
  if (GarbageBotImage) GarbageBotImage->SetSprite(row != nullptr ? row->PreviewImage : nullptr);
  const BattleRoyaleGarbageBotPerWin* next = bodies != nullptr ? bodies->GetUpcomingGarbageBotInfo(wins) : nullptr;
  if (NextGarbageBotCount) NextGarbageBotCount->SetText(next != nullptr ? std::to_string(next->MinWins) : "-");
}
