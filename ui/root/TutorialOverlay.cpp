/*
 * Builds a modal card, opens it and closes it again, and steps through optional pages on it. Show
 * and OnOKClicked are a pair: the first pauses the game through TimeManager, the second unpauses
 * it, and the OK button, cancel, pause and the end of the pages all close through that one method.
 * Managers are looked up at each use and skipped when absent.
 */
#include "ui/root/TutorialOverlay.h"

#include "core/TimeManager.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "input/ControllerInputHandler.h"
#include "input/InputManager.h"
#include "input/PlayerInputController.h"
#include "ui/root/GameUIRoot.h"
#include "ui/text/LocalizedTextField.h"
#include "ui/widgets/UIFactory.h"

using Actions = PlayerInputController::InputMapCustomActions;

TutorialOverlay* TutorialOverlay::Create(engine::RectTransform* parent, const std::string& name,
                                         const std::string& layout) {
  engine::RectTransform* root = UIFactory::Screen(name, parent);
  UIFactory::Panel("Dim", root);
  engine::RectTransform* card = UIFactory::Panel("Card", root)->rectTransform();
  UIFactory::Label("Title", card)->gameObject()->AddComponent<LocalizedTextField>();
  UIFactory::Label("Text", card)->gameObject()->AddComponent<LocalizedTextField>();
  engine::Button* ok = UIFactory::MakeButton("OkButton", card, "OK");
  UIFactory::FindLabel(ok->gameObject())->gameObject()->AddComponent<LocalizedTextField>();
  UIFactory::ApplyLayout(*root, layout);
  TutorialOverlay* overlay = UIFactory::Make<TutorialOverlay>(root, [](TutorialOverlay&) {});
  ok->onClick.AddListener(engine::Delegate<void()>::Bind(overlay, &TutorialOverlay::OnOKClicked));
  return overlay;
}

void TutorialOverlay::Show() {
  gameObject()->SetActive(true);
  engine::Button* button = gameObject()->GetComponentInChildren<engine::Button>();
  if (button == nullptr) {
    engine::Debug::LogWarning("TutorialOverlay: the OK button was not found");
  } else if (InputManager* input = InputManager::Instance()) {
    input->SetControllerSelectTargetDelayed(button->gameObject());
  }
  if (TimeManager* time = TimeManager::Instance()) time->OnGamePaused();
  if (GameUIRoot* root = GameUIRoot::Instance()) root->RefreshCursorEnabled();
}

// Both buttons are read for player 0 and take the same path as a click on OK.
void TutorialOverlay::Update() {
  if (ControllerInputHandler::GetButtonDown(0, Actions::ActionID_UICancel) ||
      ControllerInputHandler::GetButtonDown(0, Actions::ActionID_Pause)) {
    OnOKClicked();
  }
}

void TutorialOverlay::OnOKClicked() {
  // Hidden first, so the card is already inactive when the cursor state is refreshed.
  gameObject()->SetActive(false);
  if (GameUIRoot* root = GameUIRoot::Instance()) root->RefreshCursorEnabled();
  if (InputManager* input = InputManager::Instance()) input->SetControllerSelectTarget(nullptr);
  if (TimeManager* time = TimeManager::Instance()) time->OnGameUnPaused();
}

// Every enabling starts over: pages left visible earlier are hidden before the first is shown.
void TutorialPages::OnEnable() {
  for (const engine::Ref<engine::GameObject>& page : pages) {
    if (page) page->SetActive(false);
  }
  currentPage = 0;
  if (!pages.empty()) ShowPage(0);
}

void TutorialPages::ShowPage(int index) {
  // The cast keeps the comparison signed; an index out of range or an empty reference does
  // nothing.
  if (index >= 0 && index < static_cast<int>(pages.size()) && pages[index]) pages[index]->SetActive(true);
}

void TutorialPages::HidePage(int index) {
  if (index >= 0 && index < static_cast<int>(pages.size()) && pages[index]) pages[index]->SetActive(false);
}

// With three pages, two calls move from 0 to 1 to 2; the third hides page 2, resets the index and
// closes the card. Without pages the first call closes it.
void TutorialPages::ShowNextPage() {
  if (pages.empty()) {
    if (tutorialOverlay) tutorialOverlay->OnOKClicked();
    return;
  }
  HidePage(currentPage);
  ++currentPage;
  if (currentPage < static_cast<int>(pages.size())) {
    ShowPage(currentPage);
    return;
  }
  currentPage = 0;
  if (tutorialOverlay) tutorialOverlay->OnOKClicked();
}
