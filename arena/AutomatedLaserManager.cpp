/*
 * Keeps the pooled laser beams and the trigger zones, and carries beam changes between the server
 * and its clients. A beam is taken from the pool, placed and initialised with a target and an id,
 * and that id is how later fire and dismiss events find it among the pool's active objects.
 * Nothing here keeps a separate list of beams, so a beam that has gone back to the pool can no
 * longer be found. The event handlers check who sent an event before they touch the pool.
 */
#include "arena/AutomatedLaserManager.h"

#include <algorithm>
#include <string>
#include <utility>

#include "arena/hazards/AutomatedLaserBlast.h"
#include "arena/hazards/AutomatedLaserTrigger.h"
#include "engine/animation/AnimationLibrary.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/net/NetSession.h"
#include "net/schema/events/ActivateAutomatedLaserBlastEvent.h"
#include "net/schema/events/CreateAutomatedLaserBlastEvent.h"
#include "net/schema/events/DismissAutomatedLaserBlastEvent.h"
#include "robots/CharacterTracker.h"

using engine::Vector3;
using engine::net::Network;

namespace {

// The beam the pool makes when the scene gives it no template of its own: a
// unit-long beam along its forward axis, stretched to its target, animated
// by the controller data/templates/Hazards/AutomatedLaserBlast.json names
// (its targeting and fire clips call the beam's two steps).
const engine::Template& defaultBlastTemplate() {
  // Built on the first call and kept for the program's life, so the returned reference stays
  // valid.
  static const engine::Template beam(
      "Hazards/AutomatedLaserBlast", [](engine::GameObject& root, const engine::TemplateValues& values) {
        // An empty name or a controller that fails to load leaves the beam without an animator,
        // but the beam itself is still built.
        const std::string controller = values.GetString("animator");
        if (!controller.empty())
          if (auto loaded = engine::AnimationLibrary::LoadController(controller))
            root.AddComponent<engine::Animator>()->SetRuntimeAnimatorController(std::move(loaded));
        // Both create methods look this component up on the pooled object and return null without
        // it.
        root.AddComponent<AutomatedLaserBlast>();
      });
  return beam;
}

// Whether the event came from the server to this client.
bool raisedByServer(const engine::net::NetEvent& evnt) {
  // False on the server, in the absence of a session and for an event this client raised itself.
  // The sender must be the very connection the session holds as its server, so an event from
  // another peer is refused.
  const engine::net::NetSession* session = Network::session();
  if (session == nullptr || !session->IsClient() || evnt.FromSelf()) return false;
  const engine::net::NetConnection* sender = evnt.raisedBy();
  return sender != nullptr && sender == session->server();
}

}  // namespace

void AutomatedLaserManager::Awake() {
  NetGlobalEventListenerSingleton<AutomatedLaserManager>::Awake();
  // A template set by the scene wins; the default fills in only when there is none.
  if (!AutomatedLaserBlastPool.Template.valid()) AutomatedLaserBlastPool.Template = defaultBlastTemplate();
  // GetNextLaserBlastServerID increments before it returns, so the first id handed out is 1.
  _lastLaserBlastID = 0;
}

bool AutomatedLaserManager::IsTargetedByLaser(const Character* character) {
  AutomatedLaserManager* manager = Instance();
  if (manager == nullptr || character == nullptr) return false;
  // The pool's active objects are the record of live beams, so a dismissed beam stops counting as
  // soon as it leaves that set.
  for (engine::Transform* active : manager->AutomatedLaserBlastPool.GetAllActiveObjects()) {
    const AutomatedLaserBlast* blast = active->GetComponent<AutomatedLaserBlast>();
    if (blast != nullptr && blast->IsTargetingCharacter(character)) return true;
  }
  return false;
}

bool AutomatedLaserManager::IsInsideTriggerZone(const Character* character) const {
  // A reference can be empty and a zone can be switched off while still registered; both are
  // passed over, so such a zone never reports a robot inside.
  return std::any_of(_triggerZones.begin(), _triggerZones.end(), [character](const auto& zone) {
    return zone && zone->gameObject()->activeInHierarchy() && zone->IsCharacterInside(character);
  });
}

AutomatedLaserBlast* AutomatedLaserManager::CreateAutomatedLaserBlast(const Vector3& position, Character* target,
                                                                      bool abortOnExit, int laserBlastSeverID) {
  // Null comes back when the pool yields no object or the object has no beam component, so callers
  // must check the result.
  engine::Transform* instance = AutomatedLaserBlastPool.InstantiateNewObject();
  AutomatedLaserBlast* blast = instance != nullptr ? instance->GetComponent<AutomatedLaserBlast>() : nullptr;
  if (blast == nullptr) return nullptr;
  // The beam is placed before Initialize, which therefore already finds it at its origin.
  instance->SetPosition(position);
  blast->Initialize(target, abortOnExit, laserBlastSeverID);
  return blast;
}

AutomatedLaserBlast* AutomatedLaserManager::CreateAutomatedLaserBlast(const Vector3& position,
                                                                      UpgradeDropRobotStationLaserTarget* target) {
  engine::Transform* instance = AutomatedLaserBlastPool.InstantiateNewObject();
  AutomatedLaserBlast* blast = instance != nullptr ? instance->GetComponent<AutomatedLaserBlast>() : nullptr;
  if (blast == nullptr) return nullptr;
  instance->SetPosition(position);
  // The id -1 cannot clash with ids from the counter, which start at 1.
  blast->Initialize(target, -1);
  return blast;
}

AutomatedLaserBlast* AutomatedLaserManager::FindActiveBlast(int laserBlastServerID) const {
  for (engine::Transform* active : AutomatedLaserBlastPool.GetAllActiveObjects()) {
    AutomatedLaserBlast* blast = active->GetComponent<AutomatedLaserBlast>();
    if (blast != nullptr && blast->GetLaserBlastServerID() == laserBlastServerID) return blast;
  }
  return nullptr;
}

void AutomatedLaserManager::ReturnToPool(AutomatedLaserBlast* blast) {
  // Null is accepted, so the result of FindActiveBlast can be passed straight in even when no beam
  // has that id.
  if (blast != nullptr) AutomatedLaserBlastPool.DestroyObject(blast->gameObject());
}

void AutomatedLaserManager::DismissAutomatedLaserBlast(int laserBlastServerID) {
  if (!Network::IsServer()) return;
  // Without events in single player the beam is returned directly. Otherwise the event goes to
  // everyone, the server included, and the server's own beam is returned when OnEvent receives it,
  // not here.
  if (Network::IsSinglePlayer()) {
    ReturnToPool(FindActiveBlast(laserBlastServerID));
    return;
  }
  if (DismissAutomatedLaserBlastEvent* dismiss =
          DismissAutomatedLaserBlastEvent::Create(engine::net::GlobalTargets::Everyone)) {
    dismiss->SetLaserBlastServerID(laserBlastServerID);
    dismiss->Send();
  }
}

void AutomatedLaserManager::SendActivateLaserEvent(int laserBlastServerID) {
  // Addressed to clients, and the handler ignores it on a server, so this call does not fire the
  // server's own beam.
  if (ActivateAutomatedLaserBlastEvent* activate =
          ActivateAutomatedLaserBlastEvent::Create(engine::net::GlobalTargets::AllClients)) {
    activate->SetLaserBlastServerID(laserBlastServerID);
    activate->Send();
  }
}

void AutomatedLaserManager::RegisterTriggerZone(AutomatedLaserTrigger* zone) {
  // Duplicates are not filtered out, and UnRegisterTriggerZone erases one entry per call, so a
  // zone registered twice must be unregistered twice.
  if (zone != nullptr) _triggerZones.emplace_back(zone);
}

void AutomatedLaserManager::UnRegisterTriggerZone(const AutomatedLaserTrigger* zone) {
  const auto found =
      std::find_if(_triggerZones.begin(), _triggerZones.end(), [zone](const auto& z) { return z.get() == zone; });
  if (found != _triggerZones.end()) _triggerZones.erase(found);
}

void AutomatedLaserManager::OnEvent(CreateAutomatedLaserBlastEvent& evnt) {
  if (!raisedByServer(evnt)) return;
  Character* target = CharacterTracker::GetCharacterWithNetworkID(evnt.TargetCharacterNetworkId());
  // With no such robot on this client no beam is made, and later events carrying the same id find
  // nothing and do nothing.
  if (target == nullptr) return;
  CreateAutomatedLaserBlast(evnt.OriginPosition(), target, evnt.AbortOnExit(), evnt.LaserBlastServerID());
}

void AutomatedLaserManager::OnEvent(ActivateAutomatedLaserBlastEvent& evnt) {
  if (!raisedByServer(evnt)) return;
  if (AutomatedLaserBlast* blast = FindActiveBlast(evnt.LaserBlastServerID())) blast->ActivateLaser();
}

void AutomatedLaserManager::OnEvent(DismissAutomatedLaserBlastEvent& evnt) {
  // The server accepts its own event because that is how its beam gets returned in multiplayer; a
  // client accepts it only from the server.
  const bool accepted = Network::IsServer() ? evnt.FromSelf() : raisedByServer(evnt);
  if (!accepted) return;
  ReturnToPool(FindActiveBlast(evnt.LaserBlastServerID()));
}
