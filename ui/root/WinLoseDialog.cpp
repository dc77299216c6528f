/*
 * Builds the dialog for a lost run, shows it, keeps it in step with photo mode and the pause menu,
 * and restarts the run. ShowLoss leads to show, at once or delayed; the restart button hides the
 * dialog and hands the reset to a routine that runs outside it. The pause menu listener lives from
 * OnEnable to OnDisable, while the photo mode listeners are added by Hide and stay until
 * OnDestroy.
 */
#include "ui/root/WinLoseDialog.h"

#include "core/DelegateScheduler.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/StaticRoutineRunner.h"
#include "engine/animation/AnimationLibrary.h"
#include "flow/GameFlowManager.h"
#include "flow/GameModeManager.h"
#include "platform/AnalyticsManager.h"
#include "story/cutscenes/CutSceneManager.h"
#include "ui/photo/PhotoManager.h"
#include "ui/root/EscMenu.h"
#include "ui/root/GameUIRoot.h"
#include "ui/root/LoadingScreen.h"
#include "ui/text/LocalizedTextField.h"
#include "ui/widgets/UIFactory.h"

namespace {

// Adding and removing both build their delegate here, so they bind the same object and method and
// the removal can find its match.
engine::Delegate<void(bool)> escMenuListener(WinLoseDialog* dialog) {
  return engine::Delegate<void(bool)>::Bind(dialog, &WinLoseDialog::SetDialogEnabled);
}

// Waits for the end of the current frame, then for the end of the next one, before resetting. A
// loading screen shown by the click thus gets time on screen before the reset starts.
engine::Routine restartAfterTwoFrames() {
  co_await engine::Wait::EndOfFrame();
  co_await engine::Wait::NextFrame();
  co_await engine::Wait::EndOfFrame();
  if (GameFlowManager* flow = GameFlowManager::Instance()) flow->ResetGameAndSpawnHuman(true);
}

}  // namespace

WinLoseDialog* WinLoseDialog::Create(engine::RectTransform* parent) {
  engine::RectTransform* root = UIFactory::Screen("WinLoseDialog", parent);
  engine::RectTransform* panel = UIFactory::Panel("Panel", root)->rectTransform();
  UIFactory::Label("Title", panel, "You lost")->gameObject()->AddComponent<LocalizedTextField>();
  engine::Button* restart = UIFactory::MakeButton("RestartButton", panel, "Restart");
  UIFactory::FindLabel(restart->gameObject())->gameObject()->AddComponent<LocalizedTextField>();
  auto* animator = root->gameObject()->AddComponent<engine::Animator>();
  animator->SetRuntimeAnimatorController(engine::AnimationLibrary::LoadController("WinLoseDialog"));
  UIFactory::ApplyLayout(*root, "win_lose_dialog");
  WinLoseDialog* dialog = UIFactory::Make<WinLoseDialog>(root, [&](WinLoseDialog& d) {
    d.Button = restart;
    d.ElementToHideInPhotoMode = panel->gameObject();
    d.Animator = animator;
  });
  restart->onClick.AddListener(engine::Delegate<void()>::Bind(dialog, &WinLoseDialog::OnRestartButtonClicked));
  return dialog;
}

void WinLoseDialog::ShowLoss() {
  if (CutSceneManager::IsCapturingGameFootage()) {
    // Without a scheduler the delay is dropped and the dialog shows at once.
    if (DelegateScheduler* scheduler = DelegateScheduler::Instance()) {
      scheduler->Schedule(engine::Delegate<void()>::Bind(this, &WinLoseDialog::show), 5.0f);
      return;
    }
  }
  show();
}

void WinLoseDialog::show() {
  // Must come before refreshPhotoModeVisibility, which returns early while the object is inactive.
  gameObject()->SetActive(true);
  if (Animator) Animator->Play("Intro");
  if (Button) Button->gameObject()->SetActive(true);
  refreshPhotoModeVisibility();
  if (GameModeManager::IsStoryChapter5()) AnalyticsManager::LogDebugEvent("DiedInChapter5", "");
}

void WinLoseDialog::refreshPhotoModeVisibility() {
  // The photo mode listeners stay registered while the dialog is hidden, so events can arrive
  // then; they must not touch the panel or the cursor.
  if (!gameObject()->activeSelf()) return;
  if (ElementToHideInPhotoMode) ElementToHideInPhotoMode->SetActive(!PhotoManager::IsInPhotoMode());
  if (GameUIRoot* root = GameUIRoot::Instance()) root->RefreshCursorEnabled();
}

void WinLoseDialog::Hide() {
  gameObject()->SetActive(false);
  // Hide may run many times; the flag keeps the listeners from being added twice. If the event
  // manager is absent the flag stays false and the next Hide tries again.
  if (_hasAddedEventListeners) return;
  if (GlobalEventManager* events = GlobalEventManager::Instance()) {
    const auto refresh = GlobalEventManager::Callback::Bind(this, &WinLoseDialog::refreshPhotoModeVisibility);
    events->AddEventListener(GlobalEvents::EnteredPhotoMode, refresh);
    events->AddEventListener(GlobalEvents::ExitedPhotoMode, refresh);
    _hasAddedEventListeners = true;
  }
}

void WinLoseDialog::OnDestroy() {
  if (!_hasAddedEventListeners) return;
  if (GlobalEventManager* events = GlobalEventManager::Instance()) {
    const auto refresh = GlobalEventManager::Callback::Bind(this, &WinLoseDialog::refreshPhotoModeVisibility);
    events->RemoveEventListener(GlobalEvents::EnteredPhotoMode, refresh);
    events->RemoveEventListener(GlobalEvents::ExitedPhotoMode, refresh);
  }
  _hasAddedEventListeners = false;
}

void WinLoseDialog::OnEnable() { EscMenu::OnEscMenuOpen().AddListener(escMenuListener(this)); }

void WinLoseDialog::OnDisable() { EscMenu::OnEscMenuOpen().RemoveListener(escMenuListener(this)); }

void WinLoseDialog::SetDialogEnabled(bool escMenuOpen) {
  if (Button) Button->SetInteractable(!escMenuOpen);
}

void WinLoseDialog::OnRestartButtonClicked() {
  GameUIRoot* root = GameUIRoot::Instance();
  if (GameModeManager::ShowLoadingScreen() && root != nullptr && root->LoadingScreen) root->LoadingScreen->Show();
  Hide();
  // Started on the static runner because Hide has just deactivated this dialog's own object.
  StaticRoutineRunner::StartStaticRoutine(restartAfterTwoFrames());
}
