#include "platform/DebugManager.h"

#include "engine/net/NetEvent.h"
#include "net/schema/events/DebugServerLogEvent.h"

void DebugManager::TryLogServerDebugMessage(const std::string& message) const {
  if (!_isServerLoggingEnabled) return;
  if (DebugServerLogEvent* event =
          DebugServerLogEvent::Create(engine::net::GlobalTargets::AllClients, engine::net::Delivery::Unreliable)) {
    event->SetProperties(message);
    event->Send();
  }
}

void DebugManager::EnableServerLogging() {
  _isServerLoggingEnabled = true;
  TryLogServerDebugMessage("Server logging enabled!");
}
