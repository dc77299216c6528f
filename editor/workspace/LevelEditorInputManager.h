#pragma once
// The editor's shortcut keys: Control + D duplicates, Control + C copies,
// Control + V pastes and Delete or Backspace deletes the selection ("Control"
// is either Control or either Command key). At most one runs a frame.

#include "core/Singleton.h"

class LevelEditorInputManager : public Singleton<LevelEditorInputManager> {
 protected:
  void Update() override;
};
