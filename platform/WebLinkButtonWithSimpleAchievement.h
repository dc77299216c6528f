#pragma once
// A web-link button whose click also counts towards an achievement: it sends
// its small achievement event on the bus, then opens its address as any web
// link does (the click recorded, https only).

#include "platform/SimpleAchievementEvent.h"
#include "ui/widgets/SmallWidgets.h"

class WebLinkButtonWithSimpleAchievement : public WebLinkButton {
 public:
  ::SimpleAchievementEvent SimpleAchievementEvent = ::SimpleAchievementEvent::None;
  void OnButtonClicked();
};
