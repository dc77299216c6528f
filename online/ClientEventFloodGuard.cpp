/*
 * Counts events per connection in one-second windows and refuses those over the limit. Install
 * hooks Admit into the network's gate, and all servers in the process share the single instance's
 * counts.
 */
#include "online/ClientEventFloodGuard.h"

#include <string>

#include "engine/Log.h"
#include "engine/core/Time.h"
#include "engine/net/NetConnection.h"
#include "engine/net/NetSession.h"
#include "engine/net/ReceivedEventGate.h"

ClientEventFloodGuard& ClientEventFloodGuard::Instance() {
  static ClientEventFloodGuard guard;
  return guard;
}

void ClientEventFloodGuard::Install() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  engine::net::SetReceivedEventGate([](const engine::net::NetConnection& from, const engine::net::NetEvent&) {
    if (!engine::net::Network::IsServer()) return true;
    return Instance().Admit(from.connectionId(), engine::Time::realtimeSinceStartup(), &from);
  });
}

bool ClientEventFloodGuard::Admit(std::uint32_t connectionID, float now, const engine::net::NetConnection* connection) {
  Window& window = _windows[connectionID];
  // A window opens with the first event after the last one ran out, and also when the clock steps
  // back. Within it event 120 passes and event 121 is dropped.
  if (!window.Started || now - window.Start >= 1.0f || now < window.Start) {
    window.Started = true;
    window.Start = now;
    window.Handled = 0;
    window.Dropped = 0;
  }
  if (window.Handled < MaxEventsPerSecond) {
    ++window.Handled;
    return true;
  }
  ++window.Dropped;
  // Kept apart from the window's restart, so a new window does not bring an early second warning.
  if (window.LastWarning < 0.0f || now - window.LastWarning >= 1.0f || now < window.LastWarning) {
    window.LastWarning = now;
    const std::string name =
        connection != nullptr ? connection->ToString() : "connection " + std::to_string(connectionID);
    engine::Debug::LogWarning("Dropped events from {}: more than {} a second", name, MaxEventsPerSecond);
  }
  return false;
}
