#pragma once
// The dialog in which a level's author gives it a title, a description and a
// dialogue tag and sends it to the workshop. What is here so far: opening
// and closing it (it counts as an open editor dialog while it shows) and its
// exit button; the fields, the checks and the workshop buttons come with the
// publishing screens.

#include "engine/core/Behaviour.h"

namespace engine {
class RectTransform;
}

class LevelPublishDialog : public engine::Behaviour {
 public:
  static LevelPublishDialog* Create(engine::RectTransform* parent);

  void Show();
  void Hide();
  void OnExitClicked() { Hide(); }
  bool IsOpen() const;
};
