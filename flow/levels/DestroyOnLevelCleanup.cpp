/*
 * Destroys the owning object when LevelCleanupStarted is dispatched, listening on the server only.
 * OnDestroy takes back what Start registered, and the flag pairs the two.
 */
#include "flow/levels/DestroyOnLevelCleanup.h"

#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "engine/core/GameObject.h"
#include "engine/net/NetSession.h"

void DestroyOnLevelCleanup::Start() {
  if (_hasAddedEventListeners || !engine::net::Network::IsServer()) return;
  GlobalEventManager* events = GlobalEventManager::Instance();
  // Without an event manager the flag stays false, so OnDestroy later has nothing to remove.
  if (events == nullptr) return;
  events->AddEventListener(GlobalEvents::LevelCleanupStarted,
                           GlobalEventManager::Callback::Bind(this, &DestroyOnLevelCleanup::onLevelCleanupStarted));
  _hasAddedEventListeners = true;
}

void DestroyOnLevelCleanup::onLevelCleanupStarted() { engine::Destroy(gameObject()); }

void DestroyOnLevelCleanup::OnDestroy() {
  if (!_hasAddedEventListeners) return;
  // The manager may already be gone at this point, and the flag is cleared either way.
  if (GlobalEventManager* events = GlobalEventManager::Instance())
    events->RemoveEventListener(
        GlobalEvents::LevelCleanupStarted,
        GlobalEventManager::Callback::Bind(this, &DestroyOnLevelCleanup::onLevelCleanupStarted));
  _hasAddedEventListeners = false;
}
