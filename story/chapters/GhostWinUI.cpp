/*
 * Builds the victory screen in code and switches it between two stages. Create wires three buttons
 * to the click handlers; ShowSubtitles turns the root on and the button panel off, and
 * ShowContinue later turns the panel on with its animation and a sound. ShowContinue doesn't
 * activate the root, so ShowSubtitles has to come first. The continue and main-menu handlers hide
 * the screen before they reset the game.
 */
#include "story/chapters/GhostWinUI.h"

#include "core/SceneTransitionManager.h"
#include "core/audio/AudioLibrary.h"
#include "core/audio/AudioManager.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flow/GameFlowManager.h"
#include "story/cutscenes/CutSceneManager.h"
#include "ui/root/FeedbackOverlay.h"
#include "ui/text/LocalizedTextField.h"
#include "ui/widgets/UIFactory.h"

// The buttons exist before the layout is applied, so that "ghost_win_ui" can place them, and the
// listeners come last because they bind to the finished component.
GhostWinUI* GhostWinUI::Create(engine::RectTransform* parent) {
  engine::RectTransform* root = UIFactory::Screen("GhostWinUI", parent);
  engine::RectTransform* panel = UIFactory::Panel("ContinuePanel", root)->rectTransform();
  engine::Button* next = UIFactory::MakeButton("ContinueButton", panel);
  engine::Button* menu = UIFactory::MakeButton("MainMenuButton", panel);
  engine::Button* feedback = UIFactory::MakeButton("FeedbackButton", panel);
  UIFactory::ApplyLayout(*root, "ghost_win_ui");
  for (engine::Button* made : {next, menu, feedback})
    if (engine::Text* label = UIFactory::FindLabel(made->gameObject()))
      label->gameObject()->AddComponent<LocalizedTextField>();
  GhostWinUI* ui = UIFactory::Make<GhostWinUI>(root, [&](GhostWinUI& g) { g.ContinuePanel = panel->gameObject(); });
  next->onClick.AddListener(engine::Delegate<void()>::Bind(ui, &GhostWinUI::OnContinueButtonClicked));
  menu->onClick.AddListener(engine::Delegate<void()>::Bind(ui, &GhostWinUI::OnMainMenuClicked));
  feedback->onClick.AddListener(engine::Delegate<void()>::Bind(ui, &GhostWinUI::OnFeedbackButtonClicked));
  return ui;
}

void GhostWinUI::ShowSubtitles() {
  gameObject()->SetActive(true);
  if (engine::GameObject* panel = ContinuePanel.get()) panel->SetActive(false);
}

void GhostWinUI::ShowContinue() {
  // The panel goes on before the animator is asked, as an animator on an inactive object would be
  // passed over.
  if (engine::GameObject* panel = ContinuePanel.get()) panel->SetActive(true);
  if (engine::Animator* animator = ContinuePanelAnimator.get(); animator != nullptr && animator->isActiveAndEnabled())
    animator->Play("Show", 0, 0.0f);
  AudioManager* audio = AudioManager::Instance();
  if (const AudioLibrary* library = AudioLibrary::Instance(); audio != nullptr && library != nullptr)
    audio->PlayClipGlobal(library->GhostWin1HumansEscapedSound, 0.0f, false, 1.0f);
}

void GhostWinUI::OnContinueButtonClicked() {
  Hide();
  if (CutSceneManager* cutscenes = CutSceneManager::Instance()) cutscenes->HideCutsceneObjects();
  if (GameFlowManager* flow = GameFlowManager::Instance()) flow->ResetGameAndSpawnHuman(false);
}

void GhostWinUI::OnMainMenuClicked() {
  Hide();
  if (GameFlowManager* flow = GameFlowManager::Instance()) flow->ResetGameToStart(false);
  if (SceneTransitionManager* transitions = SceneTransitionManager::Instance())
    transitions->DisconnectAndExitToMainMenu();
}

// The screen isn't hidden here, so the player can still continue or leave afterwards.
void GhostWinUI::OnFeedbackButtonClicked() { FeedbackOverlay::LaunchFeedbackForm(); }
