#include "editor/dialogs/SpeechSequenceSelectorUI.h"

#include "engine/core/GameObject.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "story/speech/SpeechAudioManager.h"

void SpeechSequenceSelectorUI::Show(const SelectedCallback& selectedCallback) {
  gameObject()->SetActive(true);
  _selectedCallback = selectedCallback;
  if (engine::InputField* input = SequenceIDInput.get()) input->SetTextWithoutNotify("");
  if (engine::Text* validation = ValidationText.get()) validation->SetText("");
}

void SpeechSequenceSelectorUI::Hide() { gameObject()->SetActive(false); }

void SpeechSequenceSelectorUI::OnSelectClicked() {
  const std::string id = SequenceIDInput ? SequenceIDInput->text() : std::string();
  const SpeechAudioManager* speech = SpeechAudioManager::Instance();
  if (speech == nullptr || speech->GetSequence(id) == nullptr) {
    if (engine::Text* validation = ValidationText.get()) validation->SetText("Speech Sequence not found!");
    return;
  }
  const SelectedCallback selected = _selectedCallback;
  _selectedCallback = nullptr;
  if (selected) selected(id);
  Hide();
}
