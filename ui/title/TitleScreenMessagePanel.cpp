/*
 * Shows one message on the title screen, with an optional picture and countdown. Build creates the
 * widgets, and Start chooses the source: a random example, title data that has already arrived, or
 * the event that announces its download. Each source leads to PopulateUI, which hides the panel's
 * inner part while it fills the fields. The inner part is shown again at once when there is no
 * picture, or by loadImage once the picture is in place.
 */
#include "ui/title/TitleScreenMessagePanel.h"

#include <random>

#include "core/GameVersionManager.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "engine/Log.h"
#include "engine/ui/Sprite.h"
#include "services/http/HttpClient.h"
#include "ui/root/CountdownPanel.h"
#include "ui/title/WebImageLoader.h"
#include "ui/widgets/SmallWidgets.h"
#include "ui/widgets/UIFactory.h"

namespace {

using Click = engine::Delegate<void()>;

// 1 January 1970 in ticks of 100 ns since 1 January of year 1.
constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;

// An empty string counts as blank too, since the search finds no other character and returns npos.
bool blank(const std::string& text) { return text.find_first_not_of(" \t\r\n") == std::string::npos; }

// Rich text is off so that markup in a message appears as typed instead of changing the look.
engine::Text* plainLabel(const char* name, engine::RectTransform* parent) {
  engine::Text* label = UIFactory::Label(name, parent);
  label->SetSupportRichText(false);
  return label;
}

}  // namespace

// Shifts the start of the count from year 1 to 1970 and then converts to the clock's own unit. For
// example, 621,355,968,010,000,000 ticks leave 10,000,000 after the subtraction, which is one
// second past the epoch.
std::chrono::system_clock::time_point TitleScreenMessagePanel::TicksToTime(std::int64_t ticks) {
  const auto sinceEpoch = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>(ticks - kUnixEpochTicks);
  return std::chrono::system_clock::time_point(
      std::chrono::duration_cast<std::chrono::system_clock::duration>(sinceEpoch));
}

// The object must already have a RectTransform, because the inner panel is parented to it without
// a check.
TitleScreenMessagePanel* TitleScreenMessagePanel::Build(engine::GameObject& object) {
  auto* root = object.GetComponent<engine::RectTransform>();
  engine::RectTransform* inner = UIFactory::Panel("InnerHolder", root)->rectTransform();
  auto* group = inner->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
  group->SetSpacing(6.0f);
  // The rows take the panel's width, while spare height is not shared out among them.
  group->SetChildControlWidth(true);
  group->SetChildForceExpandWidth(true);
  group->SetChildForceExpandHeight(false);
  engine::Text* title = plainLabel("TitleLabel", inner);
  engine::Image* image = UIFactory::Panel("Image", inner);
  engine::Text* body = plainLabel("BodyLabel", inner);
  engine::RectTransform* countdownRect = UIFactory::Rect("CountdownHolder", inner);
  engine::Text* context = plainLabel("Context", countdownRect);
  engine::Text* complete = plainLabel("Complete", countdownRect);
  engine::Text* days = plainLabel("Days", countdownRect);
  engine::Text* hours = plainLabel("Hours", countdownRect);
  engine::Text* minutes = plainLabel("Minutes", countdownRect);
  engine::Text* seconds = plainLabel("Seconds", countdownRect);
  // The leading :: is needed because this class has a member called CountdownPanel, which hides
  // the type of the same name.
  auto* countdown = UIFactory::Make<::CountdownPanel>(countdownRect, [&](::CountdownPanel& c) {
    c.CountdownContextLabel = context;
    c.CountdownCompleteLabel = complete;
    c.DaysLabel = days;
    c.HoursLabel = hours;
    c.MinutesLabel = minutes;
    c.SecondsLabel = seconds;
    c.DaysRoot = days->gameObject();
    c.HoursRoot = hours->gameObject();
    c.MinutesRoot = minutes->gameObject();
    c.SecondsRoot = seconds->gameObject();
  });
  engine::Button* button = UIFactory::MakeButton("Button", inner);
  auto* link = button->gameObject()->AddComponent<WebLinkButton>();
  button->onClick.AddListener(Click::Bind(link, &WebLinkButton::OnButtonClicked));
  engine::Text* buttonLabel = UIFactory::FindLabel(button->gameObject());
  // This label comes from MakeButton and not from plainLabel, so rich text has to be switched off
  // separately.
  buttonLabel->SetSupportRichText(false);
  UIFactory::ApplyLayout(*root, "title_message_panel");
  return UIFactory::Make<TitleScreenMessagePanel>(root, [&](TitleScreenMessagePanel& p) {
    p.InnerHolder = inner->gameObject();
    p.TitleLabel = title;
    p.BodyLabel = body;
    p.ButtonLabel = buttonLabel;
    p.Button = link;
    p.CountdownHolder = countdownRect->gameObject();
    p.CountdownPanel = countdown;
    p.Image = image;
    p.VerticalGroup = group;
  });
}

void TitleScreenMessagePanel::Start() {
  if (GameVersionManager::IsMultiplayerServerBuild()) return;
  if (UseExampleMessages && !ExampleMessages.empty()) {
    for (const TitleScreenMessageData& example : ExampleMessages)
      engine::Debug::Log(JsonMapping::Serialize(example, JsonSettings::Untyped()));
    // The generator is static and so is seeded once per run. The check for an empty list above
    // also protects the range: with three messages it is 0 to 2, but with none, size() - 1 would
    // wrap around to a huge number.
    static std::mt19937 random(std::random_device{}());
    std::uniform_int_distribution<std::size_t> pick(0, ExampleMessages.size() - 1);
    PopulateUI(ExampleMessages[pick(random)]);
    return;
  }
  const PlayfabLevelDownloadManager* titleData = PlayfabLevelDownloadManager::Instance();
  // Checked before subscribing, because the download may have finished already and its event would
  // then be missed.
  if (titleData != nullptr && titleData->GetTitleScreenMessageData()) {
    PopulateUI(*titleData->GetTitleScreenMessageData());
    return;
  }
  if (InnerHolder) InnerHolder->SetActive(false);
  if (GlobalEventManager* events = GlobalEventManager::Instance()) {
    events->AddEventListener(GlobalEvents::PlayfabTitleDataDownloaded,
                             GlobalEventManager::Callback::Bind(this, &TitleScreenMessagePanel::onTitleDataDownloaded));
    // Records that there is a listener to remove, as the earlier exits from Start never add one.
    _hasAddedEventListeners = true;
  }
}

void TitleScreenMessagePanel::OnDestroy() {
  if (!_hasAddedEventListeners) return;
  // The manager may already be gone during shutdown, in which case there is nothing to unsubscribe
  // from. The callback is bound again from the same object and method so that it matches the one
  // added.
  if (GlobalEventManager* events = GlobalEventManager::Instance())
    events->RemoveEventListener(
        GlobalEvents::PlayfabTitleDataDownloaded,
        GlobalEventManager::Callback::Bind(this, &TitleScreenMessagePanel::onTitleDataDownloaded));
  _hasAddedEventListeners = false;
}

// The subscription stays in place, so a later download fills the panel again. Without a message
// the panel is left as it is.
void TitleScreenMessagePanel::onTitleDataDownloaded() {
  const PlayfabLevelDownloadManager* titleData = PlayfabLevelDownloadManager::Instance();
  if (titleData != nullptr && titleData->GetTitleScreenMessageData())
    PopulateUI(*titleData->GetTitleScreenMessageData());
}

void TitleScreenMessagePanel::PopulateUI(const TitleScreenMessageData& messageData) {
  // Hidden first, so that a half-filled message or the previous picture is not seen.
  if (InnerHolder) InnerHolder->SetActive(false);
  if (TitleLabel) TitleLabel->SetText(messageData.Title);
  if (BodyLabel) BodyLabel->SetText(messageData.Body);
  if (ButtonLabel) ButtonLabel->SetText(messageData.ButtonText);
  if (Button) Button->URL = messageData.ButtonURL;
  // Works on a copy of the padding, so the other three sides keep their values when it is written
  // back.
  engine::RectOffset padding = VerticalGroup ? VerticalGroup->padding() : engine::RectOffset{};
  // Zero and negative ticks both mean that the message has no countdown; the bottom padding then
  // makes up for the hidden row.
  if (messageData.CountDownToDateTicks < 1) {
    if (CountdownHolder) CountdownHolder->SetActive(false);
    padding.bottom = NoCountdownPaddingBottom;
  } else {
    if (CountdownHolder) CountdownHolder->SetActive(true);
    if (CountdownPanel)
      CountdownPanel->Initialize(TicksToTime(messageData.CountDownToDateTicks), messageData.CountdownContext,
                                 messageData.CountdownCompleteText);
    padding.bottom = 0;
  }
  if (VerticalGroup) VerticalGroup->SetPadding(padding);
  if (blank(messageData.ImageURL)) {
    collapseImage();
    if (InnerHolder) InnerHolder->SetActive(true);
    return;
  }
  StartRoutine(loadImage(messageData.ImageURL));
}

// Sets the height to zero but keeps the width, which loadImage later uses to scale a new picture.
void TitleScreenMessagePanel::collapseImage() {
  if (!Image) return;
  engine::RectTransform* rect = Image->rectTransform();
  rect->SetSizeDelta({rect->sizeDelta().x, 0.0f});
  Image->SetEnabled(false);
}

// The address is taken by value because the coroutine outlives the call, and a reference into the
// message could dangle after the first wait.
engine::Routine TitleScreenMessagePanel::loadImage(std::string imageURL) {
  const std::shared_ptr<services::HttpResponse> response = services::HttpClient::Default().Get(imageURL);
  // The frame keeps the response alive; the condition holds a plain pointer
  // (a capturing temporary in a co_await expression is not safe with g++ 12).
  const services::HttpResponse* pending = response.get();
  co_await engine::Wait::Until([pending] { return pending->done(); });
  // The image is tested again here, since it may have been destroyed during the wait.
  if (!response->succeeded() || !Image) co_return;
  std::string error;
  std::shared_ptr<engine::Sprite> sprite = WebImageLoader::MakeSprite(response->body, imageURL, error);
  if (!sprite) {
    collapseImage();
    engine::Debug::LogError(error);
    co_return;
  }
  // The size is read before the sprite is moved into the image, as the pointer is empty
  // afterwards.
  const float width = static_cast<float>(sprite->texture()->width());
  const float height = static_cast<float>(sprite->texture()->height());
  Image->SetSprite(std::move(sprite));
  engine::RectTransform* rect = Image->rectTransform();
  const float currentWidth = rect->rect().width();
  // Keeps the picture's proportions at the present width: an 800 by 400 picture in a 300 wide
  // frame gets a height of 150. The check avoids dividing by zero.
  if (width > 0.0f) rect->SetSizeDelta({rect->sizeDelta().x, height / width * currentWidth});
  // An earlier message without a picture may have disabled the image through collapseImage.
  Image->SetEnabled(true);
  if (InnerHolder) InnerHolder->SetActive(true);
}
