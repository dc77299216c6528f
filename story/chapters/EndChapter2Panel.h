#pragma once
// The panel at the end of story chapter 2, shown by the hideout's animation:
// its button reloads the gameplay scene into story mode, which carries on at
// the saved progress.

#include "ui/widgets/InteractableBehaviour.h"

namespace engine {
class RectTransform;
}

class EndChapter2Panel : public InteractableBehaviour {
 public:
  static EndChapter2Panel* Create(engine::RectTransform* parent);

  void Show();
  void Hide();
  void OnMainMenuClicked();
};
