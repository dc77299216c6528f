/*
 * Ties the shared bet-pool panel to the killer book through its refresh and clear events and its
 * totals, which are read anew from the betting manager.
 */
#include "streaming/betting/KillerBetPoolDisplay.h"

#include "core/GlobalEvents.h"
#include "streaming/betting/TwitchBettingManager.h"

const char* KillerBetPoolDisplay::getEventToRefreshDisplaysFor() const {
  return GlobalEvents::TwitchKillerBetAmountChanged;
}
const char* KillerBetPoolDisplay::getEventToClearDisplaysFor() const { return GlobalEvents::TwitchKillerBetSettled; }
std::vector<TwitchBetAlternative> KillerBetPoolDisplay::getBetAlternatives() const {
  const TwitchBettingManager* betting = TwitchBettingManager::Instance();
  // Without a manager the panel gets an empty list.
  return betting != nullptr ? betting->GetKillerBetAmounts() : std::vector<TwitchBetAlternative>{};
}
