#pragma once
// The notice that the network shut down under this client during a match,
// with one button back to the main menu. The match manager shows it; the UI
// start hides it.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace engine {
class RectTransform;
}

class ServerDisconnectedScreen : public engine::Behaviour {
 public:
  // The screen under `parent`, its look from data/ui/server_disconnected_screen.json; hidden.
  static ServerDisconnectedScreen* Create(engine::RectTransform* parent);

  void Show();
  void Hide() { gameObject()->SetActive(false); }
  void OnMainMenuClicked();
};
