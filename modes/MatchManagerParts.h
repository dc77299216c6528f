#pragma once
// What the online modes' match managers (the duel's, the co-op game's and
// last bot standing's) share: registering the network template that carries
// a manager, the server making its entity, hiding the connecting screen once
// a manager has attached, adding or removing a manager's bus listeners, and
// the server's end of robots that fell below the arena.

#include <string_view>
#include <vector>

#include "core/GlobalEventManager.h"
#include "engine/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/net/NetEntity.h"
#include "engine/net/NetSession.h"
#include "engine/net/NetworkModule.h"
#include "engine/net/TypeDescriptor.h"
#include "net/schema/NetworkInternal_User.h"
#include "online/MultiplayerConnectingScreen.h"
#include "robots/Character.h"
#include "robots/CharacterTracker.h"
#include "ui/root/GameUIRoot.h"
#include "voxels/bodyparts/DamageSourceType.h"

namespace matchmanagers {

// Every session built from now on knows the template (its entities are built
// from `objectTemplate`, which must live as long as the program).
inline void RegisterTemplate(int templateId, const engine::net::TypeKey& stateKey,
                             const engine::Template& objectTemplate) {
  NetworkInternal_User::AddSetupStep([templateId, stateKey, &objectTemplate](engine::net::NetSession& session) {
    engine::net::RegisterObjectTemplate(session, templateId, stateKey, objectTemplate);
  });
}

// Server: a new entity of the template and its manager; null, with an error
// naming the manager, on a client or when the template is not registered.
template <class Manager>
Manager* InstantiateOnServer(int templateId, const char* name) {
  if (!engine::net::Network::IsRunning() || !engine::net::Network::IsServer()) {
    engine::Debug::LogError("{}: only a running server creates the match's manager", name);
    return nullptr;
  }
  engine::net::NetEntity* entity = engine::net::Network::Instantiate(templateId, {});
  Manager* manager =
      entity != nullptr && entity->gameObject() != nullptr ? entity->gameObject()->GetComponent<Manager>() : nullptr;
  if (manager == nullptr) engine::Debug::LogError("{}: the network template is not registered", name);
  return manager;
}

inline void HideConnectingScreen() {
  GameUIRoot* ui = GameUIRoot::Instance();
  if (ui != nullptr && ui->MultiplayerConnectingScreen) ui->MultiplayerConnectingScreen->Hide();
}

// Adds the listener to the named event, or removes it.
template <class Callback>
void Hear(GlobalEventManager& events, bool listen, std::string_view name, const Callback& callback) {
  if (listen) {
    events.AddEventListener(name, callback);
  } else {
    events.RemoveEventListener(name, callback);
  }
}

// Server: every living robot whose feet are below `killHeight` dies, with no
// killer and no damage source. The duel and last bot standing never take a
// robot into the rooms under the arena, so one that is down there (through
// the lift's open shaft, off the level's edge) fell out of the fight and would
// otherwise stand there for good. Gives how many died; a frame with nobody
// that low allocates nothing.
inline int KillRobotsBelowHeight(float killHeight) {
  const CharacterTracker* tracker = CharacterTracker::Instance();
  if (tracker == nullptr) return 0;
  const auto isBelow = [killHeight](const engine::Ref<Character>& robot) {
    return robot && robot->IsAlive() && robot->transform()->position().y < killHeight;
  };
  const std::vector<engine::Ref<Character>>& living = tracker->GetAllLivingCharacters();
  bool anyBelow = false;
  for (const engine::Ref<Character>& robot : living) anyBelow = anyBelow || isBelow(robot);
  if (!anyBelow) return 0;
  // A death leaves the living list: the fallen are gathered first.
  std::vector<engine::Ref<Character>> fallen;
  for (const engine::Ref<Character>& robot : living)
    if (isBelow(robot)) fallen.push_back(robot);
  int killed = 0;
  for (const engine::Ref<Character>& robot : fallen) {
    if (!robot || !robot->IsAlive()) continue;
    engine::Debug::Log("{} fell below the arena", robot->CharacterName);
    robot->Kill(nullptr, DamageSourceType::None, -1);
    ++killed;
  }
  return killed;
}

}  // namespace matchmanagers
