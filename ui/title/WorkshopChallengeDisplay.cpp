/*
 * Fills one list entry from a workshop item and switches its buttons to match. Populate stores the
 * item and the subscription flag first, because the author label and the buttons are then worked
 * out from those two fields. Votes stay on the entry and are coloured by a helper shared with the
 * details panel. One flag ties the listener added in Start to its removal in OnDestroy.
 */
#include "ui/title/WorkshopChallengeDisplay.h"

#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "engine/Log.h"
#include "ui/text/LocalizationManager.h"
#include "ui/title/WebImageLoader.h"
#include "ui/title/WorkshopItemDetailsDisplay.h"

namespace {

using SteamIdCallback = GlobalEventManager::TypedCallback<std::uint64_t>;

void setActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

}  // namespace

void WorkshopChallengeDisplay::Start() {
  if (_hasAddedEventListeners) return;
  if (GlobalEventManager* events = GlobalEventManager::Instance()) {
    events->AddEventListener(GlobalEvents::SteamPlayerNameChanged,
                             SteamIdCallback::Bind(this, &WorkshopChallengeDisplay::AuthorNameChanged));
    _hasAddedEventListeners = true;
  }
}

void WorkshopChallengeDisplay::OnDestroy() {
  if (!_hasAddedEventListeners) return;
  if (GlobalEventManager* events = GlobalEventManager::Instance())
    events->RemoveEventListener(GlobalEvents::SteamPlayerNameChanged,
                                SteamIdCallback::Bind(this, &WorkshopChallengeDisplay::AuthorNameChanged));
  _hasAddedEventListeners = false;
}

void WorkshopChallengeDisplay::Populate(const SteamWorkshopItem& item, bool isSubscribed) {
  // The entry keeps its own copy, so it does not depend on the caller's item after this call.
  _workshopItem = std::make_shared<SteamWorkshopItem>(item);
  _isSubscribed = isSubscribed;
  if (TitleLabel) {
    TitleLabel->SetSupportRichText(false);
    TitleLabel->SetText(item.Title);
  }
  SetAuthorLabel();
  RefreshSubscribeButtons();
  LoadPreviewImage(item.PreviewURL);
}

void WorkshopChallengeDisplay::SetAuthorLabel() {
  if (!AuthorLabel || !_workshopItem) return;
  AuthorLabel->SetSupportRichText(false);
  const std::string& name = _workshopItem->CreatorName;
  // Only the exact text "[unknown]" blanks the label; other names follow the translated word and a
  // space.
  AuthorLabel->SetText(name == "[unknown]" ? std::string()
                                           : LocalizationManager::GetTranslatedString("by") + " " + name);
}

void WorkshopChallengeDisplay::SetCurrentVote(bool votedUp, bool votedDown) {
  // A list entry on its way out, or one whose thumbs are hidden, keeps its vote.
  if (!gameObject()->activeInHierarchy()) return;
  if (!ThumbsUpButton || !ThumbsDownButton) return;
  if (!ThumbsUpButton->gameObject()->activeInHierarchy() || !ThumbsDownButton->gameObject()->activeInHierarchy())
    return;
  WorkshopItemDetailsDisplay::PaintThumbButtons(ThumbsUpButton.get(), ThumbsDownButton.get(), votedUp, votedDown,
                                                ThumbsUpSelectedColor, ThumbsDownSelectedColor, UnselectedThumbColor);
  // Stored only once the checks above have passed, so the flags and the colours change together.
  _hasVotedUp = votedUp;
  _hasVotedDown = votedDown;
}

void WorkshopChallengeDisplay::LoadPreviewImage(const std::string& previewImageURL) {
  if (previewImageURL.rfind("https://", 0) != 0) {
    if (!previewImageURL.empty())
      engine::Debug::LogWarning("A workshop preview picture is fetched only over https; left out: {}",
                                previewImageURL.substr(0, previewImageURL.find('?')));
    return;
  }
  if (WebImageLoader* loader = ImageLoader.get()) {
    // An image already set on the loader wins; ChallengeImage is only the fallback.
    if (ChallengeImage && !loader->Image) loader->Image = ChallengeImage;
    loader->LoadImage(previewImageURL);
  }
}

void WorkshopChallengeDisplay::OnPlayButtonClicked() {
  setActive(PlayButton, false);
  // While the thumbs are hidden SetCurrentVote returns early, so the vote stays as it was.
  if (ThumbsUpButton) ThumbsUpButton->gameObject()->SetActive(false);
  if (ThumbsDownButton) ThumbsDownButton->gameObject()->SetActive(false);
  setActive(InfoButton, false);
  setActive(VersionIncompatibleDisplay, true);
}

// A subscribed challenge shows Unsubscribe and Play, another subscribed item shows Unsubscribe and
// the subscribed label, and an unsubscribed item shows Subscribe alone.
void WorkshopChallengeDisplay::RefreshSubscribeButtons() {
  setActive(UnsubscribeButton, _isSubscribed);
  setActive(SubscribeButton, !_isSubscribed);
  const bool playable = _workshopItem != nullptr && _workshopItem->IsChallengeOrAdventure();
  setActive(PlayButton, _isSubscribed && playable);
  setActive(SubscribedLabel, _isSubscribed && !playable);
  setActive(LoadingSpinner, false);
  setActive(InstallStatusText, false);
}
