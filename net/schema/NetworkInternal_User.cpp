/*
 * Registers the schema with a session in a fixed sequence: protocol tokens, types by id,
 * templates, then the added setup steps. Install hands this sequence to NetSession; the steps sit
 * in one shared list and run again at each start until cleared.
 */
#include "net/schema/NetworkInternal_User.h"

#include <vector>

#include "engine/net/NetSession.h"
#include "net/schema/AllNetTypes.h"
#include "net/schema/NetTemplates.h"
#include "net/schema/NetTypeCatalogue.h"
#include "online/ProtocolTokenRegistration.h"

namespace {

std::vector<NetworkInternal_User::SetupStep>& Steps() {
  static std::vector<NetworkInternal_User::SetupStep> steps;
  return steps;
}

// The package's registration order: the network object, the two commands,
// the events by id, then the states in this fixed order (not id order).
constexpr int kNetworkObject = 85;
constexpr int kFirstEvent = 3;
constexpr int kLastEvent = 61;
// Holds each id from 62 to 84 once; a state with a new id must be added here to be registered by
// this sequence.
constexpr int kStateOrder[] = {83, 75, 84, 73, 72, 64, 65, 67, 79, 80, 77, 81,
                               68, 70, 78, 71, 66, 76, 69, 63, 74, 82, 62};

void RegisterById(engine::net::NetSession& session, int typeId) {
  // An id absent from the catalogue is passed over.
  if (const auto* d = NetTypeCatalogue::FindById(typeId)) session.RegisterType(*d);
}

}  // namespace

void NetworkInternal_User::Install() {
  engine::net::NetSession::SetEnvironmentSetup([](engine::net::NetSession& s) { EnvironmentSetup(s); });
}

void NetworkInternal_User::EnvironmentSetup(engine::net::NetSession& session) {
  ProtocolTokenRegistration::RegisterAll();
  RegisterById(session, kNetworkObject);
  RegisterById(session, 1);
  RegisterById(session, 2);
  for (int id = kFirstEvent; id <= kLastEvent; ++id) RegisterById(session, id);
  for (const int id : kStateOrder) RegisterById(session, id);
  // Template 4, Magnet, finds MagnetState by name and is registered with that state's type key.
  for (const auto& t : NetTemplates::All())
    if (const auto* state = NetTypeCatalogue::FindByName(t.stateType))
      session.RegisterTemplate(t.id, state->typeKey(), t.name);
  // A step must not add or clear steps, which would invalidate this loop.
  for (const auto& step : Steps()) step(session);
}

void NetworkInternal_User::AddSetupStep(SetupStep step) { Steps().push_back(std::move(step)); }

void NetworkInternal_User::ClearSetupSteps() { Steps().clear(); }
