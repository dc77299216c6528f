/*
 * Looks at the store once in Start: if it is ready the object stays as it is and nothing is
 * subscribed, otherwise the object is hidden and each later SteamInitializeUpdate event sets its
 * visibility from SteamManager::Initialized().
 */
#include "platform/HideIfSteamNotInitialized.h"

#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "engine/core/GameObject.h"
#include "platform/SteamManager.h"

void HideIfSteamNotInitialized::Start() {
  if (SteamManager::Initialized()) return;
  gameObject()->SetActive(false);
  // The flag keeps a repeated Start from subscribing twice and tells OnDestroy whether there is a
  // listener to remove.
  if (_hasAddedEventListeners) return;
  if (GlobalEventManager* events = GlobalEventManager::Instance()) {
    events->AddEventListener(
        GlobalEvents::SteamInitializeUpdate,
        GlobalEventManager::Callback::Bind(this, &HideIfSteamNotInitialized::OnSteamInitializeUpdate));
    _hasAddedEventListeners = true;
  }
}

void HideIfSteamNotInitialized::OnSteamInitializeUpdate() { gameObject()->SetActive(SteamManager::Initialized()); }

void HideIfSteamNotInitialized::OnDestroy() {
  GlobalEventManager* events = GlobalEventManager::Instance();
  if (!_hasAddedEventListeners || events == nullptr) return;
  events->RemoveEventListener(
      GlobalEvents::SteamInitializeUpdate,
      GlobalEventManager::Callback::Bind(this, &HideIfSteamNotInitialized::OnSteamInitializeUpdate));
}
