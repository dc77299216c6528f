/*
 * Builds the bubble switched off, then fills, colours, times and hides it for each message. The
 * handle _cts links the steps: AnimateShowError sets it when a message should hide itself,
 * hideAfterDuration clears it when the time is up, and TryHideError acts only while it is set.
 */
#include "ui/title/MultiplayerErrorPopupBubble.h"

#include "engine/Log.h"
#include "ui/text/LocalizedTextField.h"
#include "ui/widgets/ShowIfGameVersion.h"
#include "ui/widgets/UIColorSwapper.h"
#include "ui/widgets/UIFactory.h"

MultiplayerErrorPopupBubble* MultiplayerErrorPopupBubble::Create(engine::RectTransform* parent) {
  engine::RectTransform* root = UIFactory::Panel("MultiplayerErrorPopupBubble", parent)->rectTransform();
  root->gameObject()->SetActive(false);
  auto* swapper = root->gameObject()->AddComponent<UIColorSwapper>();
  swapper->ColorVariants = {engine::Color(0.72f, 0.2f, 0.18f, 0.95f), engine::Color(0.85f, 0.6f, 0.15f, 0.95f)};
  swapper->ImageToColor = root->gameObject()->GetComponent<engine::Image>();
  engine::Text* title = UIFactory::Label("Title", root);
  engine::Text* details = UIFactory::Label("Details", root);
  for (engine::Text* label : {title, details}) label->SetSupportRichText(false);
  engine::Button* rules = UIFactory::MakeButton("RulesButton", root, "Rules");
  UIFactory::FindLabel(rules->gameObject())->gameObject()->AddComponent<LocalizedTextField>()->LocalizationID = "Rules";
  UIFactory::ApplyLayout(*root, "multiplayer_error_bubble");
  return UIFactory::Make<MultiplayerErrorPopupBubble>(root, [&](MultiplayerErrorPopupBubble& b) {
    b.TitleLabel = title->gameObject()->AddComponent<LocalizedTextField>();
    b.DetailsLabel = details->gameObject()->AddComponent<LocalizedTextField>();
    b.RulesButton = rules->gameObject();
    b.ColorSwappers.emplace_back(swapper);
  });
}

void MultiplayerErrorPopupBubble::AnimateShowError(const std::string& errorLabel, const std::string& errorDetails,
                                                   bool autoHide, bool showRulesButton, bool isWarning) {
  // The index follows the order of ColorVariants in Create: 0 is the red error colour, 1 the amber
  // warning colour.
  for (const auto& swapper : ColorSwappers)
    if (swapper) swapper->SetColorIndex(isWarning ? 1 : 0);
  if (RulesButton) RulesButton->SetActive(showRulesButton);
  // Stops the timer of an earlier message, which would otherwise cut this one short. It also hides
  // the bubble, so it has to come before SetActive(true).
  TryHideError();
  gameObject()->SetActive(true);
  if (TitleLabel)
    if (auto* switcher = TitleLabel->GetComponent<ChangeLocalizeIfGameVersion>()) switcher->SetEnabled(false);
  if (TitleLabel) TitleLabel->ChangeTextAndTryLocalize(errorLabel);
  if (DetailsLabel) DetailsLabel->ChangeTextAndTryLocalize(errorDetails);
  // The bubble's own flag is on by now, so this is the case of an inactive parent. No timer
  // starts, and the message stays until something hides it.
  if (!gameObject()->activeInHierarchy()) {
    engine::Debug::LogWarning("MultiplayerErrorPopupBubble is not active while we're running");
    return;
  }
  if (autoHide) _cts = StartRoutine(hideAfterDuration());
}

engine::Routine MultiplayerErrorPopupBubble::hideAfterDuration() {
  co_await engine::Wait::RealSeconds(ErrorShowDuration);
  // Cleared so that IsAutoHidePending answers false once the time has run out.
  _cts = engine::RoutineHandle{};
  Hide();
}

void MultiplayerErrorPopupBubble::TryHideError() {
  if (_cts == engine::RoutineHandle{}) return;
  StopRoutine(_cts);
  _cts = engine::RoutineHandle{};
  Hide();
}
