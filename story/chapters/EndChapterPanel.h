#pragma once
// The panel at the end of story chapter 4. Its button carries on into story
// mode like the other chapters' panels, unless there is no next chapter to
// offer: then, once chapter 4 is done, it reads "Main Menu" and leaves to it.

#include "engine/core/Ref.h"
#include "ui/widgets/InteractableBehaviour.h"

namespace engine {
class Button;
class RectTransform;
class Text;
}  // namespace engine

class EndChapterPanel : public InteractableBehaviour {
 public:
  bool GoToMainMenu = false;
  // The button's label; none keeps the button as it is.
  engine::Ref<engine::Text> ButtonLabel;

  static EndChapterPanel* Create(engine::RectTransform* parent);

  void Show();
  void Hide();
  void OnMainMenuClicked();
};

namespace chapter_panels {
// Hides the panel's object, then clears the run's game data and reloads the
// gameplay scene into story mode.
void ContinueStory(engine::Behaviour& panel);
// A panel's screen (inactive): a frame with its title, its text and one
// button, laid out by data/ui/<layout>.json.
struct Screen {
  engine::RectTransform* root = nullptr;
  engine::Button* button = nullptr;
  engine::Text* buttonLabel = nullptr;
};
Screen BuildScreen(engine::RectTransform* parent, const char* name, const char* layout);
}  // namespace chapter_panels
