/*
 * Keeps a two-line banner in step with the spectated player. Show subscribes to the change event
 * and fills the texts at once; each later event runs the same refresh, until Hide or destruction
 * unsubscribes.
 */
#include "online/CurrentlySpectatingUI.h"

#include <string>

#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "online/MultiplayerPlayerInfoManager.h"
#include "online/MultiplayerSpectateManager.h"
#include "ui/widgets/UIFactory.h"

CurrentlySpectatingUI* CurrentlySpectatingUI::Create(engine::RectTransform* parent) {
  engine::RectTransform* rect = UIFactory::Screen("CurrentlySpectatingUI", parent);
  engine::Text* mode = UIFactory::Label("CurrentModeText", rect);
  engine::Text* player = UIFactory::Label("CurrentPlayerText", rect);
  player->SetSupportRichText(false);  // a player's name shows as typed
  UIFactory::ApplyLayout(*rect, "currently_spectating");
  return UIFactory::Make<CurrentlySpectatingUI>(rect, [&](CurrentlySpectatingUI& banner) {
    banner.CurrentModeText = mode;
    banner.CurrentPlayerText = player;
  });
}

void CurrentlySpectatingUI::Show() {
  listen(true);
  gameObject()->SetActive(true);
  // The event reports only later changes, so the player already being followed is read here.
  onSpectatingPlayerChanged();
}

void CurrentlySpectatingUI::Hide() {
  gameObject()->SetActive(false);
  listen(false);
}

void CurrentlySpectatingUI::listen(bool on) {
  GlobalEventManager* events = GlobalEventManager::Instance();
  // Repeated Show or Hide calls stop here, so the handler is never added twice. Without an event
  // manager the flag stays as it was.
  if (events == nullptr || _hasAddedEventListeners == on) return;
  _hasAddedEventListeners = on;
  const auto changed = GlobalEventManager::Callback::Bind(this, &CurrentlySpectatingUI::onSpectatingPlayerChanged);
  if (on) {
    events->AddEventListener(GlobalEvents::CurrentlySpectatingPlayerChanged, changed);
  } else {
    events->RemoveEventListener(GlobalEvents::CurrentlySpectatingPlayerChanged, changed);
  }
}

void CurrentlySpectatingUI::onSpectatingPlayerChanged() {
  const MultiplayerSpectateManager* spectate = MultiplayerSpectateManager::Instance();
  // Without a spectate manager the id is empty.
  const std::string followed = spectate != nullptr ? spectate->GetCurrentlySpectatedPlayFabID() : std::string();
  MultiplayerPlayerInfoManager::TryGetDisplayName(followed, [this](const std::string* name) {
    const std::string shown = name != nullptr ? *name : std::string();
    if (CurrentPlayerText) CurrentPlayerText->SetText(shown);
    // A missing name and an empty one look alike: the name line is blank and the heading loses its
    // colon.
    if (CurrentModeText) CurrentModeText->SetText(shown.empty() ? "Spectating" : "Spectating:");
  });
}
