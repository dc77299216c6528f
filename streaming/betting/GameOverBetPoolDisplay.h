#pragma once
// The side panel of the bets on the tier the run ends in, with the badge
// that shows how much the open stakes grew after a level won.

#include "streaming/TwitchBetPoolDisplay.h"

class GameOverBetPoolDisplay : public TwitchBetPoolDisplay {
 protected:
  const char* getEventToRefreshDisplaysFor() const override;
  const char* getEventToClearDisplaysFor() const override;
  std::vector<TwitchBetAlternative> getBetAlternatives() const override;
  const char* getBetPoolInterestAddedEventName() const override;
};
