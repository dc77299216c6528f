#pragma once
// The pop-up from which a level maker picks a dialogue tag for a level or a
// challenge's level: it opens with the caller's callback and hands it the
// chosen tag, then closes. What is here so far: opening, closing and the
// pick; its category lists and tag buttons come with the publish dialog.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Delegate.h"

class LevelTagSelector : public engine::Behaviour {
 public:
  using Callback = engine::Delegate<void(std::string)>;

  // The selector of the editor's screen, or null.
  static LevelTagSelector* Current();

  void Show(const Callback& selectedCallback);
  void Hide();
  // The tag was picked: the callback gets it (when there is one) and the selector closes.
  void OnlevelTagSelected(const std::string& tag);
  bool IsOpen() const;

 private:
  Callback _selectedCallback;
};
