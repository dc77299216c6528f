#pragma once
// The in-match player list inside the pause menu, with block and report
// options per player. What is here so far: what the pause menu asks of it;
// the entries come with the online code.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

class BlockListMultiplayerUI : public engine::Behaviour {
 public:
  void Show() { gameObject()->SetActive(true); }
  void Hide() {
    HideAllOptions();
    gameObject()->SetActive(false);
  }
  void HideAllOptions() { _entryOptionsVisible = false; }
  bool HasEntryOptionsVisible() const { return _entryOptionsVisible; }
  // An entry opened its options.
  void SetEntryOptionsVisible(bool visible) { _entryOptionsVisible = visible; }

 private:
  bool _entryOptionsVisible = false;
};
