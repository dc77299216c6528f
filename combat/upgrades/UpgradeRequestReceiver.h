#pragma once
// The server's side of the upgrade requests that clients send: a purchase
// request and "selection complete". Each acts for the
// player bound to the connection that raised it, never for a player an event
// field names; a request the rules refuse changes nothing and is logged.
// Sits on the upgrade manager's object.

#include "net/schema/events/GlobalEventListener.h"

class UpgradeRequestReceiver : public GlobalEventListener {
 public:
  void OnEvent(ClientSelectedUpgradeEvent& evnt) override;
  void OnEvent(UpgradeSelectionCompleteEvent& evnt) override;
  void OnEvent(ClientRequestsUpgradeBotRelease& evnt) override;
};
