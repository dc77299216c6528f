/*
 * Gives the shared bet-pool panel its game-over data: the events that refresh and clear it, the
 * one that announces added interest, and the totals. The totals are read from the betting manager
 * on each call and not kept here.
 */
#include "streaming/betting/GameOverBetPoolDisplay.h"

#include "core/GlobalEvents.h"
#include "streaming/betting/TwitchBettingManager.h"

const char* GameOverBetPoolDisplay::getEventToRefreshDisplaysFor() const {
  return GlobalEvents::TwitchGameOverBetAmountChanged;
}
const char* GameOverBetPoolDisplay::getEventToClearDisplaysFor() const {
  return GlobalEvents::TwitchGameOverBetSettled;
}
std::vector<TwitchBetAlternative> GameOverBetPoolDisplay::getBetAlternatives() const {
  const TwitchBettingManager* betting = TwitchBettingManager::Instance();
  // Without a manager the panel gets an empty list.
  return betting != nullptr ? betting->GetGameOverBetAmounts() : std::vector<TwitchBetAlternative>{};
}
const char* GameOverBetPoolDisplay::getBetPoolInterestAddedEventName() const {
  return GlobalEvents::TwitchGameOverBetPoolInerestAdded;
}
