/*
 * Fetches a picture over HTTP in a coroutine and puts it into an image element as a sprite.
 * LoadImage either starts the download or, while the object is inactive, stores the address for
 * OnEnable to pick up. A failed download and undecodable bytes both end in fail, which settles the
 * spinner and the image.
 */
#include "ui/title/WebImageLoader.h"

#include <cstdint>
#include <vector>

#include "engine/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "services/http/HttpClient.h"

namespace {

bool blank(const std::string& text) { return text.find_first_not_of(" \t\r\n") == std::string::npos; }

}  // namespace

std::shared_ptr<engine::Sprite> WebImageLoader::MakeSprite(const std::string& bytes, const std::string& url,
                                                           std::string& error) {
  auto texture = std::make_shared<engine::Texture2D>(32, 32);
  const std::vector<std::uint8_t> data(bytes.begin(), bytes.end());
  if (!texture->LoadImage(data, url, error)) return nullptr;
  return engine::Sprite::Create(texture);
}

void WebImageLoader::OnEnable() {
  if (_pendingURL.empty()) return;
  // LoadImage clears _pendingURL before it reads its argument, so it has to be given a separate
  // string.
  const std::string url = std::move(_pendingURL);
  _pendingURL.clear();
  LoadImage(url);
}

void WebImageLoader::LoadImage(const std::string& imageURL) {
  // A new request replaces one still waiting for the object to be shown.
  _pendingURL.clear();
  if (!gameObject()->activeInHierarchy() && !blank(imageURL)) {
    _pendingURL = imageURL;
    return;
  }
  if (blank(imageURL)) {
    fail();
    return;
  }
  if (LoadingSpinner) {
    if (Image) Image->gameObject()->SetActive(false);
    LoadingSpinner->SetActive(true);
  }
  StartRoutine(download(imageURL));
}

// The address is taken by value because the coroutine still needs it after the wait, when the
// caller's string may be gone.
engine::Routine WebImageLoader::download(std::string imageURL) {
  const std::shared_ptr<services::HttpResponse> response = services::HttpClient::Default().Get(imageURL);
  // The frame keeps the response alive; the condition holds a plain pointer
  // (a capturing temporary in a co_await expression is not safe with g++ 12).
  const services::HttpResponse* pending = response.get();
  co_await engine::Wait::Until([pending] { return pending->done(); });
  if (!response->succeeded()) {
    fail();
    co_return;
  }
  if (!Image) co_return;
  std::string error;
  const std::shared_ptr<engine::Sprite> sprite = MakeSprite(response->body, imageURL, error);
  if (!sprite) {
    engine::Debug::LogError(error);
    fail();
    co_return;
  }
  Image->SetSprite(sprite);
  if (LoadingSpinner) {
    Image->gameObject()->SetActive(true);
    LoadingSpinner->SetActive(false);
  }
  const float width = static_cast<float>(sprite->texture()->width());
  const float height = static_cast<float>(sprite->texture()->height());
  engine::RectTransform* rect = Image->rectTransform();
  const engine::Vector2 size = rect->sizeDelta();
  // A 400 by 200 picture in an element 100 wide gets the height 200 / 400 * 100 = 50. Matching the
  // width wins when both options are set, and the checks for zero avoid a division by zero.
  if (ResizeToMatchWidth && width > 0.0f) {
    rect->SetSizeDelta({size.x, height / width * rect->rect().width()});
  } else if (ResizeToMatchHeight && height > 0.0f) {
    rect->SetSizeDelta({width / height * rect->rect().height(), size.y});
  }
}

void WebImageLoader::fail() {
  if (!LoadingSpinner) return;
  if (Image) Image->gameObject()->SetActive(false);
  LoadingSpinner->SetActive(false);
}
