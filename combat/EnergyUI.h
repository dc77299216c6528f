#pragma once
// The energy bar and its error label of the player's HUD. What is here so far: showing and hiding it as the UI root
// does; its bar and label come with the abilities code.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

class EnergyUI : public engine::Behaviour {
 public:
  // Shows a short message on the error label (not enough energy, photo mode).
  void SetErrorLabelVisible(const std::string& text) { _errorText = text; }
  const std::string& ErrorText() const { return _errorText; }

  void Show() { gameObject()->SetActive(true); }
  void Hide() { gameObject()->SetActive(false); }

 private:
  std::string _errorText;
};
