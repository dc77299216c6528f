/*
 * Builds the widgets shared by the playtest success screens and handles their two buttons. The
 * template Create in the header calls buildParts first, makes the concrete screen on the returned
 * root, then calls bindButtons, since the listeners need a finished screen to point at. Showing
 * the screen and continuing play both refresh the cursor after changing the screen's active state.
 */
#include "editor/dialogs/PlaytestResultScreen.h"

#include "editor/workspace/LevelEditorManager.h"
#include "engine/animation/AnimationLibrary.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "robots/CharacterTracker.h"
#include "robots/FirstPersonMover.h"
#include "ui/root/GameUIRoot.h"
#include "ui/text/LocalizedTextField.h"

namespace {

void refreshCursor() {
  if (GameUIRoot* ui = GameUIRoot::Instance()) ui->RefreshCursorEnabled();
}

}  // namespace

PlaytestResultScreen::Parts PlaytestResultScreen::buildParts(engine::RectTransform* parent, const char* name,
                                                             const char* layout) {
  // Parts carries plain pointers from here to Create, which stores the animator in the screen and
  // uses the buttons for binding; the struct is not kept afterwards.
  Parts parts;
  parts.root = UIFactory::Screen(name, parent);
  engine::RectTransform* frame = UIFactory::Panel("Frame", parts.root)->rectTransform();
  UIFactory::Label("Title", frame)->gameObject()->AddComponent<LocalizedTextField>();
  UIFactory::Label("Text", frame)->gameObject()->AddComponent<LocalizedTextField>();
  parts.back = UIFactory::MakeButton("BackToLevelEditorButton", frame);
  parts.keepPlaying = UIFactory::MakeButton("ContinuePlayingButton", frame);
  parts.animator = parts.root->gameObject()->AddComponent<engine::Animator>();
  parts.animator->SetRuntimeAnimatorController(engine::AnimationLibrary::LoadController("WinLoseDialog"));
  // Must follow the creation of the frame and buttons, as it gets only the root to work from, and
  // must precede the loop below, which relies on the label texts it sets.
  UIFactory::ApplyLayout(*parts.root, layout);
  // The button labels are translated from the texts their layout gives them.
  for (engine::Button* button : {parts.back, parts.keepPlaying})
    if (engine::Text* label = UIFactory::FindLabel(button->gameObject()))
      label->gameObject()->AddComponent<LocalizedTextField>();
  return parts;
}

void PlaytestResultScreen::bindButtons(const Parts& parts) {
  using Click = engine::Delegate<void()>;
  parts.back->onClick.AddListener(Click::Bind(this, &PlaytestResultScreen::OnBackToLevelEditorClicked));
  parts.keepPlaying->onClick.AddListener(Click::Bind(this, &PlaytestResultScreen::OnContinuePlayingClicked));
}

void PlaytestResultScreen::Show() {
  gameObject()->SetActive(true);
  refreshCursor();
  // The zero start time replays the intro from its beginning each time the screen is shown.
  if (engine::Animator* animator = Animator.get()) animator->Play("Intro", -1, 0.0f);
}

void PlaytestResultScreen::Hide() { gameObject()->SetActive(false); }

void PlaytestResultScreen::OnBackToLevelEditorClicked() { LevelEditorManager::GoBackToLevelEditorFromPlaytest(); }

void PlaytestResultScreen::OnContinuePlayingClicked() {
  // The victory turned the player's camera about the robot; play goes on.
  const CharacterTracker* characters = CharacterTracker::Instance();
  // With no tracker or no player robot the camera step is skipped, and the screen still closes.
  if (FirstPersonMover* player = characters != nullptr ? characters->GetPlayerRobot() : nullptr)
    player->DisableCinematicCameraRotation();
  Hide();
  // Comes after Hide so that the cursor is worked out with this screen already inactive.
  refreshCursor();
}
