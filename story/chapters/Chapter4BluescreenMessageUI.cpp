/*
 * Builds the message screen and handles its showing and closing. Create assembles the widgets,
 * applies the named layout and ties the button to the component; Show locks the pause menu, starts
 * the audio and stores the callback. The continue button undoes the lock and hands control back
 * through that callback.
 */
#include "story/chapters/Chapter4BluescreenMessageUI.h"

#include <utility>

#include "core/audio/AudioLibrary.h"
#include "core/audio/AudioManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "ui/root/GameUIRoot.h"
#include "ui/text/LocalizedTextField.h"
#include "ui/widgets/UIFactory.h"

Chapter4BluescreenMessageUI* Chapter4BluescreenMessageUI::Create(engine::RectTransform* parent) {
  engine::RectTransform* root = UIFactory::Screen("Chapter4BluescreenMessageUI", parent);
  engine::RectTransform* frame = UIFactory::Panel("Frame", root)->rectTransform();
  UIFactory::Label("Title", frame)->gameObject()->AddComponent<LocalizedTextField>();
  UIFactory::Label("Text", frame)->gameObject()->AddComponent<LocalizedTextField>();
  engine::Button* button = UIFactory::MakeButton("ContinueButton", frame);
  UIFactory::ApplyLayout(*root, "chapter4_bluescreen_message");
  if (engine::Text* label = UIFactory::FindLabel(button->gameObject())) {
    label->gameObject()->AddComponent<LocalizedTextField>();
  }
  // The component is made last, once the widget tree stands, and the button's listener needs its
  // pointer.
  auto* message = UIFactory::Make<Chapter4BluescreenMessageUI>(root, [](Chapter4BluescreenMessageUI&) {});
  button->onClick.AddListener(
      engine::Delegate<void()>::Bind(message, &Chapter4BluescreenMessageUI::OnContinueButtonClicked));
  return message;
}

void Chapter4BluescreenMessageUI::Show(engine::Delegate<void()> completeCallback) {
  GameUIRoot* root = GameUIRoot::Instance();
  if (root != nullptr) root->SetEscMenuDisabled(true);
  gameObject()->SetActive(true);
  // The cursor is refreshed after the screen's active state has changed, here as well as on
  // closing.
  if (root != nullptr) root->RefreshCursorEnabled();
  AudioManager* audio = AudioManager::Instance();
  const AudioLibrary* library = AudioLibrary::Instance();
  if (audio != nullptr && library != nullptr) {
    audio->PlayClipGlobal(library->HackingIntro);
    audio->PlayMusicClip(library->Chapter4EmiliaMessageMusic, true, true);
  }
  _completeCallback = std::move(completeCallback);
}

// Changes visibility alone. The callback, the pause menu and the HUD are handled in
// OnContinueButtonClicked.
void Chapter4BluescreenMessageUI::Hide() { gameObject()->SetActive(false); }

bool Chapter4BluescreenMessageUI::IsShowing() const { return gameObject()->activeSelf(); }

void Chapter4BluescreenMessageUI::OnContinueButtonClicked() {
  Hide();
  GameUIRoot* root = GameUIRoot::Instance();
  if (root != nullptr) root->RefreshCursorEnabled();
  // The callback is taken out and the member emptied before the call, so a second click finds
  // nothing to run. The HUD and the pause menu come back after it has returned.
  engine::Delegate<void()> callback = std::move(_completeCallback);
  _completeCallback = {};
  if (callback) callback();
  if (root != nullptr) {
    root->SetEscMenuDisabled(false);
    root->SetPlayerHUDVisible(true);
  }
}
