#pragma once
// Warns that changing a level loses the playtest results that depend on it:
// keep the change (the level is saved) or undo it (the level is read again
// from its file).

#include "engine/core/Behaviour.h"

namespace engine {
class RectTransform;
}

class ChangeLevelLosePlaytestDialog : public engine::Behaviour {
 public:
  // The warning with its two answers, under the parent.
  static ChangeLevelLosePlaytestDialog* Create(engine::RectTransform* parent);
  void Show();
  void Hide();
  void OnYesMakeChangesClicked();
  void OnUndoChangesClicked();
  bool IsOpen() const;
};
