#pragma once
// The editor's box for the level's dialogue tag (which intro speech the
// commentators give): it shows the tag ("---" for none), opens the tag
// selector to pick one, or draws one at random; a pick is saved at once
// without raising the level's difficulty versions.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

class DialogueToolbarBox : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> DialogueTagLabel;

  // The box with the tag on its pick button and a random button, under the parent.
  static DialogueToolbarBox* Create(engine::RectTransform* parent);

  // Shows the open level's tag and follows the levels opened from now on.
  void Initialize();
  void refreshDialogueTag();
  void OnDialogueButtonClicked();
  void OnDialogueTagselected(std::string tag);
  void OnRandomizeButtonClicked();

 protected:
  void OnDestroy() override;

 private:
  bool _isListening = false;
};
