#pragma once
// The dialog in which a level maker enters a recorded speech sequence by its
// id: an id no sequence has keeps it open with "Speech Sequence not found!";
// a known one is handed to the asker and the dialog hides.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"

namespace engine {
class InputField;
class RectTransform;
class Text;
}  // namespace engine

class SpeechSequenceSelectorUI : public engine::Behaviour {
 public:
  using SelectedCallback = engine::Delegate<void(const std::string&)>;

  engine::Ref<engine::InputField> SequenceIDInput;
  engine::Ref<engine::Text> ValidationText;

  // The dialog with its id field, its check line and select and cancel
  // buttons, hidden, under the parent.
  static SpeechSequenceSelectorUI* Create(engine::RectTransform* parent);
  // The selector of the editor's screen, or null.
  static SpeechSequenceSelectorUI* Current();

  void Show(const SelectedCallback& selectedCallback);
  void Hide();
  void OnSelectClicked();

 private:
  SelectedCallback _selectedCallback;
};
