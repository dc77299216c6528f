#pragma once
// The notice that the connection to the server was lost. What is here so far: showing and hiding it as the UI root
// does; its text comes with the online code.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

class ServerDisconnectedScreen : public engine::Behaviour {
 public:
  void Show() { gameObject()->SetActive(true); }
  void Hide() { gameObject()->SetActive(false); }
};
