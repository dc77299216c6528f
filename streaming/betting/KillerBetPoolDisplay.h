#pragma once
// The side panel of the bets on the player's next killer.

#include "streaming/TwitchBetPoolDisplay.h"

class KillerBetPoolDisplay : public TwitchBetPoolDisplay {
 protected:
  const char* getEventToRefreshDisplaysFor() const override;
  const char* getEventToClearDisplaysFor() const override;
  std::vector<TwitchBetAlternative> getBetAlternatives() const override;
};
