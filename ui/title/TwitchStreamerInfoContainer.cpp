/*
 * Fills one streamer entry with name, viewer count and thumbnail, highlights it under the pointer
 * and opens the stream when pressed. Populate stores the address that OnPointerDown later opens,
 * while the picture arrives separately through a routine.
 */
#include "ui/title/TwitchStreamerInfoContainer.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Sprite.h"
#include "platform/AnalyticsManager.h"
#include "services/http/HttpClient.h"
#include "ui/widgets/SafeUrlOpener.h"

// Remembers the resting colour before any highlight, since leaving and pressing both restore it.
void TwitchStreamerInfoContainer::Awake() {
  if (ThumbnailBG) _originalThumbnailBGColor = ThumbnailBG->color();
}

void TwitchStreamerInfoContainer::Populate(const TwitchStreamInfo& streamInfo) {
  if (ViewCountLabel) ViewCountLabel->SetText(std::to_string(streamInfo.viewer_count));
  // An inactive entry still gets its texts but starts no download.
  if (gameObject()->activeInHierarchy()) StartRoutine(downloadThumbnail(streamInfo.GetThumbnailURL(320, 180)));
  _userName = streamInfo.GetLoginName();
  _liveURL = streamInfo.GetLiveURL();
  if (UsernameLabel) UsernameLabel->SetText(_userName);
  _twitchUserID = streamInfo.user_id;
}

// The address is taken by value because the routine outlives the call that started it. The local
// response pointer keeps the object alive while the wait condition reads it through a raw pointer.
// Thumbnail is tested only after the wait, as it may have gone meanwhile.
engine::Routine TwitchStreamerInfoContainer::downloadThumbnail(std::string url) {
  const std::shared_ptr<services::HttpResponse> response = services::HttpClient::Default().Get(url);
  const services::HttpResponse* pending = response.get();
  co_await engine::Wait::Until([pending] { return pending->done(); });
  if (!response->succeeded() || !Thumbnail) co_return;
  auto texture = std::make_shared<engine::Texture2D>(32, 32);
  const std::vector<std::uint8_t> data(response->body.begin(), response->body.end());
  std::string error;
  if (!texture->LoadImage(data, url, error)) {
    engine::Debug::LogError(error);
    co_return;
  }
  // The 320 x 180 corner the address asked for (a smaller picture whole).
  const float width = std::min(320.0f, static_cast<float>(texture->width()));
  const float height = std::min(180.0f, static_cast<float>(texture->height()));
  Thumbnail->SetSprite(engine::Sprite::Create(texture, engine::Rect(0.0f, 0.0f, width, height)));
}

void TwitchStreamerInfoContainer::OnPointerEnter(engine::PointerEventData&) {
  if (ThumbnailBG) ThumbnailBG->SetColor(engine::Color(1.0f, 1.0f, 1.0f, 1.0f));
}

void TwitchStreamerInfoContainer::OnPointerExit(engine::PointerEventData&) {
  if (ThumbnailBG) ThumbnailBG->SetColor(_originalThumbnailBGColor);
}

// Restores the colour itself instead of relying on a later pointer exit.
void TwitchStreamerInfoContainer::OnPointerDown(engine::PointerEventData&) {
  AnalyticsManager::LogWebLinkButtonClickedEvent(_liveURL);
  SafeUrlOpener::Open(_liveURL);
  if (ThumbnailBG) ThumbnailBG->SetColor(_originalThumbnailBGColor);
}
