#pragma once
// The input-mapping layer's screen for remapping keys and buttons, opened
// from the settings screen. What is here so far: its open state, closing with
// saving, reset, and which device columns it shows; the remapping itself
// comes with the input-mapping layer.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

class ControlMapper : public engine::Behaviour {
 public:
  bool showKeyboard = true;
  bool showMouse = true;
  std::string languageFile;

  bool isOpen() const { return gameObject()->activeSelf(); }
  void Open() { gameObject()->SetActive(true); }
  // Closes, saving the bindings when asked.
  void Close(bool save) {
    (void)save;
    gameObject()->SetActive(false);
  }
  // Back to its first page.
  void Reset() { ++_resets; }
  int ResetCount() const { return _resets; }

 private:
  int _resets = 0;
};
