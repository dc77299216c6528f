/*
 * Builds the workshop victory screen and runs its open and closed states. Create assembles the
 * widgets and wires the four buttons; Show activates the screen, plays the intro and fills or
 * hides the details panel; Hide closes it and, the first time an event manager exists, subscribes
 * to the photo mode events. _isOpen holds the logical state, which the object's active flag may
 * differ from during photo mode. OnDestroy drops the subscriptions.
 */
#include "flow/WorkshopChallengeCompleteScreen.h"

#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/SceneTransitionManager.h"
#include "engine/animation/AnimationLibrary.h"
#include "flow/ResultScreenParts.h"
#include "platform/SteamWorkshopItem.h"
#include "robots/CharacterTracker.h"
#include "robots/FirstPersonMover.h"
#include "ui/text/LocalizationManager.h"
#include "ui/title/WorkshopItemDetailsDisplay.h"
#include "ui/widgets/UIFactory.h"

// Widgets come first, since both components are given pointers to them and the click handlers are
// bound to the finished components.
WorkshopChallengeCompleteScreen* WorkshopChallengeCompleteScreen::Create(engine::RectTransform* parent) {
  engine::RectTransform* root = UIFactory::Screen("WorkshopChallengeCompleteScreen", parent);
  UIFactory::Label("TitleLabel", root, LocalizationManager::GetTranslatedString("Challenge Complete!"));
  engine::RectTransform* detailsRoot = UIFactory::Rect("WorkshopDetails", root);
  engine::Text* itemTitle = UIFactory::Label("WorkshopItemTitleLabel", detailsRoot);
  engine::Text* itemAuthor = UIFactory::Label("WorkshopItemAuthorLabel", detailsRoot);
  engine::Button* thumbsUp = UIFactory::MakeButton("ThumbsUpButton", detailsRoot, "+");
  engine::Button* thumbsDown = UIFactory::MakeButton("ThumbsDownButton", detailsRoot, "-");
  engine::RectTransform* buttons = UIFactory::Rect("Buttons", root);
  engine::Button* keepPlaying =
      UIFactory::MakeButton("ContinuePlayingButton", buttons, LocalizationManager::GetTranslatedString("Keep playing"));
  engine::Button* mainMenu =
      UIFactory::MakeButton("MainMenuButton", buttons, LocalizationManager::GetTranslatedString("Main menu"));
  auto* animator = root->gameObject()->AddComponent<engine::Animator>();
  animator->SetRuntimeAnimatorController(engine::AnimationLibrary::LoadController("WinLoseDialog"));
  UIFactory::ApplyLayout(*root, "workshop_challenge_complete");

  auto* details = UIFactory::Make<WorkshopItemDetailsDisplay>(detailsRoot, [&](WorkshopItemDetailsDisplay& d) {
    d.WorkshopItemTitleLabel = itemTitle;
    d.WorkshopItemAuthorLabel = itemAuthor;
    d.ThumbsUpButton = thumbsUp;
    d.ThumbsDownButton = thumbsDown;
  });
  using Click = engine::Delegate<void()>;
  thumbsUp->onClick.AddListener(Click::Bind(details, &WorkshopItemDetailsDisplay::VoteItemUp));
  thumbsDown->onClick.AddListener(Click::Bind(details, &WorkshopItemDetailsDisplay::VoteItemDown));
  // Starts hidden, as no item is known until Show.
  detailsRoot->gameObject()->SetActive(false);

  WorkshopChallengeCompleteScreen* screen =
      UIFactory::Make<WorkshopChallengeCompleteScreen>(root, [&](WorkshopChallengeCompleteScreen& s) {
        s.WorkshopDetails = details;
        s.Animator = animator;
      });
  keepPlaying->onClick.AddListener(Click::Bind(screen, &WorkshopChallengeCompleteScreen::OnContinuePlayingClicked));
  mainMenu->onClick.AddListener(Click::Bind(screen, &WorkshopChallengeCompleteScreen::OnMainMenuClicked));
  return screen;
}

void WorkshopChallengeCompleteScreen::Show(const std::shared_ptr<SteamWorkshopItem>& item,
                                           bool hasBeatenChallengeBefore) {
  (void)hasBeatenChallengeBefore;  // a workshop challenge unlocks nothing
  _isOpen = true;
  // Activation has to come before the intro: activeInHierarchy is false while this object is off,
  // and Play would be skipped.
  gameObject()->SetActive(true);
  resultscreen::RefreshCursor();
  if (engine::Animator* animator = Animator.get(); animator != nullptr && animator->gameObject()->activeInHierarchy())
    animator->Play("Intro");
  WorkshopItemDetailsDisplay* details = WorkshopDetails.get();
  if (details == nullptr) return;
  if (item) {
    details->Show(*item);
  } else {
    // Needed when an earlier Show had an item: its panel could otherwise stay up with the old
    // details.
    details->gameObject()->SetActive(false);
  }
}

void WorkshopChallengeCompleteScreen::Hide() {
  _isOpen = false;
  gameObject()->SetActive(false);
  // The UI root hides every screen once as it starts: from then on the
  // screen follows photo mode.
  if (_hasAddedPhotoModeListeners) return;
  GlobalEventManager* events = GlobalEventManager::Instance();
  // Without an event manager the flag stays false, so the next Hide tries again.
  if (events == nullptr) return;
  _hasAddedPhotoModeListeners = true;
  // The callback is bound to this object, so it has to be removed before the object goes.
  // OnDestroy binds the same object and method again to name the same listener.
  const auto refresh =
      GlobalEventManager::Callback::Bind(this, &WorkshopChallengeCompleteScreen::refreshPhotoModeVisibility);
  events->AddEventListener(GlobalEvents::EnteredPhotoMode, refresh);
  events->AddEventListener(GlobalEvents::ExitedPhotoMode, refresh);
}

void WorkshopChallengeCompleteScreen::OnDestroy() {
  // A screen that never subscribed has no listeners to remove.
  if (!_hasAddedPhotoModeListeners) return;
  GlobalEventManager* events = GlobalEventManager::Instance();
  if (events == nullptr) return;
  const auto refresh =
      GlobalEventManager::Callback::Bind(this, &WorkshopChallengeCompleteScreen::refreshPhotoModeVisibility);
  events->RemoveEventListener(GlobalEvents::EnteredPhotoMode, refresh);
  events->RemoveEventListener(GlobalEvents::ExitedPhotoMode, refresh);
  _hasAddedPhotoModeListeners = false;
}

void WorkshopChallengeCompleteScreen::refreshPhotoModeVisibility() {
  // Leaving photo mode must not bring back a screen that was closed.
  if (!_isOpen) return;
  // Uses SetActive rather than Hide so that _isOpen survives: entering photo mode turns an open
  // screen off with _isOpen still true, and leaving therefore turns it on again.
  gameObject()->SetActive(!PhotoManager::IsInPhotoMode());
  resultscreen::RefreshCursor();
}

void WorkshopChallengeCompleteScreen::OnMainMenuClicked() {
  if (SceneTransitionManager* transitions = SceneTransitionManager::Instance())
    transitions->DisconnectAndExitToMainMenu();
}

void WorkshopChallengeCompleteScreen::OnContinuePlayingClicked() {
  // The victory turned the player's camera about the robot; play goes on.
  const CharacterTracker* characters = CharacterTracker::Instance();
  // With no tracker or no player robot the camera step is skipped and the screen still closes.
  if (FirstPersonMover* player = characters != nullptr ? characters->GetPlayerRobot() : nullptr)
    player->DisableCinematicCameraRotation();
  Hide();
  // Hide does not refresh the cursor itself, so it is done here, after the object is off.
  resultscreen::RefreshCursor();
}
