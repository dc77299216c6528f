#pragma once
// The list of players in a match. What is here so far: showing and hiding it as the UI root does;
// the list comes with the online code.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

class MultiplayerPlayerList : public engine::Behaviour {
 public:
  void Show() { gameObject()->SetActive(true); }
  void Hide() { gameObject()->SetActive(false); }
};
