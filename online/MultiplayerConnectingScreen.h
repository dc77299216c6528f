#pragma once
// The cover shown while connecting to a match. What is here so far: hiding
// it and leaving the connection to the main menu; its progress text comes
// with the online code.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

class MultiplayerConnectingScreen : public engine::Behaviour {
 public:
  void Show() { gameObject()->SetActive(true); }
  void Hide() { gameObject()->SetActive(false); }
  // Disconnects and returns to the main menu.
  void DisconnectAndExit();
};
