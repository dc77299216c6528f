#pragma once
// A toggle that hides the arena around the level being edited: switching it
// marks the level as played without the arena, and a newly opened level sets
// it from the level. It hides itself when it starts (our editor sets the
// level's type instead, which hides the arena for the kinds played without it).

#include "engine/core/Behaviour.h"

class HideArenaToggle : public engine::Behaviour {
 public:
  // The toggle on this object was switched.
  void OnToggleChanged();
  // Shows whether the opened level hides the arena, without reporting a change.
  void onLevelOpened();

 protected:
  void Start() override;
};
