/*
 * Builds the screen shared by the chapter panels, and runs the chapter 4 panel on top of it. Show
 * decides what the button will do and stores that in GoToMainMenu; the click handler later reads
 * the flag and either continues the story or leaves for the main menu. Show therefore has to run
 * before the click for the menu variant to take effect.
 */
#include "story/chapters/EndChapterPanel.h"

#include "core/SceneTransitionManager.h"
#include "core/persistence/ExperimentalBranchManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flow/GameFlowManager.h"
#include "flow/progression/MetagameProgressManager.h"
#include "ui/text/LocalizationManager.h"
#include "ui/text/LocalizedTextField.h"
#include "ui/widgets/UIFactory.h"

namespace chapter_panels {

void ContinueStory(engine::Behaviour& panel) {
  // Hidden before the flow is looked up, so the panel closes even when there is no flow manager to
  // reload anything.
  panel.gameObject()->SetActive(false);
  GameFlowManager* flow = GameFlowManager::Instance();
  if (flow == nullptr) return;
  flow->ResetGameDataToStart();
  flow->LoadGameplaySceneAndStartStoryMode();
}

Screen BuildScreen(engine::RectTransform* parent, const char* name, const char* layout) {
  Screen screen;
  screen.root = UIFactory::Screen(name, parent);
  engine::RectTransform* frame = UIFactory::Panel("Frame", screen.root)->rectTransform();
  UIFactory::Label("Title", frame)->gameObject()->AddComponent<LocalizedTextField>();
  UIFactory::Label("Text", frame)->gameObject()->AddComponent<LocalizedTextField>();
  screen.button = UIFactory::MakeButton("MainMenuButton", frame);
  screen.buttonLabel = UIFactory::FindLabel(screen.button->gameObject());
  // Applied once the frame, texts and button exist, because the layout works on the finished tree
  // under the root.
  UIFactory::ApplyLayout(*screen.root, layout);
  // The label is translated from the text its layout gives it.
  if (screen.buttonLabel != nullptr) screen.buttonLabel->gameObject()->AddComponent<LocalizedTextField>();
  return screen;
}

}  // namespace chapter_panels

EndChapterPanel* EndChapterPanel::Create(engine::RectTransform* parent) {
  const chapter_panels::Screen screen = chapter_panels::BuildScreen(parent, "EndChapter4Panel", "end_chapter4_panel");
  EndChapterPanel* panel =
      UIFactory::Make<EndChapterPanel>(screen.root, [&](EndChapterPanel& p) { p.ButtonLabel = screen.buttonLabel; });
  screen.button->onClick.AddListener(engine::Delegate<void()>::Bind(panel, &EndChapterPanel::OnMainMenuClicked));
  return panel;
}

void EndChapterPanel::Show() {
  gameObject()->SetActive(true);
  if (!ButtonLabel) return;
  const ExperimentalBranchManager* branch = ExperimentalBranchManager::Instance();
  const MetagameProgressManager* progress = MetagameProgressManager::Instance();
  // A missing manager counts as a reason to keep the ordinary button, as does an available chapter
  // 5 or progress short of P9.
  if (branch == nullptr || branch->ShowChapter5 || progress == nullptr ||
      !progress->CurrentProgressHasReached(MetagameProgress::P9_ArrivedInSolarSystem)) {
    return;
  }
  GoToMainMenu = true;
  // The text set below is already translated, so the field is told to leave it alone first;
  // otherwise it could translate the label a second time.
  if (LocalizedTextField* field = ButtonLabel->gameObject()->GetComponent<LocalizedTextField>()) {
    field->DontTranslateText = true;
  }
  ButtonLabel->SetText(LocalizationManager::GetTranslatedString("Main Menu", -1));
}

void EndChapterPanel::Hide() { gameObject()->SetActive(false); }

void EndChapterPanel::OnMainMenuClicked() {
  if (!GoToMainMenu) {
    chapter_panels::ContinueStory(*this);
    return;
  }
  Hide();
  if (SceneTransitionManager* transitions = SceneTransitionManager::Instance()) {
    transitions->DisconnectAndExitToMainMenu();
  }
}
