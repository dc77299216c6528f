#pragma once
// What the host of a private last-bot-standing game chose, as the server
// keeps it: whether the standard levels take part and the workshop ids of
// the levels he uploads. Built from his customisation event; it is not
// saved and lasts for the server's match.

#include <cstdint>
#include <vector>

#include "net/schema/events/ClientCustomizeBattleRoyaleEvent.h"
#include "online/ULongListToken.h"

struct BattleRoyaleCustomGameSettings {
  bool IncludeStandardLevels = false;
  std::vector<std::uint64_t> WorkshopLevelIDs;

  // The event's choice; an id list of another kind (or none) is no ids.
  static BattleRoyaleCustomGameSettings FromEvent(const ClientCustomizeBattleRoyaleEvent& evnt) {
    BattleRoyaleCustomGameSettings settings;
    settings.IncludeStandardLevels = evnt.IncludeStandardLevels();
    if (const auto* ids = dynamic_cast<const ULongListToken*>(evnt.WorkshopLevelIDs()))
      settings.WorkshopLevelIDs = ids->LongList;
    return settings;
  }
};
