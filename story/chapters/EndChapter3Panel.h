#pragma once
// The panel at the end of story chapter 3, shown by the chapter's end
// cutscene: its button reloads the gameplay scene into story mode, which
// carries on at the saved progress.

#include "ui/widgets/InteractableBehaviour.h"

namespace engine {
class RectTransform;
}

class EndChapter3Panel : public InteractableBehaviour {
 public:
  static EndChapter3Panel* Create(engine::RectTransform* parent);

  void Show();
  void Hide();
  void OnMainMenuClicked();
};
