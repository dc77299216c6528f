/*
 * Asks for a speech sequence by its ID and hands the ID on only if the speech manager knows it.
 * Show stores the callback and clears the field and message; OnSelectClicked looks the ID up, then
 * either reports a failure and stays open or runs the callback and closes.
 */
#include "editor/dialogs/SpeechSequenceSelectorUI.h"

#include "editor/dialogs/EditorDialogWindow.h"
#include "editor/workspace/LevelEditorUI.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "story/speech/SpeechAudioManager.h"
#include "ui/text/LocalizationManager.h"
#include "ui/widgets/UIFactory.h"

SpeechSequenceSelectorUI* SpeechSequenceSelectorUI::Create(engine::RectTransform* parent) {
  using Click = engine::Delegate<void()>;
  engine::RectTransform* root = UIFactory::Screen("SpeechSequenceSelectorUI", parent);
  engine::RectTransform* window = leveleditordialogs::Window(root, "Speech sequence");
  engine::InputField* input = UIFactory::MakeInputField("SequenceIDInput", window);
  engine::Text* validation = UIFactory::Label("ValidationText", window);
  // The message shows as plain text, without markup.
  validation->SetSupportRichText(false);
  engine::Button* select =
      UIFactory::MakeButton("SelectButton", window, LocalizationManager::GetTranslatedString("Select"));
  engine::Button* cancel =
      UIFactory::MakeButton("CancelButton", window, LocalizationManager::GetTranslatedString("Cancel"));
  UIFactory::ApplyLayout(*root, "speech_sequence_selector");
  auto* selector = UIFactory::Make<SpeechSequenceSelectorUI>(root, [&](SpeechSequenceSelectorUI& s) {
    s.SequenceIDInput = input;
    s.ValidationText = validation;
  });
  select->onClick.AddListener(Click::Bind(selector, &SpeechSequenceSelectorUI::OnSelectClicked));
  cancel->onClick.AddListener(Click::Bind(selector, &SpeechSequenceSelectorUI::Hide));
  return selector;
}

// Null without an editor interface or when it holds no selector, so callers must check.
SpeechSequenceSelectorUI* SpeechSequenceSelectorUI::Current() {
  LevelEditorUI* ui = LevelEditorUI::Current();
  return ui != nullptr ? ui->SpeechSequenceSelector.get() : nullptr;
}

void SpeechSequenceSelectorUI::Show(const SelectedCallback& selectedCallback) {
  gameObject()->SetActive(true);
  _selectedCallback = selectedCallback;
  // Each opening starts blank, without the last ID or error. The field is cleared without
  // notifying its listeners, as this is not the user's edit.
  if (engine::InputField* input = SequenceIDInput.get()) input->SetTextWithoutNotify("");
  if (engine::Text* validation = ValidationText.get()) validation->SetText("");
}

// Cancelling comes here too, so it closes the dialog without running the callback; the next Show
// replaces the stored one.
void SpeechSequenceSelectorUI::Hide() { gameObject()->SetActive(false); }

void SpeechSequenceSelectorUI::OnSelectClicked() {
  const std::string id = SequenceIDInput ? SequenceIDInput->text() : std::string();
  const SpeechAudioManager* speech = SpeechAudioManager::Instance();
  // A missing speech manager counts as an unknown ID. The callback is kept on this path, so the
  // user can correct the ID and press the button again.
  if (speech == nullptr || speech->GetSequence(id) == nullptr) {
    if (engine::Text* validation = ValidationText.get()) validation->SetText("Speech Sequence not found!");
    return;
  }
  const SelectedCallback selected = _selectedCallback;
  // Cleared before the call, so one Show leads to at most one callback, even if the button's
  // handler is entered again while it runs.
  _selectedCallback = nullptr;
  if (selected) selected(id);
  Hide();
}
