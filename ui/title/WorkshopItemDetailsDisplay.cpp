/*
 * Shows a workshop item in a panel and, through a second component, the level now being played.
 * Show copies the item, which the author label and SetVote then read. Votes go from SetVote to
 * SetCurrentVote, which paints the thumbs and stores the result locally. The second component
 * listens for changes of the current level, passes the new item to the panel and sets a deadline
 * that Update checks.
 */
#include "ui/title/WorkshopItemDetailsDisplay.h"

#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "engine/Log.h"
#include "engine/core/Time.h"
#include "platform/AnalyticsManager.h"
#include "platform/NowPlayingWorkshopManager.h"
#include "services/http/HttpClient.h"
#include "ui/text/LocalizationManager.h"
#include "ui/title/WebImageLoader.h"

namespace {

using SteamIdCallback = GlobalEventManager::TypedCallback<std::uint64_t>;

}  // namespace

void WorkshopItemDetailsDisplay::Start() {
  if (!_hasAddedEventListeners) {
    if (GlobalEventManager* events = GlobalEventManager::Instance()) {
      events->AddEventListener(GlobalEvents::SteamPlayerNameChanged,
                               SteamIdCallback::Bind(this, &WorkshopItemDetailsDisplay::AuthorNameChanged));
      _hasAddedEventListeners = true;
    }
  }
  // A panel that has no item yet hides itself; one already filled by Show before Start ran stays
  // visible.
  if (!_workshopItem) gameObject()->SetActive(false);
}

void WorkshopItemDetailsDisplay::OnDestroy() {
  if (!_hasAddedEventListeners) return;
  if (GlobalEventManager* events = GlobalEventManager::Instance())
    events->RemoveEventListener(GlobalEvents::SteamPlayerNameChanged,
                                SteamIdCallback::Bind(this, &WorkshopItemDetailsDisplay::AuthorNameChanged));
  _hasAddedEventListeners = false;
}

void WorkshopItemDetailsDisplay::Show(const SteamWorkshopItem& item) {
  _workshopItem = std::make_shared<SteamWorkshopItem>(item);
  gameObject()->SetActive(true);
  if (WorkshopItemTitleLabel) {
    WorkshopItemTitleLabel->SetSupportRichText(false);
    WorkshopItemTitleLabel->SetText(item.Title);
  }
  SetAuthorName();
}

void WorkshopItemDetailsDisplay::SetAuthorName() {
  if (!WorkshopItemAuthorLabel || !_workshopItem) return;
  WorkshopItemAuthorLabel->SetSupportRichText(false);
  WorkshopItemAuthorLabel->SetText(LocalizationManager::GetTranslatedString("by") + " " + _workshopItem->CreatorName);
}

void WorkshopItemDetailsDisplay::RefreshSubscribeButtons() {
  if (UnsubscribeButton) UnsubscribeButton->SetActive(_isSubscribed);
  if (SubscribeButton) SubscribeButton->SetActive(!_isSubscribed);
}

// Without an item the error is logged and the earlier vote stays. Otherwise one flag is the
// opposite of the other, so an up vote replaces a down vote.
void WorkshopItemDetailsDisplay::SetVote(bool isUp) {
  if (!_workshopItem) {
    AnalyticsManager::LogNonCrashingError("WorkshopItemNull", "Workshop item for this display is null.");
    return;
  }
  SetCurrentVote(isUp, !isUp);
}

// Each button is handled apart: a null button, or one without an Image, is skipped and the other
// is still painted. With both flags false both thumbs get the unselected colour.
void WorkshopItemDetailsDisplay::PaintThumbButtons(engine::Button* thumbsUp, engine::Button* thumbsDown, bool votedUp,
                                                   bool votedDown, const engine::Color& upSelected,
                                                   const engine::Color& downSelected, const engine::Color& unselected) {
  if (thumbsUp != nullptr)
    if (auto* image = thumbsUp->GetComponent<engine::Image>()) image->SetColor(votedUp ? upSelected : unselected);
  if (thumbsDown != nullptr)
    if (auto* image = thumbsDown->GetComponent<engine::Image>()) image->SetColor(votedDown ? downSelected : unselected);
}

void WorkshopItemDetailsDisplay::SetCurrentVote(bool votedUp, bool votedDown) {
  PaintThumbButtons(ThumbsUpButton.get(), ThumbsDownButton.get(), votedUp, votedDown, ThumbsUpSelectedColor,
                    ThumbsDownSelectedColor, UnselectedThumbColor);
  _hasVotedUp = votedUp;
  _hasVotedDown = votedDown;
}

// The address is taken by value because the routine still needs it after the wait, when a caller's
// string might be gone.
engine::Routine WorkshopItemDetailsDisplay::LoadPreviewImage(std::string previewImageURL) {
  const std::shared_ptr<services::HttpResponse> response = services::HttpClient::Default().Get(previewImageURL);
  // The frame keeps the response alive; the condition holds a plain pointer
  // (a capturing temporary in a co_await expression is not safe with g++ 12).
  const services::HttpResponse* pending = response.get();
  co_await engine::Wait::Until([pending] { return pending->done(); });
  if (!PreviewImage) co_return;
  // Turned off before the result is tested, so a failed download does not leave the spinner
  // running.
  if (PreviewImageLoadingSpinner) PreviewImageLoadingSpinner->SetActive(false);
  if (!response->succeeded()) co_return;
  std::string error;
  std::shared_ptr<engine::Sprite> sprite = WebImageLoader::MakeSprite(response->body, previewImageURL, error);
  // Data that cannot be made into a sprite leaves the old picture in place and logs the reason.
  if (!sprite) {
    engine::Debug::LogWarning(error);
    co_return;
  }
  PreviewImage->SetSprite(std::move(sprite));
  // With this option the image object is switched on only here, once it has its new picture.
  if (HidePreviewImageForLoading) PreviewImage->gameObject()->SetActive(true);
}

void PreviousAndNextWorkshopLevelDisplay::Start() {
  if (GlobalEventManager* events = GlobalEventManager::Instance()) {
    events->AddEventListener(
        GlobalEvents::WorkshopNowPlayingChanged,
        GlobalEventManager::Callback::Bind(this, &PreviousAndNextWorkshopLevelDisplay::RefreshDisplay));
    _listening = true;
  }
  // A level may already be playing when this starts, so the display is brought up to date without
  // waiting for the first event.
  RefreshDisplay();
}

void PreviousAndNextWorkshopLevelDisplay::OnDestroy() {
  if (!_listening) return;
  if (GlobalEventManager* events = GlobalEventManager::Instance())
    events->RemoveEventListener(
        GlobalEvents::WorkshopNowPlayingChanged,
        GlobalEventManager::Callback::Bind(this, &PreviousAndNextWorkshopLevelDisplay::RefreshDisplay));
  _listening = false;
}

void PreviousAndNextWorkshopLevelDisplay::HideAll() {
  if (SingleDisplay) SingleDisplay->gameObject()->SetActive(false);
}

void PreviousAndNextWorkshopLevelDisplay::RefreshDisplay() {
  const NowPlayingWorkshopManager* nowPlaying = NowPlayingWorkshopManager::Instance();
  const SteamWorkshopItem* item = nowPlaying != nullptr ? nowPlaying->_currentWorkshopItem.get() : nullptr;
  // Hidden before the item is tested, so the panel disappears when no workshop level is being
  // played; Show switches it on again.
  HideAll();
  if (item == nullptr) return;
  if (SingleDisplay) SingleDisplay->Show(*item);
  // Update does nothing without a camera, so the deadline is set only when there is one. The
  // object is switched on again here because Update turns it off when the time is up.
  if (DisplayCamera) {
    gameObject()->SetActive(true);
    DisplayCamera->gameObject()->SetActive(true);
    // A change at 10.0 seconds sets the deadline to 12.0. Another at 11.0 moves it to 13.0, so
    // each change gets its full time.
    _disableTimer = engine::Time::realtimeSinceStartup() + 2.0f;
  }
}

void PreviousAndNextWorkshopLevelDisplay::Update() {
  // The comparison includes the deadline itself: at exactly 12.0 the display is still shown, and
  // the first update after that hides it.
  if (!DisplayCamera || engine::Time::realtimeSinceStartup() <= _disableTimer) return;
  gameObject()->SetActive(false);
  DisplayCamera->gameObject()->SetActive(false);
}
