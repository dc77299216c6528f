/*
 * Hands client events to the code that decides on them, on the server alone: each handler drops
 * events that reach another machine or that the server raised itself. Purchases go on to the
 * upgrade manager and release requests to the bot controller, while the completion flag is written
 * here, on the record found through the raising connection.
 */
#include "combat/upgrades/UpgradeRequestReceiver.h"

#include "combat/upgrades/MultiplayerUpgradeBotController.h"
#include "combat/upgrades/UpgradeManager.h"
#include "engine/Log.h"
#include "engine/net/NetSession.h"
#include "net/schema/events/ClientRequestsUpgradeBotRelease.h"
#include "net/schema/events/ClientSelectedUpgradeEvent.h"
#include "net/schema/events/UpgradeSelectionCompleteEvent.h"
#include "online/MultiplayerPlayerInfoManager.h"

void UpgradeRequestReceiver::OnEvent(ClientSelectedUpgradeEvent& evnt) {
  if (!engine::net::Network::IsServer() || evnt.FromSelf()) return;
  // The result is not needed here, and with no manager the request is dropped.
  if (UpgradeManager* manager = UpgradeManager::Instance()) manager->OnRemoteClientSelectedUpgradeEvent(evnt);
}

// Marks only the sender's own record.
void UpgradeRequestReceiver::OnEvent(UpgradeSelectionCompleteEvent& evnt) {
  if (!engine::net::Network::IsServer() || evnt.FromSelf()) return;
  IPlayerInfoState* record = MultiplayerPlayerInfoManager::GetPlayerInfoStateOfConnection(evnt.raisedBy());
  if (record == nullptr) {
    engine::Debug::LogWarning("Ignored \"selection complete\" from a connection bound to no player");
    return;
  }
  record->SetHasConfirmedUpgrades(true);
}

// Frees only the station that holds the sender.
void UpgradeRequestReceiver::OnEvent(ClientRequestsUpgradeBotRelease& evnt) {
  if (!engine::net::Network::IsServer() || evnt.FromSelf()) return;
  MultiplayerUpgradeBotController::OnClientRequestsUpgradeBotRelease(evnt.raisedBy(), evnt.UseWelding());
}
