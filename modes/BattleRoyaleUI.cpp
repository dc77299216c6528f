/*
 * Runs the match HUD: the waiting text, start countdown, count of humans left and level preview,
 * and the moment the result screen and player list open. Create builds the widgets, and Show
 * activates them, subscribes to the global events and brings everything up to date. The event
 * handlers take no state from the events; they read the managers again, so they can be called at
 * any time and in any order. Last shown numbers are kept only to decide when to animate. Hide and
 * OnDestroy unsubscribe.
 */
#include "modes/BattleRoyaleUI.h"

#include <memory>
#include <string>

#include "combat/upgrades/UpgradeUI.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/util/TweenMover.h"
#include "engine/net/NetSession.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "flow/levels/LevelDescription.h"
#include "flow/levels/LevelManager.h"
#include "flow/progression/PlayfabLevelDownloadManager.h"
#include "input/InputManager.h"
#include "modes/BattleRoyaleManager.h"
#include "modes/lbs/ControlsHintPanel.h"
#include "online/KillFeedUI.h"
#include "online/MultiplayerPlayerInfoManager.h"
#include "online/MultiplayerPlayerList.h"
#include "robots/CharacterTracker.h"
#include "ui/root/EscMenu.h"
#include "ui/root/GameUIRoot.h"
#include "ui/settings/SettingsManager.h"
#include "ui/text/LocalizationManager.h"
#include "ui/widgets/UIFactory.h"

// Builds the preview on first need and returns at once when it exists, so both Show and
// ShowLevelPreview can call it. Without a RectTransform on the HUD nothing is built, which is why
// users of the preview widgets check them for null.
void BattleRoyaleUI::ensureLevelPreview() {
  if (LevelPreviewImageRoot) return;
  auto* hud = gameObject()->GetComponent<engine::RectTransform>();
  if (hud == nullptr) return;
  engine::RectTransform* root = UIFactory::Rect("LevelPreview", hud);
  engine::Image* picture = UIFactory::Panel("Picture", root);
  engine::Text* name = UIFactory::Label("NameLabel", root);
  engine::Text* author = UIFactory::Label("AuthorLabel", root);
  UIFactory::ApplyLayout(*root, "battle_royale_preview");
  LevelPreviewImageRoot = root->gameObject();
  LevelPreviewImage = picture;
  LevelPreviewNameLabel = name;
  LevelPreviewAuthorLabel = author;
  // Starts hidden; ShowLevelPreview activates it once its texts are filled in.
  root->gameObject()->SetActive(false);
}

namespace {

// With no settings manager the game UI counts as visible.
bool gameUIHidden() {
  const SettingsManager* settings = SettingsManager::Instance();
  return settings != nullptr && settings->ShouldHideGameUI();
}

using Plain = GlobalEventManager::Callback;
using OnCharacter = GlobalEventManager::TypedCallback<Character*>;

}  // namespace

BattleRoyaleUI* BattleRoyaleUI::Create(engine::RectTransform* parent) {
  engine::RectTransform* hud = UIFactory::Screen("BattleRoyaleUI", parent);
  engine::Text* waiting = UIFactory::Label("WaitingRoomLabel", hud);
  engine::Text* countdown = UIFactory::Label("TimeToStartLabel", hud);
  engine::RectTransform* humans = UIFactory::Rect("HumansLeftUIRoot", hud);
  engine::Text* humansLabel = UIFactory::Label("HumansLeftAliveLabel", humans);
  ControlsHintPanel::Create(hud);  // under the result screen
  BattleRoyaleResultScreen* result = BattleRoyaleResultScreen::Create(hud);
  UIFactory::ApplyLayout(*hud, "battle_royale_hud");
  return UIFactory::Make<BattleRoyaleUI>(hud, [&](BattleRoyaleUI& b) {
    b.WaitingRoomLabel = waiting;
    b.TimeToStartLabel = countdown;
    b.HumansLeftUIRoot = humans->gameObject();
    b.HumansLeftAliveLabel = humansLabel;
    b.HumansAliveMover = humans->gameObject()->AddComponent<TweenMover>();
    // The animator sits on the countdown label's own object, so switching CountdownAnimator's
    // object and switching TimeToStartLabel's object are the same thing. RefreshVisibility and
    // RefreshCountdown both do it.
    b.CountdownAnimator = countdown->gameObject()->AddComponent<engine::Animator>();
    b.ResultScreen = result;
  });
}

void BattleRoyaleUI::Show() {
  gameObject()->SetActive(true);
  ensureLevelPreview();
  // Clears a result screen left from before. RefreshVisibility at the end opens it again if the
  // match is already settled, so the hiding has to come first.
  if (ResultScreen) ResultScreen->Hide();
  GameUIRoot* root = GameUIRoot::Instance();
  const bool hidden = gameUIHidden();
  // The kill feed is not opened while the player list is up or the game UI is hidden by the
  // settings.
  const bool playerListShown =
      root != nullptr && root->MultiplayerPlayerList && root->MultiplayerPlayerList->gameObject()->activeSelf();
  if (root != nullptr && root->KillFeedUI && !hidden && !playerListShown) root->KillFeedUI->Show();
  if (HumansLeftUIRoot) HumansLeftUIRoot->SetActive(!hidden);
  HideLevelPreview();
  // addEventListeners does not test the flag itself, so this check is what stops a second Show
  // from subscribing twice.
  if (!_hasAddedEventListeners) addEventListeners();
  RefreshVisibility();
}

// Brings the HUD in line with the match progress, on clients only. Up to the gathering of the
// garbage bots it shows the countdown and a waiting text; later, or with no manager, both are
// cleared.
void BattleRoyaleUI::RefreshVisibility() {
  if (!engine::net::Network::IsClient()) return;
  const BattleRoyaleManager* battle = BattleRoyaleManager::Instance();
  engine::GameObject* countdown = CountdownAnimator ? CountdownAnimator->gameObject() : nullptr;
  // Hidden UI is tested first, so it wins over any match progress.
  if (gameUIHidden()) {
    if (countdown != nullptr) countdown->SetActive(false);
    if (WaitingRoomLabel) WaitingRoomLabel->SetText("");
  } else if (battle != nullptr && battle->IsProgressUpTo(BattleRoyaleMatchProgress::GatheringGarbageBotsInRing)) {
    if (countdown != nullptr) countdown->SetActive(true);
    // Must follow the activation above: it works on the same object and switches it off again when
    // there is no countdown to show.
    RefreshCountdown();
    if (WaitingRoomLabel)
      WaitingRoomLabel->SetText(LocalizationManager::GetTranslatedString(
          battle->IsProgress(BattleRoyaleMatchProgress::InWaitingArea) ? "This is the practice area!!!"
                                                                       : "Starting Match!"));
  } else {
    if (countdown != nullptr) countdown->SetActive(false);
    if (WaitingRoomLabel) WaitingRoomLabel->SetText("");
  }
  RefreshHumansLeft();
  // Also brings the result screen back for a player who left it to spectate. For one still looking
  // at it, Show returns early and the screen's own progress listener does the update.
  if (battle != nullptr && battle->IsProgress(BattleRoyaleMatchProgress::MatchSettled) && !gameUIHidden())
    showResultScreenAndPlayerList();
}

void BattleRoyaleUI::showResultScreenAndPlayerList() {
  if (ResultScreen) ResultScreen->Show();
  if (GameUIRoot* root = GameUIRoot::Instance(); root != nullptr && root->MultiplayerPlayerList)
    root->MultiplayerPlayerList->Show();
}

// Clears the player's HUD before the results open. The result screen picks its own layout, which
// is game over with stats while the match is still going on.
void BattleRoyaleUI::OnLocalPlayerEliminated() {
  if (GameUIRoot* root = GameUIRoot::Instance()) root->SetPlayerHUDVisible(false);
  showResultScreenAndPlayerList();
}

// Shows the seconds left and triggers the matching animation. RefreshVisibility calls this as well
// as the time event, so the same number can arrive more than once and must not restart an
// animation.
void BattleRoyaleUI::RefreshCountdown() {
  const BattleRoyaleManager* battle = BattleRoyaleManager::Instance();
  // A missing manager gives -1, the same as having no countdown: the label is hidden and the last
  // number is left as it was.
  const int n = battle != nullptr ? battle->GetSecondsToGameStart() : -1;
  if (n < 0 || gameUIHidden()) {
    if (TimeToStartLabel) TimeToStartLabel->gameObject()->SetActive(false);
    return;
  }
  if (TimeToStartLabel) {
    TimeToStartLabel->SetText(std::to_string(n) + "s");
    TimeToStartLabel->gameObject()->SetActive(true);
  }
  engine::Animator* animator = CountdownAnimator.get();
  // The range starts at 6, one second before the ticks: 7 only changes the text, 6 sets the flag,
  // and 5 sets it again and plays the first tick.
  if (n >= 1 && n <= 6 && animator != nullptr) animator->SetBool("IsCountingDown", true);
  if (n >= 1 && n <= 5) {
    // A repeated number leaves here: a second 5 has rewritten the text but plays no new tick.
    if (n == _lastCountdownNumberDisplayed) return;
    // Reached once for each new number from 5 down to 1.
    if (animator != nullptr) animator->Play("CountDownTick", -1, 0.0f);
  } else if (n == 0 && _lastCountdownNumberDisplayed != 0 && animator != nullptr) {
    animator->Play("Outro");
  }
  // Stored after the comparisons above. Going from 1 to 0 plays the outro, and a second 0 finds 0
  // stored and does not.
  _lastCountdownNumberDisplayed = n;
}

void BattleRoyaleUI::RefreshHumansLeft() {
  const BattleRoyaleManager* battle = BattleRoyaleManager::Instance();
  const CharacterTracker* tracker = CharacterTracker::Instance();
  // The source changes when fighting starts: before that it is the number of players in the match,
  // afterwards the player characters still alive. During the fight a missing tracker counts as 0.
  const int count = battle != nullptr && battle->IsProgressAtLeast(BattleRoyaleMatchProgress::FightingStarted)
                        ? (tracker != nullptr ? tracker->GetNumPlayerCharactersAlive() : 0)
                        : MultiplayerPlayerInfoManager::GetPlayerCount();
  // Compared before the new value is stored, so a drop from 8 to 7 pulses once, while a character
  // event that leaves the count at 7 just rewrites the same text.
  if (count != _lastHumansAliveCount) pulseHumansLeft();
  if (HumansLeftAliveLabel) HumansLeftAliveLabel->SetText(std::to_string(count));
  _lastHumansAliveCount = count;
}

// The character is ignored; a full recount avoids keeping a running tally that could drift.
void BattleRoyaleUI::onCharacterAddedOrKilled(Character*) { RefreshHumansLeft(); }

// Scales the counter up, then back to normal size when the first tween reports its end.
void BattleRoyaleUI::pulseHumansLeft() {
  TweenMover* mover = HumansAliveMover.get();
  if (mover == nullptr) return;
  // The callback runs later, so it holds a Ref and tests it again in case the mover has gone. The
  // down hash is copied for the same reason: the lambda never touches this HUD object.
  engine::Ref<TweenMover> self(mover);
  const TweenHash down = HumanAliveDownHash;
  mover->ScaleTo(HumansAliveScaledUpScale, HumansAliveUpHash, TweenMover::Callback::Bind(mover, [self, down] {
                   if (TweenMover* m = self.get()) m->ScaleTo(engine::Vector3::one(), down);
                 }));
}

// Toggles the player list on a button press, but not on a server nor while the upgrade window or
// escape menu is open.
void BattleRoyaleUI::Update() {
  const GameUIRoot* root = GameUIRoot::Instance();
  if (root == nullptr || engine::net::Network::IsServer()) return;
  if ((root->UpgradeUI && root->UpgradeUI->IsVisible()) || (root->EscMenu && root->EscMenu->gameObject()->activeSelf()))
    return;
  if (!InputManager::GetButtonDown("PlayerStatPanel") || !root->MultiplayerPlayerList) return;
  engine::GameObject* list = root->MultiplayerPlayerList->gameObject();
  list->SetActive(!list->activeSelf());
}

void BattleRoyaleUI::Hide() {
  gameObject()->SetActive(false);
  removeEventListeners();
}

// Removes the callbacks bound to this object when it is destroyed without a Hide.
void BattleRoyaleUI::OnDestroy() { removeEventListeners(); }

// Call only while the flag is false, as Show does. With no event manager the flag stays false and
// the next Show tries again.
void BattleRoyaleUI::addEventListeners() {
  GlobalEventManager* events = GlobalEventManager::Instance();
  if (events == nullptr) return;
  events->AddEventListener(GlobalEvents::UpgradeUIOpened,
                           GlobalEventManager::Callback::Bind(this, &BattleRoyaleUI::ShowLevelPreview));
  events->AddEventListener(GlobalEvents::UpgradeUIClosed,
                           GlobalEventManager::Callback::Bind(this, &BattleRoyaleUI::HideLevelPreview));
  events->AddEventListener(GlobalEvents::BattleRoyaleMatchProgressChanged,
                           Plain::Bind(this, &BattleRoyaleUI::RefreshVisibility));
  events->AddEventListener(GlobalEvents::BattleRoyaleTimeToGameStartUpdated,
                           Plain::Bind(this, &BattleRoyaleUI::RefreshCountdown));
  events->AddEventListener(GlobalEvents::NumMultiplayerPlayersChanged,
                           Plain::Bind(this, &BattleRoyaleUI::RefreshHumansLeft));
  // These two events carry a character and so need the typed callback; the removal has to use the
  // same type.
  for (const char* name : {GlobalEvents::CharacterAdded, GlobalEvents::CharacterKilled})
    events->AddEventListener<Character*>(name, OnCharacter::Bind(this, &BattleRoyaleUI::onCharacterAddedOrKilled));
  events->AddEventListener(GlobalEvents::LocalPlayerEliminatedFromBattleRoyaleMatch,
                           Plain::Bind(this, &BattleRoyaleUI::OnLocalPlayerEliminated));
  _hasAddedEventListeners = true;
}

// Must match addEventListeners entry for entry. The flag is cleared even when the event manager is
// already gone, so a later Show subscribes afresh.
void BattleRoyaleUI::removeEventListeners() {
  if (!_hasAddedEventListeners) return;
  if (GlobalEventManager* events = GlobalEventManager::Instance()) {
    events->RemoveEventListener(GlobalEvents::UpgradeUIOpened,
                                GlobalEventManager::Callback::Bind(this, &BattleRoyaleUI::ShowLevelPreview));
    events->RemoveEventListener(GlobalEvents::UpgradeUIClosed,
                                GlobalEventManager::Callback::Bind(this, &BattleRoyaleUI::HideLevelPreview));
    events->RemoveEventListener(GlobalEvents::BattleRoyaleMatchProgressChanged,
                                Plain::Bind(this, &BattleRoyaleUI::RefreshVisibility));
    events->RemoveEventListener(GlobalEvents::BattleRoyaleTimeToGameStartUpdated,
                                Plain::Bind(this, &BattleRoyaleUI::RefreshCountdown));
    events->RemoveEventListener(GlobalEvents::NumMultiplayerPlayersChanged,
                                Plain::Bind(this, &BattleRoyaleUI::RefreshHumansLeft));
    for (const char* name : {GlobalEvents::CharacterAdded, GlobalEvents::CharacterKilled})
      events->RemoveEventListener<Character*>(name, OnCharacter::Bind(this, &BattleRoyaleUI::onCharacterAddedOrKilled));
    events->RemoveEventListener(GlobalEvents::LocalPlayerEliminatedFromBattleRoyaleMatch,
                                Plain::Bind(this, &BattleRoyaleUI::OnLocalPlayerEliminated));
  }
  _hasAddedEventListeners = false;
}

// Fills in the picture, author and title of the current level and shows the preview. A hosted
// level's picture is downloaded and may arrive after this method has returned; other levels use a
// local sprite.
void BattleRoyaleUI::ShowLevelPreview() {
  const LevelManager* levels = LevelManager::Instance();
  if (levels == nullptr) return;
  ensureLevelPreview();
  if (engine::Image* image = LevelPreviewImage.get()) {
    const LevelDescription* level = levels->GetCurrentLevelDescription();
    PlayfabLevelDownloadManager* downloads = PlayfabLevelDownloadManager::Instance();
    // A hosted level also needs its description and the download manager; if either is missing,
    // the local preview sprite is used instead.
    if (levels->IsCurrentLevelPlayfabHosted() && level != nullptr && downloads != nullptr) {
      // Held by both callbacks and tested there, because the HUD can be destroyed before the
      // download finishes.
      engine::Ref<BattleRoyaleUI> self(this);
      downloads->TryDownloadLevelThumbnail(
          level->LevelID,
          [self](std::shared_ptr<engine::Texture2D> texture) {
            // The HUD may have gone meanwhile; a hidden one keeps its picture.
            if (!self || !self->gameObject()->activeInHierarchy() || !self->LevelPreviewImage) return;
            // A successful call with no texture clears the picture, as a failed download does.
            self->LevelPreviewImage->SetSprite(texture ? engine::Sprite::Create(texture) : nullptr);
          },
          [self](const std::string&, const std::string&) {
            if (self && self->LevelPreviewImage) self->LevelPreviewImage->SetSprite(nullptr);
          });
    } else {
      image->SetSprite(levels->GetPreviewSpriteForCurrentLevel());
    }
  }
  // With no author the label is blanked, so a name from an earlier level does not remain.
  // Otherwise the space between the translated "by" and the name is added here and is not part of
  // the key.
  const std::string& author = levels->GetCurrentLevelAuthorName();
  if (LevelPreviewAuthorLabel)
    LevelPreviewAuthorLabel->SetText(author.empty() ? std::string()
                                                    : LocalizationManager::GetTranslatedString("by") + " " + author);
  if (LevelPreviewNameLabel) LevelPreviewNameLabel->SetText(levels->GetCurrentLevelTitle());
  if (LevelPreviewImageRoot) LevelPreviewImageRoot->SetActive(true);
}

// Changes visibility only: the widgets and their contents stay for the next showing. The preview
// may not have been built yet, hence the check.
void BattleRoyaleUI::HideLevelPreview() {
  if (LevelPreviewImageRoot) LevelPreviewImageRoot->SetActive(false);
}
