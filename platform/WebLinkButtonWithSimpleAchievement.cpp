/*
 * Dispatches the achievement event before the base class handles the click, which happens even
 * without an event bus.
 */
#include "platform/WebLinkButtonWithSimpleAchievement.h"

#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"

void WebLinkButtonWithSimpleAchievement::OnButtonClicked() {
  if (GlobalEventManager* events = GlobalEventManager::Instance())
    events->Dispatch(GlobalEvents::SimpleAchivementEvent, SimpleAchievementEvent);
  WebLinkButton::OnButtonClicked();
}
